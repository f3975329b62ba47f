// Arbitrary bytes as handicap.dat in the start directory: reading them must
// never fail but as a damaged file (a line longer than any class name),
// which leaves the table as it was, and the table saved after tidying must
// read back exactly as it stands in memory.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/race_data.h"
#include "entry/handicaps.h"
#include "errors/error_trap.h"
#include "fuzz_folder.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "platform/virtual_backend.h"
#include "timing/clock_tick.h"

namespace {

void writeTable(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen((fuzzing::startFolder() + "/handicap.dat").c_str(), "wb");
    if (f == nullptr) abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) abort();
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::prepareStartFolder();
    using namespace halvex;
    resetPlatformState();
    resetRaceData();
    installErrorTrap();
    installTick(clockTick);
    writeTable(data, size);
    // A fresh script each time: the key answers the damaged file's box.
    VirtualBackend backend;
    setBackend(&backend);
    backend.key("x");

    try {
        loadHandicaps();
    } catch (const RestartAtMainLoop&) {
        for (int k = 1; k <= maxClasses; ++k) {
            if (!handicapTable[k].className.blank() || handicapTable[k].handicapNumber != 0) abort();
        }
        if (channelOpen()) abort();
        setBackend(nullptr);
        return 0;
    }
    if (errorFlag != 0 || channelOpen()) abort();
    tidyHandicaps();
    const auto tidied = handicapTable;
    saveHandicaps();
    if (errorFlag != 0) abort();
    handicapTable = {};
    loadHandicaps();
    for (int k = 1; k <= maxClasses; ++k) {
        if (!(handicapTable[k].className == tidied[k].className) ||
            handicapTable[k].handicapNumber != tidied[k].handicapNumber) {
            std::fprintf(stderr, "entry %d reads back as [%s] %d, saved as [%s] %d\n", k,
                         handicapTable[k].className.str().c_str(), handicapTable[k].handicapNumber,
                         tidied[k].className.str().c_str(), tidied[k].handicapNumber);
            abort();
        }
    }
    setBackend(nullptr);
    return 0;
}
