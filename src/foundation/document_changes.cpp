/*
 * Keeps the process-wide change counter that the undo history compares between typing steps.
 */
#include "foundation/document_changes.h"

namespace tally {
namespace {

std::uint64_t gChanges = 0;

}  // namespace

void NoteDocumentChange() noexcept { ++gChanges; }

std::uint64_t DocumentChangeCount() noexcept { return gChanges; }

}  // namespace tally
