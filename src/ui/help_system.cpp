/*
 * Routes the program's help: the registry's help commands open pages of the offline manual in one
 * shared help window, and an application-wide event filter turns F1 and right-clicks into a help
 * topic or a "What's This?" menu. Only the main window and windows whose parent chain reaches it
 * are served. F1 finds a topic by walking from the focused widget up through its parents
 * (TopicOf). ShowTopic then looks up the topic's page and anchor in help_topics.h, falling back to
 * the contents page. Window() creates the help window on first use and moves it under any active
 * modal dialog.
 */
#include "ui/help_system.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QWhatsThis>

#include <zip.h>

#include "ui/frm_help.h"
#include "ui/help_topics.h"

namespace tally {

namespace {

// Dynamic property read by TopicOf; a widget sets it to an int topic number to take precedence
// over the name table.
const char* const kHelpTopicProperty = "helpTopic";

// The text "What's This?" shows: the control's own long hint, else its tooltip or status tip.
QString LongHint(const QWidget* widget) {
    if (!widget->whatsThis().isEmpty()) return widget->whatsThis();
    if (!widget->toolTip().isEmpty()) return widget->toolTip();
    return widget->statusTip();
}

// The control the user means: a spin box's line edit stands for the spin box.
QWidget* HintedControl(QWidget* widget) {
    // Walks from the clicked widget up to, but not including, its window, and takes the first
    // widget with any hint. A spin box's inner line edit without a hint of its own therefore
    // yields the spin box. Null when nothing below the window has a hint.
    for (QWidget* each = widget; each != nullptr && !each->isWindow(); each = each->parentWidget()) {
        if (!LongHint(each).isEmpty()) return each;
    }
    return nullptr;
}

}  // namespace

THelpSystem::THelpSystem(QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow) {
    // Filtering at application level lets this object see key and context-menu events of every
    // widget, including dialogs opened later; Serves narrows them to this main window's family.
    qApp->installEventFilter(this);
}

THelpSystem::~THelpSystem() { qApp->removeEventFilter(this); }

QString THelpSystem::ManualFolder() {
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/tallyroll/manual"));
    // The installed manual is tried before the build tree's, and a folder counts only when
    // index.html exists in it. The canonical path comes back with the ".." resolved.
    for (const QString& folder : {installed, QStringLiteral(TALLYROLL_BUILD_MANUAL_DIR)}) {
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("index.html")))) return QDir(folder).canonicalPath();
    }
    // Empty when neither folder holds index.html; Window() passes that empty string to TfrmHelp as
    // it is.
    return {};
}

// Must name the same commands RunCommand handles, or a command would be claimed here and then
// refused there.
bool THelpSystem::IsHelpCommand(std::string_view commandName) {
    return commandName == "HelpContents" || commandName == "HelpIndex" || commandName == "HelpTutorial" ||
           commandName == "About";
}

bool THelpSystem::RunCommand(std::string_view commandName) {
    if (commandName == "HelpContents") {
        ShowContents();
    } else if (commandName == "HelpIndex") {
        ShowIndex();
    } else if (commandName == "HelpTutorial") {
        ShowTopic(kTutorialTopic);
    } else if (commandName == "About") {
        ShowAbout();
    } else {
        return false;
    }
    return true;
}

TfrmHelp& THelpSystem::Window() {
    // Over a modal dialog (F1 in the dialog, its Help button) the help window belongs to the
    // dialog: a window of the main window's would wait for the dialog to close.
    QWidget* owner = QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget() : mainWindow_;
    // QPointer becomes null once the window is destroyed, for instance along with a dialog it was
    // parented to, so the next call builds a fresh one.
    if (!helpWindow_) {
        helpWindow_ = new TfrmHelp(ManualFolder(), owner);
    } else if (helpWindow_->parentWidget() != owner) {
        // setParent hides a widget; passing Qt::Window keeps it a separate top-level window
        // instead of embedding it in the new owner.
        helpWindow_->setParent(owner, Qt::Window);
    }
    return *helpWindow_;
}

void THelpSystem::ShowContents() { Window().ShowPage(QStringLiteral("index.html")); }

void THelpSystem::ShowIndex() { Window().ShowPage(QStringLiteral("terms.html")); }

void THelpSystem::ShowTopic(int topic) {
    // Example: topic 7900 finds numbers.html and opens it at anchor "topic-7900"; a number missing
    // from kHelpTopics shows index.html.
    const THelpTopic* found = FindHelpTopic(topic);
    if (found == nullptr) {
        ShowContents();
        return;
    }
    Window().ShowPage(QString::fromUtf8(found->Page.data(), static_cast<qsizetype>(found->Page.size())),
                      QString::fromStdString(HelpTopicAnchor(topic)));
}

