/*
 * Builds the status panel's controls in a grid of eight fixed rows, fills them from the visible
 * document and turns the user's edits into registry commands run through the window. Values come
 * in two ways: Serve registers bus handlers that push single values, and ShowTapeState and ShowAll
 * pull everything from the document. The Show methods compare or block signals before setting a
 * control, so showing state never runs a change handler. The Apply methods ask the bus which lines
 * a change would round, confirm with the user, then run the command or show the old state again.
 * eventFilter maps Enter, Escape, Up, Down and focus loss on the list and the two line boxes onto
 * these actions.
 */
#include "ui/status_panel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <array>

#include "commands/command_context.h"
#include "commands/command_registry.h"
#include "document/file_document.h"
#include "engine/series/series_base.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "foundation/numbers/format_settings.h"
#include "settings/bus_answers.h"
#include "table/results_table.h"
#include "table/table_manager.h"
#include "ui/choice_panel.h"
#include "ui/control_hints.h"
#include "ui/frm_calc.h"
#include "ui/panel_states.h"
#include "ui/qt_text.h"
#include "ui/tape_grid.h"

namespace tally {
namespace {

// The total type list's items in order, by code; any other code shows as the first.
constexpr std::array<std::string_view, 3> kTotalTypeCodes = {"DE", "T2", "T3"};
// Upper bound of both decimal boxes and of the clamp in ApplyDecimalPlaces.
constexpr int kMaxSeriesDecimals = 15;

// The result is dereferenced directly, so every name passed here must be one the registry holds.
const TCommand& Command(std::string_view name) { return *FindCommand(name); }

QString HintOf(std::string_view command) { return ToQString(Command(command).Hint); }

// The buddy makes the mnemonic after "&" in the text move the focus to that control.
QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// What the decimal key types in a mode: the decimal separator, the fraction leader or ":".
QString DecimalKeyText(std::string_view mode) {
    const TFormatSettings& format = FormatSettings();
    QString emitted;
    // Mode "1" shows the fraction leader, with a space spelled out as the word "space" so it can
    // be seen. Mode "2" shows the time separator, and any other mode the decimal separator, so a
    // '.' separator gives "Dec key = .".
    if (mode == "1") {
        emitted = format.FractionLeader == ' ' ? QStringLiteral("space") : ToQString(std::string(1, format.FractionLeader));
    } else if (mode == "2") {
        emitted = ToQString(std::string(1, format.TimeSeparator));
    } else {
        emitted = ToQString(std::string(1, format.DecimalSeparator));
    }
    return QStringLiteral("Dec key = ") + emitted;
}

// With keyboard tracking off, valueChanged fires on Enter, focus loss or the arrows, not on each
// digit; otherwise typing "12" would first apply 1 decimal place.
QSpinBox* DecimalsBox(QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, kMaxSeriesDecimals);
    box->setKeyboardTracking(false);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Skipping an identical text spares the label a relayout and repaint on every refresh.
void SetTextIfChanged(QLabel& label, const QString& text) {
    if (label.text() != text) label.setText(text);
}

// The focus left for the control's own popup (its list, its context menu): not left for good.
bool ToPopup(const QEvent& focusOut) { return static_cast<const QFocusEvent&>(focusOut).reason() == Qt::PopupFocusReason; }

}  // namespace

TStatusPanel::TStatusPanel(TfrmCalc& window, QWidget* parent) : QFrame(parent), window_(window) {
    setObjectName(QStringLiteral("pnlStatus"));
    setAccessibleName(QStringLiteral("Status panel"));
    setFrameShape(QFrame::StyledPanel);
    // The layout is installed on the panel here; each Add method finds it again through layout()
    // and places its widgets at explicit rows 0 to 7.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // The Add methods connect their own controls; the bus handlers are added only when Serve is
    // called.
    AddSeriesControls();
    AddTotals();
    AddOptionPanels();
    AddTableControls();
    AddMemoryRecallPanel();
}

void TStatusPanel::AddSeriesControls() {
    // The cast relies on the constructor having installed a QGridLayout before this runs.
    auto* grid = static_cast<QGridLayout*>(layout());
    spnDecimals_ = DecimalsBox(this);
    spnDecimals_->setObjectName(QStringLiteral("spnDecimals"));
    // Set before the connect below, so this starting value runs no command; the document's value
    // replaces it on the first show.
    spnDecimals_->setValue(2);
    GiveHint(*spnDecimals_, QStringLiteral("Decimal places"), HintOf("SpecifyTapeDecimalPlaces"));
    connect(spnDecimals_, &QSpinBox::valueChanged, this, [this] { ApplyDecimalPlaces(); });

    cboTotalType_ = new QComboBox(this);
    cboTotalType_->setObjectName(QStringLiteral("cboTotalType"));
    // ShowTotalType and ApplyTotalType read the list by index through kTotalTypeCodes, so the
    // command's choices must come in the order DE, T2, T3.
    for (const TCommandChoice& choice : Command("SpecifyTapeTotalType").Choices) {
        cboTotalType_->addItem(ToQString(choice.Caption), ToQString(choice.Value));
    }
    GiveHint(*cboTotalType_, QStringLiteral("Total type"), HintOf("SpecifyTapeTotalType"));
    // A pick from the open list applies at once; Up and Down only show another item, which
    // applies when the list is left or Enter is pressed.
    connect(cboTotalType_, &QComboBox::activated, this, [this] { ApplyTotalType(); });
    // Up, Down, Enter and focus loss on the list are handled in eventFilter.
    cboTotalType_->installEventFilter(this);

    edtLineNum_ = new QLineEdit(this);
    edtLineNum_->setObjectName(QStringLiteral("edtLineNum"));
    // Letters pass the validator as well as digits; GoToTypedLine checks the text against the
    // command before running it.
    edtLineNum_->setMaxLength(4);
    edtLineNum_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), edtLineNum_));
    edtLineNum_->setAlignment(Qt::AlignRight);
    // Wide enough for five zeros plus 12 pixels for the frame and margins, so four characters
    // never scroll.
    edtLineNum_->setMaximumWidth(edtLineNum_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    GiveHint(*edtLineNum_, QStringLiteral("Line number"), HintOf("GoToTapeLine"));
    edtLineNum_->installEventFilter(this);
    lblLineCount_ = new QLabel(this);
    lblLineCount_->setObjectName(QStringLiteral("lblLineCount"));
    GiveHint(*lblLineCount_, QStringLiteral("Line count"), QStringLiteral("Number of lines on the tape."));

    grid->addWidget(Caption(QStringLiteral("&Decimals"), spnDecimals_, this), 0, 0);
    grid->addWidget(spnDecimals_, 0, 1);
    grid->addWidget(cboTotalType_, 0, 2);
    grid->addWidget(Caption(QStringLiteral("&Line"), edtLineNum_, this), 1, 0);
    grid->addWidget(edtLineNum_, 1, 1);
    grid->addWidget(lblLineCount_, 1, 2);
    grid->setColumnStretch(2, 1);
}

