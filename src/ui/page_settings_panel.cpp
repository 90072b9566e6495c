/*
 * A page setup panel built in one of two forms: for a table, with a blank-line-every-N-lines row,
 * or for a tape, with three print highlight groups. Callers fill it with SetTapeFlags or
 * SetTableFlags, SetGroups and SetReport, and read the edits back through the matching getters.
 * Members that only one form creates are tested against null before use. Margins are edited as
 * text in the unit chosen by the radio buttons, and switching unit converts the texts in place. A
 * margin or groups field is validated when it loses focus, and all of them together through Check
 * and CheckAndFocus.
 */
#include "ui/page_settings_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/notifications/notifier.h"
#include "output/page_model.h"
#include "ui/qt_text.h"

namespace tally {

namespace {

// Colour set by Reset To Default, in the same byte layout as colors_.
constexpr std::uint32_t kDefaultHighlight = 0xC0C0C0;
// Upper bounds for the groups field's validator and the lines-per-group spin box.
constexpr int kMaxColumnGroups = 1000;
constexpr int kMaxLinesPerGroup = 1'000'000;
// Indexed like edtMargins and TMargins (left, right, top, bottom), to name the side in refusal
// messages.
constexpr std::array<const char*, 4> kMarginNames = {"left", "right", "top", "bottom"};

// Red is the low byte and blue bits 16 to 23. For example, 0x0000FF gives red 255, green 0, blue
// 0, and BgrOf maps that colour back to 0x0000FF.
QColor ColorOf(std::uint32_t bgr) {
    return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF)};
}

std::uint32_t BgrOf(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) | static_cast<std::uint32_t>(color.green()) << 8 |
           static_cast<std::uint32_t>(color.blue()) << 16;
}

// The QButtonGroup, owned by the box, makes the pair exclusive; neither button is checked here,
// and SetReport checks one of each pair.
QGroupBox* RadioPair(const QString& title, QRadioButton* first, QRadioButton* second, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    auto* group = new QButtonGroup(box);
    group->addButton(first);
    group->addButton(second);
    return box;
}

}  // namespace

