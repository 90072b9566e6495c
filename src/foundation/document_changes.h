#pragma once
// A count of changes to what documents hold beside their tapes' lines: tape settings and column
// widths, tables, parts enabled, labels, requests run. The undo history writes a document
// without its lines at the end of a typing step only when the count moved since it last did,
// so that typing does not write the whole document's settings and tables for every entry.
// Whatever a key can change outside the lines (through the tape, its hooks or the requests it
// posts) notes its change here.

#include <cstdint>

namespace tally {

void NoteDocumentChange() noexcept;
std::uint64_t DocumentChangeCount() noexcept;

}  // namespace tally
