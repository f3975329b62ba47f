// Pages to publish on a club's web site: the results page and the series
// standings. Each is one HTML document in UTF-8 that reads on a phone as on
// a desktop, with its stylesheet inside: no script, nothing fetched.
#pragma once

#include <string>
#include <string_view>

namespace halvex {

// The document up to and including <body>: the doctype, the character set,
// the viewport for phones, the title (a text of the program's) and the
// stylesheet. On a narrow screen a table's rows stand as cards, each value
// named by its cell's data-label, so that nothing scrolls sideways.
std::string webPageStart(std::string_view title);
void appendWebPageStart(std::string& out, std::string_view title);

// The footer with the program's name and version, and the document's end.
std::string webPageEnd();
void appendWebPageEnd(std::string& out);

// The characters that mean something to HTML in a page's text, and the
// entity each is written as: every page the program writes escapes these.
constexpr bool isHtmlMarkup(char ch) { return ch == '&' || ch == '<' || ch == '>' || ch == '"'; }
void appendHtmlEntity(std::string& out, char markup);

// A text of the program's (code page 437) as page text: UTF-8, the
// characters that mean something to HTML escaped, and control characters
// as "?" as in every listing.
std::string pageText(std::string_view text);
void appendPageText(std::string& out, std::string_view text);

// One table cell: <td data-label="LABEL" class="CLASS">TEXT</td>, the
// class left out when empty. label and text are page text already.
std::string pageCell(std::string_view label, std::string_view text, std::string_view cssClass = {});
void appendPageCell(std::string& out, std::string_view label, std::string_view text, std::string_view cssClass = {});
// The same in two steps, for a text appended in place between them.
void openPageCell(std::string& out, std::string_view label, std::string_view cssClass = {});
void closePageCell(std::string& out);

}  // namespace halvex
