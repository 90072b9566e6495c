/*
 * Implements the progress window that the Word output writer reports to. ShowStep sets the label
 * and the bar and always lets pending events run, while SetBar only moves the bar. CancelRequested
 * lets events run only when 40 ms or more have passed since the last run, then answers. Cancel
 * only sets a flag and a status message, which the writer sees at its next CancelRequested.
 * sinceEvents_ measures the time since events last ran and is restarted after each run.
 */
#include "ui/frm_progress_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace tally {

namespace {

// How often the checkpoints let the window system in: often enough to redraw and hear Cancel
// at once, seldom enough not to slow the writer down.
constexpr int kEventIntervalMs = 40;

}  // namespace

TfrmProgressDialog::TfrmProgressDialog(QWidget* parent)
    : QDialog(parent),
      lblProgressLabel(new QLabel(this)),
      ProgressBar(new QProgressBar(this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      StatusBar(new QStatusBar(this)) {
    setWindowTitle(QStringLiteral("Tallyroll"));
    setAccessibleName(QStringLiteral("Tallyroll progress"));
    resize(465, 242);
    lblProgressLabel->setWordWrap(true);
    lblProgressLabel->setMinimumSize(433, 71);
    lblProgressLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblProgressLabel->setAccessibleName(QStringLiteral("Progress"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setAccessibleName(QStringLiteral("Progress bar"));
    btnCancel->setAccessibleName(QStringLiteral("Cancel"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setAccessibleName(QStringLiteral("Status"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProgressLabel);
    layout->addWidget(ProgressBar);
    layout->addWidget(btnCancel, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(StatusBar);

    // Cancel neither closes the window nor stops anything by itself; the flag stays set for the
    // rest of the dialog's life.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        StatusBar->showMessage(kCancelAccepted);
    });
    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // The timer starts at construction, so the first CancelRequested measures from here.
    sinceEvents_.start();
}

void TfrmProgressDialog::ShowStep(const std::string& label, int bar) {
    QString text = ToQString(label);
    // Windows line ends become plain newlines before the label shows the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lblProgressLabel->setText(text);
    ProgressBar->setValue(bar);
    ProcessEvents();
}

void TfrmProgressDialog::SetBar(int bar) { ProgressBar->setValue(bar); }

bool TfrmProgressDialog::CancelRequested() {
    // For example, when called every 5 ms, events run on about every eighth call. cancelled_
    // changes only while events run, so between runs every call gives the answer from the last
    // run.
    if (sinceEvents_.elapsed() >= kEventIntervalMs) ProcessEvents();
    return cancelled_;
}

void TfrmProgressDialog::ProcessEvents() {
    QApplication::processEvents(QEventLoop::AllEvents);
    sinceEvents_.restart();
}

void TfrmProgressDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace tally
