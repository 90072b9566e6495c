#pragma once
// The window's help: the help commands of the registry (Help Contents, Help Index, Help Tutorial,
// About), F1 opening the help topic of the focused control, and "What's This?" in a control's
// context menu showing its long hint. Works offline from the manual the program finds: the
// installed one (share/tallyroll/manual beside the program's bin folder), else the build's.

#include <QObject>
#include <QPointer>
#include <QString>

#include <string_view>

#include "ui/frm_help.h"

class QContextMenuEvent;
class QWidget;

namespace tally {



class THelpSystem : public QObject {
    Q_OBJECT

public:
    // Serves F1 and the context menus of `mainWindow` and of the windows it owns.
    explicit THelpSystem(QWidget* mainWindow);
    ~THelpSystem() override;

    // The folder of the manual; empty when there is none.
    static QString ManualFolder();
    static bool IsHelpCommand(std::string_view commandName);
    // Carries out a help command; false for any other command.
    bool RunCommand(std::string_view commandName);

    void ShowContents();
    void ShowIndex();
    // The topic's page at its anchor; an unknown topic shows the contents.
    void ShowTopic(int topic);
    void ShowAbout();
    // The topic F1 opens on the widget: its own "helpTopic" property or that of the nearest
    // parent with one, else the topic of its object or class name (help_topics.h); 0: none.
    static int TopicOf(const QWidget* widget);
    // The help window, once one of the commands made it.
    TfrmHelp* HelpWindow() const { return helpWindow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Serves(const QWidget* widget) const;
    TfrmHelp& Window();
    bool ShowWhatsThisMenu(QWidget* widget, const QContextMenuEvent& event);

    QWidget* mainWindow_;
    QPointer<TfrmHelp> helpWindow_;
};

}  // namespace tally