void THelpSystem::ShowAbout() {
    // Only the licence text is HTML-escaped, since it goes into rich text; the version strings are
    // inserted unchanged.
    const QString text =
        tr("<h3>Tallyroll %1</h3><p>A calculator with a paper tape.</p><p>Licence: %2</p>"
           "<p>Made with these libraries:</p><ul><li>Qt %3 (LGPL 3), its Widgets, GUI, Core and Print Support "
           "modules</li><li>libzip %4 (BSD 3-clause), for Word documents, with zlib</li></ul>")
            .arg(QStringLiteral(TALLYROLL_VERSION), QStringLiteral(TALLYROLL_LICENSE_TEXT).toHtmlEscaped(),
                 QString::fromLatin1(qVersion()), QString::fromLatin1(zip_libzip_version()));
    QMessageBox::about(mainWindow_, tr("About Tallyroll"), text);
}

int THelpSystem::TopicOf(const QWidget* widget) {
    // At each level the widget's own helpTopic property wins over the name table, and both are
    // tried before moving to the parent. In the table, the first entry matching the object name
    // or, through inherits(), a class name decides. The walk stops after the window, so a dialog
    // never takes its owner's topic. Example: a line edit inside the spin box named spnDecimals
    // matches nothing itself, then its parent matches and 7900 is returned. A property that does
    // not convert to int gives 0, which callers treat as no topic.
    for (const QWidget* each = widget; each != nullptr; each = each->parentWidget()) {
        if (const QVariant topic = each->property(kHelpTopicProperty); topic.isValid()) return topic.toInt();
        for (const TControlHelpTopic& control : kControlHelpTopics) {
            const QByteArray name(control.Name.data(), static_cast<qsizetype>(control.Name.size()));
            if (each->objectName().toUtf8() == name || each->inherits(name.constData())) return control.Topic;
        }
        if (each->isWindow()) break;
    }
    return 0;
}

bool THelpSystem::Serves(const QWidget* widget) const {
    // Widgets of the help window itself are left to their default handling; any other window
    // counts when the main window is among its ancestors.
    if (widget == nullptr || (helpWindow_ && widget->window() == helpWindow_)) return false;
    for (const QWidget* window = widget->window(); window != nullptr; window = window->parentWidget()) {
        if (window == mainWindow_) return true;
    }
    return false;
}

bool THelpSystem::ShowWhatsThisMenu(QWidget* widget, const QContextMenuEvent& event) {
    QWidget* control = HintedControl(widget);
    // Widgets without a hint, or whose context menu policy is not the default, get false so the
    // event continues to them.
    if (control == nullptr || widget->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
    // Text fields, a spin box's among them, keep their own menu (Cut, Copy, Paste, ...); other
    // controls get one of their own. Views with menus of their own are left alone.
    auto* lineEdit = qobject_cast<QLineEdit*>(widget);
    // For a spin box the standard menu comes from its inner line edit, so Cut, Copy and Paste act
    // on the spin box's text.
    if (qobject_cast<QAbstractSpinBox*>(widget) != nullptr) lineEdit = widget->findChild<QLineEdit*>();
    if (lineEdit == nullptr && widget->inherits("QAbstractScrollArea")) return false;
    QMenu* menu = lineEdit != nullptr ? lineEdit->createStandardContextMenu() : new QMenu(widget);
    // popup() returns at once and nothing else holds the menu, so it deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!menu->isEmpty()) menu->addSeparator();
    const QPoint at = event.globalPos();
    const QString hint = LongHint(control);
    // Point, text and control are captured by value because the menu outlives this call. With
    // control as the context object, the action's connection is dropped if the control is
    // destroyed first.
    menu->addAction(tr("&What's This?"), control, [at, hint, control] { QWhatsThis::showText(at, hint, control); });
    menu->popup(at);
    return true;
}

bool THelpSystem::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only F1 without modifiers is taken, and only for served widgets. Returning true consumes
        // it, so the widget does not also handle it.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !Serves(widget)) return false;
        const int topic = TopicOf(widget);
        topic != 0 ? ShowTopic(topic) : ShowContents();
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!Serves(widget)) return false;
        // The event is consumed only when a menu was actually shown; otherwise the widget's own
        // context menu handling runs.
        return ShowWhatsThisMenu(widget, *static_cast<QContextMenuEvent*>(event));
    }
    return false;
}

}  // namespace tally