void TStatusPanel::AddTotals() {
    auto* grid = static_cast<QGridLayout*>(layout());
    lblMemoryTotal_ = new QLabel(this);
    lblMemoryTotal_->setObjectName(QStringLiteral("lblMemoryTotal"));
    GiveHint(*lblMemoryTotal_, QStringLiteral("Memory total"),
             QStringLiteral("Memory total.  Type m in entries cell to recall."));
    lblSideTotal_ = new QLabel(this);
    lblSideTotal_->setObjectName(QStringLiteral("lblSideTotal"));
    GiveHint(*lblSideTotal_, QStringLiteral("Side total"),
             QStringLiteral("Final total of side tape's current series.  Type s in entries cell to recall."));
    // Both totals stay hidden until ShowAll sets their visibility from the button panels' states.
    lblMemoryTotal_->hide();
    lblSideTotal_->hide();
    grid->addWidget(lblMemoryTotal_, 2, 0, 1, 3);
    grid->addWidget(lblSideTotal_, 3, 0, 1, 3);
}

void TStatusPanel::AddOptionPanels() {
    auto* grid = static_cast<QGridLayout*>(layout());
    // Each choice panel runs its command with the picked value through the window, as the other
    // controls do.
    const auto run = [this](std::string_view command, std::string_view value) {
        window_.RunCommandByName(command, value, true);
    };
    pnlDataEntry_ = new TChoicePanel(Command("SetDataEntryOption"), QStringLiteral("Data entry"), run, {}, this);
    pnlDataEntry_->setObjectName(QStringLiteral("pnlDataEntry"));
    GiveHint(*pnlDataEntry_, QStringLiteral("Data entry"), HintOf("SetDataEntryOption"));
    pnlRounding_ = new TChoicePanel(Command("SetRoundingMethod"), QStringLiteral("Rounding"), run, {}, this);
    pnlRounding_->setObjectName(QStringLiteral("pnlRounding"));
    GiveHint(*pnlRounding_, QStringLiteral("Rounding"), HintOf("SetRoundingMethod"));
    pnlDecimalKey_ =
        new TChoicePanel(Command("DecimalKeyMode"), QStringLiteral("Decimal key"), run, DecimalKeyText, this);
    pnlDecimalKey_->setObjectName(QStringLiteral("pnlDecimalKey"));
    GiveHint(*pnlDecimalKey_, QStringLiteral("Decimal key"), HintOf("DecimalKeyMode"));
    for (QWidget* panel : {static_cast<QWidget*>(pnlDataEntry_), static_cast<QWidget*>(pnlRounding_),
                           static_cast<QWidget*>(pnlDecimalKey_)}) {
        panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    grid->addWidget(pnlDataEntry_, 4, 0, 1, 3);
    // Rounding and decimal key share row 5 side by side below the data entry panel.
    auto* row = new QHBoxLayout;
    row->addWidget(pnlRounding_);
    row->addWidget(pnlDecimalKey_);
    grid->addLayout(row, 5, 0, 1, 3);
}

void TStatusPanel::AddTableControls() {
    pnlTableControls_ = new QWidget(this);
    pnlTableControls_->setObjectName(QStringLiteral("pnlTableControls"));
    pnlTableControls_->setAccessibleName(QStringLiteral("Table column total"));
    auto* row = new QHBoxLayout(pnlTableControls_);
    row->setContentsMargins(0, 0, 0, 0);
    spnTableDecimals_ = DecimalsBox(pnlTableControls_);
    spnTableDecimals_->setObjectName(QStringLiteral("spnTableDecimals"));
    GiveHint(*spnTableDecimals_, QStringLiteral("Column total decimal places"), HintOf("Table:Decimals"));
    // Unlike the series box, a change here runs its command at once with no confirmation; values
    // set by ShowTableDecimals are signal-blocked and never reach this.
    connect(spnTableDecimals_, &QSpinBox::valueChanged, this, [this](int decimals) {
        window_.RunCommandByName("Table:Decimals", std::to_string(decimals), true);
    });
    lblTableDecimalsState_ = new QLabel(pnlTableControls_);
    lblTableDecimalsState_->setObjectName(QStringLiteral("lblTableDecimalsState"));
    GiveHint(*lblTableDecimalsState_, QStringLiteral("Column total decimal places state"),
             QStringLiteral("Auto: the column total shows as many decimal places as its numbers have.  User: the "
                            "decimal places were set in the box."));
    row->addWidget(Caption(QStringLiteral("Col &total decimals"), spnTableDecimals_, pnlTableControls_));
    row->addWidget(spnTableDecimals_);
    row->addWidget(lblTableDecimalsState_);
    row->addStretch();
    // Hidden until ShowAll reports the table's controls as shown.
    pnlTableControls_->hide();
    static_cast<QGridLayout*>(layout())->addWidget(pnlTableControls_, 6, 0, 1, 3);
}

void TStatusPanel::AddMemoryRecallPanel() {
    auto* recall = new QFrame(this);
    recall->setFrameShape(QFrame::StyledPanel);
    pnlMemoryRecall_ = recall;
    pnlMemoryRecall_->setObjectName(QStringLiteral("pnlMemoryRecall"));
    pnlMemoryRecall_->setAccessibleName(QStringLiteral("Memory recall"));
    auto* row = new QHBoxLayout(pnlMemoryRecall_);
    row->setContentsMargins(3, 2, 3, 2);
    edtMemoryLine_ = new QLineEdit(pnlMemoryRecall_);
    edtMemoryLine_->setObjectName(QStringLiteral("edtMemoryLine"));
    edtMemoryLine_->setMaxLength(4);
    // Only digits here, unlike the tape's line box, since a memory line is typed as a plain
    // number.
    edtMemoryLine_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtMemoryLine_));
    edtMemoryLine_->setAlignment(Qt::AlignRight);
    edtMemoryLine_->setMaximumWidth(edtMemoryLine_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    GiveHint(*edtMemoryLine_, QStringLiteral("Enter line number"),
             QStringLiteral("Line number of the memory entry to recall.  Press ENTER to recall it, or ESCAPE to "
                            "cancel."));
    edtMemoryLine_->installEventFilter(this);
    auto* enter = new QPushButton(QStringLiteral("Enter"), pnlMemoryRecall_);
    enter->setObjectName(QStringLiteral("btnMemoryRecallEnter"));
    // A button that takes no focus leaves it in the line box, so Up, Down, Enter and Escape keep
    // working there after a click.
    enter->setFocusPolicy(Qt::NoFocus);
    GiveHint(*enter, QStringLiteral("Enter"), HintOf("MemEntryToEntry"));
    connect(enter, &QPushButton::clicked, this, [this] { EndMemoryRecall(true); });
    auto* escape = new QPushButton(QStringLiteral("Escape"), pnlMemoryRecall_);
    escape->setObjectName(QStringLiteral("btnMemoryRecallEscape"));
    escape->setFocusPolicy(Qt::NoFocus);
    GiveHint(*escape, QStringLiteral("Escape"), HintOf("TeardownForMemEntryToEntry"));
    connect(escape, &QPushButton::clicked, this, [this] { EndMemoryRecall(false); });
    row->addWidget(Caption(QStringLiteral("Enter line number"), edtMemoryLine_, pnlMemoryRecall_));
    row->addWidget(edtMemoryLine_);
    row->addWidget(enter);
    row->addWidget(escape);
    pnlMemoryRecall_->hide();
    static_cast<QGridLayout*>(layout())->addWidget(pnlMemoryRecall_, 7, 0, 1, 3);
}

