// The main window's menus, made from the command registry, and the one way the window runs a
// command: its menu items, keys and buttons all come here. Commands of the core run through the
// registry; the window carries out its own (dialogs, printing, its layout, help).

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>

#include <string>

#include "commands/command_context.h"
#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "file_manager/file_manager.h"
#include "settings/appl_control_data.h"
#include "tapes/auxiliary_calculator_manager.h"
#include "ui/command_menus.h"
#include "ui/frm_calc.h"
#include "ui/frm_label_aux_tape.h"
#include "ui/frm_page_layout.h"
#include "ui/frm_print_preview.h"
#include "ui/help_system.h"
#include "ui/print/print_to_printer.h"
#include "ui/qt_document_pages.h"
#include "ui/qt_text.h"
#include "ui/status_panel.h"
#include "ui/tape_grid.h"
#include "ui/word_document_commands.h"

namespace tally {

namespace {

const QString kTallyrollFilter = QStringLiteral("Tallyroll files (*.tly);;All files (*)");
const QString kTextFilter = QStringLiteral("Text files (*.txt);;All files (*)");
const QString kInternetDocumentFilter = QStringLiteral("Internet documents (*.htm *.html);;All files (*)");

std::string SystemName(const QString& fileName) {
    return QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).toStdString();
}

// The name the next auxiliary tape gets: its first free letter's.
std::string NextAuxTapeName(const TAuxiliaryCalculatorManager& tapes) {
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (!tapes.IsEnabledId(letter)) return TAuxiliaryCalculatorManager::NameForId(letter);
    }
    return {};
}

}  // namespace

void TfrmCalc::AddCommandMenus() {
    menus_ = new TCommandMenuBar(
        *menuBar(), [this](const TCommand& command, const TCommandValue& value) { RunWindowCommand(command, value); },
        [this] { return TCommandContext(*files_, &appBus_, settings_); },
        [this](const TCommand& command, std::string_view choice) { return WindowCommandState(command, choice); });
    // A menu left with Escape gives the keys back to the tape: the menu bar would otherwise
    // keep the focus and take the next key typed. Checked once the menu has gone, so a move to
    // the next menu, a dialog, a click elsewhere or a command's own focus keep theirs.
    for (QAction* top : menuBar()->actions()) {
        if (QMenu* menu = top->menu()) {
            connect(menu, &QMenu::aboutToHide, this, [this] {
                QTimer::singleShot(0, this, [this] {
                    if (QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr &&
                        menuBar()->hasFocus()) {
                        FocusVisiblePage();
                    }
                });
            });
        }
    }
}

QAction* TfrmCalc::CommandAction(std::string_view name, std::string_view choice) const {
    return menus_->Action(name, choice);
}

QMenu* TfrmCalc::CommandMenu(std::string_view path) const { return menus_->Menu(path); }

void TfrmCalc::RunCommandByName(std::string_view name, std::string_view value, bool given) {
    const TCommand* command = FindCommand(name);
    if (command == nullptr) return;
    std::string why;
    const std::optional<TCommandValue> parsed =
        given || command->Value != TValueKind::Text ? ParseCommandValue(*command, value, given, why)
                                                    : std::optional<TCommandValue>(TCommandValue{});
    if (parsed) RunWindowCommand(*command, *parsed);
}

void TfrmCalc::RunWindowCommand(const TCommand& command, TCommandValue value) {
    if (command.WindowOnly()) {
        // The registry begins the document's step; the window carries the command out.
        TCommandContext context(*files_, &appBus_, settings_);
        tally::RunCommand(context, command, value);
        RunOwnCommand(command, value);
        AfterCommand();
        return;
    }
    TCommandContext context(*files_, &appBus_, settings_);
    // A value the user gives is asked for only when the command would go ahead (a refusal is
    // told first), and when none was given or the one given is incomplete (a tape's name whose
    // label is still to be asked for).
    const bool incomplete = value.Given && command.ValueForm != nullptr && !command.ValueForm(value.Text);
    if (command.Prompt != TCommandPrompt::None && (!value.Given || incomplete) && CanRunCommand(context, command)) {
        const std::optional<std::string> asked = AskCommandValue(command, value.Given ? value.Text : std::string());
        if (!asked) return;
        value.Text = *asked;
        value.Given = true;
    }
    tally::RunCommand(context, command, value);
    AfterCommand();
}

std::optional<std::string> TfrmCalc::AskCommandValue(const TCommand& command, const std::string& given) {
    const QString folder = ShownFileName(files_->LastFolder());
    QString chosen;
    switch (command.Prompt) {
    case TCommandPrompt::None: return given;
    case TCommandPrompt::OpenFileName:
        if (!given.empty()) return given;
        chosen = chooser_->OpenFileName(this, QStringLiteral("Open Tallyroll File"), folder, kTallyrollFilter);
        break;
    case TCommandPrompt::SaveFileName:
        chosen = chooser_->SaveFileName(this, QStringLiteral("Save Tallyroll File As"), folder, kTallyrollFilter,
                                        QStringLiteral("tly"));
        break;
    case TCommandPrompt::InternetDocumentFileName:
        chosen = chooser_->SaveFileName(this, QStringLiteral("Tallyroll - Specify Internet Document Filename"),
                                        folder, kInternetDocumentFilter, QStringLiteral("htm"));
        break;
    case TCommandPrompt::WordDocumentFileName:
        return std::nullopt;
    case TCommandPrompt::TableTextFileName:
        chosen = chooser_->SaveFileName(this, QStringLiteral("Tallyroll - Specify Table's Textfile Name"), folder,
                                        kTextFilter, QStringLiteral("txt"));
        break;
    case TCommandPrompt::AuxTapeLabel: {
        // A new tape is asked for under the name it will get; a label changed under its own.
        const std::string tapeName = given.empty() ? NextAuxTapeName(Document().AuxManager()) : given;
        const TCalculator* tape = Document().AuxManager().FindByName(tapeName);
        std::string label = tape != nullptr ? Document().TapeLabel(*tape) : std::string();
        const bool ok = askAuxTapeLabel_ ? askAuxTapeLabel_(tapeName, label) : TfrmLabelAuxTape::Edit(tapeName, label, this);
        if (!ok) return std::nullopt;
        return given.empty() ? label : tapeName + "=" + label;
    }
    }
    if (chosen.isEmpty()) return std::nullopt;
    return SystemName(chosen);
}

