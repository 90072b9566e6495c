// The tabs of the general options dialog and their controls.

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/checked_fields.h"
#include "ui/control_hints.h"
#include "ui/frm_general_options.h"
#include "ui/frm_general_options_tables.h"

namespace tally {

namespace {

using namespace general_options;

// This is the upper end of the table column spin box. MiscellaneousTab raises it to the box's
// minimum when that minimum is higher, so the range never turns upside down.
constexpr int kMaxTableDataColumnsShown = 100;

// All captions and hints in the tables are UTF-8 literals, and they all become QStrings through
// this one conversion.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
// Every '&' accelerator mark is removed. For example, "&1 Confirm Delete Tape Line" becomes "1
// Confirm Delete Tape Line".
QString Unmarked(const char* caption) { return Text(caption).remove(QLatin1Char('&')); }

// This works for any control whose constructor takes a caption and a parent, such as QCheckBox and
// QPushButton. GiveHint receives the caption without its marks as the name, plus the hint text.
template <class Control>
Control* Captioned(const char* caption, const char* hint, QWidget* parent) {
    auto* control = new Control(Text(caption), parent);
    GiveHint(*control, Unmarked(caption), Text(hint));
    return control;
}

// A group of radio buttons, one per display state, with their places as ids.
template <std::size_t N>
QGroupBox* DisplayStateGroup(const char* title, const TDisplayState (&states)[N], QButtonGroup*& group, QWidget* parent) {
    auto* box = new QGroupBox(Text(title), parent);
    auto* layout = new QVBoxLayout(box);
    // The button group is owned by the box and is written through the reference, so the caller's
    // member pointer is set as the box is built.
    group = new QButtonGroup(box);
    for (std::size_t place = 0; place < N; ++place) {
        auto* button = new QRadioButton(Text(states[place].Caption), box);
        // The title is part of the name because captions such as "Single Line" repeat in both
        // groups. For example, this gives "Create Grand Totals As... Single Line".
        button->setAccessibleName(Text(title) + QLatin1Char(' ') + Text(states[place].Caption));
        // The id is the row's place in the table, so the checked id leads straight back to its
        // code. For example, "Itemized Group Totals" in the grand totals group gets id 1, which is
        // "GT".
        group->addButton(button, static_cast<int>(place));
        layout->addWidget(button);
    }
    return box;
}

}  // namespace

QWidget* TfrmGeneralOptions::MiscellaneousTab() {
    auto* page = new QWidget(this);
    // For example, a minimum of 5 gives a range of 5 to 100, and a minimum of 120 gives 120 to
    // 120.
    const int tableColumnsShown = std::max(kMaxTableDataColumnsShown, spnMaxTableDataColsMinimum_);
    spnMaxReopenFiles = new TRangeSpinBox(TApplControlData::kMaxMRUFilesRange.Min,
                                          TApplControlData::kMaxMRUFilesRange.Max, page);
    spnDecimalPlaces = new TRangeSpinBox(TApplControlData::kStartupDecimalsRange.Min,
                                         TApplControlData::kStartupDecimalsRange.Max, page);
    // spnMaxTableDataColsMinimum_ and checks_ must both be set before this tab is built, because
    // the spin boxes and their checks use them here.
    spnMaxTableDataCols = new TRangeSpinBox(spnMaxTableDataColsMinimum_, tableColumnsShown, page);
    struct TNumberRow {
        const char* Caption;
        TRangeSpinBox* Field;
        const char* Hint;
    };
    const TNumberRow numbers[] = {
        {"Max File &Reopen List Count:", spnMaxReopenFiles,
         "Specifies the maximum number of filenames to show in the File - Reopen menu item list"},
        {"Default &Decimal Places:", spnDecimalPlaces,
         "Specifies the initial number of decimal places to use for a calculation series when a new tape is "
         "enabled"},
        {"Max &Table DATA Columns:", spnMaxTableDataCols,
         "Specifies the maximum number of DATA columns that a table can have."},
    };
    auto* form = new QFormLayout;
    for (const TNumberRow& row : numbers) {
        // chopped(1) drops the trailing colon. For example, "Max File &Reopen List Count:" becomes
        // "Max File Reopen List Count", which is the name both the hint and the field check use.
        GiveHint(*row.Field, Unmarked(row.Caption).chopped(1), Text(row.Hint));
        form->addRow(Text(row.Caption), row.Field);
        checks_->Add(*row.Field, Unmarked(row.Caption).chopped(1).toStdString());
    }

    auto* rounding = new QGroupBox(QStringLiteral("Default Rounding Method"), page);
    GiveHint(*rounding, rounding->title(),
             QStringLiteral("Specifies the initial rounding method to use for all tapes within a newly created file."));
    // Both radio buttons share the group box as their parent, so Qt's automatic exclusivity lets
    // only one of them be checked.
    rbRoundUp = new QRadioButton(QStringLiteral("Round &Up"), rounding);
    rbRoundEven = new QRadioButton(QStringLiteral("Round &Even"), rounding);
    auto* roundingLayout = new QVBoxLayout(rounding);
    roundingLayout->addWidget(rbRoundUp);
    roundingLayout->addWidget(rbRoundEven);

    cbAutoSetTotalType = Captioned<QCheckBox>(
        "Automatically &Set Total Type",
        "Checking this box causes a calculation series' total type to be set automatically, based on the contents "
        "of the first entry in a calculation series, when the entry is filled in for the first time.",
        page);
    cbAutoIncreaseDecimals = Captioned<QCheckBox>(
        "Automatically &Increase Decimal Places",
        "Checking this box causes a calculation series' decimal places setting to be automatically increased when "
        "you type a number with more decimal places than are currently specified.",
        page);

    auto* itemCounts = new QGroupBox(QStringLiteral("Item Count Default Display States"), page);
    auto* itemCountsLayout = new QVBoxLayout(itemCounts);
    itemCountsLayout->addWidget(new QLabel(QStringLiteral("Initial settings for newly enabled tapes."), itemCounts));
    // kItemCounts is indexed by the size of cbItemCounts, so the table must keep at least as many
    // rows as the array (three).
    for (std::size_t i = 0; i < cbItemCounts.size(); ++i) {
        cbItemCounts[i] = new QCheckBox(Text(kItemCounts[i].Caption), itemCounts);
        itemCountsLayout->addWidget(cbItemCounts[i]);
    }

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(rounding);
    left->addWidget(cbAutoSetTotalType);
    left->addWidget(cbAutoIncreaseDecimals);
    left->addStretch();
    auto* right = new QVBoxLayout;
    // Building the group also sets grpGroupTotals through the reference parameter.
    right->addWidget(DisplayStateGroup("Create Group Totals As...", kGroupTotalStates, grpGroupTotals, page));
    right->addWidget(DisplayStateGroup("Create Grand Totals As...", kGrandTotalStates, grpGrandTotals, page));
    right->addWidget(itemCounts);
    right->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(right);
    return page;
}

QWidget* TfrmGeneralOptions::FontTab() {
    auto* page = new QWidget(this);
    edtFontName = new QLineEdit(page);
    spnFontSize = new TRangeSpinBox(TApplControlData::kFontSizeRange.Min, TApplControlData::kFontSizeRange.Max, page);
    cbBold = new QCheckBox(QStringLiteral("Bold"), page);
    cbItalic = new QCheckBox(QStringLiteral("Italic"), page);
    // The "&1" caption gives the button the Alt+1 shortcut on this tab.
    btnChooseFont = Captioned<QPushButton>("&1 Choose...", "Pick the tape font in the desktop's font dialog.", page);
    GiveHint(*edtFontName, QStringLiteral("Font name"), QStringLiteral("The name of the font the tapes are shown in."));
    GiveHint(*spnFontSize, QStringLiteral("Font size"), QStringLiteral("The size of the tape font, in points."));
    // Both lambdas capture the dialog and run when the checks are evaluated, so they test the text
    // typed by then, not the text at build time.
    checks_->Add(
        *edtFontName, [this] { return IsTypedFontName(); },
        [] { return std::string("The font name must not be empty, nor hold characters outside Windows-1252."); });
    checks_->Add(*spnFontSize, "The font size");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), edtFontName);
    form->addRow(QStringLiteral("Size:"), spnFontSize);
    form->addRow(QString(), cbBold);
    form->addRow(QString(), cbItalic);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnChooseFont);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    // The chooser is wired to the button here because btnChooseFont only exists once this tab is
    // built.
    connect(btnChooseFont, &QPushButton::clicked, this, &TfrmGeneralOptions::ChooseFont);
    return page;
}

