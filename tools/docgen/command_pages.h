#pragma once
// The manual's page for each command of the registry: its caption, its place in the menus, its
// shortcut and value, its hint and the manual's notes, and whether it may run in the typical
// situations (with the explanation it gives when it may not); and the list of all commands by
// menu, commands/index.html.

#include <span>
#include <string>
#include <vector>

#include "commands/command.h"
#include "tools/docgen/command_notes.h"
#include "tools/docgen/command_situations.h"

namespace tally::docgen {

// The page's file name inside commands/: the command's name with ":" made "-".
std::string CommandPageFile(const TCommand& command);
// The caption as the menu shows it, without the mnemonic's "&"; the name for commands
// without a caption.
std::string CommandTitle(const TCommand& command);
// The title as the page shows it, HTML: the caption after the submenus it stands in
// ("Group Total &gt; Delete").
std::string CommandHeading(const TCommand& command);

struct TCommandPagesInput {
    const TCommandNotes* Notes = nullptr;
    std::span<const TSituation> Situations;
    // EvaluateSituations' answer for those situations.
    const std::vector<std::vector<TCommandAvailability>>* Availability = nullptr;
};

// The page of one command (registry position `index`).
std::string CommandPage(const TCommandPagesInput& input, std::size_t index);
// commands/index.html: every command under its menu, then those without a menu item.
std::string CommandIndexPage();

}  // namespace tally::docgen