TPageSettingsPanel::TPageSettingsPanel(bool forTable, const TWyn_ReportProperties* report, QWidget* parent)
    : QWidget(parent), report_(report) {
    auto* show = new QGroupBox(QStringLiteral("Show"), this);
    auto* showLayout = new QGridLayout(show);
    chkPageNumbers = new QCheckBox(QStringLiteral("Page &Numbers"), show);
    chkColumnHeadings = new QCheckBox(QStringLiteral("Col&umn Headings"), show);
    chkColumnLines = new QCheckBox(QStringLiteral("Lines Between C&olumns"), show);
    chkRowLines = new QCheckBox(QStringLiteral("Lines Between Ro&ws"), show);
    chkBorderLines = new QCheckBox(forTable ? QStringLiteral("Table &Border Lines") : QStringLiteral("Tape &Border Lines"), show);
    chkFilenameFooter = new QCheckBox(QStringLiteral("&Filename Footer"), show);
    const std::array<QCheckBox*, 6> checks = {chkPageNumbers, chkColumnHeadings, chkColumnLines,
                                              chkRowLines,    chkBorderLines,    chkFilenameFooter};
    // Six boxes in two columns of three: index i goes to row i % 3, column i / 3, so index 4 lands
    // at row 1, column 1.
    for (int index = 0; index < 6; ++index) showLayout->addWidget(checks[static_cast<std::size_t>(index)], index % 3, index / 3);
    if (forTable) {
        // Created only in the table form; TableFlags, SetTableFlags and LinesPerGroup test for
        // them.
        chkBlankLines = new QCheckBox(QStringLiteral("Blan&k Line After Every"), show);
        spnLinesPerGroup = new QSpinBox(show);
        spnLinesPerGroup->setRange(1, kMaxLinesPerGroup);
        auto* row = new QHBoxLayout;
        row->addWidget(chkBlankLines);
        row->addWidget(spnLinesPerGroup);
        row->addWidget(new QLabel(QStringLiteral("lines"), show));
        row->addStretch();
        showLayout->addLayout(row, 3, 0, 1, 2);
    }

    auto* fontRow = new QHBoxLayout;
    lblFont = new QLabel(this);
    btnChooseFont = new QPushButton(QStringLiteral("C&hoose..."), this);
    fontRow->addWidget(new QLabel(QStringLiteral("Font:"), this));
    fontRow->addWidget(lblFont, 1);
    fontRow->addWidget(btnChooseFont);
    connect(btnChooseFont, &QPushButton::clicked, this, &TPageSettingsPanel::ChooseFont);

    auto* margins = new QGroupBox(QStringLiteral("Page Margins"), this);
    auto* marginLayout = new QGridLayout(margins);
    const std::array<QString, 4> marginCaptions = {QStringLiteral("Left:"), QStringLiteral("Right:"),
                                                   QStringLiteral("Top:"), QStringLiteral("Bottom:")};
    // Left and right share row 0, top and bottom row 1. Each side's label goes in column (side %
    // 2) * 2 and its field just after it.
    for (std::size_t side = 0; side < edtMargins.size(); ++side) {
        edtMargins[side] = new QLineEdit(margins);
        edtMargins[side]->setMaxLength(20);
        // The filter sends this field's focus-out to eventFilter, which checks it.
        edtMargins[side]->installEventFilter(this);
        auto* label = new QLabel(marginCaptions[side], margins);
        label->setBuddy(edtMargins[side]);
        marginLayout->addWidget(label, static_cast<int>(side / 2), static_cast<int>(side % 2) * 2);
        marginLayout->addWidget(edtMargins[side], static_cast<int>(side / 2), static_cast<int>(side % 2) * 2 + 1);
    }

    rbPortrait = new QRadioButton(QStringLiteral("Por&trait"), this);
    rbLandscape = new QRadioButton(QStringLiteral("&Landscape"), this);
    rbInches = new QRadioButton(QStringLiteral("Inches"), this);
    rbMillimetres = new QRadioButton(QStringLiteral("Millimeters"), this);
    // Only rbInches is connected: since the pair is exclusive it toggles on every switch of unit,
    // so UnitChanged runs once per change.
    connect(rbInches, &QRadioButton::toggled, this, &TPageSettingsPanel::UnitChanged);

    auto* groups = new QGroupBox(QStringLiteral("Column Groups"), this);
    auto* groupsLayout = new QGridLayout(groups);
    rbAutoGroups = new QRadioButton(QStringLiteral("A&uto Calculate"), groups);
    rbManualGroups = new QRadioButton(QStringLiteral("&Set Manually"), groups);
    edtGroups = new QLineEdit(groups);
    // The validator keeps the text within 1 to 1000 but lets an empty field stand while typing.
    // CheckField refuses the empty field in manual mode, and Groups raises anything below 1 to 1.
    edtGroups->setValidator(new QIntValidator(1, kMaxColumnGroups, edtGroups));
    edtGroups->setToolTip(QStringLiteral("Enter the number of column groups to print across a page."));
    edtGroups->installEventFilter(this);
    // The groups field is editable only while Set Manually is checked.
    connect(rbManualGroups, &QRadioButton::toggled, edtGroups, &QLineEdit::setEnabled);
    // Choosing to set the number manually goes on to the number.
    connect(rbManualGroups, &QRadioButton::clicked, this, [this] {
        edtGroups->setFocus(Qt::OtherFocusReason);
        edtGroups->selectAll();
    });
    groupsLayout->addWidget(rbAutoGroups, 0, 0);
    groupsLayout->addWidget(rbManualGroups, 1, 0);
    groupsLayout->addWidget(edtGroups, 1, 1);
    btnSaveGroups = new QPushButton(forTable ? QStringLiteral("Sa&ve Number of Column Groups As Default")
                                             : QStringLiteral("Sa&ve Number of Tape Column Groups As Default"),
                                    groups);
    groupsLayout->addWidget(btnSaveGroups, 2, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(show);
    left->addLayout(fontRow);
    left->addWidget(margins);
    auto* pairs = new QHBoxLayout;
    pairs->addWidget(RadioPair(QStringLiteral("Page Orientation"), rbPortrait, rbLandscape, this));
    pairs->addWidget(RadioPair(QStringLiteral("Page Margin Units"), rbInches, rbMillimetres, this));
    left->addLayout(pairs);
    btnSaveLayout = new QPushButton(forTable ? QStringLiteral("Sa&ve Table Page Layout As Default")
                                             : QStringLiteral("Sa&ve Tape Page Layout As Default"),
                                    this);

    auto* right = new QVBoxLayout;
    right->addWidget(groups);
    // The highlight groups exist only in the tape form, which makes chkDashedLine non-null only
    // there.
    if (!forTable) right->addWidget(MakeHighlightGroups());
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnSaveLayout);
    bottom->addStretch();
    layout->addLayout(bottom);
    if (!forTable) {
        layout->addWidget(new QLabel(QStringLiteral("NOTE:  All of the above values apply to all enabled tapes in this file."), this));
    }
}

