// Soak: long random key sequences through every screen, from a fixed seed,
// with the clock moving on, the tones and the printer recorded. After every
// key the program must still hold together: no stray exception, the clock
// in its place, the cursor on the screen, and the race data within the
// bounds the forms promise. A failure names its seed and key so that it can
// be replayed:
//
//   HALVEX_SOAK_SEED=7 HALVEX_SOAK_KEYS=1000000 build/halvex_tests --gtest_filter='Soak*'
//
// (HALVEX_SOAK_KEYS is then the number of keys for each screen.)
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "entry/competitors.h"
#include "entry/fleets.h"
#include "entry/handicaps.h"
#include "entry/race_info.h"
#include "errors/error_trap.h"
#include "files/file_menu.h"
#include "files/race_file.h"
#include "files/recovery.h"
#include "platform/platform.h"
#include "platform/program_files.h"
#include "program/clear_race.h"
#include "program/main_loop.h"
#include "program/program.h"
#include "results/results_menu.h"
#include "support/screen_test.h"
#include "timing/countdown.h"
#include "timing/time_sheet.h"
#include "ui/menu.h"
#include "ui/options_menu.h"

namespace halvex {
namespace {

long environmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtol(text, nullptr, 10);
}

// Every key the program knows, and the characters officers type, weighted
// towards what moves through menus and fields.
std::vector<std::string> keyPool() {
    // clang-format off
    std::vector<std::string> pool = {
        keyCodes.enter,    keyCodes.enter,     keyCodes.escape, keyCodes.up,    keyCodes.down,
        keyCodes.down,     keyCodes.down,      keyCodes.left,   keyCodes.right, keyCodes.pageUp,
        keyCodes.pageDown, keyCodes.home,      keyCodes.end,    keyCodes.deleteKey, keyCodes.backspace,
        keyCodes.f1,       keyCodes.f2,        keyCodes.f3,     keyCodes.f4,    keyCodes.f5,
        keyCodes.f6,       keyCodes.f7,        keyCodes.f8,     keyCodes.f10,
        std::string{'\0', 67},  // F9, which nothing uses
        std::string{'\0', 82},  // Insert
        "\t", " ", "Y", "y", "N", ":", ".", "\"", ",", "\\", "/",
    };
    // clang-format on
    for (char c = '0'; c <= '9'; ++c) pool.emplace_back(1, c);
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcxyz")) pool.emplace_back(1, c);
    pool.emplace_back(1, '\x82');  // an accented letter in code page 437
    return pool;
}

// The widths of the race information form's fields and of a file name.
constexpr std::size_t raceDetailWidth = 25;
constexpr std::size_t fileNameWidth = 8;
constexpr const char* handicapRefusal = "Error: Please enter a number between 600 and 1800";

// What must hold after every key; empty when it does, else what is wrong.
std::string brokenInvariant() {
    if (screen.cursorRow < 1 || screen.cursorRow > screenRows || screen.cursorColumn < 1 ||
        screen.cursorColumn > screenColumns) {
        return "cursor off the screen at row " + std::to_string(screen.cursorRow) + ", column " +
               std::to_string(screen.cursorColumn);
    }
    for (int k = 1; k <= maxCompetitors; ++k) {
        const Competitor& c = competitors[k];
        bool handicapOk = c.handicap == 0 || (c.handicap >= 600 && c.handicap <= 1800);
        // A number out of range stays in its field, refused, until corrected.
        if (!handicapOk && trimBlanks(rowText(25)) == handicapRefusal) handicapOk = true;
        if (!handicapOk) return "competitor " + std::to_string(k) + " has handicap " + std::to_string(c.handicap);
        if (c.finishTime < 0 || c.finishTime >= 86400) {
            return "competitor " + std::to_string(k) + " has finish time " + std::to_string(c.finishTime);
        }
        if (c.laps < 0) return "competitor " + std::to_string(k) + " has laps " + std::to_string(c.laps);
    }
    for (int k = 1; k <= maxCompetitors; ++k) {
        if (order[k] < 1 || order[k] > maxCompetitors) return "order " + std::to_string(k) + " is out of range";
    }
    for (const std::string* detail : {&raceName, &raceDate, &raceOfficer}) {
        if (detail->size() > raceDetailWidth) return "race detail \"" + *detail + "\" is wider than its field";
    }
    if (raceFileName.size() > fileNameWidth) return "race file name \"" + raceFileName + "\" is too long";
    if (startTime < 0.0f || startTime >= 86400.0f) return "start time " + std::to_string(startTime);
    return "";
}

// Right after a second has begun: the clock shows that second, and the
// recovery file, when there is one, holds the race in memory and reads back.
std::string brokenTick() {
    if (rowText(1, 73, 80) != clockText()) return "clock shows \"" + rowText(1, 73, 80) + "\" at " + clockText();
    std::string kept;
    if (readWholeFile(recoveryFilePath(), kept)) {
        if (kept != recoveryFileText()) return "the recovery file is not the race in memory";
        if (parseRaceFile(splitLines(kept)).problem != RaceFileProblem::none) {
            return "the recovery file does not read back";
        }
    }
    return "";
}

struct SoakFailure {
    std::string what;
};

class Soak : public ScreenTest {
protected:
    // Runs the procedure under a random key script of the given length,
    // starting it again whenever it ends by itself (Quit confirmed), until
    // the script is used up.
    void soak(const std::string& name, const std::function<void()>& procedure, unsigned seed, long keyCount) {
        std::mt19937 random(seed);
        std::vector<std::string> pool = keyPool();
        std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
        std::uniform_int_distribution<int> percent(0, 99);
        long keyNumber = 0;
        std::string failure;
        auto where = [&] {
            std::ostringstream out;
            out << name << ", seed " << seed << ", key " << keyNumber << ": ";
            return out.str();
        };
        for (long i = 0; i < keyCount; ++i) {
            int roll = percent(random);
            if (roll < 3) {
                keyboard.wait(1.0 + percent(random) % 3);
                keyboard.call([&] {
                    if (failure.empty() && !brokenTick().empty()) failure = where() + brokenTick();
                });
            } else if (roll == 3) {
                keyboard.wait(65.0);  // long enough for a countdown to run out
            }
            keyboard.key(pool[pick(random)]);
            keyboard.call([&] {
                ++keyNumber;
                if (failure.empty()) {
                    std::string broken = brokenInvariant();
                    if (!broken.empty()) failure = where() + broken + screenDump();
                }
                if (!failure.empty()) throw SoakFailure{failure};
            });
        }
        for (;;) {
            try {
                procedure();
            } catch (const ScriptEnded&) {
                break;
            } catch (const EndProgram&) {
            } catch (const RestartAtMainLoop&) {
                // A screen run on its own has no main loop to restart at.
            } catch (const SoakFailure& f) {
                ADD_FAILURE() << f.what;
                return;
            } catch (const std::exception& e) {
                ADD_FAILURE() << where() << "exception " << e.what();
                return;
            } catch (...) {
                ADD_FAILURE() << where() << "unknown exception";
                return;
            }
        }
        EXPECT_EQ(keyNumber, keyCount) << where() << "the program stopped reading keys";
    }

