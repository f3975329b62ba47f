// The table for spreadsheets (--table) and the results page (--page): their
// output for a small race, their ranks, laps and boats, and the command
// line's refusals.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/delimited.h"
#include "core/race_data.h"
#include "core/version.h"
#include "files/race_file.h"
#include "program/command_line.h"
#include "program/entries_mode.h"
#include "results/calculate.h"
#include "results/listing.h"
#include "results/race_day_sailed.h"
#include "results/results_page.h"
#include "results/table_export.h"
#include "support/screen_test.h"
#include "support/source_files.h"

namespace halvex {
namespace {

// The harbour race: a tie for first, a boat behind it, a result code on a
// helm with a comma and quotes, a finisher without a handicap, a finish
// before the start, a boat that has not finished, a helm beginning with
// "=", a crew with a code page 437 letter and "&" and "<" in the race name.
const std::string harbourRace = "tests/results/fixtures/harbour.hvx";

struct ModeRun {
    int status;
    std::string out;
    std::string err;
};

ModeRun runMode(const std::string& mode, const std::string& path) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = runCommandLine(mode, path);
    std::string out = testing::internal::GetCapturedStdout();
    return {status, out, testing::internal::GetCapturedStderr()};
}

// The table's lines as field name to value, one map per boat.
std::vector<std::map<std::string, std::string>> tableBoats() {
    const std::vector<DelimitedRow> rows = delimitedRows(tableText(), ',');
    std::vector<std::map<std::string, std::string>> boats;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        std::map<std::string, std::string> boat;
        for (std::size_t column = 0; column < rows[0].fields.size(); ++column) {
            boat[rows[0].fields[column]] = rows[k].fields.at(column);
        }
        boats.push_back(boat);
    }
    return boats;
}

std::vector<std::string> column(const std::string& name) {
    std::vector<std::string> values;
    for (const auto& boat : tableBoats()) values.push_back(boat.at(name));
    return values;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class TableAndPage : public ScreenTest {
protected:
    // The harbour race loaded and scored as the command line leaves it.
    void loadHarbour() { ASSERT_EQ(runMode("--table", sourceFile(harbourRace)).status, 0); }
    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(tempFolder() + "/" + name, std::ios::binary) << bytes;
    }
};

TEST_F(TableAndPage, EachModeWritesItsFixture) {
    std::string page = sourceFileBytes("tests/results/fixtures/harbour_page.htm");
    page.replace(page.find("@VERSION@"), 9, programVersion);
    const struct {
        const char* mode;
        std::string expected;
    } cases[] = {
        {"--table", sourceFileBytes("tests/results/fixtures/harbour_table.csv")},
        {"--page", page},
    };
    for (const auto& c : cases) {
        const ModeRun outcome = runMode(c.mode, sourceFile(harbourRace));
        EXPECT_EQ(outcome.status, 0) << c.mode;
        EXPECT_EQ(outcome.err, "") << c.mode;
        EXPECT_EQ(outcome.out, c.expected) << c.mode;
    }
}

// The race day's file, read and scored by the modes: the table's boats
// fleet by fleet with their fleet's name, the page a table for each fleet.
TEST_F(TableAndPage, ARaceDayWritesTheFixturesOfItsFleets) {
    sailRaceDay();
    writeFile("RACEDAY.HVX", raceFileText());
    std::string page = sourceFileBytes("tests/results/fixtures/raceday_sailed_page.htm");
    page.replace(page.find("@VERSION@"), 9, programVersion);
    const struct {
        const char* mode;
        std::string expected;
    } cases[] = {
        {"--table", sourceFileBytes("tests/results/fixtures/raceday_sailed_table.csv")},
        {"--page", page},
    };
    for (const auto& c : cases) {
        const ModeRun outcome = runMode(c.mode, tempFolder() + "/RACEDAY.HVX");
        EXPECT_EQ(outcome.status, 0) << c.mode;
        EXPECT_EQ(outcome.err, "") << c.mode;
        EXPECT_EQ(outcome.out, c.expected) << c.mode;
    }
}

