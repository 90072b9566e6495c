/*
 * Shows a document's pages as the tabs of a QTabWidget, keeping each page id's widget in pages_
 * and each results table's view in tableViews_. Every tab change the code makes itself sets
 * switching_ around the Qt call, so UserChangedPage, connected to currentChanged, reacts only to
 * the user: it asks AskUserSelection and, on refusal, shows the page of active_ again. The
 * after-key callback, key filter, table action runner, tape font and focus colour are stored and
 * pushed to every existing page of the matching kind, and the first four are handed to pages added
 * later. CloseCellEditors and ReopenCellEditors work as a pair, with the selections of closed
 * table editors kept in closedTableEditors_ in between.
 */
#include "ui/qt_document_pages.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QTabBar>

#include <algorithm>

#include "ui/qt_colors.h"
#include "ui/qt_text.h"
#include "ui/qt_text_measurer.h"
#include "ui/results_table_view.h"
#include "ui/tape_grid.h"

namespace tally {

// The tab strip starts hidden and appears only through SetTabStripShown; neither the tab widget
// nor its bar takes keyboard focus.
QtDocumentPages::QtDocumentPages(IClipboard* clipboard, QWidget* parent) : QTabWidget(parent), clipboard_(clipboard) {
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    tabBar()->setVisible(false);
    connect(this, &QTabWidget::currentChanged, this, &QtDocumentPages::UserChangedPage);
}

namespace {

// A page's tab shows its caption without a mnemonic: Alt with the letter belongs to the menu
// bar ("&Memory" would take Alt+M from the Memory menu, "&Tape" Alt+T from Toolbox). The
// tabs are reached by a click and by Ctrl+A / Ctrl+Shift+A. A doubled "&" stays one.
QString TabCaption(std::string_view caption) {
    QString shown;
    const QString text = ToQString(caption);
    // A lone "&" is dropped and a doubled one is kept doubled, so the tab shows one "&": "&Memory"
    // becomes "Memory", "A&&B" stays "A&&B", and a trailing single "&" vanishes.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            shown += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            shown += QStringLiteral("&&");
            ++i;
        }
    }
    return shown;
}

}  // namespace

// A new grid gets the stored settings so it behaves like the grids made before it; font and colour
// apply only once they have been set.
ITapeView* QtDocumentPages::AddTapePage(TDocumentPageId id, std::string_view caption) {
    auto* grid = new TTapeGrid(this);
    grid->SetAfterKey(afterKey_);
    grid->SetKeyFilter(keyFilter_);
    if (tapeFont_) grid->SetTapeFont(*tapeFont_);
    if (tapeFocusColor_) grid->SetFocusColor(*tapeFocusColor_);
    pages_[id] = grid;
    // Adding a tab can change the current index and emit currentChanged, which without switching_
    // would be taken as the user picking a page.
    switching_ = true;
    addTab(grid, TabCaption(caption));
    switching_ = false;
    return grid;
}

void QtDocumentPages::AttachTape(TDocumentPageId id, TCalculator* tape) {
    // pages_.at throws on an unknown id; for a table page's id the cast fails and nothing happens.
    if (auto* grid = qobject_cast<TTapeGrid*>(pages_.at(id))) grid->AttachTape(tape);
}

void QtDocumentPages::AddTablePage(TDocumentPageId id, std::string_view caption, TResultsTable& table) {
    auto* view = new TResultsTableView(this);
    view->AttachTable(&table, clipboard_);
    view->SetActionRunner(runTableAction_);
    pages_[id] = view;
    // Keyed by the table's address, so the table-based calls below can find the view from the
    // table alone.
    tableViews_[&table] = view;
    switching_ = true;
    addTab(view, TabCaption(caption));
    switching_ = false;
}

void QtDocumentPages::RemovePage(TDocumentPageId id) {
    const auto found = pages_.find(id);
    // An unknown id is ignored, so removing a page twice does nothing.
    if (found == pages_.end()) return;
    QWidget* page = found->second;
    // The page is detached from its tape or table first, and its entries in tableViews_ and
    // closedTableEditors_ are dropped so no later lookup or ReopenCellEditors reaches the deleted
    // view.
    if (auto* grid = qobject_cast<TTapeGrid*>(page)) grid->AttachTape(nullptr);
    if (auto* view = qobject_cast<TResultsTableView*>(page)) {
        view->AttachTable(nullptr);
        std::erase_if(tableViews_, [view](const auto& entry) { return entry.second == view; });
        closedTableEditors_.erase(view);
    }
    switching_ = true;
    // indexOf needs the widget still in the tab widget, so the tab goes before the map entry.
    removeTab(indexOf(page));
    switching_ = false;
    pages_.erase(found);
    // Deleted once the current event is over: the tape that used it as its view may still be
    // on its way out.
    page->deleteLater();
}

