/*
 * Builds the clipboard snapshot that the current tape's paste tests read: its record kind, whether
 * its characters would be taken as entry text, and whether that kind could be pasted. The contents
 * come from the link manager; CanPasteKind then asks only the current tape, by kind.
 */
#include "commands/tape_clipboard_state.h"

#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "links/clipboard_contents.h"
#include "links/line_paste.h"
#include "links/link_manager.h"
#include "links/selection_commands.h"
#include "links/tape_paste.h"

namespace tally {
namespace {

bool CanPasteKind(const TTlyFile& document, const TClipboardContents& clipboard, TRecordKind kind) {
    const TCalculator& tape = document.CurrentTape();
    switch (kind) {
    // Only a tape line needs the session id; the two range kinds and a whole tape share one test
    // that is told the kind.
    case TRecordKind::TapeLine: return CanPasteLine(tape, clipboard, document.LinkManager().SessionId());
    case TRecordKind::CalcSeries: return CanPasteSeries(tape, clipboard);
    case TRecordKind::EmbeddedSeries: return CanPasteEmbeddedSeries(tape, clipboard);
    case TRecordKind::GroupTotalRange:
    case TRecordKind::GrandTotalRange:
    case TRecordKind::EntireTape: return CanPasteTape(tape, clipboard, kind);
    }
    return false;
}

}  // namespace

TTapeClipboardState TapeClipboardState(const TTlyFile& document) {
    TTapeClipboardState state;
    // Read once per clipboard change; an empty reading without a clipboard.
    const TClipboardContents& clipboard = document.LinkManager().ClipboardContents();
    state.Kind = clipboard.Kind;
    state.IsEntryText = AreAcceptableEntryCharacters(document.CurrentTape(), clipboard.Characters);
    state.CanPaste = state.Kind && CanPasteKind(document, clipboard, *state.Kind);
    return state;
}

}  // namespace tally