QWidget* TPageSettingsPanel::MakeHighlightGroups() {
    // Builds three groups: index 0 for embedded series, 1 for group totals and 2 for grand totals.
    // The index is also the slot in chkHighlights, lblColors and colors_. Only group 0 gets the
    // dashed-line box.
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::array<QString, 3> titles = {QStringLiteral("Embedded Series Print Highlight Options"),
                                           QStringLiteral("&Group Total Print Highlight Options"),
                                           QStringLiteral("Gran&d Total Print Highlight Options")};
    for (int index = 0; index < 3; ++index) {
        const auto slot = static_cast<std::size_t>(index);
        // A title's mnemonic takes the focus to the group's first control.
        auto* group = new QGroupBox(titles[slot], box);
        auto* grid = new QGridLayout(group);
        int row = 0;
        if (index == 0) {
            chkDashedLine = new QCheckBox(QStringLiteral("Print Dashed Line After External Total Line"), group);
            grid->addWidget(chkDashedLine, row++, 0, 1, 3);
        }
        chkHighlights[slot] = new QCheckBox(QStringLiteral("Highlight Entry Text With Color"), group);
        grid->addWidget(chkHighlights[slot], row++, 0, 1, 3);
        lblColors[slot] = new QLabel(group);
        lblColors[slot]->setFixedSize(32, 16);
        // With auto-fill on, the label paints its palette's Window colour, which ShowColor sets to
        // the stored colour.
        lblColors[slot]->setAutoFillBackground(true);
        lblColors[slot]->setFrameShape(QFrame::Box);
        auto* choose = new QPushButton(QStringLiteral("Choose Color..."), group);
        auto* reset = new QPushButton(QStringLiteral("Reset To Default"), group);
        grid->addWidget(lblColors[slot], row, 0);
        grid->addWidget(choose, row, 1);
        grid->addWidget(reset, row, 2);
        connect(choose, &QPushButton::clicked, this, [this, index] {
            // A cancelled dialog returns an invalid colour, and the stored colour is then left
            // unchanged.
            const QColor chosen = QColorDialog::getColor(ColorOf(colors_[static_cast<std::size_t>(index)]), this);
            if (!chosen.isValid()) return;
            colors_[static_cast<std::size_t>(index)] = BgrOf(chosen);
            ShowColor(index);
        });
        connect(reset, &QPushButton::clicked, this, [this, index] {
            colors_[static_cast<std::size_t>(index)] = kDefaultHighlight;
            ShowColor(index);
        });
        layout->addWidget(group);
    }
    return box;
}

void TPageSettingsPanel::ShowColor(int index) {
    // Repaints one sample from colors_; call it after colors_ changes, or the sample shows the old
    // colour.
    QLabel* sample = lblColors[static_cast<std::size_t>(index)];
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, ColorOf(colors_[static_cast<std::size_t>(index)]));
    sample->setPalette(palette);
}