void TStatusPanel::Serve(TBusAnswers& events) {
    // The wrappers drop a null payload and hand the handler the plain value, so each Show method
    // never sees the message type.
    const auto integer = [](auto show) {
        return [show](const TMedInteger* value) {
            if (value != nullptr) show(value->Value);
        };
    };
    const auto text = [](auto show) {
        return [show](const TMedString* value) {
            if (value != nullptr) show(value->Value);
        };
    };
    events.Add(events::UI_ShowTapeDecimalPlacesValue, integer([this](int value) { ShowDecimalPlaces(value); }));
    events.Add(events::UI_ShowTapeTotalType, text([this](const std::string& code) { ShowTotalType(code); }));
    events.Add(events::UI_ShowTapeLineCount, integer([this](int value) { ShowLineCount(value); }));
    events.Add(events::UI_ShowTapeLineNum, integer([this](int value) { ShowLineNumber(value); }));
    events.Add(events::UI_ShowMemTapeLineNum, integer([this](int value) { ShowMemoryLine(value); }));
    events.Add(events::gstrUI_ShowTapeDataEntryOptionValue, integer([this](int value) { ShowDataEntryOption(value); }));
    events.Add(events::UI_ShowTableDecimalPlacesValue, integer([this](int value) { ShowTableDecimals(value); }));
    events.Add(events::UI_ShowMemoryTotal,
               text([this](const std::string& total) { ShowTotal(*lblMemoryTotal_, "Mem:", total); }));
    events.Add(events::UI_ShowSideTapeTotal,
               text([this](const std::string& total) { ShowTotal(*lblSideTotal_, "Side:", total); }));
    // The teardown event carries no payload and only hides the recall panel.
    events.Add(events::UI_TeardownForMemoryEntryRecall, [this] { pnlMemoryRecall_->hide(); });
}

