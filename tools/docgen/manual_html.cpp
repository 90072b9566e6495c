/*
 * Escapes text for HTML, and wraps a page body in the frame every generated page shares: the head
 * with the style sheet, and the navigation bar to the contents, the menu commands and the index.
 */
#include "tools/docgen/manual_html.h"

namespace tally::docgen {

std::string HtmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Single quotes are left as they are: "a<'b'" becomes "a&lt;'b'".
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ManualPage(std::string_view title, std::string_view root, std::string_view body) {
    const std::string r(root);
    // Title and body go in as given, unescaped; with root "../" the style sheet is
    // "../manual.css".
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + std::string(title) +
           " - Tallyroll</title>\n<link rel=\"stylesheet\" href=\"" + r + "manual.css\">\n</head>\n<body>\n" +
           "<p class=\"nav\"><a href=\"" + r + "index.html\">Contents</a> | <a href=\"" + r +
           "commands/index.html\">Menu commands</a> | <a href=\"" + r + "terms.html\">Index</a></p>\n" +
           std::string(body) + "</body>\n</html>\n";
}

}  // namespace tally::docgen