TEST_F(TableAndPage, RefusalsExitWithTheirStatusAndTheProgramsMessage) {
    writeFile("FOREIGN.HVX", "hvx results file\r\n");
    writeFile("EMPTY.HVX",
              "HVX RESULTS FILE (v1.3)\r\n4 9\r\nEmpty\r\n\r\n\r\n 39600 \r\n"
              "Ann Smith\r\n\r\n1\r\nLaser\r\n 1100 \r\n 0 \r\n 0 \r\n 0 \r\n   \r\n");
    writeFile("NOBOATS.HVX", "HVX RESULTS FILE (v1.3)\r\n4 9\r\nNo boats\r\n\r\n\r\n 39600 \r\n");
    const std::vector<const char*> both = {"--table", "--page"};
    const struct {
        const char* file;
        int status;
        const char* said;
        std::vector<const char*> modes;
    } cases[] = {
        {"MISSING.HVX", 1, "File not found This file does not exist.", both},
        {"FOREIGN.HVX", 1, "Invalid File This is not a results file", both},
        {"NOBOATS.HVX", 2, "There is not enough information to calculate the results.", both},
        // The table lists a boat that has not finished (below).
        {"EMPTY.HVX", 2, "There is not enough information to calculate the results.", {"--page"}},
    };
    for (const auto& c : cases) {
        for (const char* mode : c.modes) {
            const std::string path = tempFolder() + "/" + c.file;
            const ModeRun outcome = runMode(mode, path);
            EXPECT_EQ(outcome.status, c.status) << mode << " " << c.file;
            EXPECT_EQ(outcome.out, "") << mode << " " << c.file;
            EXPECT_EQ(outcome.err, "halvex: " + path + ": " + c.said + "\n") << mode << " " << c.file;
        }
    }
}

// Before the race, or with nothing that can be scored, the table lists the
// boats: every entered boat, unranked, with only the times it has.
TEST_F(TableAndPage, ARaceWithNothingScoredListsEveryEnteredBoat) {
    const std::string header = "Rank,Helm,Crew,SailNo,Class,PN,Laps,Finish,Elapsed,Corrected,Code\r\n";
    const std::string details = "HVX RESULTS FILE (v1.3)\r\n4 9\r\nSpring\r\n\r\n\r\n 39600 \r\n";
    writeFile("members.csv",
              "Helm,Crew,SailNo,Class,PN\r\nAnn Smith,Zo\xc3\xab,12345,Laser,1100\r\n"
              "Bob Jones,,998,Mirror,1390\r\n");
    writeFile("EARLY.HVX", details + "Early Bird\r\n\r\n31\r\nLaser\r\n 1100 \r\n 39000 \r\n 0 \r\n 0 \r\n   \r\n" +
                               "Dee Late\r\n\r\n88\r\nLaser\r\n 1100 \r\n 0 \r\n 0 \r\n 0 \r\n   \r\n");
    testing::internal::CaptureStderr();
    ASSERT_EQ(runEntries(tempFolder() + "/members.csv", tempFolder() + "/ENTRIES.HVX"), 0);
    testing::internal::GetCapturedStderr();
    const struct {
        const char* file;
        std::string table;
    } cases[] = {
        {"ENTRIES.HVX", header + ",Ann Smith,Zoë,12345,Laser,1100,,,,,\r\n,Bob Jones,,998,Mirror,1390,,,,,\r\n"},
        // A finish before the start is no finish the scoring can use.
        {"EARLY.HVX", header + ",Early Bird,,31,Laser,1100,,10:50:00,,,\r\n,Dee Late,,88,Laser,1100,,,,,\r\n"},
    };
    for (const auto& c : cases) {
        const ModeRun outcome = runMode("--table", tempFolder() + "/" + c.file);
        EXPECT_EQ(outcome.status, 0) << c.file;
        EXPECT_EQ(outcome.err, "") << c.file;
        EXPECT_EQ(outcome.out, c.table) << c.file;
    }
}

