// The three forms of the standings, whole: the table's columns and their
// widths in characters, the CSV's quoting and formula guard, the page's
// cells; each with a name in code page 437, a control character and
// excluded scores with and without a code.
#include "series/series_output.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace halvex {
namespace {

// Two races, three boats, two of them sharing second place.
SeriesStandings fixture() {
    // The standings are filled in by hand, not scored, so the forms are tested apart from the
    // series rules. Points are whole tenths: 25 prints as 2.5 and 10 as 1. The first boat's total
    // of 80 is 10 + 70, and her nett of 10 leaves out the excluded 70.
    SeriesStandings series;
    series.races = {{"Spring 1", "3 May", {}}, {"Spring\x07 2", "", {}}};
    series.discards = 1;
    series.standings = {
        {"101", "Zo\x89 Ward", "Kit", "Laser", {{10, "", false}, {70, "DNC", true}}, 80, 10, 1, false},
        {"", "Cath\x07Lee", "", "", {{25, "", true}, {13, "DUT", false}}, 38, 13, 2, true},
        {"=42", "Bob, \"Fast\"", "", "<Topper>", {{25, "", true}, {13, "ood", false}}, 38, 13, 2, true},
    };
    return series;
}

// Widths must count characters, not bytes: "Zoë Ward" is 8 characters in 9 bytes of UTF-8, and is
// padded to the 11 of the longest helm. The table has no crew column, and a race without a date
// gets no comma after its name.
TEST(SeriesForms, TheTableInUtf8WithItsColumnsAsWideAsTheirCells) {
    EXPECT_EQ(seriesText(fixture()),
              "Series standings: 2 races, 3 boats, 1 discard\n"
              "\n"
              "R1  Spring 1, 3 May\n"
              "R2  Spring? 2\n"
              "\n"
              "Place  Sail No  Helm         Class        R1       R2  Total  Nett\n"
              "    1  101      Zo\xc3\xab Ward     Laser         1  (7 DNC)      8     1\n"
              "   =2           Cath?Lee               (2.5)  1.3 DUT    3.8   1.3\n"
              "   =2  =42      Bob, \"Fast\"  <Topper>  (2.5)  1.3 ood    3.8   1.3\n");
}

// A shared place is a plain 2 here, without the equals sign of the other two forms. The sail
// number =42 gets an apostrophe in front so that a spreadsheet takes it as text, and a field
// holding a comma or quotes is quoted with its inner quotes doubled.
TEST(SeriesForms, TheCsvQuotedAndGuardedAgainstFormulas) {
    EXPECT_EQ(seriesCsv(fixture()),
              "Rank,SailNo,Helm,Crew,Class,R1,R2,Total,Nett\r\n"
              "1,101,Zo\xc3\xab Ward,Kit,Laser,1,(7 DNC),8,1\r\n"
              "2,,Cath?Lee,,,(2.5),1.3 DUT,3.8,1.3\r\n"
              "2,'=42,\"Bob, \"\"Fast\"\"\",,<Topper>,(2.5),1.3 ood,3.8,1.3\r\n");
}

TEST(SeriesForms, ThePageRowsEscapedWithEachCellLabelled) {
    const std::string page = seriesPage(fixture());
    const std::size_t body = page.find("<tbody>\n");
    // This has to stop the test, since substr throws when it is given npos as its start.
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(
        page.substr(body, page.find("</tbody>") - body),
        "<tbody>\n"
        "<tr><td data-label=\"Place\" class=\"number\">1</td><td data-label=\"Sail No\">101</td>"
        "<td data-label=\"Helm\">Zo\xc3\xab Ward</td><td data-label=\"Crew\">Kit</td>"
        "<td data-label=\"Class\">Laser</td><td data-label=\"R1\" class=\"number\">1</td>"
        "<td data-label=\"R2\" class=\"number\">(7 DNC)</td><td data-label=\"Total\" class=\"number\">8</td>"
        "<td data-label=\"Nett\" class=\"number\">1</td></tr>\n"
        "<tr><td data-label=\"Place\" class=\"number\">=2</td><td data-label=\"Sail No\"></td>"
        "<td data-label=\"Helm\">Cath?Lee</td><td data-label=\"Crew\"></td><td data-label=\"Class\"></td>"
        "<td data-label=\"R1\" class=\"number\">(2.5)</td><td data-label=\"R2\" class=\"number\">1.3 DUT</td>"
        "<td data-label=\"Total\" class=\"number\">3.8</td><td data-label=\"Nett\" class=\"number\">1.3</td></tr>\n"
        "<tr><td data-label=\"Place\" class=\"number\">=2</td><td data-label=\"Sail No\">=42</td>"
        "<td data-label=\"Helm\">Bob, &quot;Fast&quot;</td><td data-label=\"Crew\"></td>"
        "<td data-label=\"Class\">&lt;Topper&gt;</td><td data-label=\"R1\" class=\"number\">(2.5)</td>"
        "<td data-label=\"R2\" class=\"number\">1.3 ood</td><td data-label=\"Total\" class=\"number\">3.8</td>"
        "<td data-label=\"Nett\" class=\"number\">1.3</td></tr>\n");
    EXPECT_NE(page.find("<br>\nR2 Spring? 2</p>"), std::string::npos);
}

// A season of two fleets on one page: each fleet's table under its name,
// its races named by their numbers in the season.
TEST(SeriesForms, ThePageOfASeasonHeadsEachFleetsTable) {
    // Only this fleet is given race numbers, so its second race must read R3 in the race list, the
    // column heading and the cell's label alike. The other fleet has none and counts its races
    // from 1.
    SeriesStandings fast = fixture();
    fast.fleet = "Fast & <Keen>";
    fast.raceNumbers = {1, 3};
    SeriesStandings slow = fixture();
    slow.fleet = "Slow";
    const std::string page = seasonPage({fast, slow});
    std::vector<std::string> headings;
    for (std::size_t at = page.find("<h"); at != std::string::npos; at = page.find("<h", at + 1)) {
        // The search for "<h" also meets tags such as html and head; only those with a digit next,
        // h1 and h2, are headings. The cast is needed because isdigit is undefined for a negative
        // char.
        if (!std::isdigit(static_cast<unsigned char>(page[at + 2]))) continue;
        headings.push_back(page.substr(at, page.find('\n', at) - at));
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"<h1>Series standings</h1>", "<h2>Fast &amp; &lt;Keen&gt;</h2>",
                                                  "<h2>Slow</h2>"}));
    const std::size_t slowAt = page.find("<h2>Slow");
    // Cutting the page at the second fleet's heading keeps that fleet's table from satisfying the
    // checks meant for the first.
    const std::string fastPart = page.substr(0, slowAt);
    EXPECT_NE(fastPart.find("<br>\nR3 Spring? 2</p>"), std::string::npos);
    EXPECT_NE(fastPart.find("<th class=\"number\">R3</th><th class=\"number\">Total"), std::string::npos);
    EXPECT_NE(fastPart.find("<td data-label=\"R3\" class=\"number\">(7 DNC)</td>"), std::string::npos);
    EXPECT_NE(page.find("<br>\nR2 Spring? 2</p>", slowAt), std::string::npos);
    // The tag is 7 characters and a newline follows it, hence 8. As find gives the first match,
    // this also shows that the page is closed just once, after both fleets.
    EXPECT_EQ(page.find("</html>"), page.size() - 8);
}