// ---- Showing the document's state

void TStatusPanel::ShowTapeState() {
    TTlyFile& document = window_.Document();
    const TCalculator& tape = document.CurrentTape();
    const TSeriesBase* series = tape.CurrentSeries();
    // With no current series, the settings the tape keeps for its open series show instead.
    ShowDecimalPlaces(series != nullptr ? series->DecimalPlaces() : tape.OpenSeriesDecimalPlaces());
    ShowTotalType(series != nullptr ? series->TotalType() : tape.OpenSeriesTotalType());
    ShowLineCount(tape.Lines().LineCount());
    if (document.MemoryRecallActive() && &tape == document.MemoryTape()) {
        ShowMemoryLine(tape.FocusLine() + 1);
    } else {
        ShowLineNumber(tape.FocusLine() + 1);
    }
    ShowDataEntryOption(tape.DataEntryOption());
}

void TStatusPanel::ShowAll(const TButtonPanelState& memory, const TButtonPanelState& side,
                           const TButtonPanelState& table) {
    ShowTapeState();
    TTlyFile& document = window_.Document();
    const TCommandContext context(window_.Files(), &window_.ApplicationBus());
    // A single test enables all three series controls: whether the decimal places command can run
    // in this context.
    const bool tapeShown = CanRunCommand(context, Command("SpecifyTapeDecimalPlaces"));
    spnDecimals_->setEnabled(tapeShown);
    cboTotalType_->setEnabled(tapeShown);
    edtLineNum_->setEnabled(tapeShown);
    pnlDataEntry_->setEnabled(CanRunCommand(context, Command("SetDataEntryOption")));
    // Rounding and the decimal key are only shown, never disabled here.
    pnlRounding_->ShowChoice(Command("SetRoundingMethod").Current(context));
    pnlDecimalKey_->ShowChoice(std::to_string(window_.DecimalKeyMode()));

    const TCalculator* memoryTape = document.MemoryTape();
    const TCalculator* sideTape = document.SideTape();
    // With no memory or side tape, the label shows its caption and a space with no total.
    ShowTotal(*lblMemoryTotal_, "Mem:", memoryTape != nullptr ? memoryTape->GetSeriesTotalText() : std::string());
    ShowTotal(*lblSideTotal_, "Side:", sideTape != nullptr ? sideTape->GetSeriesTotalText() : std::string());
    lblMemoryTotal_->setVisible(memory.TotalShown);
    lblSideTotal_->setVisible(side.TotalShown);

    pnlTableControls_->setVisible(table.TableControlsShown);
    const TResultsTable* current = document.TableManager().CurrentTable();
    // The column's decimals are read only when the controls show and a table exists.
    if (table.TableControlsShown && current != nullptr) ShowTableDecimals(current->ColumnDecimals(current->CurrentColumn()));

    // The window gives the focus to a recall's line-number panel while it shows.
    pnlMemoryRecall_->setVisible(memory.RecallPanelShown);
}

