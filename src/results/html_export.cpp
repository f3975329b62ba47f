// The HTML export.
#include "results/html_export.h"

#include <string_view>
#include <vector>

#include "core/race_data.h"
#include "core/text.h"
#include "errors/output_file.h"
#include "platform/cp437.h"
#include "results/listing.h"
#include "results/web_page.h"

namespace halvex {

namespace {

const std::string lineEnd = "\r\n";
const std::string q = "\"";
const std::string bg = "bgcolor=" + q + "#eeeeee" + q;
const std::string cell = "<td " + bg + ">";
const std::string tableStart =
    "<table border=" + q + "0" + q + " cellpadding=" + q + "2" + q + " cellspacing=" + q + "1" + q + ">";
const std::string headerRowStart = "<tr valign=" + q + "top" + q + ">" + cell + "<b>Pos</b>" + cell +
                                   "<b>Helm/<br>Crew</b></td>" + cell + "<b>Sail No</b></td>" + cell +
                                   "<b>Class/<br>PN</b></td>";
const std::string headerRowEnd =
    cell + "<b>Elapsed<br>Time</b></td>" + cell + "<b>Correct<br>Time</b></td>" + cell + "<b>Time Diff.</b></td></tr>";
// A list that says each boat's fleet has a column for it after the class.
const std::string fleetHeaderCell = cell + "<b>Fleet</b></td>";

// The text of a value as the page shows it: the characters that mean
// something to HTML escaped, code page 437 characters beyond ASCII as
// references, and control characters as "?" as in every listing.
void appendHtml(std::string& out, std::string_view field) {
    const auto escaped = [](char ch) { return isHtmlMarkup(ch) || static_cast<unsigned char>(ch) >= 0x80; };
    appendShownText(out, field, escaped, [](std::string& shown, char ch) {
        if (isHtmlMarkup(ch)) {
            appendHtmlEntity(shown, ch);
        } else if (const char32_t unicode = cp437ToUnicode(static_cast<unsigned char>(ch)); unicode == 0) {
            shown += ' ';
        } else {
            shown += "&#";
            appendDecimal(shown, static_cast<long long>(unicode));
            shown += ';';
        }
    });
}

// A line of the page's head: its words around a field of the race's.
void appendHeadLine(std::string& page, std::string_view before, std::string_view field = {},
                    std::string_view after = {}) {
    page += before;
    appendHtml(page, field);
    page += after;
    page += lineEnd;
}

void appendCell(std::string& row, std::string_view text) {
    row += cell;
    appendHtml(row, text);
    row += "</td>";
}

void appendRow(std::string& page, const ListedEntry& entry) {
    const Competitor& c = competitors[entry.competitor];
    // A boat without a corrected time shows its result code where the
    // position stands; the listing puts a blank in front of it.
    std::string_view position = entry.position.view();
    if (entry.correctedText.view() == "-") position.remove_prefix(1);
    page += "<tr valign=top>";
    appendCell(page, position);
    page += cell;
    appendHtml(page, trailingBlanksSkipped(c.helm.stored()));
    if (!c.crew.blank()) {
        page += "<BR>";
        appendHtml(page, trailingBlanksSkipped(c.crew.stored()));
    }
    page += "</td>";
    appendCell(page, trailingBlanksSkipped(c.sailNo.stored()));
    page += cell;
    appendHtml(page, trailingBlanksSkipped(c.boatClass.stored()));
    page += "<br>";
    if (c.handicap >= 0) page += ' ';
    appendDecimal(page, c.handicap);
    page += "</td>";
    if (entry.fleet != 0) appendCell(page, fleetName(entry.fleet));
    appendCell(page, entry.elapsedText.view());
    appendCell(page, entry.correctedText.view());
    if (entry.differenceText.size == 0) {
        page += cell;
        page += "&nbsp;</td>";
    } else {
        appendCell(page, entry.differenceText.view());
    }
    page += "</tr>";
    page += lineEnd;
}

}  // namespace

std::string htmlText(Flag lapsShown) {
    const std::vector<ResultListing> listings = resultListings(lapsShown);
    std::string page;
    // A row of about 300 characters a boat, and the heads.
    page.reserve(2048 * (1 + listings.size()) + entryCount(listings) * 400);
    appendHeadLine(page, "<html>");
    appendHeadLine(page, "<head>");
    appendHeadLine(page, "<title>", raceName, "</title>");
    appendHeadLine(page, "</head>");
    appendHeadLine(page, "<body>");
    appendHeadLine(page, "<b>", raceName, "</b><br><br>");
    appendHeadLine(page, "Date: ", raceDate, "<br>");
    appendHeadLine(page, "Race Officer: ", raceOfficer, "<br><br>");
    appendHeadLine(page, "");
    for (const ResultListing& listing : listings) {
        if (listing.list.fleet != 0) {
            appendHeadLine(page, "<b>", fleetName(listing.list.fleet), "</b><br>");
            appendHeadLine(page, "Start: ", fleetStartText(listing.list.fleet), "<br><br>");
        }
        if (const std::string laps = lapRuleName(listing.list); !laps.empty()) {
            appendHeadLine(page, "Laps: ", laps, "<br><br>");
        }
        appendHeadLine(page, tableStart);
        appendHeadLine(page, headerRowStart + (listing.list.fleetsShown ? fleetHeaderCell : "") + headerRowEnd);
        for (const ListedEntry& entry : listing.entries) appendRow(page, entry);
        appendHeadLine(page, "</table>");
        appendHeadLine(page, "");
    }
    appendHeadLine(page, "</body>");
    appendHeadLine(page, "</html>");
    return page;
}

void exportHtml(Flag lapsShown, const std::string& fileName) {
    // A failed write has been reported, and the old page kept.
    writeOutputFile(fileName, "Export HTML", "Exporting HTML...", htmlText(lapsShown));
}

}  // namespace halvex
