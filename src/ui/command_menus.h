#pragma once
// The window's menu bar, made from the command registry: one menu per registry menu, one item
// per command (a checkable item for a switch, a radio item per choice), captions, shortcuts
// and hints as the registry declares them. Each time a menu opens its items take their enabled
// and checked states from the commands' tests; menus of the tape or the table show with them.
// Menus whose items depend on the document (the reopen list, the visible parts, the open
// documents, the auxiliary tapes) are filled by the window when they open.

#include <QObject>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_registry.h"

class QAction;
class QMenu;
class QMenuBar;

namespace tally {

class TCommandMenuBar : public QObject {
    Q_OBJECT

public:
    // An item of a menu filled when it opens: its caption and the value its command runs with.
    struct TListItem {
        QString Caption;
        std::string Value;
        bool Checked = false;
        bool Enabled = true;
    };
    using TRun = std::function<void(const TCommand&, const TCommandValue&)>;
    // The context the commands' tests are asked in (the window's visible document).
    using TContext = std::function<TCommandContext()>;
    // The state of an item of a command of the window's own (of one of its choices).
    struct TWindowItemState {
        bool Enabled = true;
        bool Checked = false;
    };
    using TWindowState = std::function<TWindowItemState(const TCommand&, std::string_view choice)>;
    using TListItems = std::function<std::vector<TListItem>()>;

    TCommandMenuBar(QMenuBar& bar, TRun run, TContext context, TWindowState windowState);

    // The item of a command (of one of its choices); null when it has none.
    QAction* Action(std::string_view name, std::string_view choice = {}) const;
    QMenu* Menu(std::string_view path) const;
    // The items that stand in for a list command (a command with a menu place and no caption:
    // "View", "Reopen", "DisableAuxTape") each time its menu opens; they run `runs`.
    void SetListItems(std::string_view listCommand, std::string_view runs, TListItems items);
    // Fills a list's items now, without waiting for its menu to open (the reopen list after a
    // save).
    void RefreshList(std::string_view listCommand);
    // After the visible page changed: the tape's or the table's menus show, the nonessential
    // ones only while they are not hidden.
    void ShowMenusFor(bool tableShown);
    void SetNonessentialHidden(bool hidden);
    // Sets the items of a menu (and its submenus) as the commands' tests say now.
    void RefreshMenu(QMenu& menu);

private:
    // Where a list command's items go: before its placeholder, in its menu.
    struct TList {
        QMenu* Menu = nullptr;
        QAction* Placeholder = nullptr;
        const TCommand* Runs = nullptr;
        TListItems Items;
        std::vector<QAction*> Made;
    };
    QMenu& MenuAt(std::string_view path);
    void AddCommand(const TCommand& command);
    void FillList(TList& list);

    QMenuBar& bar_;
    TRun run_;
    TContext context_;
    TWindowState windowState_;
    std::map<std::string, QMenu*, std::less<>> menus_;
    // "Name" or "Name=choice".
    std::map<std::string, QAction*, std::less<>> actions_;
    // By list command name.
    std::map<std::string, TList, std::less<>> lists_;
    // The command of each item made from the registry, and the choice it stands for.
    std::map<QAction*, std::pair<const TCommand*, std::string>> commandOf_;
    bool tableShown_ = false;
    bool nonessentialHidden_ = false;
};

}  // namespace tally