void TStatusPanel::ShowDecimalPlaces(int decimals) {
    // Comparing first and blocking signals keeps setValue from emitting valueChanged, which would
    // run ApplyDecimalPlaces and turn a display into a command.
    if (spnDecimals_->value() == decimals) return;
    const QSignalBlocker quiet(spnDecimals_);
    spnDecimals_->setValue(decimals);
}

void TStatusPanel::ShowTotalType(std::string_view code) {
    // A code not in the list maps to index 0: "T3" gives 2, any other unknown code gives the first
    // item.
    const auto found = std::find(kTotalTypeCodes.begin(), kTotalTypeCodes.end(), code);
    const int index = found != kTotalTypeCodes.end() ? static_cast<int>(found - kTotalTypeCodes.begin()) : 0;
    if (cboTotalType_->currentIndex() == index) return;
    const QSignalBlocker quiet(cboTotalType_);
    cboTotalType_->setCurrentIndex(index);
}

void TStatusPanel::ShowLineNumber(int line) {
    const QString text = QString::number(line);
    if (edtLineNum_->text() != text) edtLineNum_->setText(text);
    // Selecting all while the box has the focus lets the next digit typed replace the shown line.
    if (edtLineNum_->hasFocus()) edtLineNum_->selectAll();
}

void TStatusPanel::ShowLineCount(int count) {
    // lineCount_ starts at -1, so the first call always sets the label; a count of 0 shows "of 0".
    if (count == lineCount_) return;
    lineCount_ = count;
    lblLineCount_->setText(QStringLiteral("of ") + QString::number(count));
}

void TStatusPanel::ShowMemoryLine(int line) {
    const QString text = QString::number(line);
    if (edtMemoryLine_->text() != text) edtMemoryLine_->setText(text);
    if (edtMemoryLine_->hasFocus()) edtMemoryLine_->selectAll();
}

void TStatusPanel::ShowDataEntryOption(int option) { pnlDataEntry_->ShowChoice(std::to_string(option)); }

void TStatusPanel::ShowTableDecimals(int decimals) {
    // The state label shows "User" only when the current column's places were set by hand; with no
    // current table it shows "Auto".
    if (spnTableDecimals_->value() != decimals) {
        const QSignalBlocker quiet(spnTableDecimals_);
        spnTableDecimals_->setValue(decimals);
    }
    const TResultsTable* table = window_.Document().TableManager().CurrentTable();
    const bool user = table != nullptr && table->ColumnDecimalsUserSet(table->CurrentColumn());
    SetTextIfChanged(*lblTableDecimalsState_, user ? QStringLiteral("User") : QStringLiteral("Auto"));
}

