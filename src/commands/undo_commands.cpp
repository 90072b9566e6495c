// Undo and Redo, first in the tape's Edit menu and in the table's. Ctrl+Z is Zero Total, so
// Undo is Ctrl+Alt+Z and Redo Ctrl+Y; the key runs the first of the two that can run, and both
// take the same step.

#include <string>

#include "commands/command_context.h"
#include "commands/command_lists.h"
#include "document/file_document.h"

namespace tally {
namespace {

using Ctx = TCommandContext;
using Value = TCommandValue;

bool NotBusy(const Ctx& c) { return !SideCalcOrRecallActive(c); }
bool CanUndo(const Ctx& c) { return NotBusy(c) && c.Document().History().CanUndo(); }
bool CanRedo(const Ctx& c) { return NotBusy(c) && c.Document().History().CanRedo(); }

std::string_view UndoRefusal(const Ctx& c) { return NotBusy(c) ? "There is nothing to undo." : kBusyText; }
std::string_view RedoRefusal(const Ctx& c) { return NotBusy(c) ? "There is nothing to redo." : kBusyText; }

// "Undo Erase Tape"; "Undo" alone when there is no step. Every letter of both words is the
// mnemonic of another item of the Edit menu: they have none, their shortcuts serve instead.
std::string StepCaption(std::string_view verb, const std::string& step) {
    return std::string(verb) + (step.empty() ? "" : " " + step);
}

std::string UndoCaption(const Ctx& c) { return StepCaption("Undo", c.Document().History().UndoName()); }
std::string RedoCaption(const Ctx& c) { return StepCaption("Redo", c.Document().History().RedoName()); }

constexpr TCommand UndoIn(std::string_view name, TCommandGroup group, std::string_view menu) {
    return {.Name = name, .Group = group, .Menu = menu, .Caption = "Undo", .CaptionNow = UndoCaption,
            .Shortcut = "Ctrl+Alt+Z", .Can = CanUndo, .Refusal = UndoRefusal,
            .Run = [](Ctx& c, const Value&) { c.Document().History().Undo(); }, .Step = TCommandStep::Never,
            .Hint = "Take back the last change to the document."};
}

constexpr TCommand RedoIn(std::string_view name, TCommandGroup group, std::string_view menu) {
    return {.Name = name, .Group = group, .Menu = menu, .Caption = "Redo", .CaptionNow = RedoCaption,
            .Shortcut = "Ctrl+Y", .Can = CanRedo, .Refusal = RedoRefusal,
            .Run = [](Ctx& c, const Value&) { c.Document().History().Redo(); }, .Step = TCommandStep::Never,
            .Hint = "Put back the change Undo took back."};
}

constexpr TCommand kCommands[] = {
    UndoIn("Undo", TCommandGroup::EditTape, "Edit"),
    RedoIn("Redo", TCommandGroup::EditTape, "Edit"),
    UndoIn("Table:Undo", TCommandGroup::EditTable, "TableEdit"),
    RedoIn("Table:Redo", TCommandGroup::EditTable, "TableEdit"),
};

}  // namespace

std::span<const TCommand> UndoCommands() { return kCommands; }

}  // namespace tally