    unsigned seed() const { return static_cast<unsigned>(environmentNumber("HALVEX_SOAK_SEED", 1)); }
    long keys(long fallback) const { return environmentNumber("HALVEX_SOAK_KEYS", fallback); }
};

// The program reads and writes its files relative to the directory it was
// started in: here the test's own folder, for the length of the test.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous;
};

// A race part-way through: boats of several classes, some finished, one retired.
void enterSomeBoats() {
    raceName = "Soak Series";
    for (int k = 1; k <= 30; ++k) {
        Competitor& c = competitors[k];
        c.helm = "Helm " + std::to_string(k);
        c.sailNo = std::to_string(1000 + k);
        c.boatClass = k % 2 ? "LASER" : "ENTERPRISE";
        c.handicap = static_cast<std::int16_t>(k % 2 ? 1100 : 1120);
        c.finishTime = k <= 20 ? 39600 + 3000 + 13 * k : 0;
        c.laps = static_cast<std::int16_t>(k % 3 == 0 ? 2 : 3);
    }
    competitors[25].resultCode = "DNF";
}

// Every screen on its own, each started again whenever it returns, and the
// whole program from the main menu. The keys are shared out so that a
// default run is about 200,000 keys in all.
struct SoakedScreen {
    const char* name;
    void (*run)();
    long keys;
};

const SoakedScreen soakedScreens[] = {
    {"main menu", [] { runProgram(""); }, 60000},
    {"race information", editRaceInfo, 10000},
    {"competitor editor",
     [] {
         std::int16_t number = 1;
         editCompetitors(number);
     },
     30000},
    {"class table", editHandicaps, 15000},
    {"results menu",
     [] {
         loadMenu(resultsMenuTable);
         resultsMenu();
     },
     15000},
    {"countdown menu",
     [] {
         loadMenu(countdownMenuTable);
         countdownMenu();
     },
     15000},
    {"time sheet", timeSheet, 10000},
    {"File menu",
     [] {
         loadMenu(fileMenuTable);
         runFileMenu();
     },
     25000},
    {"Options menu",
     [] {
         loadMenu(optionsMenuTable);
         optionsMenu(editHandicaps, editFleets);
     },
     10000},
    {"Clear menu",
     [] {
         loadMenu(clearMenuTable);
         clearRace();
     },
     10000},
};

class EveryScreen : public Soak, public ::testing::WithParamInterface<SoakedScreen> {};

TEST_P(EveryScreen, HoldsTogether) {
    InFolder startDirectory(tempFolder());
    const SoakedScreen& screenUnderTest = GetParam();
    loadHandicaps();
    enterSomeBoats();
    rememberRaceAsKept();
    long count = keys(screenUnderTest.keys);
    soak(screenUnderTest.name, screenUnderTest.run, seed(), count);
}

INSTANTIATE_TEST_SUITE_P(Soak, EveryScreen, ::testing::ValuesIn(soakedScreens),
                         [](const ::testing::TestParamInfo<SoakedScreen>& soaked) {
                             std::string name;
                             for (char c : std::string(soaked.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace halvex