void TPageSettingsPanel::SetTapeFlags(const TTapePrintFlags& flags) {
    chkPageNumbers->setChecked(flags.ShowPageNumbers);
    chkColumnHeadings->setChecked(flags.ShowColHeadings);
    chkColumnLines->setChecked(flags.ShowColLines);
    chkRowLines->setChecked(flags.ShowRowLines);
    chkBorderLines->setChecked(flags.ShowTapeBorderLines);
    chkFilenameFooter->setChecked(flags.ShowFilenameFooter);
    // A table panel has no highlight controls, so only the six shared boxes are set.
    if (chkDashedLine == nullptr) return;
    chkDashedLine->setChecked(flags.PrintEmbedDashedLine);
    chkHighlights[0]->setChecked(flags.PrintEmbedHiliteColor);
    chkHighlights[1]->setChecked(flags.PrintGroupTotalHiliteColor);
    chkHighlights[2]->setChecked(flags.PrintGrandTotalHiliteColor);
    // colors_ is filled before the samples are repainted from it.
    colors_ = {flags.EmbedPrintHiliteColor, flags.GroupTotalPrintHiliteColor, flags.GrandTotalPrintHiliteColor};
    for (int index = 0; index < 3; ++index) ShowColor(index);
}

TTapePrintFlags TPageSettingsPanel::TapeFlags() const {
    TTapePrintFlags flags;
    flags.ShowPageNumbers = chkPageNumbers->isChecked();
    flags.ShowColHeadings = chkColumnHeadings->isChecked();
    flags.ShowColLines = chkColumnLines->isChecked();
    flags.ShowRowLines = chkRowLines->isChecked();
    flags.ShowTapeBorderLines = chkBorderLines->isChecked();
    flags.ShowFilenameFooter = chkFilenameFooter->isChecked();
    // In the table form the highlight fields keep TTapePrintFlags' defaults.
    if (chkDashedLine == nullptr) return flags;
    flags.PrintEmbedDashedLine = chkDashedLine->isChecked();
    flags.PrintEmbedHiliteColor = chkHighlights[0]->isChecked();
    flags.PrintGroupTotalHiliteColor = chkHighlights[1]->isChecked();
    flags.PrintGrandTotalHiliteColor = chkHighlights[2]->isChecked();
    flags.EmbedPrintHiliteColor = colors_[0];
    flags.GroupTotalPrintHiliteColor = colors_[1];
    flags.GrandTotalPrintHiliteColor = colors_[2];
    return flags;
}

void TPageSettingsPanel::SetTableFlags(const TTablePrintFlags& flags, std::int32_t linesPerGroup) {
    chkPageNumbers->setChecked(flags.ShowPageNumbers);
    chkColumnHeadings->setChecked(flags.ShowColHeadings);
    chkColumnLines->setChecked(flags.ShowColLines);
    chkRowLines->setChecked(flags.ShowRowLines);
    chkBorderLines->setChecked(flags.ShowBorderLines);
    chkFilenameFooter->setChecked(flags.ShowFilenameFooter);
    // The tape form has no blank-line row; its linesPerGroup argument is ignored.
    if (chkBlankLines == nullptr) return;
    chkBlankLines->setChecked(flags.ShowBlankLines);
    spnLinesPerGroup->setValue(linesPerGroup);
}

TTablePrintFlags TPageSettingsPanel::TableFlags() const {
    TTablePrintFlags flags;
    flags.ShowPageNumbers = chkPageNumbers->isChecked();
    flags.ShowColHeadings = chkColumnHeadings->isChecked();
    flags.ShowColLines = chkColumnLines->isChecked();
    flags.ShowRowLines = chkRowLines->isChecked();
    flags.ShowBorderLines = chkBorderLines->isChecked();
    flags.ShowFilenameFooter = chkFilenameFooter->isChecked();
    flags.ShowBlankLines = chkBlankLines != nullptr && chkBlankLines->isChecked();
    return flags;
}

std::int32_t TPageSettingsPanel::LinesPerGroup() const { return spnLinesPerGroup != nullptr ? spnLinesPerGroup->value() : 5; }

