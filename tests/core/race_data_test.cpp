// The race data's fixed-width fields and resets.
#include "core/race_data.h"

#include <gtest/gtest.h>

#include <algorithm>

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

TEST(RaceData, ClearErrorStateClearsBoth) {
    errorFlag = flagTrue;
    errorNumber = 24;
    clearErrorState();
    EXPECT_EQ(errorFlag, 0);
    EXPECT_EQ(errorNumber, 0);
}

}  // namespace
}  // namespace halvex