QWidget* TfrmGeneralOptions::ConfirmationsTab() {
    auto* page = new QWidget(this);
    auto* box = new QGroupBox(QStringLiteral("Show Message Box To..."), page);
    auto* boxLayout = new QVBoxLayout(box);
    // kConfirmations is indexed by the array's size (seven), so the table must keep at least that
    // many rows, in the same order.
    for (std::size_t i = 0; i < cbConfirmations.size(); ++i) {
        cbConfirmations[i] = new QCheckBox(Text(kConfirmations[i].Caption), box);
        // For example, the caption "&1 Confirm Delete Tape Line" is announced as "1 Confirm Delete
        // Tape Line".
        cbConfirmations[i]->setAccessibleName(Unmarked(kConfirmations[i].Caption));
        boxLayout->addWidget(cbConfirmations[i]);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

QWidget* TfrmGeneralOptions::DataEntryTab() {
    auto* page = new QWidget(this);
    auto* box = new QGroupBox(QStringLiteral("Default Data Entry Option"), page);
    auto* grid = new QGridLayout(box);
    for (std::size_t i = 0; i < rbDataEntry.size(); ++i) {
        rbDataEntry[i] = new QRadioButton(Text(kDataEntryChoices[i].Caption), box);
        // chopped(2) drops the trailing " -". For example, "Manually start new calculation -"
        // becomes the hint name "Manually start new calculation".
        GiveHint(*rbDataEntry[i], Text(kDataEntryChoices[i].Caption).chopped(2), Text(kDataEntryChoices[i].Explanation));
        auto* explanation = new QLabel(Text(kDataEntryChoices[i].Explanation), box);
        explanation->setWordWrap(true);
        // Top alignment keeps each button level with the first line of its explanation when the
        // explanation wraps to several lines.
        grid->addWidget(rbDataEntry[i], static_cast<int>(i), 0, Qt::AlignTop);
        grid->addWidget(explanation, static_cast<int>(i), 1);
    }
    // Column 1 takes all spare width, so the word-wrapped explanations use it and the buttons stay
    // narrow.
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

QWidget* TfrmGeneralOptions::ColorsTab() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < colorRows.size(); ++i) {
        // The row index is used as the enum value, so colorRows and kColorCaptions must follow the
        // order of TOptionColor.
        const auto which = static_cast<TOptionColor>(i);
        const QString caption = Text(kColorCaptions[i]);
        TColorRow& row = colorRows[i];
        row.Sample = new QLabel(QStringLiteral("12345"), page);
        // Automatic fill is needed so that a background colour set in the label's palette is
        // actually painted behind the sample text.
        row.Sample->setAutoFillBackground(true);
        row.Sample->setAlignment(Qt::AlignCenter);
        row.Sample->setFrameShape(QFrame::Box);
        row.Sample->setAccessibleName(caption + QStringLiteral(" sample"));
        row.Choose = new QPushButton(QStringLiteral("Choose..."), page);
        GiveHint(*row.Choose, QStringLiteral("Choose ") + caption + QStringLiteral(" Color"),
                 QStringLiteral("Pick the colour of the ") + caption.toLower() + QStringLiteral("."));
        row.Reset = new QPushButton(QStringLiteral("Reset To Default"), page);
        GiveHint(*row.Reset, QStringLiteral("Reset ") + caption + QStringLiteral(" Color"),
                 QStringLiteral("Bring back Tallyroll's own colour for the ") + caption.toLower() + QStringLiteral("."));
        grid->addWidget(new QLabel(caption, page), static_cast<int>(i), 0);
        grid->addWidget(row.Sample, static_cast<int>(i), 1);
        grid->addWidget(row.Choose, static_cast<int>(i), 2);
        grid->addWidget(row.Reset, static_cast<int>(i), 3);
        // Each lambda captures its own `which` by value, so every row's buttons act on their own
        // colour.
        connect(row.Choose, &QPushButton::clicked, this, [this, which] { ChooseColor(which); });
        // Reset only shows the default, which depends on colorDepth_; settings_ is not written
        // here.
        connect(row.Reset, &QPushButton::clicked, this,
                [this, which] { ShowColor(which, TApplControlData::DefaultColor(which, colorDepth_)); });
    }
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

}  // namespace tally
