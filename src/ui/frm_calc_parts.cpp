// The keys that end a memory recall.

#include <QKeyEvent>

#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "ui/frm_calc.h"

namespace tally {

bool TfrmCalc::EndMemoryRecallByKey(TTlyFile& document, const TCalculator& tape, const QKeyEvent& key) {
    if (!document.MemoryRecallActive() || &tape != document.MemoryTape()) return false;
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const bool recall = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (!recall && key.key() != Qt::Key_Escape) return false;
    EndMemoryRecall(recall);
    return true;
}

void TfrmCalc::EndMemoryRecall(bool recall) {
    // The memory tape's focus line is the one picked; the recall goes back to its tape first.
    RunCommandByName("TeardownForMemEntryToEntry");
    if (recall) RunCommandByName("MemEntryToEntry");
}

}  // namespace tally
