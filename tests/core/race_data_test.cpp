// The race data's fixed-width fields and resets.
#include "core/race_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace halvex {
namespace {

TEST(FixedText, PadsShortTextsAndCutsLongOnes) {
    FixedText<20> helm;
    EXPECT_TRUE(helm.blank());
    helm = "Jo Bloggs";
    EXPECT_EQ(helm.stored(), "Jo Bloggs           ");
    EXPECT_EQ(helm.trimmed(), "Jo Bloggs");
    helm = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters, as a race file may hold
    EXPECT_EQ(helm.stored(), "ABCDEFGHIJKLMNOPQRST");
    FixedText<3> code = "  ";
    EXPECT_TRUE(code.blank());
    EXPECT_EQ(code.trimmed(), "");
}

// The listings' forms added to a text already written: the text before
// them stays as it was, line ends and all.
TEST(ListedForms, AppendedAfterWhatIsWritten) {
    const std::string before = "Pos\r\n";
    const struct {
        void (*append)(std::string& out);
        const char* shown;
    } cases[] = {
        {[](std::string& out) { appendPrintableText(out, "Ann\x1b[2J\x7f\x81"); }, "Ann?[2J?\x81"},
        {[](std::string& out) { appendPrintableText(out, ""); }, ""},
        {[](std::string& out) { appendNumberForm(out, 1088); }, " 1088 "},
        {[](std::string& out) { appendNumberForm(out, -5); }, "-5 "},
        {[](std::string& out) { appendNumberForm(out, 0); }, " 0 "},
        {[](std::string& out) { appendDecimal(out, -2147483648LL); }, "-2147483648"},
        {[](std::string& out) { appendDecimal(out, 42); }, "42"},
    };
    for (const auto& c : cases) {
        std::string out = before;
        c.append(out);
        EXPECT_EQ(out, before + c.shown);
    }
    EXPECT_EQ(printableText("Bell\x07\r\n"), "Bell???");
    EXPECT_EQ(numberForm(-1), "-1 ");
}

TEST(RaceData, ResetsKeepOrderAPermutation) {
    resetRaceData();
    std::reverse(order.begin() + 1, order.end());
    clearCompetitors();
    for (int k = 1; k <= maxCompetitors; ++k) EXPECT_EQ(order[k], k);
    EXPECT_EQ(startTime, 39600.0f);
    EXPECT_EQ(raceFileName, "");
}

TEST(RaceData, ClearCompetitorsKeepsFinishTimes) {
    resetRaceData();
    competitors[5].helm = "A";
    competitors[5].handicap = 1100;
    competitors[5].finishTime = 42000;
    competitors[5].laps = 3;
    clearCompetitors();
    EXPECT_TRUE(competitors[5].helm.blank());
    EXPECT_EQ(competitors[5].handicap, 0);
    EXPECT_EQ(competitors[5].laps, 0);
    EXPECT_EQ(competitors[5].finishTime, 42000);
}

// One rule for the competitor editor and for entries read from a
// spreadsheet: the class in capitals without blanks, against the table's
// names without blanks.
TEST(ClassHandicap, FindsTheFirstEntryOfTheClassInItsComparedForm) {
    resetRaceData();
    handicapTable[1] = {"LASER", 1100};
    handicapTable[2] = {"LASER RADIAL", 1145};
    handicapTable[3] = {"mirror", 1380};
    handicapTable[4] = {"", 950};
    handicapTable[5] = {"LASER", 1099};
    handicapTable[6] = {"NEWCLASS", 0};
    // clang-format off
    const struct {
        const char* className;
        std::optional<std::int16_t> handicap;
    } cases[] = {
        {"LASER", 1100},           // the first entry of two
        {" laser ", 1100},
        {"Laser  Radial", 1145},
        {"LASERRADIAL", 1145},
        {"mirror", std::nullopt},  // a table name in small letters is never found
        {"OPTIMIST", std::nullopt},
        {"", std::nullopt},        // blank names no class, though unused entries are blank
        {"   ", std::nullopt},
        {"NEWCLASS", 0},           // in the table, without a number yet
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(classHandicap(c.className), c.handicap) << "[" << c.className << "]";
    }
}

TEST(RaceData, ClearErrorStateClearsBoth) {
    errorFlag = flagTrue;
    errorNumber = 24;
    clearErrorState();
    EXPECT_EQ(errorFlag, 0);
    EXPECT_EQ(errorNumber, 0);
}

}  // namespace
}  // namespace halvex
