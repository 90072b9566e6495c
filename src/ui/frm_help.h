#pragma once
// The help window: the user manual's HTML pages in a browser with Contents, Index, Back and
// Forward. One per main window, shown again for each help command.

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace tally {

class TfrmHelp : public QWidget {
    Q_OBJECT

public:
    // `manualFolder` holds index.html and terms.html; empty when no manual was found.
    TfrmHelp(QString manualFolder, QWidget* parent);

    // A page of the manual with an optional anchor ("numbers.html", "topic-7900"), shown and
    // raised. A page that is not there shows the contents.
    void ShowPage(const QString& page, const QString& anchor = {});
    QTextBrowser* Browser() const { return brwHelp_; }
    // The page shown, relative to the manual's folder ("numbers.html").
    QString ShownPage() const;

private:
    void ShowCaption();

    QString manualFolder_;
    QTextBrowser* brwHelp_;
};

}  // namespace tally