// A series of boats too many for one piece: every form comes in pieces that make
// up the whole, no line lost, doubled or cut.
TEST(SeriesForms, ALargeFormWrittenInPiecesThatMakeTheWhole) {
    SeriesStandings series;
    series.races = {{"Spring 1", "", {}}, {"Spring 2", "", {}}};
    for (int b = 1; b <= 400; ++b) {
        series.standings.push_back({std::to_string(b),
                                    "Helm Number " + std::to_string(b),
                                    "Crew",
                                    "Laser",
                                    {{b * 10, "", false}, {50, "DNC", false}},
                                    b * 10 + 50,
                                    b * 10 + 50,
                                    b,
                                    false});
    }
    const struct {
        const char* form;
        void (*write)(const SeriesStandings&, const TextPieces&);
        std::string (*whole)(const SeriesStandings&);
        // The text that comes straight before the boat's number in a row of this form, used below
        // to find and count the rows.
        std::string rowStart;
    } forms[] = {
        {"text", writeSeriesText, seriesText, "  Helm Number "},
        {"csv", writeSeriesCsv, seriesCsv, ",Helm Number "},
        {"page", writeSeriesPage, seriesPage, "<td data-label=\"Helm\">Helm Number "},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        std::vector<std::string> pieces;
        // Each piece is copied into a string, so the joining below does not depend on a view
        // staying valid after the callback returns.
        f.write(series, [&](std::string_view piece) { pieces.emplace_back(piece); });
        // With a single piece the comparison with the whole would say nothing about how pieces
        // join, so the series must be large enough to be split.
        EXPECT_GT(pieces.size(), 1u);
        std::string joined;
        for (const std::string& piece : pieces) joined += piece;
        EXPECT_EQ(joined, f.whole(series));
        // Every boat's row once, in its place.
        std::size_t rows = 0;
        for (std::size_t at = joined.find(f.rowStart); at != std::string::npos; at = joined.find(f.rowStart, at + 1)) {
            ++rows;
            // Boat b stands in row b, so the digits after the row's start must be those of the
            // running count; a lost or doubled row would put the later ones out of step.
            EXPECT_EQ(joined.compare(at + f.rowStart.size(), std::to_string(rows).size(), std::to_string(rows)), 0);
        }
        EXPECT_EQ(rows, 400u);
    }
    EXPECT_EQ(seriesPage(series).substr(seriesPage(series).size() - 8), "</html>\n");
}

}  // namespace
}  // namespace halvex
