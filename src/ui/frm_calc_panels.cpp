// The main window's keypad and panels: the tape fills the window's height, the keypad and the
// memory, side tape and table button panels stand beside it, the status panel below them. They
// show the visible document's state after every command, deferred request and key.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include "commands/command_context.h"
#include "events/event_catalogue.h"
#include "file_manager/file_manager.h"
#include "foundation/deferred_request_codes.h"
#include "settings/bus_answers.h"
#include "ui/button_panels.h"
#include "ui/frm_calc.h"
#include "ui/keypad_panel.h"
#include "ui/panel_states.h"
#include "ui/status_panel.h"
#include "ui/tape_grid.h"

namespace tally {

void TfrmCalc::AddPanels() {
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 2, 0);
    row->setSpacing(4);
    row->addWidget(fileTabs_, 1);

    panelsColumn_ = new QWidget(central);
    panelsColumn_->setObjectName(QStringLiteral("pnlPanels"));
    auto* grid = new QGridLayout(panelsColumn_);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setSpacing(3);
    keypad_ = new TKeypadPanel({[this]() -> QWidget* { return files_ ? Grid().CellEditor() : nullptr; },
                                [this](std::string_view command) { RunCommandByName(command); }},
                               panelsColumn_);
    const auto run = [this](std::string_view command, std::string_view value, bool given) {
        RunCommandByName(command, value, given);
    };
    memoryPanel_ = new TButtonPanel(QStringLiteral("Memory"), MemoryPanelButtons(), run, panelsColumn_);
    memoryPanel_->setObjectName(QStringLiteral("pnlMemoryButtons"));
    sidePanel_ = new TButtonPanel(QStringLiteral("Side Tape"), SidePanelButtons(), run, panelsColumn_);
    sidePanel_->setObjectName(QStringLiteral("pnlSideButtons"));
    tablePanel_ = new TButtonPanel(QStringLiteral("Table"), TablePanelButtons(), run, panelsColumn_);
    tablePanel_->setObjectName(QStringLiteral("pnlTableButtons"));
    auto* buttonPanels = new QVBoxLayout;
    buttonPanels->setSpacing(3);
    for (TButtonPanel* panel : {memoryPanel_, sidePanel_, tablePanel_}) {
        panel->hide();
        buttonPanels->addWidget(panel);
    }
    buttonPanels->addStretch();
    statusPanel_ = new TStatusPanel(*this, panelsColumn_);

    grid->addWidget(keypad_, 0, 0, Qt::AlignTop);
    grid->addLayout(buttonPanels, 0, 1);
    grid->addWidget(statusPanel_, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    row->addWidget(panelsColumn_);
    setCentralWidget(central);
}

void TfrmCalc::ServePanelEvents() {
    panelEvents_ = std::make_unique<TBusAnswers>(&appBus_);
    statusPanel_->Serve(*panelEvents_);
    // A tab the user clicks shows another tape or the table: the panels follow after the event.
    panelEvents_->Add(events::UI_VisibleDocumentChanged,
                      [this] { requests_.Post({requests::VisibleDocumentChanged}); });
}

void TfrmCalc::ShowPanels() {
    if (!files_) return;
    const TCommandContext context(*files_, &appBus_, settings_);
    const TPanelFacts facts = PanelFactsOf(*files_, context, keypadHidden_);
    // A hidden keypad's keys are left as they are.
    if (!keypadHidden_) keypad_->ShowStateFor(facts.Visible);
    const TButtonPanelState memory = MemoryPanelState(facts);
    const TButtonPanelState side = SidePanelState(facts);
    const TButtonPanelState table = TablePanelState(facts);
    // The Memory menu opens only where memory is enabled and a tape is shown.
    if (QMenu* menu = CommandMenu("Memory")) {
        menu->menuAction()->setEnabled(facts.MemoryHere && facts.Visible != TVisibleKind::Table);
    }
    memoryPanel_->ShowState(memory);
    sidePanel_->ShowState(side);
    tablePanel_->ShowState(table);
    statusPanel_->ShowAll(memory, side, table);
}

int TfrmCalc::PanelsWidth() const {
    return panelsColumn_->sizeHint().width() + centralWidget()->layout()->spacing();
}

void TfrmCalc::FocusVisiblePage() {
    if (!statusPanel_->MemoryRecallPanel()->isHidden()) {
        statusPanel_->MemoryLineBox()->setFocus(Qt::OtherFocusReason);
        statusPanel_->MemoryLineBox()->selectAll();
        return;
    }
    Grid().setFocus();
}

void TfrmCalc::SetKeypadVisible(bool visible) {
    keypadHidden_ = !visible;
    keypad_->setVisible(visible);
    ShowPanels();
    FitWidthToTape();
}

void TfrmCalc::SetBottomPanelsVisible(bool visible) {
    statusPanel_->setVisible(visible);
    FitWidthToTape();
}

QLabel* TfrmCalc::MemoryTotalLabel() const { return statusPanel_->MemoryTotalLabel(); }

QLabel* TfrmCalc::SideTotalLabel() const { return statusPanel_->SideTotalLabel(); }

}  // namespace tally