void QtDocumentPages::ActivatePage(TDocumentPageId id) {
    // active_ is the page a refused user change returns to.
    active_ = id;
    switching_ = true;
    setCurrentWidget(pages_.at(id));
    switching_ = false;
    // Focus is given only while the widget is visible.
    if (QWidget* page = currentWidget(); page != nullptr && isVisible()) page->setFocus();
}

void QtDocumentPages::SetTabStripShown(bool shown) { tabBar()->setVisible(shown); }

void QtDocumentPages::Refresh() {
    for (const auto& [id, page] : pages_) {
        if (auto* grid = qobject_cast<TTapeGrid*>(page)) {
            // A grid whose tape is not attached yet is skipped.
            if (grid->Tape() != nullptr) grid->SyncFromTape();
        } else if (auto* view = qobject_cast<TResultsTableView*>(page)) {
            view->SyncFromTable();
        }
    }
}

void QtDocumentPages::FocusActivePage() {
    if (QWidget* page = currentWidget()) page->setFocus(Qt::OtherFocusReason);
}

TResultsTableView* QtDocumentPages::ViewOf(const TResultsTable& table) const {
    const auto found = tableViews_.find(&table);
    return found == tableViews_.end() ? nullptr : found->second;
}

void QtDocumentPages::ScrollTableCellIntoView(const TResultsTable& table) {
    TResultsTableView* view = ViewOf(table);
    if (view == nullptr) return;
    // The view is synced from the table before its current index is scrolled into view.
    view->SyncFromTable();
    view->scrollTo(view->currentIndex(), QAbstractItemView::EnsureVisible);
}

bool QtDocumentPages::IsTableCellVisible(const TResultsTable& table) const {
    const TResultsTableView* view = ViewOf(table);
    if (view == nullptr) return false;
    const QRect cell = view->visualRect(view->currentIndex());
    // No current cell gives an invalid rectangle and so counts as hidden; a cell only partly
    // inside the viewport counts as visible.
    return cell.isValid() && view->viewport()->rect().intersects(cell);
}

void QtDocumentPages::ResetTableEditor(const TResultsTable& table) {
    TResultsTableView* view = ViewOf(table);
    if (view == nullptr) return;
    const QModelIndex current = view->currentIndex();
    // An open editor is laid again over the rectangle of the current cell; without an editor
    // nothing changes.
    if (QWidget* editor = view->indexWidget(current)) editor->setGeometry(view->visualRect(current));
}

void QtDocumentPages::CloseCellEditors() {
    for (const auto& [id, page] : pages_) {
        if (auto* grid = qobject_cast<TTapeGrid*>(page)) {
            // A tape grid's editor is only hidden, not closed; ReopenCellEditors shows it again.
            grid->CellEditor()->hide();
            continue;
        }
        auto* view = qobject_cast<TResultsTableView*>(page);
        QWidget* editor = view != nullptr ? view->indexWidget(view->currentIndex()) : nullptr;
        if (editor == nullptr) continue;
        // Only views with an editor open on their current cell are recorded; an editor that is not
        // a QLineEdit keeps the default 0 and 0.
        TClosedTableEditor& closed = closedTableEditors_[view];
        if (const auto* line = qobject_cast<QLineEdit*>(editor)) {
            // With "23" selected in "12345" this keeps start 1, length 2; with the cursor after
            // "3" and nothing selected, start 3, length 0.
            closed.SelStart = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            closed.SelLength = line->hasSelectedText() ? line->selectionLength() : 0;
        }
        // What was typed goes into the table before the editor closes.
        emit view->itemDelegate()->commitData(editor);
        // Closing follows the commit, so the typed text is already in the table when the editor
        // goes.
        emit view->itemDelegate()->closeEditor(editor);
    }
}

