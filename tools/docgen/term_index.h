#pragma once
// The manual's index of terms (terms.html): every term a hand-written page defines, marked
// <dfn id="...">term</dfn>, and every command by its caption, in alphabetical order.

#include <string>
#include <string_view>
#include <vector>

namespace tally::docgen {

struct TManualPage {
    std::string File;  // as linked from the manual's top: "tape.html"
    std::string Text;
};

struct TTerm {
    std::string Text;  // HTML, as the page has it
    std::string Link;  // "tape.html#series"
};

// The terms a page defines; `errors` gets a line for each <dfn> without an id or unclosed.
std::vector<TTerm> DefinedTerms(const TManualPage& page, std::vector<std::string>& errors);
// The index page: the terms and every command's page, sorted without regard to case.
std::string TermIndexPage(std::vector<TTerm> terms);

}  // namespace tally::docgen
