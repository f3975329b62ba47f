// The HTML export.
#include "results/html_export.h"

#include <string_view>

#include "core/race_data.h"
#include "core/text.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "results/listing.h"
#include "ui/message.h"

namespace halvex {

namespace {

const std::string lineEnd = "\r\n";
const std::string q = "\"";
const std::string bg = "bgcolor=" + q + "#eeeeee" + q;
const std::string cell = "<td " + bg + ">";

// The text of a value as the page shows it: the characters that mean
// something to HTML escaped, code page 437 characters beyond ASCII as
// references, and control characters as "?" as in every listing.
std::string html(std::string_view field) {
    std::string out;
    for (char ch : printableText(field)) {
        const auto b = static_cast<unsigned char>(ch);
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if (b >= 32 && b < 127) {
                    out += ch;
                } else {
                    const char32_t shown = cp437ToUnicode(b);
                    out += shown == 0 ? std::string(" ") : "&#" + std::to_string(static_cast<unsigned long>(shown)) + ";";
                }
        }
    }
    return out;
}

std::string rowOf(const ListedEntry& entry) {
    const Competitor& c = competitors[entry.competitor];
    // A boat without a corrected time shows its result code where the
    // position stands; the listing puts a blank in front of it.
    const std::string position = entry.correctedText == "-" ? entry.position.substr(1) : entry.position;
    std::string row = "<tr valign=top>" + cell + html(position) + "</td>";
    row += cell + html(trimTrailingBlanks(c.helm.stored()));
    if (!c.crew.blank()) row += "<BR>" + html(trimTrailingBlanks(c.crew.stored()));
    row += "</td>" + cell + html(trimTrailingBlanks(c.sailNo.stored())) + "</td>";
    row += cell + html(trimTrailingBlanks(c.boatClass.stored())) + "<br>" + (c.handicap < 0 ? "" : " ") +
           std::to_string(c.handicap) + "</td>";
    row += cell + html(entry.elapsedText) + "</td>" + cell + html(entry.correctedText) + "</td>";
    row += entry.differenceText.empty() ? cell + "&nbsp;</td>" : cell + html(entry.differenceText) + "</td>";
    return row + "</tr>" + lineEnd;
}

}  // namespace

std::string htmlText(Flag lapsShown) {
    std::string page;
    for (const std::string& line :
         {std::string("<html>"), std::string("<head>"), "<title>" + html(raceName) + "</title>", std::string("</head>"),
          std::string("<body>"), "<b>" + html(raceName) + "</b><br><br>", "Date: " + html(raceDate) + "<br>",
          "Race Officer: " + html(raceOfficer) + "<br><br>", std::string(),
          "<table border=" + q + "0" + q + " cellpadding=" + q + "2" + q + " cellspacing=" + q + "1" + q + ">",
          "<tr valign=" + q + "top" + q + ">" + cell + "<b>Pos</b>" + cell + "<b>Helm/<br>Crew</b></td>" + cell +
              "<b>Sail No</b></td>" + cell + "<b>Class/<br>PN</b></td>" + cell + "<b>Elapsed<br>Time</b></td>" +
              cell + "<b>Correct<br>Time</b></td>" + cell + "<b>Time Diff.</b></td></tr>"}) {
        page += line + lineEnd;
    }
    for (const ListedEntry& entry : listedEntries(lapsShown)) page += rowOf(entry);
    page += "</table>" + lineEnd + lineEnd + "</body>" + lineEnd + "</html>" + lineEnd;
    return page;
}

void exportHtml(Flag lapsShown, const std::string& fileName) {
    clearErrorState();
    openForWriting(fileName);
    if (errorFlag) {
        clearErrorState();
        closeChannel();
        return;
    }
    showProgress("Export HTML", "Exporting HTML...");
    writeText(htmlText(lapsShown));
    closeChannel();
    // A failed write has been reported, and the old page kept.
    clearErrorState();
}

}  // namespace halvex