// A tie has the rank of the first boat of the tie, however many share it;
// the boat after a tie has the rank of its place.
TEST_F(TableAndPage, TiesShareTheRankOfTheBoatTheyTieWith) {
    const struct {
        std::vector<int> corrected;
        std::vector<std::string> ranks;
    } cases[] = {
        {{3000, 3000, 3000, 3300}, {"1", "1", "1", "4"}},
        {{3000, 3300, 3300, 3600}, {"1", "2", "2", "4"}},
        {{3000, 3300, 3600, 3600}, {"1", "2", "3", "3"}},
    };
    for (const auto& c : cases) {
        clearCompetitors();
        startTime = 36000.0f;
        for (std::size_t k = 0; k < c.corrected.size(); ++k) {
            Competitor& boat = competitors[k + 1];
            boat.helm = "Boat " + std::to_string(k + 1);
            boat.handicap = 1000;
            boat.finishTime = 36000 + c.corrected[k];
        }
        ASSERT_TRUE(scoreRace());
        EXPECT_EQ(column("Rank"), c.ranks) << c.corrected[1];
    }
}

// Boats finishing at 10:00:00 plus their corrected times, on handicap 1000,
// scored.
void scoreBoatsCorrectedAt(const std::vector<int>& corrected) {
    clearCompetitors();
    startTime = 36000.0f;
    for (std::size_t k = 0; k < corrected.size(); ++k) {
        Competitor& boat = competitors[k + 1];
        boat.helm = "Boat " + std::to_string(k + 1);
        boat.handicap = 1000;
        boat.finishTime = 36000 + corrected[k];
    }
    ASSERT_TRUE(scoreRace());
}

std::vector<std::string> pagePlaces(const std::string& page) {
    const std::string opening = "<td data-label=\"Pos\">";
    std::vector<std::string> places;
    for (auto at = page.find(opening); at != std::string::npos; at = page.find(opening, at + 1)) {
        const auto start = at + opening.size();
        places.push_back(page.substr(start, page.find('<', start) - start));
    }
    return places;
}

// On the page every boat of a tie has the place of the first, marked "=",
// and the boat after the tie the place that counts the tied boats; the
// list the other outputs share still marks only the boats after the first,
// each with its running number.
TEST_F(TableAndPage, ThePageGivesEveryBoatOfATieTheTiesPlace) {
    // clang-format off
    const struct {
        std::vector<int> corrected;
        std::vector<std::string> pagePlaces;
        std::vector<std::string> listedPositions;
    } cases[] = {
        {{3000, 3300, 3600, 3600, 3900},
         {"1", "2", "=3", "=3", "5"},
         {"   1", "   2", "   3", "=  4", "   5"}},
        {{3000, 3300, 3300, 3300, 3600},
         {"1", "=2", "=2", "=2", "5"},
         {"   1", "   2", "=  3", "=  4", "   5"}},
        {{3000, 3000, 3000, 3300, 3300},
         {"=1", "=1", "=1", "=4", "=4"},
         {"   1", "=  2", "=  3", "   4", "=  5"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.corrected));
        scoreBoatsCorrectedAt(c.corrected);
        EXPECT_EQ(pagePlaces(resultsPageText()), c.pagePlaces);
        std::vector<std::string> positions;
        for (const ListedEntry& entry : listedEntries(flagFalse)) positions.emplace_back(entry.position.view());
        EXPECT_EQ(positions, c.listedPositions);
    }
}

// Laps are given while they count in the scoring, which is when the boats'
// laps differ; then the page has a Laps column too.
TEST_F(TableAndPage, LapsAreGivenOnlyWhileTheyCount) {
    const struct {
        int annsLaps;
        int othersLaps;
        bool counted;
    } cases[] = {{0, 0, false}, {3, 3, false}, {2, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.annsLaps << " and " << c.othersLaps << " laps");
        loadHarbour();
        for (int number = 1; number <= maxCompetitors; ++number) {
            competitors[number].laps =
                static_cast<std::int16_t>(competitors[number].helm.trimmed() == "Ann Smith" ? c.annsLaps
                                          : competitors[number].helm.blank()                ? 0
                                                                                            : c.othersLaps);
        }
        ASSERT_TRUE(scoreRace());
        const std::string page = resultsPageText();
        for (const auto& boat : tableBoats()) {
            const std::string laps = std::to_string(boat.at("Helm") == "Ann Smith" ? c.annsLaps : c.othersLaps);
            EXPECT_EQ(boat.at("Laps"), c.counted ? laps : "") << boat.at("Helm");
        }
        EXPECT_EQ(page.find("<th class=\"number\">Laps</th>") != std::string::npos, c.counted);
        // Every boat but the one with a result code has its laps.
        EXPECT_EQ(
            occurrences(page, "<td data-label=\"Laps\" class=\"number\">" + std::to_string(c.othersLaps) + "</td>"),
            c.counted ? 3u : 0u);
        EXPECT_EQ(occurrences(page, "<td data-label=\"Laps\" class=\"number\"></td>"), c.counted ? 1u : 0u);
    }
}

