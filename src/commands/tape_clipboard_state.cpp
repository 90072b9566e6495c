#include "commands/tape_clipboard_state.h"

#include <string>

#include "documents/file_document.h"
#include "engine/tape/calculator.h"
#include "links/line_paste.h"
#include "links/link_manager.h"
#include "links/selection_commands.h"
#include "links/tape_paste.h"
#include "platform/clipboard.h"

namespace tally {
namespace {

bool CanPasteKind(const TTlyFile& document, const std::string& text, TRecordKind kind) {
    const TCalculator& tape = document.CurrentTape();
    switch (kind) {
    case TRecordKind::TapeLine: return CanPasteLine(tape, text, document.LinkManager().SessionId());
    case TRecordKind::CalcSeries: return CanPasteSeries(tape, text);
    case TRecordKind::EmbeddedSeries: return CanPasteEmbeddedSeries(tape, text);
    case TRecordKind::GroupTotalRange:
    case TRecordKind::GrandTotalRange:
    case TRecordKind::EntireTape: return CanPasteTape(tape, text, kind);
    }
    return false;
}

}  // namespace

TTapeClipboardState TapeClipboardState(const TTlyFile& document) {
    TTapeClipboardState state;
    const IClipboard* clipboard = document.CurrentTape().Clipboard();
    if (clipboard == nullptr) return state;
    const std::string text = clipboard->GetText();
    state.Kind = RecordKindOf(text);
    // The scan stops at the first character an entry does not take (a record's "[").
    state.IsEntryText = IsAcceptableEntryText(document.CurrentTape(), text);
    state.CanPaste = state.Kind && CanPasteKind(document, text, *state.Kind);
    return state;
}

}  // namespace tally
