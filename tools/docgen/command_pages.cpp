/*
 * Makes the HTML manual pages for the registry's commands: one page per command, plus an index
 * grouped by menu. Captions, names and hints are Windows-1252 and pass through Windows1252ToUtf8
 * and then HtmlText before being written; menu paths become caption trails by looking up
 * CommandMenus. CommandPage puts together the heading, a facts table, the value's description, the
 * paragraphs of the parsed notes and a table of availability per situation read from
 * input.Availability by situation and command index, so the index passed must be the command's
 * position in Commands(). ManualPage wraps each body, with "../" as the prefix.
 */
#include "tools/docgen/command_pages.h"

#include "commands/command_registry.h"
#include "foundation/text_encoding.h"
#include "tools/docgen/manual_html.h"

namespace tally::docgen {
namespace {

// "&Open..." -> "Open...", "&&" -> "&".
std::string WithoutMnemonic(std::string_view caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // An '&' skips itself and the next character is copied, so "&&" keeps one '&'; a trailing
        // '&' has nothing after it and is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    // Stripping works on the raw bytes, since '&' is the same byte in Windows-1252 and UTF-8; only
    // then is the text converted.
    return Windows1252ToUtf8(out);
}

std::string Html(std::string_view windows1252) { return HtmlText(Windows1252ToUtf8(windows1252)); }

// "Edit/GroupTotal" -> "Edit > Group Total", by the menus' captions.
std::string MenuPath(std::string_view path) {
    std::string shown;
    // Each '/' and then the path's end give a prefix: "Edit/GroupTotal" looks up "Edit", then
    // "Edit/GroupTotal", adding each matching menu's caption with " &gt; " between; the loop ends
    // only through the return after the whole path.
    for (std::size_t end = path.find('/');; end = path.find('/', end + 1)) {
        const std::string_view prefix = path.substr(0, end);
        for (const TCommandMenu& menu : CommandMenus()) {
            // A prefix that matches no menu adds nothing to the trail.
            if (menu.Path == prefix) shown += (shown.empty() ? "" : " &gt; ") + HtmlText(WithoutMnemonic(menu.Caption));
        }
        if (end == std::string_view::npos) return shown;
    }
}

std::string_view ShownWith(std::string_view path) {
    // Only the top menu decides; with no '/', find gives npos and substr takes the whole path.
    const std::string_view top = path.substr(0, path.find('/'));
    for (const TCommandMenu& menu : CommandMenus()) {
        if (menu.Path != top) continue;
        if (menu.ShownWith == TMenuShownWith::Tape) return " (shown while a tape is shown)";
        if (menu.ShownWith == TMenuShownWith::Table) return " (shown while the results table is shown)";
    }
    // A top menu shown at all times, or one not found, adds no note.
    return "";
}

std::string ValueText(const TCommand& command) {
    switch (command.Value) {
    case TValueKind::None: return {};
    case TValueKind::Switch:
        return "An on-off setting: the menu item carries a check mark while it is on, and choosing it switches it.";
    case TValueKind::Number:
        // Min and Max are printed as stored: Min 1 and Max 12 give "A whole number from 1 to 12.".
        return "A whole number from " + std::to_string(command.Min) + " to " + std::to_string(command.Max) + ".";
    case TValueKind::Text:
        return std::string(command.Optional ? "A text, asked for when it is not given: " : "A text: ") +
               Html(command.ValueHint) + ".";
    case TValueKind::Choice: {
        // CommandPage wraps this text in "<p>...</p>", so the list closes that paragraph first and
        // opens a new one after "</ul>", keeping the tags balanced.
        std::string list = "One of these, each a menu item of its own (the one in force carries a mark):</p>\n<ul>\n";
        for (const TCommandChoice& choice : command.Choices) {
            list += "<li>" + HtmlText(WithoutMnemonic(choice.Caption)) + " (<code>" + Html(choice.Value) + "</code>)</li>\n";
        }
        return list + "</ul>\n<p>";
    }
    }
    // Reached only for a Value outside the kinds handled above.
    return {};
}

std::string FactsTable(const TCommand& command) {
    std::string rows;
    const auto row = [&rows](std::string_view head, const std::string& value) {
        rows += "<tr><th>" + std::string(head) + "</th><td>" + value + "</td></tr>\n";
    };
    if (!command.Menu.empty()) {
        // The row joins the menu trail, the command's own title and the top menu's "shown while"
        // note.
        row("Menu", MenuPath(command.Menu) + " &gt; " + HtmlText(CommandTitle(command)) + std::string(ShownWith(command.Menu)));
    } else {
        row("Menu", "None: the command is reached by its keys, the keypad, the status panels or tallyroll-cli.");
    }
    if (!command.Shortcut.empty()) row("Shortcut", "<kbd>" + Html(command.Shortcut) + "</kbd>");
    // Commands available there show their name followed by ValueSyntax inside brackets.
    row("In tallyroll-cli", command.WindowOnly() ? "Not available: the window carries it out."
                                                 : "<code>[" + Html(command.Name) + Html(ValueSyntax(command)) + "]</code>");
    return "<table class=\"facts\">\n" + rows + "</table>\n";
}

std::string AvailabilitySection(const TCommandPagesInput& input, std::size_t index, const TCommand& command) {
    // The manual's notes say it for the window's own commands.
    if (command.WindowOnly()) return {};
    std::string body = "<h2>When it can be used</h2>\n";
    if (command.Can == nullptr) {
        return body + (command.Menu.empty() ? "<p>Always.</p>\n" : "<p>Always: the menu item is never greyed.</p>\n");
    }
    body += std::string(command.Menu.empty() ? "<p>Where it cannot be used, the command"
                                             : "<p>Where it cannot be used, its menu item is greyed; the command") +
            " beeps when it is chosen anyway (by a key, a button or tallyroll-cli), and Help &gt; Explain Last Beep "
            "says why. In these situations:</p>\n"
            "<table class=\"situations\">\n<tr><th>Situation</th><th>Can be used</th></tr>\n";
    for (std::size_t s = 0; s < input.Situations.size(); ++s) {
        // Availability is indexed [situation][command], so it needs one row per situation, each
        // with an entry for every command index.
        const TCommandAvailability& answer = (*input.Availability)[s][index];
        std::string cell = answer.Available ? "Yes" : "No";
        // The quoted reason appears only for a "No" that has a refusal text.
        if (!answer.Available && !answer.Refusal.empty()) cell += ": &ldquo;" + Html(answer.Refusal) + "&rdquo;";
        body += "<tr><td>" + HtmlText(input.Situations[s].Label) + "</td><td>" + cell + "</td></tr>\n";
    }
    return body + "</table>\n";
}

}  // namespace

std::string CommandPageFile(const TCommand& command) {
    std::string name(command.Name);
    for (char& c : name) {
        // ':' is replaced for the file name: "Table:Undo" becomes "Table-Undo.html".
        if (c == ':') c = '-';
    }
    return name + ".html";
}

std::string CommandTitle(const TCommand& command) {
    if (!command.Caption.empty()) return WithoutMnemonic(command.Caption);
    // "Table:SetColTotalTypeHM" -> "Table: Set Col Total Type HM".
    std::string words;
    for (std::size_t i = 0; i < command.Name.size(); ++i) {
        const char c = command.Name[i];
        // A space goes before an upper-case letter that follows a lower-case one, and after each
        // ':', so "TypeHM" splits once before 'H', while 'M' after the upper-case 'H' stays
        // joined.
        const bool upper = c >= 'A' && c <= 'Z';
        const bool afterLower = i > 0 && command.Name[i - 1] >= 'a' && command.Name[i - 1] <= 'z';
        if (upper && afterLower) words += ' ';
        words += c;
        if (c == ':') words += ' ';
    }
    return words;
}

// The caption with the submenus it stands in: "Group Total &gt; Delete".
std::string CommandHeading(const TCommand& command) {
    // A command in a top-level menu has no '/' and is headed by its title alone.
    const std::size_t slash = command.Menu.find('/');
    const std::string title = HtmlText(CommandTitle(command));
    if (slash == std::string_view::npos) return title;
    std::string submenus;
    for (const TCommandMenu& menu : CommandMenus()) {
        // A menu counts when its Path is a whole-segment prefix of command.Menu beyond the top
        // segment: for "Edit/GroupTotal" the menu "Edit/GroupTotal" counts, "Edit" is not longer
        // than the slash position, and "Edit/Group" fails the '/' test.
        if (command.Menu.starts_with(menu.Path) && menu.Path.size() > slash &&
            (command.Menu.size() == menu.Path.size() || command.Menu[menu.Path.size()] == '/')) {
            submenus += HtmlText(WithoutMnemonic(menu.Caption)) + " &gt; ";
        }
    }
    return submenus + title;
}

std::string CommandPage(const TCommandPagesInput& input, std::size_t index) {
    // The same index picks the command here and its column of availability in AvailabilitySection.
    const TCommand& command = Commands()[index];
    const std::string title = CommandHeading(command);
    std::string body = "<h1 id=\"command-" + Html(command.Name) + "\">" + title + "</h1>\n";
    if (!command.Hint.empty()) body += "<p class=\"hint\">" + Html(command.Hint) + "</p>\n";
    body += FactsTable(command);
    if (const std::string value = ValueText(command); !value.empty()) body += "<p>" + value + "</p>\n";
    // Notes are optional; their paragraphs go in unescaped because the notes file holds HTML text
    // already.
    if (const auto note = input.Notes->ByName.find(command.Name); note != input.Notes->ByName.end()) {
        for (const std::string& paragraph : note->second.Paragraphs) body += "<p>" + paragraph + "</p>\n";
    }
    body += AvailabilitySection(input, index, command);
    return ManualPage(title, "../", body);
}

std::string CommandIndexPage() {
    std::string body = "<h1>Menu commands</h1>\n<p>Every command of Tallyroll, menu by menu. Each page says what the "
                       "command does, where it is, its shortcut, and when it can be used.</p>\n";
    // The list comes back empty when no command belongs, so the caller can skip the heading of a
    // menu without commands of its own.
    const auto list = [](auto&& belongs) {
        std::string items;
        for (const TCommand& command : Commands()) {
            if (!belongs(command)) continue;
            items += "<li><a href=\"" + CommandPageFile(command) + "\">" + CommandHeading(command) + "</a>";
            if (!command.Hint.empty()) items += " &ndash; " + Html(command.Hint);
            items += "</li>\n";
        }
        return items.empty() ? items : "<ul>\n" + items + "</ul>\n";
    };
    for (const TCommandMenu& menu : CommandMenus()) {
        const std::string items = list([&menu](const TCommand& command) { return command.Menu == menu.Path; });
        // Menus holding only submenus have no commands directly in them and get no heading.
        if (items.empty()) continue;
        body += "<h2 id=\"menu-" + HtmlText(menu.Path) + "\">" + MenuPath(menu.Path) + std::string(ShownWith(menu.Path)) +
                "</h2>\n" + items;
    }
    body += "<h2 id=\"no-menu\">Without a menu item</h2>\n<p>Reached by keys, the keypad, the status panels or "
            "tallyroll-cli.</p>\n" +
            list([](const TCommand& command) { return command.Menu.empty(); });
    return ManualPage("Menu commands", "../", body);
}

}  // namespace tally::docgen
