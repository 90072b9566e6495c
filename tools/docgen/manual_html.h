#pragma once
// The frame of a generated manual page, in the style of the hand-written ones, and the escaping
// of the texts that go into it.

#include <string>
#include <string_view>

namespace tally::docgen {

// Text made safe for HTML: & < > and " escaped.
std::string HtmlText(std::string_view utf8);
// A whole page: `root` is the way from the page's folder to the manual's top ("" or "../").
std::string ManualPage(std::string_view title, std::string_view root, std::string_view body);

}  // namespace tally::docgen
