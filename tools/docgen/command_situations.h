#pragma once
// Whether each command of the registry may run in a few typical situations of a document, found
// by making each situation in a real headless document and asking the commands' own tests, and
// the explanation a command gives when it may not.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tally::docgen {

struct TSituation {
    // What the user sees, as the manual says it: "the memory tape shown".
    std::string_view Label;
    // Keys and commands in tallyroll-cli's key notation that make it in a new document.
    std::string_view Keys;
};

// The situations the command pages show.
std::span<const TSituation> ManualSituations();

struct TCommandAvailability {
    bool Available = true;
    // The command's refusal when it is not available; empty when it explains itself as it runs.
    std::string Refusal;
};

// One row per situation, one entry per command in registry order. A situation whose keys do
// not read or run throws std::runtime_error naming it.
std::vector<std::vector<TCommandAvailability>> EvaluateSituations(std::span<const TSituation> situations);

}  // namespace tally::docgen