void QtDocumentPages::ReopenCellEditors() {
    for (const auto& [id, page] : pages_) {
        auto* grid = qobject_cast<TTapeGrid*>(page);
        // Only grids with a tape show their editor again, and they are synced so it holds the
        // tape's current text.
        if (grid != nullptr && grid->Tape() != nullptr) {
            grid->CellEditor()->show();
            grid->SyncFromTape();
        }
    }
    for (const auto& [view, closed] : closedTableEditors_) {
        const QModelIndex current = view->currentIndex();
        // The editor is opened afresh on the view's current cell; the saved selection is restored
        // only if a QLineEdit comes back.
        view->edit(current);
        auto* line = qobject_cast<QLineEdit*>(view->indexWidget(current));
        if (line == nullptr) continue;
        if (closed.SelLength > 0) {
            line->setSelection(closed.SelStart, closed.SelLength);
        } else {
            line->setCursorPosition(closed.SelStart);
        }
    }
    // Cleared so the next CloseCellEditors starts from nothing.
    closedTableEditors_.clear();
}

int QtDocumentPages::RequiredWidth() const {
    int widest = 0;
    for (const auto& [id, page] : pages_) {
        if (const auto* grid = qobject_cast<const TTapeGrid*>(page)) widest = std::max(widest, grid->RequiredWidth());
    }
    const QWidget* first = widget(0);
    // The frame is the tab widget's width minus its first page's width, never below 0: a 420-wide
    // tab widget around a 400-wide page adds 20, so a grid needing 380 gives 400. Without pages
    // the result is 0.
    return widest + (first != nullptr ? std::max(0, width() - first->width()) : 0);
}

void QtDocumentPages::SetAfterKey(std::function<void()> afterKey) {
    // Stored before being pushed so grids added later get it from AddTapePage.
    afterKey_ = std::move(afterKey);
    for (const auto& [id, page] : pages_) {
        if (auto* grid = qobject_cast<TTapeGrid*>(page)) grid->SetAfterKey(afterKey_);
    }
}

void QtDocumentPages::SetKeyFilter(TTapeGrid::TKeyFilter filter) {
    keyFilter_ = std::move(filter);
    for (const auto& [id, page] : pages_) {
        if (auto* grid = qobject_cast<TTapeGrid*>(page)) grid->SetKeyFilter(keyFilter_);
    }
}

void QtDocumentPages::SetTapeFont(const TFontDescription& font) {
    tapeFont_ = ToQFont(font);
    for (const auto& [id, page] : pages_) {
        if (auto* grid = qobject_cast<TTapeGrid*>(page)) grid->SetTapeFont(*tapeFont_);
    }
}

void QtDocumentPages::SetTapeFocusColor(std::uint32_t color) {
    tapeFocusColor_ = ToQColor(color);
    for (const auto& [id, page] : pages_) {
        if (auto* grid = qobject_cast<TTapeGrid*>(page)) grid->SetFocusColor(*tapeFocusColor_);
    }
}

void QtDocumentPages::SetTableActionRunner(std::function<void(std::string_view)> run) {
    // Stored for the table views that exist now; AddTablePage hands the stored runner to each new
    // view as well.
    runTableAction_ = std::move(run);
    for (const auto& [id, page] : pages_) {
        if (auto* view = qobject_cast<TResultsTableView*>(page)) view->SetActionRunner(runTableAction_);
    }
}

TTapeGrid* QtDocumentPages::CurrentGrid() const {
    if (auto* grid = qobject_cast<TTapeGrid*>(currentWidget())) return grid;
    // Falls back to the first page; the result is null when that page is a table or there are no
    // pages.
    return qobject_cast<TTapeGrid*>(widget(0));
}

TDocumentPageId QtDocumentPages::IdOf(const QWidget* page) const {
    for (const auto& [id, shown] : pages_) {
        if (shown == page) return id;
    }
    // -1 for a widget that is not a page, such as a null one.
    return -1;
}

void QtDocumentPages::UserChangedPage(int index) {
    // Qt reports -1 when no tab is left; that and the code's own switches are ignored.
    if (switching_ || index < 0) return;
    const TDocumentPageId picked = IdOf(widget(index));
    // The same page, or a change the document accepts, leaves the tab as the user chose.
    if (picked == active_ || AskUserSelection(picked)) return;
    // Refused: the page shown stays.
    switching_ = true;
    // Restored under switching_ so this change does not come back here; if active_ names no page,
    // nothing is restored.
    if (const auto shown = pages_.find(active_); shown != pages_.end()) setCurrentWidget(shown->second);
    switching_ = false;
}

}  // namespace tally
