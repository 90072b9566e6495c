/*
 * Shows the user manual's HTML pages in a separate top-level window built around a QTextBrowser.
 * The constructor builds the button row and wires it to the browser. Back and Forward follow the
 * browser's history, and the window caption follows every page the browser loads. ShowPage
 * resolves a page name against the manual folder and brings the window forward. ShownPage reports
 * the loaded page relative to that folder.
 */
#include "ui/frm_help.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tally {

namespace {

// The button is created without a parent; the layout gives it one once the layout is installed on
// the window. The accessible name drops every '&' mark, so "C&lose" reads as "Close".
QPushButton* AddButton(QHBoxLayout* row, const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

}  // namespace

TfrmHelp::TfrmHelp(QString manualFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), manualFolder_(std::move(manualFolder)), brwHelp_(new QTextBrowser) {
    setObjectName(QStringLiteral("frmHelp"));
    setAccessibleName(QStringLiteral("Tallyroll Help"));
    brwHelp_->setObjectName(QStringLiteral("brwHelp"));
    brwHelp_->setAccessibleName(QStringLiteral("Help page"));
    // Links to the web open in the desktop's browser; the manual's own pages open here.
    brwHelp_->setOpenExternalLinks(true);
    auto* buttons = new QHBoxLayout;
    QPushButton* contents = AddButton(buttons, tr("&Contents"), QStringLiteral("btnHelpContents"));
    QPushButton* index = AddButton(buttons, tr("&Index"), QStringLiteral("btnHelpIndex"));
    QPushButton* back = AddButton(buttons, tr("&Back"), QStringLiteral("btnHelpBack"));
    QPushButton* forward = AddButton(buttons, tr("&Forward"), QStringLiteral("btnHelpForward"));
    buttons->addStretch();
    QPushButton* close = AddButton(buttons, tr("C&lose"), QStringLiteral("btnHelpClose"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(brwHelp_);
    connect(contents, &QPushButton::clicked, this, [this] { ShowPage(QStringLiteral("index.html")); });
    connect(index, &QPushButton::clicked, this, [this] { ShowPage(QStringLiteral("terms.html")); });
    connect(back, &QPushButton::clicked, brwHelp_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, brwHelp_, &QTextBrowser::forward);
    // These buttons are enabled only while the browser has history in that direction.
    connect(brwHelp_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(brwHelp_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Every change of source, including links followed inside the manual, refreshes the caption.
    connect(brwHelp_, &QTextBrowser::sourceChanged, this, [this] { ShowCaption(); });
    // Both start disabled because no page has been loaded yet, and the availability signals only
    // fire on later navigation.
    back->setEnabled(false);
    forward->setEnabled(false);
    resize(760, 620);
    // The document is still empty here, so the caption is the plain "Tallyroll Help".
    ShowCaption();
}

void TfrmHelp::ShowPage(const QString& page, const QString& anchor) {
    // With no manual folder the message is shown in place, and the caption is set directly instead
    // of coming from a page title.
    if (manualFolder_.isEmpty()) {
        brwHelp_->setHtml(tr("<h1>The user manual is not installed</h1><p>Tallyroll looks for it in the folder "
                             "share/tallyroll/manual beside the folder of the program.</p>"));
        setWindowTitle(tr("Tallyroll Help"));
    } else {
        const QDir folder(manualFolder_);
        // A missing page falls back to the contents. For example, if "numbers.html" is absent,
        // index.html opens instead.
        const QString file = QFileInfo::exists(folder.filePath(page)) ? page : QStringLiteral("index.html");
        QUrl url = QUrl::fromLocalFile(folder.filePath(file));
        // The anchor is only applied to the page that was asked for, never to the fallback.
        if (file == page && !anchor.isEmpty()) url.setFragment(anchor);
        brwHelp_->setSource(url);
    }
    // All three steps run on every call, so a hidden or buried help window comes to the front.
    show();
    raise();
    activateWindow();
}

QString TfrmHelp::ShownPage() const {
    if (manualFolder_.isEmpty()) return {};
    // For example, folder "/m" and source "/m/numbers.html" give "numbers.html".
    return QDir(manualFolder_).relativeFilePath(brwHelp_->source().toLocalFile());
}

void TfrmHelp::ShowCaption() {
    // Every " - Tallyroll" is removed, so a page titled "Numbers - Tallyroll" gives the caption
    // "Tallyroll Help - Numbers".
    const QString title = brwHelp_->documentTitle().remove(QStringLiteral(" - Tallyroll"));
    setWindowTitle(title.isEmpty() ? tr("Tallyroll Help") : tr("Tallyroll Help - %1").arg(title));
}

}  // namespace tally
