/*
 * Copies and pastes single calculator tape lines. Each call fetches the tape's clipboard and, only
 * when there is one, hands the work to a copier or paster built for that one call from the tape
 * and the link manager.
 */
#include "links/calculator_copy_tape.h"

#include "engine/tape/calculator.h"
#include "links/line_paste.h"
#include "links/link_manager.h"
#include "links/tape_copy.h"
#include "platform/clipboard.h"

namespace tally {

bool TCalculatorCopyTape::IsCopySource(int line) const {
    // The last line is the entry still being typed, not a committed number.
    return lines_.IsLine(line) && !lines_.IsLastLine(line) && lines_.CanBeLinkSource(line) && lines_.ContainsNumber(line);
}

// Line numbers here count from 1, the copier takes a 0-based index; without a clipboard the result
// is false.
bool TCalculatorCopyTape::CopyLineAt(int line) {
    IClipboard* clipboard = tape_.Clipboard();
    return clipboard != nullptr && TTapeCopier(tape_, *clipboard, links_.SessionId(), &links_.ClipboardReader()).CopyLineAt(line - 1);
}

bool TCalculatorCopyTape::PasteLine() {
    IClipboard* clipboard = tape_.Clipboard();
    return clipboard != nullptr && TLinePaster(tape_, *clipboard, links_).PasteLine();
}

}  // namespace tally
