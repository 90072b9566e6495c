// The main window's view of the document's parts: the memory and side totals in the status bar,
// and the keys that end a memory recall.

#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include <string>

#include "documents/file_document.h"
#include "engine/tape/calculator.h"
#include "foundation/event_names.h"
#include "foundation/message_records.h"
#include "ui/frm_calc.h"
#include "ui/qt_text.h"

namespace tally {

namespace {

QString TotalText(std::string_view caption, const std::string& total) {
    return ToQString(std::string(caption) + " " + total);
}

// The total of the tape's current series, as the tape reports it.
std::string TapeTotal(const TCalculator* tape) { return tape != nullptr ? tape->GetSeriesTotalText() : std::string(); }

}  // namespace

void TfrmCalc::AddTotalsStatusBar() {
    lblMemoryTotal_ = new QLabel(statusBar());
    lblMemoryTotal_->setObjectName(QStringLiteral("lblMemoryTotal"));
    lblSideTotal_ = new QLabel(statusBar());
    lblSideTotal_->setObjectName(QStringLiteral("lblSideTotal"));
    statusBar()->addWidget(lblMemoryTotal_);
    statusBar()->addWidget(lblSideTotal_);
    const auto show = [](QLabel* label, std::string_view caption) {
        return [label, caption](TMedRecord* in, TMedRecord*) {
            if (const auto* total = RecordAs<TMedString>(in)) label->setText(TotalText(caption, total->Value));
        };
    };
    windowEvents_.Add(events::UI_ShowMemoryTotal, show(lblMemoryTotal_, "Mem:"));
    windowEvents_.Add(events::UI_ShowSideTapeTotal, show(lblSideTotal_, "Side:"));
}

bool TfrmCalc::EndMemoryRecallByKey(TTlyFile& document, const TCalculator& tape, const QKeyEvent& key) {
    if (!document.MemoryRecallActive() || &tape != document.MemoryTape()) return false;
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const bool recall = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (!recall && key.key() != Qt::Key_Escape) return false;
    // The memory tape's focus line is the one picked; the recall goes back to its tape first.
    RunCommandByName("TeardownForMemEntryToEntry");
    if (recall) RunCommandByName("MemEntryToEntry");
    return true;
}

void TfrmCalc::AfterPartsChanged() {
    if (lblMemoryTotal_ != nullptr) {
        const TCalculator* memory = Document().MemoryTape();
        lblMemoryTotal_->setVisible(memory != nullptr);
        lblMemoryTotal_->setText(TotalText("Mem:", TapeTotal(memory)));
        const TCalculator* side = Document().SideTape();
        lblSideTotal_->setVisible(side != nullptr);
        lblSideTotal_->setText(TotalText("Side:", TapeTotal(side)));
    }
    FitWidthToTape();
}

}  // namespace tally
