#pragma once
// The `[Name]` and `[Name=value]` steps of `tallyroll-cli tape`: every command of the command
// registry by its name, with its value after the first "=", run through the registry as the
// window's menus run them.

#include <cstdio>
#include <string>
#include <string_view>

namespace tally {
class TCommandContext;
}

namespace tally::cli {

// An action text split at its first "=" into the name and the value.
struct TActionText {
    std::string_view Name;
    std::string_view Value;
    bool HasValue = false;
};
TActionText SplitAction(std::string_view text);

// Why the step cannot run (an unknown name, a command of the window only, a value its kind does
// not take); empty when it can.
std::string CheckCommandStep(std::string_view actionText);
// Runs a step that passed CheckCommandStep.
void RunCommandStep(TCommandContext& context, std::string_view actionText);
// Whether the step is a command of the results table (the table is then enabled from the start).
bool IsTableCommandStep(std::string_view actionText);

// The registry's commands for --help: one per line, "Name=VALUE  hint", group by group.
std::string CommandStepsHelp();

}  // namespace tally::cli