void TStatusPanel::ShowTotal(QLabel& label, std::string_view caption, const std::string& total) {
    // "Mem:" and a total of 12.50 give "Mem: 12.50".
    SetTextIfChanged(label, ToQString(std::string(caption) + " " + total));
}

// ---- The user's changes

template <class In>
std::string TStatusPanel::LinesAnswer(const TEvent<In, TMedString>& query, int decimals) const {
    TMedString lines;
    // A query that takes an integer is sent decimals as its input; other queries send no input and
    // decimals is ignored.
    if constexpr (std::is_same_v<In, TMedInteger>) {
        TMedInteger in;
        in.Value = decimals;
        window_.ApplicationBus().HandleIfExists(query, &in, &lines);
    } else {
        window_.ApplicationBus().HandleIfExists(query, nullptr, &lines);
    }
    // An empty answer means no line is affected, and callers skip the confirmation.
    return lines.Value;
}

bool TStatusPanel::ConfirmChange(const std::string& text) {
    // The beep sounds before the box opens.
    Notifier().Platform().Beep();
    return Notifier().MessageBox(text, CaptionConfirm, TMessageBoxButtons::OkCancel, TMessageBoxIcon::Question) ==
           TMessageBoxAnswer::Ok;
}

// Entries with more significant decimal places than the new number are rounded: the user
// confirms first, and a Cancel shows the series' places again.
void TStatusPanel::ApplyDecimalPlaces() {
    // The modal box can take the focus from the total type list, whose focus-out handler calls
    // ApplyTotalType; this shared flag stops either apply from running nested inside the other.
    if (applying_) return;
    // The blocker lasts to the end, so value changes made while the change is carried out do not
    // call back into this method.
    const QSignalBlocker quiet(spnDecimals_);
    const int decimals = std::clamp(spnDecimals_->value(), 0, kMaxSeriesDecimals);
    const TSeriesBase* series = window_.Tape().CurrentSeries();
    // An unchanged value does nothing; with no current series, the query and the command still
    // run.
    if (series != nullptr && series->DecimalPlaces() == decimals) return;
    const std::string lines = LinesAnswer(events::FileMgr_GetLinesWithDecimalAccuracyReduced, decimals);
    applying_ = true;
    // With decimals 2, the message begins "More than 2 significant decimal places were entered at
    // line(s): " and then the lines the bus named.
    const bool go = lines.empty() ||
                    ConfirmChange("More than " + std::to_string(decimals) +
                                  " significant decimal places were entered at line(s): " + lines +
                                  ".  The value(s) will be rounded to " + std::to_string(decimals) +
                                  " decimal places if you continue.");
    applying_ = false;
    if (go) {
        window_.RunCommandByName("SpecifyTapeDecimalPlaces", std::to_string(decimals), true);
    } else {
        // On Cancel, the series' own places go back into the box.
        ShowTapeState();
    }
}

bool TStatusPanel::TotalsFitTimeValues() {
    const std::string lines = LinesAnswer(events::FileMgr_GetLinesWithDecimalTotalTooBig);
    if (lines.empty()) return true;
    // The list goes back to the first code, DE, before the explanation shows, and nothing runs.
    ShowTotalType(kTotalTypeCodes[0]);
    Notifier().ExplainAndBeep(
        "Can not change total type to hours:minutes or hours:minutes:seconds.  Line number(s): " + lines +
        " contain decimal value(s) too big for time values.");
    return false;
}

