#pragma once
// The window's status panel: the visible tape's decimal places, total type, line number and
// line count, the memory and side totals, the data entry option, the rounding method and the
// decimal key's mode; the table's column total decimal places while the table shows; and the
// line-number panel of a memory recall. Each control shows the visible document's state and
// edits it through the registry's commands. State set from the document never fires a
// control's change handler.

#include <QFrame>

#include <string>
#include <string_view>

#include "foundation/mediator.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tally {

class TBusAnswers;
class TMedString;
class TChoicePanel;
class TfrmCalc;
struct TButtonPanelState;

class TStatusPanel : public QFrame {
    Q_OBJECT

public:
    explicit TStatusPanel(TfrmCalc& window, QWidget* parent = nullptr);

    // The "UI_..." events the documents show their state with.
    void Serve(TBusAnswers& events);
    // The visible tape's series, line and data entry option. Reads no tape line: it runs after
    // every key.
    void ShowTapeState();
    // Everything, with the totals and the panels shown as the button panels' states say.
    void ShowAll(const TButtonPanelState& memory, const TButtonPanelState& side, const TButtonPanelState& table);

    QSpinBox* DecimalPlacesBox() const { return spnDecimals_; }
    QComboBox* TotalTypeList() const { return cboTotalType_; }
    QLineEdit* LineNumberBox() const { return edtLineNum_; }
    QLabel* LineCountLabel() const { return lblLineCount_; }
    QLabel* MemoryTotalLabel() const { return lblMemoryTotal_; }
    QLabel* SideTotalLabel() const { return lblSideTotal_; }
    TChoicePanel* DataEntryPanel() const { return pnlDataEntry_; }
    TChoicePanel* RoundingPanel() const { return pnlRounding_; }
    TChoicePanel* DecimalKeyPanel() const { return pnlDecimalKey_; }
    QWidget* TableControls() const { return pnlTableControls_; }
    QSpinBox* TableDecimalsBox() const { return spnTableDecimals_; }
    QLabel* TableDecimalsState() const { return lblTableDecimalsState_; }
    QWidget* MemoryRecallPanel() const { return pnlMemoryRecall_; }
    QLineEdit* MemoryLineBox() const { return edtMemoryLine_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddSeriesControls();
    void AddTotals();
    void AddOptionPanels();
    void AddTableControls();
    void AddMemoryRecallPanel();

    // Set without running anything.
    void ShowDecimalPlaces(int decimals);
    void ShowTotalType(std::string_view code);
    void ShowLineNumber(int line);
    void ShowLineCount(int count);
    void ShowMemoryLine(int line);
    void ShowDataEntryOption(int option);
    void ShowTableDecimals(int decimals);
    void ShowTotal(QLabel& label, std::string_view caption, const std::string& total);

    // The user's changes, carried out through the registry after the confirmations they need.
    void ApplyDecimalPlaces();
    void ApplyTotalType();
    // False, explained and beeped, when a total of the series is too big for a time value.
    bool TotalsFitTimeValues();
    // The lines of the current series the query names, or ""; the decimal places go with the
    // queries that take them.
    template <class In>
    std::string LinesAnswer(const TEvent<In, TMedString>& query, int decimals = 0) const;
    // The box asking to go on: Ok true.
    static bool ConfirmChange(const std::string& text);
    void GoToTypedLine();
    void StepMemoryLine(int step);
    void EndMemoryRecall(bool recall);

    TfrmCalc& window_;
    QSpinBox* spnDecimals_ = nullptr;
    QComboBox* cboTotalType_ = nullptr;
    QLineEdit* edtLineNum_ = nullptr;
    QLabel* lblLineCount_ = nullptr;
    QLabel* lblMemoryTotal_ = nullptr;
    QLabel* lblSideTotal_ = nullptr;
    TChoicePanel* pnlDataEntry_ = nullptr;
    TChoicePanel* pnlRounding_ = nullptr;
    TChoicePanel* pnlDecimalKey_ = nullptr;
    QWidget* pnlTableControls_ = nullptr;
    QSpinBox* spnTableDecimals_ = nullptr;
    QLabel* lblTableDecimalsState_ = nullptr;
    QWidget* pnlMemoryRecall_ = nullptr;
    QLineEdit* edtMemoryLine_ = nullptr;
    // The line count shown, so an unchanged count costs no label update.
    int lineCount_ = -1;
    // While a change is confirmed and carried out, the box's own signals are not a new change.
    bool applying_ = false;
};

}  // namespace tally