void TPageSettingsPanel::SetGroups(const TColumnGroups& groups) {
    (groups.AutoCalc ? rbAutoGroups : rbManualGroups)->setChecked(true);
    edtGroups->setEnabled(!groups.AutoCalc);
    edtGroups->setText(QString::number(groups.Count));
}

TColumnGroups TPageSettingsPanel::Groups() const {
    // Auto mode always reports a count of 1. In manual mode empty or zero text gives toInt() 0,
    // which max raises to 1.
    if (rbAutoGroups->isChecked()) return {true, 1};
    return {false, std::max(edtGroups->text().toInt(), 1)};
}

void TPageSettingsPanel::SetReport(const TReportSettings& report) {
    fontName_ = report.FontName;
    fontSize_ = report.FontSize;
    lblFont->setText(ToQString(fontName_) + QStringLiteral(", ") + QString::number(fontSize_));
    (report.PageOrientation == "Landscape" ? rbLandscape : rbPortrait)->setChecked(true);
    // shownUnit_ is set before the texts are written, since they are formatted in it and
    // UnitChanged later converts from it.
    shownUnit_ = report.MarginUnits;
    // The blocker silences rbInches until the function ends, so setting the unit here does not
    // trigger UnitChanged on margins about to be replaced.
    const QSignalBlocker blocker(rbInches);
    (report.MarginUnits == kMillimetres ? rbMillimetres : rbInches)->setChecked(true);
    const std::array<long double, 4> margins = {report.LeftMargin, report.RightMargin, report.TopMargin,
                                                report.BottomMargin};
    for (std::size_t side = 0; side < margins.size(); ++side) {
        edtMargins[side]->setText(ToQString(MarginFieldText(margins[side], shownUnit_)));
    }
}

std::string TPageSettingsPanel::Unit() const { return std::string(rbMillimetres->isChecked() ? kMillimetres : kInches); }

TReportSettings TPageSettingsPanel::Report() const {
    TReportSettings report;
    report.FontName = fontName_;
    report.FontSize = fontSize_;
    report.PageOrientation = rbLandscape->isChecked() ? "Landscape" : "Portrait";
    report.MarginUnits = Unit();
    // When any margin text fails to parse, the report keeps TReportSettings' default margins
    // rather than a partial set.
    if (const std::optional<TMargins> margins = Margins()) {
        report.LeftMargin = (*margins)[0];
        report.RightMargin = (*margins)[1];
        report.TopMargin = (*margins)[2];
        report.BottomMargin = (*margins)[3];
    }
    return report;
}

std::optional<TMargins> TPageSettingsPanel::Margins() const {
    // Every field must parse; the first that does not makes the whole result empty.
    TMargins margins{};
    for (std::size_t side = 0; side < margins.size(); ++side) {
        const std::optional<long double> value = MarginFieldValue(FromQString(edtMargins[side]->text()));
        if (!value) return std::nullopt;
        margins[side] = *value;
    }
    return margins;
}

void TPageSettingsPanel::UnitChanged() {
    const std::string unit = Unit();
    // Nothing to convert when the checked unit is the one the texts are already in.
    if (unit == shownUnit_) return;
    for (QLineEdit* field : edtMargins) {
        // A field whose text does not parse is left as typed, and only parsed values are converted
        // and reformatted in the new unit.
        if (const std::optional<long double> value = MarginFieldValue(FromQString(field->text()))) {
            field->setText(ToQString(MarginFieldText(ConvertMargin(*value, shownUnit_, unit), unit)));
        }
    }
    // Updated last, because the conversion above reads shownUnit_ as the source unit.
    shownUnit_ = unit;
}

void TPageSettingsPanel::ChooseFont() {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, QFont(ToQString(fontName_), fontSize_), this);
    if (!ok) return;
    bool plain = false;
    // A family for which FromQString leaves plain false, or an empty name, is rejected, and the
    // previous font stays.
    std::string name = FromQString(chosen.family(), &plain);
    if (!plain || name.empty()) return;
    fontName_ = std::move(name);
    // pointSize() is -1 for a pixel-sized font, which the clamp turns into 1; anything over
    // kMaxPrintFontSize is cut down to it.
    fontSize_ = std::clamp(chosen.pointSize(), 1, kMaxPrintFontSize);
    lblFont->setText(ToQString(fontName_) + QStringLiteral(", ") + QString::number(fontSize_));
}

