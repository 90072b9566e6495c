/*
 * Builds the menu bar from the registry. Top-level menus come first, in registry order. Each
 * command with a menu place then becomes an item, a radio group for a choice command, or a hidden
 * placeholder for a list command. Each item made from the registry is recorded in commandOf_ and
 * actions_, so a trigger finds its command and Action finds its item. When a menu is about to
 * show, RefreshMenu refills that menu's lists and asks either the window's state callback or the
 * command's tests for each item's state. ShowMenusFor and SetNonessentialHidden share tableShown_
 * and nonessentialHidden_ to decide which menus are visible.
 */
#include "ui/command_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "commands/command_context.h"
#include "ui/qt_text.h"

namespace tally {
namespace {

// Example: ("Name", "x") gives "Name=x". An empty choice gives the bare name, which is the key
// Action uses when asked without a choice.
std::string ActionKey(std::string_view name, std::string_view choice) {
    return choice.empty() ? std::string(name) : std::string(name) + "=" + std::string(choice);
}

// Example: "A/B" gives "A". A path with no slash gives an empty view, which marks a top-level
// menu.
std::string_view ParentPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// A linear search of the declared menus. It returns null for a path the registry does not declare.
const TCommandMenu* FindMenu(std::string_view path) {
    for (const TCommandMenu& menu : CommandMenus()) {
        if (menu.Path == path) return &menu;
    }
    return nullptr;
}

// A command with a menu place but no caption stands for items the window lists when the menu
// opens; a choice command has an item per choice instead.
bool IsListCommand(const TCommand& command) {
    return !command.Menu.empty() && command.Caption.empty() && command.Value != TValueKind::Choice;
}

// Colons are dropped so prefixed names such as "Table:Sort" give names like "mniTableSortUp" for
// the choice "Up".
QString ObjectName(std::string_view name, std::string_view choice) {
    std::string text = "mni" + std::string(name) + std::string(choice);
    std::erase(text, ':');
    return ToQString(text);
}

}  // namespace

TCommandMenuBar::TCommandMenuBar(QMenuBar& bar, TRun run, TContext context, TWindowState windowState)
    : QObject(&bar),
      bar_(bar),
      run_(std::move(run)),
      context_(std::move(context)),
      windowState_(std::move(windowState)) {
    // The menu bar's order is the registry's; submenus come where their first item does.
    for (const TCommandMenu& menu : CommandMenus()) {
        // Only top-level menus are made here, so the bar follows the registry's menu order rather
        // than the order in which commands first name them.
        if (ParentPath(menu.Path).empty()) MenuAt(menu.Path);
    }
    for (const TCommand& command : Commands()) {
        if (!command.Menu.empty()) AddCommand(command);
    }
    // A menu that holds nothing but a list needs no place marker: its items are the menu.
    for (auto& [name, list] : lists_) {
        // Only the hidden placeholder is in such a menu. Once it is gone, FillList inserts before
        // a null action, which appends the items.
        if (list.Menu->actions().size() == 1) {
            list.Menu->removeAction(list.Placeholder);
            delete list.Placeholder;
            list.Placeholder = nullptr;
        }
    }
}

QMenu& TCommandMenuBar::MenuAt(std::string_view path) {
    // Menus are cached by path, so each one is made only once.
    if (const auto found = menus_.find(path); found != menus_.end()) return *found->second;
    const TCommandMenu* declared = FindMenu(path);
    // A path the registry does not declare uses the path itself as its caption.
    const QString caption = declared != nullptr ? ToQString(std::string(declared->Caption)) : ToQString(std::string(path));
    const std::string_view parent = ParentPath(path);
    // The recursion makes any missing parent menus first: "A/B/C" creates "A" and "A/B" as needed.
    QMenu* menu = parent.empty() ? bar_.addMenu(caption) : MenuAt(parent).addMenu(caption);
    // Slashes are stripped from the object name: "A/B" gives "mnuAB".
    menu->setObjectName(ToQString("mnu" + std::string(path)).remove(QLatin1Char('/')));
    menu->menuAction()->setObjectName(menu->objectName());
    // Each menu, submenus included, refreshes its own items when it opens.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { RefreshMenu(*menu); });
    menus_.emplace(std::string(path), menu);
    return *menu;
}

void TCommandMenuBar::AddCommand(const TCommand& command) {
    QMenu& menu = MenuAt(command.Menu);
    // No separator is added while the menu shows nothing yet, so a menu does not start with one.
    if (command.SeparatorBefore && !menu.isEmpty()) menu.addSeparator();
    if (IsListCommand(command)) {
        // An invisible empty action marks where the list's items go. Runs and Items stay empty
        // until SetListItems is called.
        QAction* placeholder = menu.addAction(QString());
        placeholder->setVisible(false);
        lists_.emplace(std::string(command.Name), TList{&menu, placeholder, &command, {}, {}});
        return;
    }
    const auto add = [&](std::string_view caption, std::string_view choice) {
        QAction* item = menu.addAction(ToQString(std::string(caption)));
        item->setObjectName(ObjectName(command.Name, choice));
        item->setStatusTip(ToQString(std::string(command.Hint)));
        item->setWhatsThis(item->statusTip());
        if (!command.Shortcut.empty()) {
            item->setShortcut(QKeySequence(QString::fromLatin1(command.Shortcut.data(), command.Shortcut.size())));
        }
        commandOf_[item] = {&command, std::string(choice)};
        // A later item with the same key replaces the earlier one in this map.
        actions_[ActionKey(command.Name, choice)] = item;
        connect(item, &QAction::triggered, this, [this, item] {
            // The command and choice are looked up in commandOf_ when the item is triggered; they
            // are not captured.
            const auto& [triggered, chosen] = commandOf_.at(item);
            TCommandValue value;
            if (triggered->Value == TValueKind::Switch) {
                // Qt has toggled the check mark already: it shows the state asked for.
                value.On = item->isChecked();
                value.Given = true;
                value.Text = value.On ? "on" : "off";
            } else if (triggered->Value == TValueKind::Choice) {
                std::string why;
                value = *ParseCommandValue(*triggered, chosen, true, why);
            }
            run_(*triggered, value);
        });
        return item;
    };
    if (command.Value == TValueKind::Choice) {
        // One exclusive group per choice command makes its items radio items. The group belongs to
        // the menu.
        auto* group = new QActionGroup(&menu);
        for (const TCommandChoice& choice : command.Choices) {
            QAction* item = add(choice.Caption, choice.Value);
            item->setCheckable(true);
            group->addAction(item);
        }
        return;
    }
    QAction* item = add(command.Caption, {});
    // A command whose state shows: its item carries a check mark.
    item->setCheckable(command.Value == TValueKind::Switch || command.IsOn != nullptr);
}

// Null for a list command, or for a choice command asked without a choice, because neither has an
// item under that key.
QAction* TCommandMenuBar::Action(std::string_view name, std::string_view choice) const {
    const auto found = actions_.find(ActionKey(name, choice));
    return found == actions_.end() ? nullptr : found->second;
}

QMenu* TCommandMenuBar::Menu(std::string_view path) const {
    const auto found = menus_.find(path);
    return found == menus_.end() ? nullptr : found->second;
}

// An unknown list name is ignored. An unknown runs name leaves Runs null, and FillList then makes
// no items.
void TCommandMenuBar::SetListItems(std::string_view listCommand, std::string_view runs, TListItems items) {
    const auto found = lists_.find(listCommand);
    if (found == lists_.end()) return;
    found->second.Runs = FindCommand(runs);
    found->second.Items = std::move(items);
}

void TCommandMenuBar::RefreshList(std::string_view listCommand) {
    if (const auto found = lists_.find(listCommand); found != lists_.end()) FillList(found->second);
}

void TCommandMenuBar::FillList(TList& list) {
    // The items made last time are dropped first, so the list shows only what Items returns now.
    // Their deletion waits for the event loop.
    for (QAction* made : list.Made) {
        list.Menu->removeAction(made);
        made->deleteLater();
    }
    list.Made.clear();
    // With no item provider or no command to run, the list stays empty.
    if (!list.Items || list.Runs == nullptr) return;
    for (const TListItem& entry : list.Items()) {
        auto* item = new QAction(entry.Caption, list.Menu);
        // Only a checked entry becomes checkable, so unchecked entries show no check mark.
        item->setCheckable(entry.Checked);
        item->setChecked(entry.Checked);
        item->setEnabled(entry.Enabled);
        item->setStatusTip(ToQString(std::string(list.Runs->Hint)));
        const TCommand* runs = list.Runs;
        // The value is copied into the lambda. If the command parses it, the parsed value runs;
        // otherwise the raw text runs as given.
        connect(item, &QAction::triggered, this, [this, runs, value = entry.Value] {
            TCommandValue given;
            given.Text = value;
            given.Given = true;
            std::string why;
            if (const std::optional<TCommandValue> parsed = ParseCommandValue(*runs, value, true, why)) given = *parsed;
            run_(*runs, given);
        });
        // Inserting before the placeholder keeps the items at the list command's place in the
        // menu.
        list.Menu->insertAction(list.Placeholder, item);
        list.Made.push_back(item);
    }
}

void TCommandMenuBar::ShowMenusFor(bool tableShown) {
    tableShown_ = tableShown;
    for (const TCommandMenu& declared : CommandMenus()) {
        QMenu* menu = Menu(declared.Path);
        if (menu == nullptr) continue;
        // An Always menu is for every page. Any other kind is for the table exactly when it is
        // Table, so with tableShown false only the non-Table menus qualify.
        const bool forPage = declared.ShownWith == TMenuShownWith::Always ||
                             (declared.ShownWith == TMenuShownWith::Table) == tableShown;
        // Essential Always menus are never touched. A nonessential menu stays hidden while
        // nonessentialHidden_ is set, even on its own page.
        if (declared.ShownWith != TMenuShownWith::Always || declared.Nonessential) {
            menu->menuAction()->setVisible(forPage && !(declared.Nonessential && nonessentialHidden_));
        }
    }
}

void TCommandMenuBar::SetNonessentialHidden(bool hidden) {
    nonessentialHidden_ = hidden;
    ShowMenusFor(tableShown_);
}

void TCommandMenuBar::RefreshMenu(QMenu& menu) {
    // The context is taken once per opening and shared by every item's tests.
    const TCommandContext context = context_();
    for (auto& [name, list] : lists_) {
        if (list.Menu == &menu) FillList(list);
    }
    for (QAction* item : menu.actions()) {
        const auto found = commandOf_.find(item);
        if (found == commandOf_.end()) continue;
        const auto& [command, choice] = found->second;
        // Items of the window's own commands ask the window rather than the command's tests, and
        // their captions are not refreshed.
        if (command->WindowOnly()) {
            const TWindowItemState state = windowState_(*command, choice);
            item->setEnabled(state.Enabled);
            if (item->isCheckable()) item->setChecked(state.Checked);
            continue;
        }
        item->setEnabled(CanRunCommand(context, *command));
        if (item->isCheckable()) item->setChecked(IsCommandChecked(context, *command, choice));
        // A command with a live caption has its text set anew each time its menu opens.
        if (command->CaptionNow != nullptr) item->setText(ToQString(command->CaptionNow(context)));
    }
}

}  // namespace tally
