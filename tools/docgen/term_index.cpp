/*
 * Collects the terms a hand-written page defines with <dfn id="...">, and builds terms.html from
 * them plus one entry per registry command. The entries are sorted by their text without tags or
 * case and grouped under a heading for each first letter. DefinedTerms links each term to its page
 * and id; TermIndexPage adds the commands, sorts, and frames the page with ManualPage.
 */
#include "tools/docgen/term_index.h"

#include <algorithm>
#include <cctype>

#include "commands/command_registry.h"
#include "tools/docgen/command_pages.h"
#include "tools/docgen/manual_html.h"

namespace tally::docgen {
namespace {

constexpr std::string_view kOpen = "<dfn id=\"";

// Tags are dropped and letters lowered: "<i>Total</i> line" gives "total line". Entities stay, so
// "Group Total &gt; Delete" sorts on "group total &gt; delete".
std::string SortKey(std::string_view text) {
    std::string key;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '>') inTag = false;
    }
    return key;
}

}  // namespace

std::vector<TTerm> DefinedTerms(const TManualPage& page, std::vector<std::string>& errors) {
    std::vector<TTerm> terms;
    const std::string_view text = page.Text;
    for (std::size_t at = text.find("<dfn"); at != std::string_view::npos; at = text.find("<dfn", at + 1)) {
        const std::size_t idEnd = text.find('"', at + kOpen.size());
        const std::size_t tagEnd = text.find('>', at);
        const std::size_t close = text.find("</dfn>", at);
        // A <dfn> that does not open exactly as kOpen, lacks a closing quote, a '>' or its </dfn>,
        // or whose tag ends before its id does, is reported and skipped, and the search goes on
        // after it.
        if (text.substr(at, kOpen.size()) != kOpen || idEnd == std::string_view::npos || tagEnd == std::string_view::npos ||
            close == std::string_view::npos || tagEnd < idEnd) {
            errors.push_back(page.File + ": a <dfn> without an id or without its </dfn>");
            continue;
        }
        const std::string_view id = text.substr(at + kOpen.size(), idEnd - at - kOpen.size());
        // The term's text is everything between the tag and </dfn>, markup included; its link is
        // the page's file, "#" and the id.
        terms.push_back({std::string(text.substr(tagEnd + 1, close - tagEnd - 1)), page.File + "#" + std::string(id)});
    }
    return terms;
}

std::string TermIndexPage(std::vector<TTerm> terms) {
    for (const TCommand& command : Commands()) {
        terms.push_back({CommandHeading(command) + " (command)", "commands/" + CommandPageFile(command)});
    }
    // stable_sort keeps equal keys in the order they came: the pages' terms before the commands,
    // each in its own order.
    std::stable_sort(terms.begin(), terms.end(),
                     [](const TTerm& a, const TTerm& b) { return SortKey(a.Text) < SortKey(b.Text); });
    std::string body = "<h1>Index</h1>\n";
    char letter = '\0';
    for (const TTerm& term : terms) {
        const std::string key = SortKey(term.Text);
        // A term with no text outside its tags goes under a heading of a blank.
        const char first = key.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        if (first != letter) {
            // Each new first letter closes the previous list, except before the first heading.
            body += std::string(letter == '\0' ? "" : "</ul>\n") + "<h2>" + HtmlText(std::string(1, first)) + "</h2>\n<ul class=\"index\">\n";
            letter = first;
        }
        // Text and link go in as gathered; a term's text is already HTML taken from its page.
        body += "<li><a href=\"" + term.Link + "\">" + term.Text + "</a></li>\n";
    }
    if (letter != '\0') body += "</ul>\n";
    return ManualPage("Index", "", body);
}

}  // namespace tally::docgen