// To a time type the totals must fit time values; to hours:minutes, entries with seconds are
// rounded once the user confirms.
void TStatusPanel::ApplyTotalType() {
    if (applying_) return;
    // The clamp maps an index of -1, an empty or cleared list, onto the first code.
    const int index = std::clamp(cboTotalType_->currentIndex(), 0, static_cast<int>(kTotalTypeCodes.size()) - 1);
    const std::string_view wanted = kTotalTypeCodes[static_cast<std::size_t>(index)];
    const TSeriesBase* series = window_.Tape().CurrentSeries();
    const std::string current = series != nullptr ? series->TotalType() : window_.Tape().OpenSeriesTotalType();
    if (wanted == current) return;
    // DE to T2, DE to T3 and T3 to T2 check the totals; T2 to T3 and any change to DE do not.
    const bool checkTotals = wanted == "T2" || (wanted == "T3" && current == "DE");
    if (checkTotals && !TotalsFitTimeValues()) return;
    if (wanted == "T2") {
        // This query is sent 2 as its integer input; the answer lists lines whose time values
        // would lose their seconds.
        const std::string lines = LinesAnswer(events::FileMgr_GetLinesWithTimeAccuracyReduced, 2);
        applying_ = true;
        const bool go = lines.empty() ||
                        ConfirmChange("Hours:minutes:seconds Time Value(s) were entered at line(s): " + lines +
                                      ".  The value(s) will be rounded to  hours:minutes if you continue.");
        applying_ = false;
        if (!go) {
            // On Cancel, the list shows the series' total type again.
            ShowTapeState();
            return;
        }
    }
    window_.RunCommandByName("SpecifyTapeTotalType", wanted, true);
}

void TStatusPanel::GoToTypedLine() {
    const std::string line = FromQString(edtLineNum_->text());
    // Clearing the modified flag stops the focus-out that follows Enter from running this a second
    // time for the same text.
    edtLineNum_->setModified(false);
    if (!line.empty()) {
        std::string why;
        // Text the command rejects only beeps and explains; the line box is then reset below
        // either way.
        if (ParseCommandValue(Command("GoToTapeLine"), line, true, why)) {
            window_.RunCommandByName("GoToTapeLine", line, true);
        } else {
            Notifier().ExplainAndBeep("Invalid line number.");
        }
    }
    // A line the tape has not, or no line at all, leaves the box showing the focus line.
    ShowTapeState();
}

// The memory tape's focus moves with Up and Down, so the line to recall shows.
void TStatusPanel::StepMemoryLine(int step) {
    const TCalculator* memory = window_.Document().MemoryTape();
    if (memory == nullptr) return;
    const int line = std::clamp(static_cast<int>(memory->FocusLine()) + 1 + step, 1, memory->Lines().LineCount());
    window_.RunCommandByName("GoToTapeLine", std::to_string(line), true);
}

// The memory line typed is the one recalled: the memory tape's focus goes there first.
void TStatusPanel::EndMemoryRecall(bool recall) {
    const TCalculator* memory = window_.Document().MemoryTape();
    const std::string line = FromQString(edtMemoryLine_->text());
    // Escape moves nothing, and neither does a typed line equal to the current one. The window
    // ends the recall either way, with the recall flag.
    if (recall && memory != nullptr && !line.empty() && line != std::to_string(memory->FocusLine() + 1)) {
        window_.RunCommandByName("GoToTapeLine", line, true);
    }
    window_.EndMemoryRecall(recall);
}

bool TStatusPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == cboTotalType_ && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int count = cboTotalType_->count();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // Up steps by count minus one, which is one back modulo count: with three items, index
            // 0 goes to (0 + 2) % 3 = 2. Signals are blocked, so nothing applies until the list is
            // left.
            const int step = key == Qt::Key_Down ? 1 : count - 1;
            const QSignalBlocker quiet(cboTotalType_);
            cboTotalType_->setCurrentIndex((cboTotalType_->currentIndex() + step) % count);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Moves on as Tab does; leaving the list applies it.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // The Tab sent to the list moves the focus on, and that focus-out runs ApplyTotalType.
            QCoreApplication::sendEvent(cboTotalType_, &tab);
            return true;
        }
    } else if (watched == cboTotalType_ && type == QEvent::FocusOut && !ToPopup(*event)) {
        ApplyTotalType();
    } else if (watched == edtLineNum_ && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GoToTypedLine();
            // After Enter, the focus returns to the tape grid.
            window_.Grid().setFocus();
            return true;
        }
    } else if (watched == edtLineNum_ && type == QEvent::FocusOut && !ToPopup(*event)) {
        // Only an edit since the last GoToTypedLine runs it, so tabbing through the box leaves the
        // tape's line alone.
        if (edtLineNum_->isModified()) GoToTypedLine();
    } else if (watched == edtMemoryLine_ && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // Enter recalls the line and Escape cancels; both are consumed so the box does nothing
            // more with them.
            EndMemoryRecall(key != Qt::Key_Escape);
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepMemoryLine(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    // Other events, and keys not handled above, reach the watched control as usual.
    return QFrame::eventFilter(watched, event);
}

}  // namespace tally
