#pragma once
// The registry's commands, one list per subject, each in its own source; the registry joins
// them in menu order. Also the refusals several lists share.

#include <span>
#include <string_view>

#include "commands/command.h"

namespace tally {

class TCommandContext;

std::span<const TCommand> FileCommands();         // file_commands.cpp
std::span<const TCommand> UndoCommands();         // undo_commands.cpp: Undo and Redo
std::span<const TCommand> TapeEditCommands();     // tape_edit_commands.cpp
std::span<const TCommand> TableCommands();        // table_commands.cpp: the table's Edit and Configure Table
std::span<const TCommand> ViewCommands();         // file_commands.cpp
std::span<const TCommand> TapeOptionCommands();   // tape_option_commands.cpp: Configure Tape, Options, the series
std::span<const TCommand> CrossTapeCommandList(); // cross_tape_command_list.cpp: memory, side tape, table functions
std::span<const TCommand> WindowCommands();       // window_commands.cpp: the window's own

inline constexpr std::string_view kNotOnMemoryTapeText = "This command cannot be used on the memory tape.";
inline constexpr std::string_view kNeedsTapeText = "This command acts on a tape.  Show a tape first.";
inline constexpr std::string_view kMemoryNotEnabledText =
    "Memory is not enabled in this file.  Choose Options, Enable Memory first.";
inline constexpr std::string_view kSideTapeNotEnabledText =
    "The side tape is not enabled in this file.  Choose Options, Enable Side Tape first.";
inline constexpr std::string_view kSideFromWorkingTapeText =
    "Side calculations begin, bring their totals back and take copied series on the main tape or an auxiliary "
    "tape.  Show one of them first.";
inline constexpr std::string_view kNoTableText =
    "This file has no results table.  Choose Options, Enable Results Table first.";
inline constexpr std::string_view kBusyText =
    "Cannot do this while a side calculation or a memory recall is in progress.  End or cancel it first.";

// Delete Line (of a tape or the memory tape) keeps the tape's last line, whatever the settings.
bool NotOnLastLine(const TCommandContext& context);
std::string_view LastLineRefusal(const TCommandContext& context);

// The visible page shows a table (commands of the tapes then wait).
bool TableShown(const TCommandContext& context);
bool MemoryEnabled(const TCommandContext& context);
bool SideTapeEnabled(const TCommandContext& context);
bool TableEnabled(const TCommandContext& context);
// A side calculation or a memory recall holds its tape.
bool SideCalcOrRecallActive(const TCommandContext& context);

}  // namespace tally
