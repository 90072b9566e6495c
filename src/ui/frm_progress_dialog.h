#pragma once
// The progress window of the Word outputs: the step's text, a bar from 0 to 100, a Cancel
// button and a status bar. The writer asks it at its checkpoints whether to stop; it lets the
// window system handle pending events there, so the window redraws and Cancel is heard while
// the writer runs.

#include <QDialog>
#include <QElapsedTimer>

#include "output/word_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace tally {

class TfrmProgressDialog final : public QDialog, public IWordProgress {
    Q_OBJECT

public:
    inline static const QString kCancelAccepted = QStringLiteral("Cancel command accepted. Cancel in process.");

    explicit TfrmProgressDialog(QWidget* parent = nullptr);

    void ShowStep(const std::string& label, int bar) override;
    void SetBar(int bar) override;
    bool CancelRequested() override;

    QLabel* lblProgressLabel;
    QProgressBar* ProgressBar;
    QPushButton* btnCancel;
    QStatusBar* StatusBar;

protected:
    // The window stays until the writer is done: hidden, it would leave the main window open to
    // changes while the writer reads the document, and no Cancel to press. Escape does nothing.
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    // Handles the events that arrived since the last time.
    void ProcessEvents();

    bool cancelled_ = false;
    QElapsedTimer sinceEvents_;
};

}  // namespace tally
