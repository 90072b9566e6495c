#pragma once
// The general options dialog: the user's view of the application settings on five tabs
// (Miscellaneous, Tape Screen Font, Confirmation Messages, Data Entry, Colors). It shows the
// settings as they are when it opens and writes them back only on Apply, after every typed value
// passed the checks the settings file's values pass; Cancel or closing the window drops every
// change. Only the colour picker's custom colours are stored at once, after each choice.

#include <QColor>
#include <QDialog>
#include <QFont>

#include <array>
#include <functional>
#include <optional>

#include "settings/appl_control_data.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tally {

class TFieldChecks;
class TRangeSpinBox;

class TfrmGeneralOptions : public QDialog {
    Q_OBJECT

public:
    // The pickers the Choose... buttons open; nothing when the user cancels.
    using TColorChooser = std::function<std::optional<QColor>(const QColor& initial)>;
    using TFontChooser = std::function<std::optional<QFont>(const QFont& initial)>;

    // `dataColumnsInUse`: the most data columns an open table has (0: none), below which the
    // table column limit cannot go. `applied` runs after Apply stored the settings. Help opens
    // the topic of the tab shown through `showHelp`; without one it is disabled.
    TfrmGeneralOptions(TApplControlData& settings, int dataColumnsInUse, std::function<void()> applied,
                       std::function<void(int topic)> showHelp, QWidget* parent = nullptr);
    ~TfrmGeneralOptions() override;

    // The desktop's colour and font dialogs unless replaced (tests).
    void SetColorChooser(TColorChooser chooser) { chooseColor_ = std::move(chooser); }
    void SetFontChooser(TFontChooser chooser) { chooseFont_ = std::move(chooser); }

    // Checks the typed values; when they pass, stores everything, runs `applied` and closes.
    void Apply();

    QTabWidget* tabs;
    // Miscellaneous
    TRangeSpinBox* spnMaxReopenFiles;
    TRangeSpinBox* spnDecimalPlaces;
    TRangeSpinBox* spnMaxTableDataCols;
    QRadioButton* rbRoundUp;
    QRadioButton* rbRoundEven;
    QCheckBox* cbAutoSetTotalType;
    QCheckBox* cbAutoIncreaseDecimals;
    QButtonGroup* grpGroupTotals;  // button ids: places in kGroupTotalStates
    QButtonGroup* grpGrandTotals;  // button ids: places in kGrandTotalStates
    std::array<QCheckBox*, 3> cbItemCounts;  // grand, group, series totals
    // Tape Screen Font
    QLineEdit* edtFontName;
    TRangeSpinBox* spnFontSize;
    QCheckBox* cbBold;
    QCheckBox* cbItalic;
    QPushButton* btnChooseFont;
    // Confirmation Messages, in the order of their captions "&1" to "&7"
    std::array<QCheckBox*, 7> cbConfirmations;
    // Data Entry: options 1 to 5
    std::array<QRadioButton*, 5> rbDataEntry;
    // Colors, in the order of TOptionColor
    struct TColorRow {
        QLabel* Sample = nullptr;
        QPushButton* Choose = nullptr;
        QPushButton* Reset = nullptr;
        std::uint32_t Color = 0;  // 0x00BBGGRR, as shown
    };
    std::array<TColorRow, 5> colorRows;
    QPushButton* btnApply;
    QPushButton* btnCancel;
    QPushButton* btnHelp;

private:
    // frm_general_options_tabs.cpp: the tabs and their controls.
    QWidget* MiscellaneousTab();
    QWidget* FontTab();
    QWidget* ConfirmationsTab();
    QWidget* DataEntryTab();
    QWidget* ColorsTab();

    void LoadFromSettings();
    void StoreIntoSettings();
    void ChooseFont();
    void ChooseColor(TOptionColor which);
    void ShowColor(TOptionColor which, std::uint32_t color);
    int ShownHelpTopic() const;
    // The font name typed: not empty, and in Windows-1252 as every text of the settings.
    bool IsTypedFontName() const;

    TApplControlData& settings_;
    int colorDepth_;
    int spnMaxTableDataColsMinimum_;
    std::function<void()> applied_;
    TFieldChecks* checks_;
    TColorChooser chooseColor_;
    TFontChooser chooseFont_;
};

}  // namespace tally
