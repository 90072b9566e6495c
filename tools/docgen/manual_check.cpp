/*
 * Reads every HTML page of a built manual, gathering each page's ids and the values of its href
 * and src attributes, keyed by the page's path relative to the manual with forward slashes.
 * ManualProblems then checks that each registry command has a page carrying the id "command-" plus
 * its name and that commands/index.html links to it. It also checks that each help topic's page
 * has the topic's anchor, that index.html, terms.html and tutorial.html exist, and that every
 * local link reaches a file and, for an HTML page, an anchor on it. Attributes are found by plain
 * text search, not by parsing the HTML.
 */
#include "tools/docgen/manual_check.h"

#include <map>
#include <set>

#include "commands/command_registry.h"
#include "platform/atomic_file.h"
#include "tools/docgen/command_pages.h"
#include "ui/help_topics.h"

namespace tally::docgen {
namespace {

namespace fs = std::filesystem;

// 4 << 20 is 4,194,304 bytes, the most ReadWholeFile is asked to read of one page.
constexpr std::size_t kMaxPage = std::size_t{4} << 20;

// Every value of the attribute (`id="`, `href="`) in the page.
std::vector<std::string> AttributeValues(const std::string& page, std::string_view attribute) {
    std::vector<std::string> values;
    // Each search starts one past the last hit, so every occurrence is seen; values may repeat.
    for (std::size_t at = page.find(attribute); at != std::string::npos; at = page.find(attribute, at + 1)) {
        // Only a whole attribute: preceded by a blank.
        if (at == 0 || (page[at - 1] != ' ' && page[at - 1] != '\n')) continue;
        const std::size_t start = at + attribute.size();
        // The value runs to the next quote: in ` href="a.html#b">` it is "a.html#b". A match
        // without a closing quote ends the search.
        const std::size_t end = page.find('"', start);
        if (end == std::string::npos) break;
        values.push_back(page.substr(start, end - start));
    }
    return values;
}

struct TManualPages {
    // Relative path ("commands/New.html") to the page's ids.
    std::map<std::string, std::set<std::string>> Ids;
    // Relative path to every href and src value on the page, in the page's order.
    std::map<std::string, std::vector<std::string>> Links;
};

TManualPages ReadPages(const fs::path& manual, std::vector<std::string>& problems) {
    TManualPages pages;
    std::error_code error;
    for (fs::recursive_directory_iterator it(manual, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".html") continue;
        // generic_string gives forward slashes on every platform, so keys match the literal
        // "commands/index.html" and the paths Resolve returns.
        const std::string relative = fs::relative(it->path(), manual).generic_string();
        const TFileText read = ReadWholeFile(it->path(), kMaxPage);
        if (!read.Exists || !read.Result) {
            problems.push_back("cannot read " + relative);
            continue;
        }
        const std::vector<std::string> ids = AttributeValues(read.Text, "id=\"");
        pages.Ids[relative] = std::set<std::string>(ids.begin(), ids.end());
        std::vector<std::string> links = AttributeValues(read.Text, "href=\"");
        // Pictures' src values are checked like links, so a missing picture file is reported.
        const std::vector<std::string> pictures = AttributeValues(read.Text, "src=\"");
        links.insert(links.end(), pictures.begin(), pictures.end());
        pages.Links[relative] = std::move(links);
    }
    if (error) problems.push_back("cannot read the folder " + manual.string() + ": " + error.message());
    return pages;
}

// "../numbers.html#topic-7900" from "commands/X.html" -> "numbers.html" and "topic-7900".
std::pair<std::string, std::string> Resolve(const std::string& from, const std::string& link) {
    const std::size_t hash = link.find('#');
    const std::string file = link.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? std::string() : link.substr(hash + 1);
    // A bare "#x" points into the linking page itself.
    if (file.empty()) return {from, anchor};
    // lexically_normal folds the "..": "commands" / "../numbers.html" becomes "numbers.html".
    const fs::path target = (fs::path(from).parent_path() / file).lexically_normal();
    return {target.generic_string(), anchor};
}

void CheckLinks(const fs::path& manual, const TManualPages& pages, std::vector<std::string>& problems) {
    for (const auto& [page, links] : pages.Links) {
        for (const std::string& link : links) {
            // Links to other sites and mail addresses are not checked.
            if (link.find("://") != std::string::npos || link.starts_with("mailto:")) continue;
            const auto [file, anchor] = Resolve(page, link);
            const auto target = pages.Ids.find(file);
            if (target == pages.Ids.end()) {
                // A target that is not a read HTML page, such as manual.css or a picture, only
                // needs to exist; an anchor on it is not checked.
                if (!fs::exists(manual / file)) problems.push_back(page + ": the link " + link + " leads nowhere");
            } else if (!anchor.empty() && !target->second.contains(anchor)) {
                problems.push_back(page + ": the link " + link + " names no anchor of " + file);
            }
        }
    }
}

}  // namespace

std::vector<std::string> ManualProblems(const fs::path& manual) {
    std::vector<std::string> problems;
    const TManualPages pages = ReadPages(manual, problems);
    const auto has = [&pages](const std::string& page, const std::string& id) {
        const auto found = pages.Ids.find(page);
        return found != pages.Ids.end() && found->second.contains(id);
    };
    const auto index = pages.Links.find("commands/index.html");
    const std::set<std::string> listed =
        index == pages.Links.end() ? std::set<std::string>() : std::set<std::string>(index->second.begin(), index->second.end());
    for (const TCommand& command : Commands()) {
        const std::string file = CommandPageFile(command);
        // The id uses the command's name as it stands, while the file name has ":" made "-". The
        // index listing is checked only once the page and its id are found.
        if (!has("commands/" + file, "command-" + std::string(command.Name))) {
            problems.push_back("the command " + std::string(command.Name) + " has no page commands/" + file);
        } else if (!listed.contains(file)) {
            problems.push_back("commands/index.html does not list the command " + std::string(command.Name));
        }
    }
    for (const THelpTopic& topic : kHelpTopics) {
        const std::string page(topic.Page);
        // Each help topic must find its anchor on the page the topic names.
        if (!has(page, HelpTopicAnchor(topic.Number))) {
            problems.push_back("help topic " + std::to_string(topic.Number) + " has no anchor " +
                               HelpTopicAnchor(topic.Number) + " in " + page);
        }
    }
    // These three pages sit at the manual's top and count only if they were read as HTML.
    for (const std::string page : {"index.html", "terms.html", "tutorial.html"}) {
        if (!pages.Ids.contains(page)) problems.push_back("the manual has no " + page);
    }
    CheckLinks(manual, pages, problems);
    return problems;
}

}  // namespace tally::docgen