void TfrmCalc::RunOwnCommand(const TCommand& command, const TCommandValue& value) {
    const std::string_view name = command.Name;
    if (help_->RunCommand(name)) return;
    if (name == "PrintToPrinter") {
        PrintVisibleToPrinter(this, appBus_);
    } else if (name == "PrintToWordDocument") {
        PrintVisibleToWordFile(this, appBus_, *chooser_, ShownFileName(files_->LastFolder()));
    } else if (name == "PrintToWordActive") {
        PrintVisibleToWordActive(this, appBus_);
    } else if (name == "PrintPreview") {
        PreviewVisibleDocument(this, appBus_);
    } else if (name == "PageLayout") {
        TfrmPageLayout::Edit(this, appBus_);
    } else if (name == "Exit") {
        close();
    } else if (name == "DecimalKeyMode") {
        decimalKeyMode_ = value.Number;
    } else if (name == "ConvertNumbers" || name == "GeneralOptions") {
        ShowDialog(name);
    } else {
        SetLayoutSwitch(name, value.Given ? value.On : !LayoutSwitch(name));
    }
}

bool TfrmCalc::LayoutSwitch(std::string_view name) const {
    if (name == "HideKeypad") return keypadHidden_;
    if (name == "HideBottomPanels") return statusPanel_->isHidden();
    if (name == "HideNonessentialMenus") return nonessentialMenusHidden_;
    if (name == "StayOnTop") return (windowFlags() & Qt::WindowStaysOnTopHint) != 0;
    return false;
}

void TfrmCalc::SetLayoutSwitch(std::string_view name, bool on) {
    if (name == "HideKeypad") {
        SetKeypadVisible(!on);
    } else if (name == "HideBottomPanels") {
        SetBottomPanelsVisible(!on);
    } else if (name == "HideNonessentialMenus") {
        nonessentialMenusHidden_ = on;
        menus_->SetNonessentialHidden(on);
    } else if (name == "StayOnTop") {
        SetStayOnTop(on);
    } else {
        return;
    }
    // The next run starts as this one is left.
    if (settings_ == nullptr) return;
    settings_->HideKeypad = keypadHidden_;
    settings_->HideBottomPanel = statusPanel_->isHidden();
    settings_->HideNonessentialMenus = nonessentialMenusHidden_;
    settings_->StayOnTop = LayoutSwitch("StayOnTop");
}

void TfrmCalc::SetStayOnTop(bool on) {
    // The documents close their notification windows first; they are told when it is done,
    // also when the window system did not follow.
    appBus_.HandleIfExists(events::FileMgr_DoBeforeStayOnTopChange, nullptr, nullptr);
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing the flag hides a shown window.
    if (shown) show();
    appBus_.HandleIfExists(events::FileMgr_DoAfterStayOnTopChange, nullptr, nullptr);
}

void TfrmCalc::ApplyLayoutSettings() {
    if (settings_ == nullptr) return;
    if (settings_->HideKeypad) SetKeypadVisible(false);
    if (settings_->HideBottomPanel) SetBottomPanelsVisible(false);
    if (settings_->HideNonessentialMenus) {
        nonessentialMenusHidden_ = true;
        menus_->SetNonessentialHidden(true);
    }
    if (settings_->StayOnTop) setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

TCommandMenuBar::TWindowItemState TfrmCalc::WindowCommandState(const TCommand& command, std::string_view choice) const {
    const std::string_view name = command.Name;
    if (name == "DecimalKeyMode") return {true, choice == std::to_string(decimalKeyMode_)};
    if (name == "HideKeypad" || name == "HideBottomPanels" || name == "HideNonessentialMenus" || name == "StayOnTop") {
        return {true, LayoutSwitch(name)};
    }
    // Printing, the Word outputs, the preview, the dialogs, leaving and help are the window's.
    const bool ready = name == "PrintToPrinter" || name == "PrintToWordDocument" || name == "PrintToWordActive" ||
                       name == "PrintPreview" || name == "PageLayout" || name == "Exit" ||
                       THelpSystem::IsHelpCommand(name) || name == "ConvertNumbers" ||
                       (name == "GeneralOptions" && settings_ != nullptr);
    return {ready, false};
}

void TfrmCalc::AfterCommand() {
    if (!files_) return;
    menus_->ShowMenusFor(Document().VisibleKind() == TVisibleKind::Table);
    Grid().SyncFromTape();
    ShowPanels();
    FitWidthToTape();
    FocusVisiblePage();
}

}  // namespace tally
