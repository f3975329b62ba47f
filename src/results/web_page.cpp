// The published pages' frame.
#include "results/web_page.h"

#include "core/race_data.h"
#include "core/version.h"

namespace halvex {

namespace {

// Wide screens see a plain table. Below 40em (a phone held upright) the
// header row goes and each boat becomes a card of labelled lines, a value
// that is empty (no crew, no time behind) left off; long names wrap rather
// than widen the page.
constexpr const char* styleSheet =
    "body{font-family:sans-serif;margin:1em;color:#111;background:#fff;overflow-wrap:anywhere}\n"
    "h1{font-size:1.4em;margin:0 0 .3em}\n"
    "p.details{margin:0 0 1em}\n"
    "table{border-collapse:collapse;width:100%}\n"
    "th,td{padding:.3em .5em;text-align:left;vertical-align:top;border-bottom:1px solid #ccc}\n"
    "th{background:#eee}\n"
    "td.number,th.number{text-align:right}\n"
    "footer{margin-top:1.5em;font-size:.8em;color:#555}\n"
    "@media (max-width:40em){\n"
    "thead{display:none}\n"
    "table,tbody,tr,td{display:block;width:auto}\n"
    "tr{border:1px solid #ccc;margin:0 0 .6em;padding:.3em}\n"
    "td,td.number{border:none;padding:.1em .3em;text-align:left}\n"
    "td:empty{display:none}\n"
    "td::before{content:attr(data-label) \": \";font-weight:bold}\n"
    "}\n";

}  // namespace

// Leaves the body element open for the caller's content; appendWebPageEnd must come last to close
// it. The title is escaped here, so it is passed as program text: one already through pageText
// would have its "&amp;" turned into "&amp;amp;".
void appendWebPageStart(std::string& out, std::string_view title) {
    out +=
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    appendPageText(out, title);
    out += "</title>\n<style>\n";
    // Added unescaped: a style element's content is not decoded for entities, so the quotes in the
    // td::before rule must stay as they are.
    out += styleSheet;
    out += "</style>\n</head>\n<body>\n";
}

std::string webPageStart(std::string_view title) {
    std::string start;
    appendWebPageStart(start, title);
    return start;
}

void appendWebPageEnd(std::string& out) {
    out += "<footer>Scored with halvex ";
    out += programVersion;
    out += "</footer>\n</body>\n</html>\n";
}

std::string webPageEnd() {
    std::string end;
    appendWebPageEnd(end);
    return end;
}

// The cases must match isHtmlMarkup, which chooses the characters sent here from appendPageText:
// one added only there would fall to the default and come out unchanged.
void appendHtmlEntity(std::string& out, char markup) {
    switch (markup) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += markup;
    }
}

void appendPageText(std::string& out, std::string_view text) {
    const auto escaped = [](char ch) { return isHtmlMarkup(ch); };
    appendShownText(out, text, escaped, [](std::string& shown, char ch) { appendHtmlEntity(shown, ch); });
}

std::string pageText(std::string_view text) {
    std::string out;
    // A first guess only, as entities lengthen the text: "a<b" goes from 3 bytes to 6.
    out.reserve(text.size());
    appendPageText(out, text);
    return out;
}

// Label and class are written as given, so a bare double quote in either would end its attribute
// early; pageText turns one in a label into an entity.
void openPageCell(std::string& out, std::string_view label, std::string_view cssClass) {
    out += "<td data-label=\"";
    out += label;
    out += '"';
    if (!cssClass.empty()) {
        out += " class=\"";
        out += cssClass;
        out += '"';
    }
    out += '>';
}

// Nothing is written between the two steps, not even a space, so a cell with no text matches
// td:empty and is hidden on a narrow screen.
void closePageCell(std::string& out) { out += "</td>"; }

void appendPageCell(std::string& out, std::string_view label, std::string_view text, std::string_view cssClass) {
    openPageCell(out, label, cssClass);
    out += text;
    closePageCell(out);
}

std::string pageCell(std::string_view label, std::string_view text, std::string_view cssClass) {
    std::string cell;
    // The fixed markup with a class is exactly 32 characters: 16 to open the label, 1 to close it,
    // 9 around the class, 1 for ">" and 5 for the end tag.
    cell.reserve(32 + label.size() + text.size() + cssClass.size());
    appendPageCell(cell, label, text, cssClass);
    return cell;
}

}  // namespace halvex
