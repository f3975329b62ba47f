// The listed entries' texts, which each listing writes as they are.
#include "results/listing.h"

#include <gtest/gtest.h>

#include <string>

#include "core/race_data.h"

namespace halvex {
namespace {

struct Listed {
    std::string position, elapsed, corrected, difference;
    bool operator==(const Listed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Listed& l) {
    return out << '[' << l.position << '|' << l.elapsed << '|' << l.corrected << '|' << l.difference << ']';
}

Listed textsOf(const ListedEntry& entry) {
    return {std::string(entry.position.view()), std::string(entry.elapsedText.view()),
            std::string(entry.correctedText.view()), std::string(entry.differenceText.view())};
}

void enterScored(int number, std::int32_t elapsed, std::int32_t corrected, std::int16_t laps, const char* code) {
    Competitor& c = competitors[number];
    c.helm = "Helm";
    c.handicap = 1000;
    c.elapsedTime = elapsed;
    c.correctedTime = corrected;
    c.laps = laps;
    c.resultCode = code;
}

// The longest texts an entry can hold come out whole: 16-bit hours wrapped
// past their limit and the most laps a race file can give, from a finish
// years after the start.
TEST(ListedEntries, TheLongestTextsComeOutWhole) {
    resetRaceData();
    enterScored(1, 8, 8, 1, "");
    // Times a single-precision number holds exactly.
    const std::int32_t years = 32768 * 3600 + 59 * 60 + 52;
    enterScored(2, years, years, 32767, "");
    enterScored(3, 0, resultCodeTime, 0,
                "D\x07"
                "F");
    const std::vector<ListedEntry> entries = listedEntries(flagTrue);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(textsOf(entries[0]), (Listed{"   1", "00:00:08/1", "00:00:08", ""}));
    EXPECT_EQ(textsOf(entries[1]), (Listed{"   2", "0-32768:59:52/32767", "0-32768:59:52", "+0-32768:59:44"}));
    // A result code's control characters as "?", as in every listing.
    EXPECT_EQ(textsOf(entries[2]), (Listed{" D?F", "-", "-", ""}));
}

}  // namespace
}  // namespace halvex
