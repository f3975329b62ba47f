// The listing rules shared by the result lists.
#include "results/listing.h"

#include <cstdio>
#include <string_view>

#include "core/race_data.h"
#include "core/time_values.h"

namespace halvex {

namespace {

bool listed(const Competitor& c) { return c.elapsedTime > 0 || !c.resultCode.blank(); }

std::string rightAligned(std::int16_t pos) {
    char text[8];
    std::snprintf(text, sizeof text, "%3d", static_cast<int>(pos));
    return text;
}

std::string elapsedText(const Competitor& c, Flag lapsShown) {
    std::string text = formatTime(static_cast<float>(c.elapsedTime));
    if (lapsShown) text += "/" + std::to_string(c.laps);
    return text;
}

// Blanks up to the column, or onto a new line when the line has passed it.
void tabTo(std::string& text, int column) {
    auto lineStart = text.rfind('\n');
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    auto cursor = static_cast<int>(text.size() - lineStart) + 1;
    if (cursor > column) {
        text += '\n';
        cursor = 1;
    }
    text.append(static_cast<std::size_t>(column - cursor), ' ');
}

void putAt(std::string& text, int column, std::string_view field) {
    tabTo(text, column);
    text += field;
}

}  // namespace

std::vector<ListedEntry> listedEntries(Flag lapsShown) {
    std::vector<ListedEntry> entries;
    std::int16_t pos = 1;
    float previousCorrected = 0.0f;
    for (int k = 1; k <= maxCompetitors; ++k) {
        const Competitor& c = competitors[order[k]];
        if (!listed(c)) continue;
        ListedEntry entry{order[k], "", "", "", "", c.correctedTime == resultCodeTime};
        const bool noCorrected = entry.resultCode || c.correctedTime == unscoredTime;
        entry.elapsedText = entry.resultCode ? "-" : elapsedText(c, lapsShown);
        entry.correctedText = noCorrected ? "-" : formatTime(static_cast<float>(c.correctedTime));
        float diff = 0.0f;
        const bool compared = pos > 1 && !noCorrected;
        if (compared) {
            diff = static_cast<float>(c.correctedTime) - previousCorrected;
            entry.differenceText = "+" + formatTime(diff);
        }
        if (noCorrected) {
            entry.position = " " + printableText(c.resultCode.stored());
        } else if (compared && diff == 0.0f) {
            entry.position = "=" + rightAligned(pos);
        } else {
            entry.position = " " + rightAligned(pos);
        }
        if (!(compared && diff > 0.0f)) entry.differenceText.clear();
        previousCorrected = static_cast<float>(c.correctedTime);
        ++pos;
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::string> entryLines(const ListedEntry& entry, const EntryColumns& columns) {
    const Competitor& c = competitors[entry.competitor];
    std::string text = entry.position;
    putAt(text, 6, printableText(c.helm.stored()));
    putAt(text, columns.sailNo, printableText(c.sailNo.stored()));
    putAt(text, columns.boatClass, printableText(c.boatClass.stored().substr(0, 10)));
    putAt(text, columns.elapsed, entry.elapsedText);
    putAt(text, columns.corrected, entry.correctedText);
    const std::string_view difference =
        entry.differenceText.empty() ? std::string_view(columns.noDifference) : entry.differenceText;
    if (!difference.empty()) putAt(text, columns.difference, difference);
    if (!c.crew.blank()) putAt(text, 6, printableText(c.crew.stored()));
    putAt(text, 40, numberForm(c.handicap));
    text += '\n';
    text += std::string(79, '-');

    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace halvex
