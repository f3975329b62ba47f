// Arbitrary bytes as a published class list, read tab-separated and as CSV:
// what the reader says of it must show on a terminal as it is (no control
// characters), and a list it takes must give a table of 1 to 200 classes
// in capitals with numbers from 600 to 1800, no two the competitor editor
// would take for one, that handicap.dat saves and reads back exactly.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "core/race_data.h"
#include "core/text.h"
#include "entry/handicaps.h"
#include "errors/error_trap.h"
#include "files/class_list.h"
#include "fuzz_folder.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "platform/virtual_backend.h"
#include "timing/clock_tick.h"

namespace {

void failIf(bool wrong, const char* what) {
    if (!wrong) return;
    std::fprintf(stderr, "%s\n", what);
    abort();
}

bool hasControl(std::string_view text) {
    for (char ch : text) {
        if (static_cast<unsigned char>(ch) < 32 || ch == 127) return true;
    }
    return false;
}

void checkTable(const halvex::ClassListReading& reading) {
    using namespace halvex;
    failIf(reading.classes.empty() || reading.classes.size() > maxClasses, "a table of no or too many classes");
    std::set<std::string> compared;
    for (const HandicapEntry& c : reading.classes) {
        const std::string name = c.className.trimmed();
        failIf(name.empty() || name == "0", "a class without a name");
        failIf(capitals(name) != name, "a class name in small letters");
        failIf(hasControl(c.className.stored()), "a control character in a class name");
        failIf(c.className.stored().front() == ' ', "a class name behind blanks");
        failIf(c.handicapNumber < lowestHandicap || c.handicapNumber > highestHandicap, "a number out of range");
        failIf(!compared.insert(removeBlanks(name)).second, "two classes the competitor editor takes for one");
    }
    setHandicaps(reading.classes);
    const auto made = handicapTable;
    saveHandicaps();
    failIf(errorFlag != 0, "the table could not be saved");
    handicapTable = {};
    loadHandicaps();
    for (int k = 1; k <= maxClasses; ++k) {
        failIf(!(handicapTable[k].className == made[k].className) ||
                   handicapTable[k].handicapNumber != made[k].handicapNumber,
               "the saved table reads back otherwise");
    }
    for (int k = 2; k <= static_cast<int>(reading.classes.size()); ++k) {
        failIf(made[k - 1].className.stored() > made[k].className.stored(), "the table is not in order of name");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::prepareStartFolder();
    using namespace halvex;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (char delimiter : {'\t', ','}) {
        resetPlatformState();
        resetRaceData();
        installErrorTrap();
        installTick(clockTick);
        VirtualBackend backend;
        setBackend(&backend);
        const ClassListReading reading = readClassList(text, delimiter);
        for (const auto* remarks : {&reading.refusals, &reading.changes}) {
            for (const ListRemark& remark : *remarks) failIf(hasControl(remark.text), "a control character told");
        }
        if (reading.refusals.empty()) checkTable(reading);
        setBackend(nullptr);
    }
    (void)classListDelimiter("list", text);
    return 0;
}
