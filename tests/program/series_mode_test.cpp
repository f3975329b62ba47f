// halvex --series on a season of fleets (tests/series/fixtures): each
// fleet scored as its own series, a fleet known by its name from race to
// race, a fleet missing from a race, a boat that sailed in one fleet and
// then another, --fleet, and a season without fleets as it always was.
// Fast, worked by hand: R1 Ben 1, Ann 2, Fay 3 (put in Fast), Cat 4; R2,
// whose one fleet is "FAST", Ann 1, Ben 2; R3 Cat 1, Ann 2, Ben DNF; four
// boats, so 5 for DNC and DNF. Ann and Ben tie on 3 and on their counted
// scores, and Ann's 2 in the last race beats Ben's 5. Slow sailed R1 and
// R3 only: three boats, 4 for DNC.
#include "program/series_mode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/race_data.h"
#include "files/race_file.h"
#include "support/screen_test.h"
#include "support/source_files.h"

namespace halvex {
namespace {

const std::string fixtures = "tests/series/fixtures/";

class SeriesMode : public ScreenTest {
protected:
    // The exit status; standard output in out and standard error in err.
    int series(const std::vector<std::string>& words) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int status = runSeries(words);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return status;
    }
    // The race in memory saved in the test's folder as the file `name`.
    std::string saved(const std::string& name) {
        const std::string path = tempFolder() + "/" + name;
        std::ofstream(path, std::ios::binary) << raceFileText();
        return path;
    }
    std::string out, err;
};

// The words, then the races: a fixture's name, or a file's full name.
std::vector<std::string> withRaces(std::vector<std::string> words, const std::vector<std::string>& races) {
    for (const std::string& name : races)
        words.push_back(std::filesystem::path(name).is_absolute() ? name : sourceFile(fixtures + name));
    return words;
}

const std::vector<std::string> season = {"FLEETS1.HVX", "FLEETS2.HVX", "FLEETS3.HVX"};

TEST_F(SeriesMode, ScoresEachFleetAsItsOwnSeries) {
    // clang-format off
    const struct {
        const char* name;
        std::vector<std::string> words;
        int status;
        std::string out, err;
    } cases[] = {
        {"every fleet, headed by its name", withRaces({}, season), 0,
         sourceFileBytes(fixtures + "fleet_standings.txt"), ""},
        {"a season without fleets, as it always was",
         withRaces({}, {"R1.HVX", "R2.HVX", "R3.HVX", "R4.HVX", "R5.HVX"}), 0,
         sourceFileBytes(fixtures + "standings.txt"), ""},
        {"one fleet, named in any letter case, with its races' numbers in the season",
         withRaces({"--fleet", " slow", "--format=csv"}, season), 0,
         "Fleet,Rank,SailNo,Helm,Crew,Class,R1,R3,Total,Nett\r\n"
         "Slow,1,22,Eve Bell,,Solo,(2),1,3,1\r\n"
         "Slow,2,21,Dan Ash,,Laser,1,(2),3,1\r\n"
         "Slow,3,23,Fay Wren,,Laser,(4 DNC),3,7,3\r\n", ""},
        {"a race without fleets among races with: its boats a series of their own",
         withRaces({"--format", "csv", "--discards", "0"}, {"FLEETS1.HVX", "FLEETS2.HVX", "R2.HVX"}), 0,
         "Fleet,Rank,SailNo,Helm,Crew,Class,R1,R2,R3,Total,Nett\r\n"
         "Fast,1,11,Ann Hill,,RS400,2,1,,3,3\r\n"
         "Fast,2,12,Ben Ford,,Fireball,1,2,,3,3\r\n"
         "Fast,3,23,Fay Wren,,Laser,3,5 DNC,,8,8\r\n"
         "Fast,4,13,Cat Moss,,RS400,4,5 DNC,,9,9\r\n"
         "Slow,1,21,Dan Ash,,Laser,1,,,1,1\r\n"
         "Slow,2,22,Eve Bell,,Solo,2,,,2,2\r\n"
         "Races without fleets,1,202,Bob Jones,Kit Jones,Laser,,,1,1,1\r\n"
         "Races without fleets,2,303,Zo\xc3\xab Ward,,Topper,,,2,2,2\r\n"
         "Races without fleets,3,,Cath Lee,\"Dan, \"\"Dee\"\" Lee\",Mirror,,,3,3,3\r\n"
         "Races without fleets,4,505,Eve White,'=1+1,Solo,,,4,4,4\r\n"
         "Races without fleets,5,606,Frank Longname-Smith,,Laser,,,5,5,5\r\n"
         "Races without fleets,6,101,Ann Smith,,Laser,,,7 OOD,7,7\r\n", ""},
        {"a fleet no race has", withRaces({"--fleet", "Junior"}, season), 2, "",
         "halvex: --series: --fleet Junior: no fleet of these races has that name; their fleets are Fast, Slow.\n"},
        {"a fleet asked of races without fleets", withRaces({"--fleet=Fast"}, {"R1.HVX"}), 2, "",
         "halvex: --series: --fleet Fast: no fleet of these races has that name; they have no fleets.\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(series(c.words), c.status) << err;
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, c.err);
    }
}

// Two fleets, Fast of the boats up to PN 1049 and Slow of the others,
// in a race of the two boats given.
void twoFleetRace(const char* fast, const char* slow, int slowFinish) {
    resetRaceData();
    fleetCount = 2;
    fleets[1] = Fleet{};
    fleets[1].name = fast;
    fleets[1].rule = FleetRule::handicaps;
    fleets[1].highestHandicap = 1049;
    fleets[1].startTime = 39600;
    fleets[2].name = slow;
    fleets[2].startTime = 39900;
    competitors[1] = {"Ann Hill", "", "11", "RS400", 942, 42500, 0, 0, 1, "", 0, {}};
    competitors[2] = {"Dan Ash", "", "21", "Laser", 1100, slowFinish, 0, 0, 1, "", 0, {}};
}

TEST_F(SeriesMode, AFleetItCannotScoreIsToldAndLeftOut) {
    twoFleetRace("Fast", "Slow", 0);
    const std::string blank = saved("NOSLOW.HVX");
    twoFleetRace("Fast", "f ast", 43000);
    const std::string alike = saved("ALIKE.HVX");
    // The third race with Dan Ash entered twice in Slow.
    const std::string twice = tempFolder() + "/TWICE.HVX";
    std::ofstream(twice, std::ios::binary)
        << sourceFileBytes(fixtures + "FLEETS3.HVX")
        << "Dan Ash             \r\n                    \r\n21        \r\nLaser               \r\n"
           " 1100 \r\n 43300 \r\n 0 \r\n 1 \r\n   \r\n 0 \r\n";
    // clang-format off
    const struct {
        const char* name;
        std::vector<std::string> words;
        int status;
        std::string out, err;
    } cases[] = {
        {"a fleet with boats and nothing to score",
         withRaces({"--fleet", "Slow", "--format", "csv"}, {blank, "FLEETS3.HVX"}), 0,
         "Fleet,Rank,SailNo,Helm,Crew,Class,R2,Total,Nett\r\n"
         "Slow,1,22,Eve Bell,,Solo,1,1,1\r\n"
         "Slow,2,21,Dan Ash,,Laser,2,2,2\r\n"
         "Slow,3,23,Fay Wren,,Laser,3,3,3\r\n",
         "halvex: " + blank + ": Slow: there is not enough information to calculate the fleet's results; the "
         "fleet's series leaves the race out.\n"},
        {"two fleets of one race the series would take for one", withRaces({}, {alike, "FLEETS1.HVX"}), 1, "",
         "halvex: " + alike + ": fleets Fast and f ast are one fleet to the series: give each fleet a name of its "
         "own.\n"},
        {"one boat twice in the third race, the second that Slow sailed",
         withRaces({}, {"FLEETS1.HVX", "FLEETS2.HVX", twice}), 1, "",
         "halvex: " + twice + ": 21 Laser (Dan Ash) and 21 Laser (Dan Ash) are one boat to the series: give each "
         "boat a sail number or class of its own.\n"},
        {"the other fleet scored without that boat",
         withRaces({"--fleet", "fast", "--format", "csv"}, {"FLEETS1.HVX", "FLEETS2.HVX", twice}), 0,
         "Fleet,Rank,SailNo,Helm,Crew,Class,R1,R2,R3,Total,Nett\r\n"
         "Fast,1,11,Ann Hill,,RS400,(2),1,2,5,3\r\n"
         "Fast,2,12,Ben Ford,,Fireball,1,2,(5 DNF),8,3\r\n"
         "Fast,3,13,Cat Moss,,RS400,4,(5 DNC),1,10,5\r\n"
         "Fast,4,23,Fay Wren,,Laser,3,(5 DNC),5 DNC,13,8\r\n", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(series(c.words), c.status) << err;
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, c.err);
    }
}

// As every command-line mode does, the series says when finishers without
// laps are scored as one lap among boats whose laps differ.
TEST_F(SeriesMode, SaysWhenFinishersWithoutLapsAreScoredAsOneLap) {
    resetRaceData();
    competitors[1] = {"Ann Hill", "", "11", "Laser", 1100, 42500, 0, 0, 3, "", 0, {}};
    competitors[2] = {"Dan Ash", "", "21", "Laser", 1100, 42600, 0, 0, 0, "", 0, {}};
    const std::string race = saved("LAPS.HVX");
    EXPECT_EQ(series({race}), 0) << err;
    EXPECT_EQ(err, "halvex: " + race + ": 1 finisher has no laps: they are scored as 1 lap.\n");
}

}  // namespace
}  // namespace halvex