std::optional<TPageSettingsPanel::TRefusal> TPageSettingsPanel::CheckField(QWidget* field) const {
    // The groups field is refused only when it is empty in manual mode; the validator already
    // bounds any text it does hold.
    if (field == edtGroups) {
        if (rbManualGroups->isChecked() && edtGroups->text().isEmpty()) {
            return TRefusal{edtGroups, "Enter the number of column groups to print across a page."};
        }
        return std::nullopt;
    }
    // std::find yields end() for a widget that is not a margin field, so side becomes 4 and no
    // refusal is returned.
    const auto side = static_cast<std::size_t>(std::find(edtMargins.begin(), edtMargins.end(), field) - edtMargins.begin());
    if (side >= edtMargins.size()) return std::nullopt;
    if (!MarginFieldValue(FromQString(edtMargins[side]->text()))) {
        return TRefusal{field, std::string("The ") + kMarginNames[side] + " margin must be a number."};
    }
    const std::optional<TMargins> margins = Margins();
    const std::optional<TPaperSize> paper =
        report_ != nullptr ? PaperSizeIn(*report_, Unit(), rbLandscape->isChecked() ? "Landscape" : "Portrait")
                           : std::nullopt;
    // Without all four margins parsed, or without a paper size (no report, or PaperSizeIn gives
    // none), the page check is skipped. A bad margin elsewhere is refused on its own turn.
    if (!margins || !paper) return std::nullopt;
    const std::optional<TMarginSide> impossible = ImpossibleMargin(*margins, *paper);
    // Only the side ImpossibleMargin names is refused, so leaving one margin field never blames
    // another.
    if (!impossible || static_cast<std::size_t>(*impossible) != side) return std::nullopt;
    return TRefusal{field, std::string("The ") + kMarginNames[side] + " margin leaves no room on the page."};
}

std::optional<TPageSettingsPanel::TRefusal> TPageSettingsPanel::Check() const {
    // Order is left, right, top, bottom, then groups. The first refusal wins, so CheckAndFocus
    // puts the focus on the earliest bad field.
    for (QWidget* field : {static_cast<QWidget*>(edtMargins[0]), static_cast<QWidget*>(edtMargins[1]),
                           static_cast<QWidget*>(edtMargins[2]), static_cast<QWidget*>(edtMargins[3]),
                           static_cast<QWidget*>(edtGroups)}) {
        if (std::optional<TRefusal> refusal = CheckField(field)) return refusal;
    }
    return std::nullopt;
}

bool TPageSettingsPanel::CheckAndFocus() {
    const std::optional<TRefusal> refusal = Check();
    if (!refusal) return true;
    // Returns false after explaining, which leaves the caller to keep the panel open.
    Notifier().ExplainAndBeep(refusal->Explanation);
    refusal->Field->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TPageSettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    // Installed on the four margin fields and the groups field; the event is never consumed, so
    // each field still handles its own focus-out.
    if (event->type() == QEvent::FocusOut) {
        auto* field = static_cast<QWidget*>(watched);
        // Checked once the focus has gone where it goes, so a click on Cancel is not stopped.
        QTimer::singleShot(0, this, [this, field] {
            // Nothing is checked when the panel has been hidden meanwhile, when the focus came
            // back to the field, or when it moved to cancelButton_.
            if (!isVisible() || QApplication::focusWidget() == field || QApplication::focusWidget() == cancelButton_) return;
            if (const std::optional<TRefusal> refusal = CheckField(field)) {
                Notifier().ExplainAndBeep(refusal->Explanation);
                // Returning the focus makes the field's next focus-out check it again, so the
                // field can only be left with valid text, toward cancelButton_, or by hiding the
                // panel.
                field->setFocus(Qt::OtherFocusReason);
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tally
