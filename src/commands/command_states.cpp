// The states of the visible document several command lists test.

#include "commands/command_context.h"
#include "commands/command_lists.h"
#include "document/file_document.h"
#include "engine/tape/calculator.h"

namespace tally {

// Tests the focus line of the context's current tape, so it applies to the memory tape too when
// that is current.
bool NotOnLastLine(const TCommandContext& context) {
    const TCalculator& tape = context.Tape();
    return !tape.IsLastLine(tape.FocusLine());
}

// The text does not depend on the context, which is unused.
std::string_view LastLineRefusal(const TCommandContext&) { return "Cannot delete the last tape line."; }

bool TableShown(const TCommandContext& context) { return context.Document().VisibleKind() == TVisibleKind::Table; }

// EnabledParts is a bit set; each of these tests reads a single bit.
bool MemoryEnabled(const TCommandContext& context) {
    return (context.Document().EnabledParts() & DocumentPart::kMemoryTape) != 0;
}

bool SideTapeEnabled(const TCommandContext& context) {
    return (context.Document().EnabledParts() & DocumentPart::kSideTape) != 0;
}

bool TableEnabled(const TCommandContext& context) {
    return (context.Document().EnabledParts() & DocumentPart::kTables) != 0;
}

// Either activity is enough to count as busy.
bool SideCalcOrRecallActive(const TCommandContext& context) {
    return context.Document().SideCalcActive() || context.Document().MemoryRecallActive();
}

}  // namespace tally
