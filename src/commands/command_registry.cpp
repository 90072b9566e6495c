/*
 * Joins the per-subject command lists into one registry, built on first use, and runs any command
 * from it the same way. FindCommand and FindBusCommand locate a command, ParseCommandValue checks
 * the value text against the command's kind, and RunCommand then opens an undo step, refuses with
 * an explanation or asks a confirmation, runs the command and applies its after-steps to the
 * visible document. The menu table is fixed data that CommandMenus hands out unchanged.
 */
#include "commands/command_registry.h"

#include <charconv>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "commands/command_context.h"
#include "commands/command_lists.h"
#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "foundation/notifications/notifier.h"
#include "links/link_manager.h"

namespace tally {
namespace {

// Stripped from a table command's name to form its ByTableAction key.
constexpr std::string_view kTablePrefix = "Table:";

// ByName and ByTableAction hold pointers to elements of Commands and views of their names, so
// Commands is filled completely before either map is built; appending to it afterwards could
// reallocate and leave those pointers dangling.
struct TRegistry {
    std::vector<TCommand> Commands;
    std::unordered_map<std::string_view, const TCommand*> ByName;
    // The name without "Table:" of each table command whose action no other command has.
    std::unordered_map<std::string_view, const TCommand*> ByTableAction;
};

// The lists are appended in this order, which is the order Commands() returns and the menus
// follow; a name declared twice stops the build with std::logic_error.
TRegistry BuildRegistry() {
    TRegistry registry;
    for (const auto list : {FileCommands(), UndoCommands(), TapeEditCommands(), TableCommands(), ViewCommands(), TapeOptionCommands(),
                            CrossTapeCommandList(), WindowCommands()}) {
        registry.Commands.insert(registry.Commands.end(), list.begin(), list.end());
    }
    for (const TCommand& command : registry.Commands) {
        // emplace reports false when the name is already a key, which is how a duplicate is
        // caught.
        if (!registry.ByName.emplace(command.Name, &command).second) {
            throw std::logic_error("command declared twice: " + std::string(command.Name));
        }
    }
    for (const TCommand& command : registry.Commands) {
        if (!command.Name.starts_with(kTablePrefix)) continue;
        const std::string_view action = command.Name.substr(kTablePrefix.size());
        // The alias is added only when no command has the bare action as its name, so
        // "Table:SortLargeToSmall" is also found as "SortLargeToSmall", but a plain command of
        // that name would keep it.
        if (!registry.ByName.contains(action)) registry.ByTableAction.emplace(action, &command);
    }
    return registry;
}

// A function-local static: built once, on the first call, with thread-safe initialization; if
// BuildRegistry throws, the next call tries again.
const TRegistry& Registry() {
    static const TRegistry registry = BuildRegistry();
    return registry;
}

// Paths use "/" for submenus and each top menu comes before its submenus; the optional third field
// names the page the menu belongs to, the fourth marks it nonessential.
constexpr TCommandMenu kMenus[] = {
    {"File", "&File"},
    {"File/Reopen", "&Reopen"},
    {"File/Print", "&Print"},
    {"Edit", "&Edit", TMenuShownWith::Tape},
    {"Edit/Sort", "Sor&t Tape Segment By"},
    {"Edit/Embedded", "E&mbedded"},
    {"Edit/GroupTotal", "&Group Total"},
    {"Edit/GroupTotal/ShowAs", "&Show As"},
    {"Edit/GrandTotal", "Gr&and Total"},
    {"Edit/GrandTotal/ShowAs", "&Show As"},
    {"TableEdit", "&Edit", TMenuShownWith::Table},
    {"TableEdit/Sort", "&Sort Table By Column Contents"},
    {"View", "&View"},
    {"View/File", "&File"},
    {"ConfigureTape", "&Configure Tape", TMenuShownWith::Tape, true},
    {"ConfigureTable", "&Configure Table", TMenuShownWith::Table, true},
    {"ConfigureTable/TotalType", "Set Column Total T&ype"},
    {"Options", "&Options"},
    {"Options/DataEntry", "Data Entr&y"},
    {"Options/ItemCount", "Show Item Count &With"},
    {"Options/DisableAux", "&Disable Auxiliary Tape"},
    {"Options/LabelAux", "&Label Auxiliary Tape"},
    {"Memory", "&Memory", TMenuShownWith::Always, true},
    {"Toolbox", "&Toolbox", TMenuShownWith::Always, true},
    {"Help", "&Help", TMenuShownWith::Always, true},
};

// std::from_chars accepts an optional leading '-' but no '+' and no spaces; empty text, trailing
// characters ("12a", "1.5") and values outside int give nothing, while "007" gives 7.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::span<const TCommand> Commands() { return Registry().Commands; }

std::span<const TCommandMenu> CommandMenus() { return kMenus; }

// An exact name wins before the table-action alias is tried.
const TCommand* FindCommand(std::string_view name) {
    const TRegistry& registry = Registry();
    if (const auto found = registry.ByName.find(name); found != registry.ByName.end()) return found->second;
    const auto table = registry.ByTableAction.find(name);
    return table == registry.ByTableAction.end() ? nullptr : table->second;
}

// Commands are scanned in menu order and the first match wins; a command matches when the event is
// its BusEvent or, if set, its BusEventOff.
const TCommand* FindBusCommand(TEventRef busEvent, std::string_view action) {
    for (const TCommand& command : Commands()) {
        const bool onEvent =
            command.BusEvent == busEvent || (!command.BusEventOff.IsNone() && command.BusEventOff == busEvent);
        if (!onEvent) continue;
        const bool byAction = command.BusForm == TBusForm::ActionName || command.BusForm == TBusForm::ActionToggle;
        // A command not addressed by action name matches on the event alone; an empty action takes
        // the event's first command; otherwise the action must equal the command's action on the
        // bus or its BusActionOff.
        if (!byAction || action.empty() || command.ActionOnBus() == action || command.BusActionOff == action) {
            return &command;
        }
    }
    return nullptr;
}

std::optional<TCommandValue> ParseCommandValue(const TCommand& command, std::string_view text, bool given,
                                               std::string& why) {
    // Text keeps the raw text even when no value was given.
    TCommandValue value;
    value.Given = given;
    value.Text = std::string(text);
    switch (command.Value) {
    case TValueKind::None:
        // A kind without a value fits only when none was given.
        if (given) why = "takes no value";
        return given ? std::nullopt : std::optional(value);
    case TValueKind::Switch:
        // A missing value or "on" leaves On as TCommandValue sets it by default; only "off" clears
        // it.
        if (!given || text == "on") return value;
        if (text == "off") {
            value.On = false;
            return value;
        }
        why = "needs on or off";
        return std::nullopt;
    case TValueKind::Number: {
        // The number is required even though `given` is false, and the range is inclusive: with
        // Min 0 and Max 15, "15" passes while "16" and "-1" fail.
        const std::optional<int> number = WholeNumber(text);
        if (!given || !number || *number < command.Min || *number > command.Max) {
            why = "needs a whole number from " + std::to_string(command.Min) + " to " + std::to_string(command.Max);
            return std::nullopt;
        }
        value.Number = *number;
        return value;
    }
    case TValueKind::Text:
        // A missing text fits only an Optional command; the ValueForm check runs only on a given
        // text.
        if (!given && !command.Optional) {
            why = "needs a value after \"=\": " + std::string(command.ValueHint);
            return std::nullopt;
        }
        if (given && command.ValueForm != nullptr && !command.ValueForm(text)) {
            why = "needs a value of the form " + std::string(command.ValueHint);
            return std::nullopt;
        }
        return value;
    case TValueKind::Choice:
        // Matching is exact and case-sensitive; a missing value matches no choice, and a match
        // stores the choice's BusNumber as the value's number.
        for (const TCommandChoice& choice : command.Choices) {
            if (given && choice.Value == text) {
                value.Number = choice.BusNumber;
                return value;
            }
        }
        // ValueSyntax begins with "=", dropped here: choices "up" and "even" give "needs one of
        // up|even".
        why = "needs one of " + ValueSyntax(command).substr(1);
        return std::nullopt;
    }
    // Reached only for a Value outside the enumerators.
    return std::nullopt;
}

std::string ValueSyntax(const TCommand& command) {
    switch (command.Value) {
    case TValueKind::None: return {};
    case TValueKind::Switch: return "=on|off";
    case TValueKind::Number:
        return "=N (" + std::to_string(command.Min) + ".." + std::to_string(command.Max) + ")";
    case TValueKind::Text: {
        // An empty hint shows as TEXT; an optional value is bracketed, giving "[=TEXT]".
        const std::string hint = "=" + std::string(command.ValueHint.empty() ? "TEXT" : command.ValueHint);
        return command.Optional ? "[" + hint + "]" : hint;
    }
    case TValueKind::Choice: {
        std::string syntax = "=";
        for (const TCommandChoice& choice : command.Choices) {
            // The string starts as "=" of size 1, so a separator goes only between choices.
            if (syntax.size() > 1) syntax += '|';
            syntax += choice.Value;
        }
        return syntax;
    }
    }
    return {};
}

bool CanRunCommand(const TCommandContext& context, const TCommand& command) {
    // A command without a test can always run.
    return command.Can == nullptr || command.Can(context);
}

bool IsCommandChecked(const TCommandContext& context, const TCommand& command, std::string_view choice) {
    // IsOn takes precedence; Current is compared only when a choice is named, so a Choice command
    // asked without one reads as unchecked.
    if (command.IsOn != nullptr) return command.IsOn(context);
    if (command.Current != nullptr && !choice.empty()) return command.Current(context) == choice;
    return false;
}

namespace {

// Commands that change a document make a step of their own; the file and view commands, the
// window's layout and help change none.
bool MakesStep(const TCommand& command) {
    // An explicit Always or Never setting overrides the group; only ByGroup lets the group decide.
    if (command.Step != TCommandStep::ByGroup) return command.Step == TCommandStep::Always;
    switch (command.Group) {
        case TCommandGroup::File:
        case TCommandGroup::View:
        case TCommandGroup::Window:
        case TCommandGroup::Help:
        case TCommandGroup::Toolbox: return false;
        default: return true;
    }
}

// The step's name: the caption without its mnemonic and dots ("Erase Tape"); for a command
// without one (a panel's button, a choice), the choice made ("Round Even") or the words of its
// name ("Begin Side").
std::string StepName(const TCommand& command, const TCommandValue& value) {
    // The caption is tried first; only when it is empty does the first choice whose value equals
    // the given text supply the name.
    std::string name(command.Caption);
    for (const TCommandChoice& choice : command.Choices) {
        if (name.empty() && choice.Value == value.Text) name = choice.Caption;
    }
    if (name.empty()) {
        // For a name without ':' find returns npos and npos + 1 wraps to 0, so the whole name is
        // split: "BeginSide" becomes "Begin Side", "Table:SortLargeToSmall" becomes "Sort Large To
        // Small".
        const std::string_view words = command.Name.substr(command.Name.find(':') + 1);
        for (const char c : words) {
            if (c >= 'A' && c <= 'Z' && !name.empty()) name += ' ';
            name += c;
        }
    }
    // Removes the mnemonic marks and trailing dots, so "&Erase Tape..." becomes "Erase Tape".
    std::erase(name, '&');
    while (name.ends_with('.')) name.pop_back();
    return name;
}

}  // namespace

TCommandOutcome RunCommand(TCommandContext& context, const TCommand& command, const TCommandValue& value) {
    // A dialog of the window's own changes the document after this: its changes are its step.
    const bool makesStep = MakesStep(command);
    // The step is begun before every early return below, including the refused and cancelled ones.
    if (makesStep) context.Document().History().BeginStep(StepName(command, value));
    if (command.WindowOnly()) return TCommandOutcome::WindowOnly;
    // A refusal is explained here only when the test fails and the command's Refusal gives a
    // non-empty text; otherwise execution continues to the confirmation and the command itself.
    if (!CanRunCommand(context, command) && command.Refusal != nullptr) {
        // The operation itself would not check this: say why here.
        if (const std::string_view why = command.Refusal(context); !why.empty()) {
            Notifier().ExplainAndBeep(std::string(why));
            return TCommandOutcome::Refused;
        }
    }
    // Otherwise the operation repeats the test and explains its own refusal.
    if (command.Confirm != nullptr && CanRunCommand(context, command)) {
        if (const std::string question = command.Confirm(context, value); !question.empty()) {
            // The beep belongs to the question: it explains nothing of its own.
            Notifier().ClearLastBeepExplanation();
            Notifier().Platform().Beep();
            const TMessageBoxAnswer answer =
                Notifier().MessageBox(question, CaptionConfirm, TMessageBoxButtons::OkCancel, TMessageBoxIcon::Question);
            // Any answer other than Ok cancels before the command runs.
            if (answer != TMessageBoxAnswer::Ok) return TCommandOutcome::Cancelled;
        }
    }
    // The document, tape and focus from before the run are kept to tell afterwards whether the
    // command moved to another document or tape.
    TTlyFile& documentBefore = context.Document();
    const TCalculator* tapeBefore = &documentBefore.CurrentTape();
    const TCalculator::TFocusEntry focusBefore = tapeBefore->FocusEntry();
    // The keys a command presses itself belong to its step.
    if (makesStep) documentBefore.History().HoldKeys();
    command.Run(context, value);
    if (makesStep) documentBefore.History().ReleaseKeys();

    // A file command may have made another document the visible one.
    TTlyFile& document = context.Document();
    // The after-steps apply only when the same document is still visible; the page refresh below
    // runs either way.
    if (&document == &documentBefore) {
        if ((command.After & CommandAfter::kRemovesLines) != 0) document.LinkManager().RemoveBrokenLinks();
        if ((command.After & CommandAfter::kSelectsEntry) != 0) {
            TCalculator& tape = document.CurrentTape();
            // The focus from before is passed on only when the command left the same tape current;
            // after a change of tape an empty focus entry is passed.
            tape.SelectEntryAfterCommand(&tape == tapeBefore ? focusBefore : TCalculator::TFocusEntry{});
        }
        // An edit keeps the links as it left them (a source just copied waits for its
        // destination); other commands have links without a partner swept.
        if ((command.After & CommandAfter::kTapeEdit) != 0) {
            document.AfterEditAction();
        } else {
            document.RemoveBrokenLinksAfterEdit();
        }
    }
    // Refreshes the pages of whichever document is visible now.
    document.Pages().Refresh();
    return TCommandOutcome::Done;
}

}  // namespace tally
