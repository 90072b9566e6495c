// The states of the visible document several command lists test.

#include "commands/command_context.h"
#include "commands/command_lists.h"
#include "documents/file_document.h"

namespace tally {

bool TableShown(const TCommandContext& context) { return context.Document().VisibleKind() == TVisibleKind::Table; }

bool MemoryEnabled(const TCommandContext& context) {
    return (context.Document().EnabledParts() & DocumentPart::kMemoryTape) != 0;
}

bool SideTapeEnabled(const TCommandContext& context) {
    return (context.Document().EnabledParts() & DocumentPart::kSideTape) != 0;
}

bool TableEnabled(const TCommandContext& context) {
    return (context.Document().EnabledParts() & DocumentPart::kTables) != 0;
}

bool SideCalcOrRecallActive(const TCommandContext& context) {
    return context.Document().SideCalcActive() || context.Document().MemoryRecallActive();
}

}  // namespace tally