// Star mode enters the boats with a helm, whether or not they have a
// handicap; a result code reads as in a plain race, with no times.
TEST_F(TableAndPage, StarModeHasTheBoatsWithAHelm) {
    const struct {
        Flag star;
        std::vector<std::string> sailNumbers;
    } cases[] = {
        {flagFalse, {"998", "GBR 7", "12345", "777", "55", "31", "88", "99"}},
        {flagTrue, {"998", "GBR 7", "12345", "777", "55", "31", "88", "F1"}},
    };
    for (const auto& c : cases) {
        loadHarbour();
        starMode = c.star;
        Competitor& starter = competitors[20];
        starter.helm = "Fay Star";
        starter.sailNo = "F1";
        Competitor& nameless = competitors[21];
        nameless.sailNo = "99";
        nameless.handicap = 1000;
        ASSERT_TRUE(scoreRace());
        EXPECT_EQ(column("SailNo"), c.sailNumbers) << c.star;
        const auto boats = tableBoats();
        EXPECT_EQ(boats[3].at("Code"), "DNF");
        EXPECT_EQ(boats[3].at("Corrected") + boats[3].at("Elapsed") + boats[3].at("Finish"), "");
    }
}

// Ranked together, the fleets make one table: ranks across every boat,
// each boat's line with its fleet; the page has a Fleet column and every
// fleet's start.
TEST_F(TableAndPage, FleetsRankedTogetherMakeOneTable) {
    sailRaceDay();
    raceSetUp.fleetsScoredTogether = flagTrue;
    ASSERT_TRUE(scoreRace());
    EXPECT_EQ(tableText(),
              "Rank,Helm,Crew,SailNo,Class,PN,Laps,Finish,Elapsed,Corrected,Code,Fleet,Lap rule\r\n"
              "1,Ann Archer,,2411,RS400,942,4,11:47:06,0:47:06,0:50:00,,Fast,as written\r\n"
              "2,Bob Baker,,14021,Fireball,952,4,11:55:32,0:55:32,0:58:20,,Fast,as written\r\n"
              "3,Eve East,,48112,Topper,1365,2,11:55:30,0:45:30,1:06:40,,Junior,as written\r\n"
              "4,Gus Grey,,188001,Laser,1100,3,12:06:50,0:56:50,1:08:53,,Junior,as written\r\n"
              "5,Fay Frost,,GBR 77,Optimist,1635,3,12:37:12,1:27:12,1:11:07,,Junior,as written\r\n"
              "6,Cat Cole,,201977,Laser,1100,2,12:00:00,0:55:00,1:40:00,,Slow,as written\r\n"
              "6,Hal Hart,,10770,Wayfarer,1102,2,12:00:06,0:55:06,1:40:00,,Slow,as written\r\n"
              ",Dan Drew,,4520,Solo,1142,0,,,,DNF,Slow,as written\r\n");
    const std::string page = resultsPageText();
    EXPECT_EQ(occurrences(page, "<table>"), 1u);
    EXPECT_NE(page.find("Starts: Fast 11:00:00, Slow 11:05:00, Junior 11:10:00<br>"), std::string::npos) << page;
    EXPECT_EQ(occurrences(page, "<th>Fleet</th>"), 1u);
    EXPECT_EQ(occurrences(page, "<td data-label=\"Fleet\">Junior</td>"), 3u);
    EXPECT_EQ(pagePlaces(page), (std::vector<std::string>{"1", "2", "3", "4", "5", "=6", "=6", "DNF"}));
}

}  // namespace
}  // namespace halvex
