#pragma once
// The page layout tab of the page layout dialog, for the tapes or for the table: the show
// flags, the print font, the four margins in their unit, the orientation, the column groups,
// for tapes the highlight options and for the table the blank line after every group of
// lines; and the buttons that save its values as the defaults. It checks its own fields: a
// margin that is no number or leaves no room on the paper, a number of column groups left empty.

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "file_manager/page_layout_edit.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tally {

class TWyn_ReportProperties;

class TPageSettingsPanel : public QWidget {
    Q_OBJECT

public:
    // The report properties give the paper the margins must leave room on.
    TPageSettingsPanel(bool forTable, const TWyn_ReportProperties* report, QWidget* parent = nullptr);

    void SetTapeFlags(const TTapePrintFlags& flags);
    TTapePrintFlags TapeFlags() const;
    void SetTableFlags(const TTablePrintFlags& flags, std::int32_t linesPerGroup);
    TTablePrintFlags TableFlags() const;
    std::int32_t LinesPerGroup() const;
    void SetGroups(const TColumnGroups& groups);
    // The number entered only when set manually; valid after Check().
    TColumnGroups Groups() const;
    void SetReport(const TReportSettings& report);
    // The shown settings with the margins as entered; valid after Check().
    TReportSettings Report() const;

    // The first field that is refused, in the order left, right, top, bottom margin, column
    // groups, and why; nothing when every field is valid.
    struct TRefusal {
        QWidget* Field = nullptr;
        std::string Explanation;
    };
    std::optional<TRefusal> Check() const;
    // Beeps with the explanation and puts the focus into the field when Check() refuses; answers
    // whether every field is valid.
    bool CheckAndFocus();
    // Leaving a field with a refused text beeps and takes the focus back to it, unless the
    // focus went to this button (Cancel).
    void SetCancelButton(QWidget* button) { cancelButton_ = button; }

    // Public so that tests can reach them.
    QCheckBox* chkPageNumbers;
    QCheckBox* chkColumnHeadings;
    QCheckBox* chkColumnLines;
    QCheckBox* chkRowLines;
    QCheckBox* chkBorderLines;
    QCheckBox* chkFilenameFooter;
    QCheckBox* chkBlankLines = nullptr;
    QSpinBox* spnLinesPerGroup = nullptr;
    QLabel* lblFont;
    QPushButton* btnChooseFont;
    std::array<QLineEdit*, 4> edtMargins;  // left, right, top, bottom
    QRadioButton* rbPortrait;
    QRadioButton* rbLandscape;
    QRadioButton* rbInches;
    QRadioButton* rbMillimetres;
    QRadioButton* rbAutoGroups;
    QRadioButton* rbManualGroups;
    QLineEdit* edtGroups;
    QCheckBox* chkDashedLine = nullptr;
    std::array<QCheckBox*, 3> chkHighlights{};  // embedded, group total, grand total
    std::array<QLabel*, 3> lblColors{};
    QPushButton* btnSaveLayout;
    QPushButton* btnSaveGroups;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeHighlightGroups();
    void ShowColor(int index);
    void ChooseFont();
    void UnitChanged();
    std::string Unit() const;
    // The refusal of one field, with the room check once all four margins are numbers.
    std::optional<TRefusal> CheckField(QWidget* field) const;
    std::optional<TMargins> Margins() const;

    const TWyn_ReportProperties* report_;
    QWidget* cancelButton_ = nullptr;
    std::string shownUnit_;
    std::string fontName_;
    std::int32_t fontSize_ = 10;
    std::array<std::uint32_t, 3> colors_{0xC0C0C0, 0xC0C0C0, 0xC0C0C0};
};

}  // namespace tally
