/*
 * Turns an action text such as "Name=value" into a registry command and its parsed value. It
 * refuses unknown names, commands of the window only and values the command's kind does not take.
 * ParseStep holds these rules for both CheckCommandStep and RunCommandStep, so a step runs under
 * the same rules it was checked by. CommandStepsHelp walks the registry once for each group title.
 */
#include "cli/command_steps.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "commands/command_context.h"
#include "commands/command_registry.h"

namespace tally::cli {

// Only the first "=" splits, so "Name=a=b" gives the value "a=b". "Name=" has an empty value with
// HasValue true, unlike plain "Name".
TActionText SplitAction(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {text, {}, false};
    return {text.substr(0, equals), text.substr(equals + 1), true};
}

namespace {

// The command of the step and its value; nothing, with the reason, when it cannot run.
struct TParsedStep {
    const TCommand* Command = nullptr;
    std::optional<TCommandValue> Value;
    std::string Error;
};

// Error stays empty only when Command is set and Value holds; a window-only command never has its
// value parsed.
TParsedStep ParseStep(std::string_view actionText) {
    TParsedStep step;
    const TActionText action = SplitAction(actionText);
    const std::string shown = "[" + std::string(actionText) + "]";
    step.Command = FindCommand(action.Name);
    if (step.Command == nullptr) {
        step.Error = "unknown action " + shown;
    } else if (step.Command->WindowOnly()) {
        step.Error = "action " + shown + " is a command of the window only";
    } else {
        std::string why;
        step.Value = ParseCommandValue(*step.Command, action.Value, action.HasValue, why);
        if (!step.Value) step.Error = "action " + shown + " " + why;
    }
    return step;
}

// A title is matched to commands by its position here against each command's Group cast to a
// number.
constexpr std::string_view kGroupTitles[] = {
    "File", "Edit (tape)", "Edit (table)", "View", "Configure Tape", "Configure Table", "Options",
    "The focus series", "Memory", "Side tape", "Table functions", "Toolbox", "Help", "Window",
};

}  // namespace

std::string CheckCommandStep(std::string_view actionText) { return ParseStep(actionText).Error; }

void RunCommandStep(TCommandContext& context, std::string_view actionText) {
    const TParsedStep step = ParseStep(actionText);
    if (step.Command != nullptr && step.Value) RunCommand(context, *step.Command, *step.Value);
}

bool IsTableCommandStep(std::string_view actionText) {
    const TCommand* command = FindCommand(SplitAction(actionText).Name);
    return command != nullptr && command->Name.starts_with("Table:");
}

std::string CommandStepsHelp() {
    std::string help;
    std::string windowOnly;
    for (std::size_t group = 0; group < std::size(kGroupTitles); ++group) {
        std::string lines;
        for (const TCommand& command : Commands()) {
            if (static_cast<std::size_t>(command.Group) != group) continue;
            std::string line = "    [" + std::string(command.Name) + ValueSyntax(command) + "]";
            // Pads the bracketed syntax to 44 columns so the hints line up; a longer one keeps two
            // spaces before its hint, so 50 characters become 52.
            line.resize(std::max<std::size_t>(line.size() + 2, 44), ' ');
            (command.WindowOnly() ? windowOnly : lines) += line + std::string(command.Hint) + "\n";
        }
        // A group whose commands are all window-only gets no heading; those commands are listed
        // only in the closing section.
        if (!lines.empty()) help += "  " + std::string(kGroupTitles[group]) + ":\n" + lines;
    }
    return help + "  The window's own (refused here):\n" + windowOnly;
}

}  // namespace tally::cli
