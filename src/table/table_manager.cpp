/*
 * Owns the results tables and routes table commands, settings and document events to them. A table
 * is created with a free letter and becomes current. Most commands act on the current table
 * through a table of names and functions. Any change that shifts column places ends with
 * RenumberAssignments, so tape lines stay in step with their columns. Settings are stored on the
 * manager and copied into each table, both when they are set and when a table is created. The
 * document is reached through the bus, where an unanswered question leaves a default in place, and
 * through the tape getters in tapes_.
 */
#include "table/table_manager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>

#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "platform/clipboard.h"

namespace tally {
namespace {

// Only "Table A" can exist: every other letter is excluded.
constexpr std::string_view kExcludedLetters = "bcdefghijklmnopqrstuvwxyz";
// With 25 excluded letters this is 26 - 25 = 1, so CreateTable refuses a second table.
constexpr std::size_t kMaxTables = 26 - kExcludedLetters.size();
constexpr std::string_view kTableNamePrefix = "Table ";

// The engine is held by a shared_ptr that the lambda captures, so every copy of the returned
// function shares one sequence that advances on each call. Each call draws a fraction in [0, 1).
// Seeding from the steady clock gives a different sequence on each run.
std::function<long double()> ClockSeededRandom() {
    auto engine = std::make_shared<std::mt19937_64>(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return [engine] { return std::uniform_real_distribution<long double>(0.0L, 1.0L)(*engine); };
}

// Actions without a value, run on the current table.
using TTableAction = void (*)(TTableManager&, TResultsTable&, IClipboard*);
struct TActionEntry {
    std::string_view Name;
    TTableAction Run;
};

constexpr TActionEntry kActions[] = {
    {"TableDeleteLine", [](TTableManager&, TResultsTable& t, IClipboard*) { t.DeleteRow(t.CurrentRow()); }},
    {"TableDeleteCol", [](TTableManager& m, TResultsTable&, IClipboard*) { m.DeleteCurrentColumn(); }},
    {"SortLargeToSmall", [](TTableManager&, TResultsTable& t, IClipboard*) { t.Sort(false); }},
    {"SortSmallToLarge", [](TTableManager&, TResultsTable& t, IClipboard*) { t.Sort(true); }},
    {"EmptyTable", [](TTableManager&, TResultsTable& t, IClipboard*) { t.EmptyTable(); }},
    {"ResetTable", [](TTableManager& m, TResultsTable&, IClipboard*) { m.ResetCurrentTable(); }},
    {"EditColHeading", [](TTableManager& m, TResultsTable&, IClipboard*) { m.EditColumnHeading(); }},
    {"CopyCellToClip",
     [](TTableManager&, TResultsTable& t, IClipboard* c) {
         // Without a clipboard nothing is copied, yet PerformAction still reports the action as
         // handled.
         if (c != nullptr) t.CopyCurrentCell(*c);
     }},
    {"Paste",
     [](TTableManager&, TResultsTable& t, IClipboard* c) {
         if (c != nullptr) t.Paste(*c);
     }},
    {"SetColTotalTypeDec", [](TTableManager&, TResultsTable& t, IClipboard*) { t.SetCurrentColumnTotalType("DE"); }},
    {"SetColTotalTypeHM", [](TTableManager&, TResultsTable& t, IClipboard*) { t.SetCurrentColumnTotalType("T2"); }},
    {"SetColTotalTypeHMS", [](TTableManager&, TResultsTable& t, IClipboard*) { t.SetCurrentColumnTotalType("T3"); }},
    {"MoveLineUp", [](TTableManager&, TResultsTable& t, IClipboard*) { t.MoveCurrentRowUp(); }},
    {"MoveLineDown", [](TTableManager&, TResultsTable& t, IClipboard*) { t.MoveCurrentRowDown(); }},
    {"MoveColLeft",
     [](TTableManager& m, TResultsTable& t, IClipboard*) {
         // Moving a column changes its index, so every assigned line's TCN is brought back in step
         // with the column's new place.
         t.MoveCurrentColumnLeft();
         m.RenumberAssignments();
     }},
    {"MoveColRight",
     [](TTableManager& m, TResultsTable& t, IClipboard*) {
         t.MoveCurrentColumnRight();
         m.RenumberAssignments();
     }},
};

// These names are not in kActions; PerformAction matches them by name and passes them its on flag.
constexpr std::string_view kOnOffActions[] = {"EnableAnnots", "ShowLineNums", "ShowColTotal"};

// Linear search by exact, case-sensitive name; null means the name is not a plain action.
TTableAction FindAction(std::string_view name) {
    for (const TActionEntry& action : kActions) {
        if (action.Name == name) return action.Run;
    }
    return nullptr;
}

}  // namespace

std::string TableColumnLimitText(int maximum) {
    return "Adding another column to the table would exceed the maximum number of table DATA columns of " +
           std::to_string(maximum) + ".  (You can change this maximum number in " + "the General Options window.)";
}

TTableManager::TTableManager(TStMediator* documentBus, IClipboard* clipboard, const ITextMeasurer* measurer)
    : bus_(documentBus), clipboard_(clipboard), measurer_(measurer), random_(ClockSeededRandom()) {
    RegisterEvents();
}

// The bus handlers capture this, so they are removed here and the bus cannot reach a destroyed
// manager through them.
TTableManager::~TTableManager() {
    if (bus_ == nullptr) return;
    bus_->Remove(events::TableMgr_IsTableColumnEmpty);
    bus_->Remove(events::TableMgr_UpdateTableColHeading);
}

void TTableManager::RegisterEvents() {
    if (bus_ == nullptr) return;
    // A request that lacks its id or its answer record is ignored, and the answer stays as the
    // sender set it.
    bus_->Add(events::TableMgr_IsTableColumnEmpty, [this](const TMedString* id, TMedBoolean* answer) {
        if (id != nullptr && answer != nullptr) answer->Value = IsTableColumnEmpty(id->Value);
    });
    bus_->Add(events::TableMgr_UpdateTableColHeading, [this](const TMedTableMgr_UpdTableColHeadingData* data) {
        if (data != nullptr && data->Tape != nullptr) UpdateColumnHeading(*data->Tape, data->Line);
    });
}

std::vector<TCalculator*> TTableManager::EnabledTapes() const {
    std::vector<TCalculator*> tapes;
    // Getters are tried in the fixed order main, memory, side. An unset getter or a null result
    // means that tape is not enabled, and it is skipped.
    for (const auto* getter : {&tapes_.MainTape, &tapes_.MemoryTape, &tapes_.SideTape}) {
        if (*getter) {
            if (TCalculator* tape = (*getter)()) tapes.push_back(tape);
        }
    }
    if (tapes_.AuxiliaryTapes) {
        for (TCalculator* tape : tapes_.AuxiliaryTapes()) {
            if (tape != nullptr) tapes.push_back(tape);
        }
    }
    return tapes;
}

void TTableManager::ConnectTape(TCalculator& tape) {
    TCalculatorHooks& hooks = tape.Hooks();
    hooks.CommitTableColumn = [this](TCalculator& t, LineIndex line) { ApplyTableColumnCell(t, line); };
    hooks.CommitAnnotation = [this](TCalculator& t, LineIndex line) { UpdateColumnHeading(t, line); };
    hooks.GetMaxTableColumn = [this] { return MaxTableColumn(); };
}

// The callbacks are kept so that tables created later get them too. Each table gets its own copy,
// whose ColumnDragged renumbers the assignments before passing the drag on, because a dragged
// column takes a new index.
void TTableManager::SetTableCallbacks(TResultsTableCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
    for (const auto& table : tables_) {
        TResultsTableCallbacks own = callbacks_;
        own.ColumnDragged = [this](int from, int to) {
            RenumberAssignments();
            if (callbacks_.ColumnDragged) callbacks_.ColumnDragged(from, to);
        };
        table->Callbacks() = own;
    }
}

// ---- Tables ----------------------------------------------------------------------------------

bool TTableManager::CreateTable() {
    // Checked before the letter search, so with kMaxTables = 1 a second call fails here.
    if (tables_.size() >= kMaxTables) return false;
    char letter = '\0';
    // Picks the first letter in alphabetical order that is neither excluded nor held by an
    // existing table; letter stays '\0' when none is free.
    for (char c = 'a'; c <= 'z' && letter == '\0'; ++c) {
        if (kExcludedLetters.find(c) == std::string_view::npos && lettersInUse_.find(c) == std::string::npos) {
            letter = c;
        }
    }
    if (letter == '\0') return false;
    auto table = std::make_unique<TResultsTable>(measurer_);
    table->SetTableLetter(letter);
    // For letter 'a' the name is "Table A".
    table->SetTableName(std::string(kTableNamePrefix) + static_cast<char>(std::toupper(letter)));
    table->SetFocusColor(focusColor_);
    table->SetFont(font_);
    table->SetRoundingMethod(roundingMethod_);
    table->SetShowThousands(showThousands_);
    // Page heading and title come from the document's defaults, and the new table then starts
    // unmodified.
    table->SetPageHeading(DefaultText(events::FileObj_GetDefaultTablePageHeader));
    table->SetTitle(DefaultText(events::FileObj_GetDefaultTableTitle));
    table->SetModified(false);
    // The letter is marked in use, and the new table becomes current before it is stored.
    lettersInUse_ += letter;
    current_ = table.get();
    tables_.push_back(std::move(table));
    // Re-applies the stored callbacks to every table, which gives the new table its own copy,
    // including the renumbering ColumnDragged.
    SetTableCallbacks(callbacks_);
    return true;
}

// Matches the full name, such as "Table A", not the letter. Freeing the letter lets CreateTable
// reuse it. If the removed table was current, no table is current afterwards, and PerformAction
// returns false until one is selected.
bool TTableManager::RemoveTable(std::string_view name) {
    const auto found = std::find_if(tables_.begin(), tables_.end(),
                                    [name](const auto& table) { return table->TableName() == name; });
    if (found == tables_.end()) return false;
    if (const std::size_t at = lettersInUse_.find((*found)->TableLetter()); at != std::string::npos) {
        lettersInUse_.erase(at, 1);
    }
    if (current_ == found->get()) current_ = nullptr;
    tables_.erase(found);
    RenumberAssignments();
    return true;
}

bool TTableManager::SelectTable(std::string_view name) {
    for (const auto& table : tables_) {
        if (table->TableName() == name) {
            current_ = table.get();
            return true;
        }
    }
    return false;
}

// When the bus is null or no handler answers, the default-constructed TMedString value is
// returned.
std::string TTableManager::DefaultText(const TEvent<TNoRecord, TMedString>& event) const {
    TMedString text;
    if (bus_ != nullptr) bus_->HandleIfExists(event, nullptr, &text);
    return text.Value;
}

// ---- Commands --------------------------------------------------------------------------------

bool TTableManager::IsActionName(std::string_view action) {
    return FindAction(action) != nullptr || IsOnOffAction(action);
}

bool TTableManager::IsOnOffAction(std::string_view action) {
    return std::find(std::begin(kOnOffActions), std::end(kOnOffActions), action) != std::end(kOnOffActions);
}

bool TTableManager::PerformAction(std::string_view action, bool on) {
    // Every command, the on/off ones included, needs a current table.
    if (current_ == nullptr) return false;
    // Plain actions are looked up first. The three on/off names are then matched one by one, and
    // any other name returns false.
    if (const TTableAction run = FindAction(action)) {
        run(*this, *current_, clipboard_);
    } else if (action == "EnableAnnots") {
        // Annotations and line numbers are switched on every table, while the column total is
        // switched only for the current column of the current table.
        ShowAnnotations(on);
    } else if (action == "ShowLineNums") {
        ShowLineNumbers(on);
    } else if (action == "ShowColTotal") {
        current_->SetCurrentColumnTotalShown(on);
    } else {
        return false;
    }
    return true;
}

void TTableManager::DeleteCurrentColumn() {
    if (current_ == nullptr) return;
    const int column = current_->CurrentColumn();
    // The line-number and annotation columns are hidden rather than deleted; only a data column is
    // removed. Either way column indices can shift, which is why renumbering follows.
    if (current_->IsLineNumberColumn(column)) {
        current_->SetLineNumbersShown(false);
    } else if (current_->IsAnnotationColumn(column)) {
        current_->SetAnnotationsShown(false);
    } else {
        current_->DeleteColumn(column);
    }
    RenumberAssignments();
}

void TTableManager::ResetCurrentTable() {
    if (current_ == nullptr) return;
    current_->ResetTable();
    RenumberAssignments();
}

void TTableManager::ShowAnnotations(bool on) {
    for (const auto& table : tables_) table->SetAnnotationsShown(on);
    RenumberAssignments();
}

void TTableManager::ShowLineNumbers(bool on) {
    for (const auto& table : tables_) table->SetLineNumbersShown(on);
    RenumberAssignments();
}

std::optional<TTapeLineRef> TTableManager::EditColumnHeading() {
    // Only a data column has a line assigned to it, so a line-number or annotation column, or
    // having no current table, gives no result.
    if (current_ == nullptr || !current_->IsDataColumn(current_->CurrentColumn())) return std::nullopt;
    const std::string columnId(current_->ColumnParams(current_->CurrentColumn()).Value(TableKey::kColumnId));
    // Tapes are searched in EnabledTapes order, and the first tape with a line assigned to the
    // column id wins.
    for (TCalculator* tape : EnabledTapes()) {
        TTapeTableColumnInfoList assigned;
        assigned.AddAssignedLines(tape->Lines(), tape);
        if (const auto* item = assigned.FindByTableColumnId(columnId)) {
            // The annotation cell is preferred. When annotations are hidden the Table Columns cell
            // is tried, and if that is hidden too, nothing is selected but the line is still
            // returned.
            const TTapeColumn cell = tape->IsColumnShown(TTapeColumn::Annotations) ? TTapeColumn::Annotations
                                                                                     : TTapeColumn::TableColumns;
            if (tape->IsColumnShown(cell)) tape->SelectCell(cell, item->lineIndex);
            return TTapeLineRef{tape, item->lineIndex};
        }
    }
    return std::nullopt;
}

void TTableManager::SetCurrentColumnDecimals(int decimals) {
    if (current_ != nullptr) current_->SetCurrentColumnTotalDecimals(decimals);
}

// ---- Settings --------------------------------------------------------------------------------

void TTableManager::SetFocusColor(std::uint32_t color) {
    // An unchanged value returns early and leaves the tables untouched. The stored value is also
    // given to tables created later; the other three setters work the same way.
    if (color == focusColor_) return;
    focusColor_ = color;
    for (const auto& table : tables_) table->SetFocusColor(color);
}

void TTableManager::SetFont(const TFontDescription& font) {
    if (font == font_) return;
    font_ = font;
    for (const auto& table : tables_) table->SetFont(font);
}

void TTableManager::SetRoundingMethod(TRoundingMethod method) {
    if (method == roundingMethod_) return;
    roundingMethod_ = method;
    for (const auto& table : tables_) table->SetRoundingMethod(method);
}

void TTableManager::SetShowThousands(bool on) {
    if (on == showThousands_) return;
    showThousands_ = on;
    for (const auto& table : tables_) table->SetShowThousands(on);
}

bool TTableManager::IsAnyTableModified() const {
    return std::any_of(tables_.begin(), tables_.end(), [](const auto& table) { return table->IsModified(); });
}

void TTableManager::SetModified(bool modified) {
    for (const auto& table : tables_) table->SetModified(modified);
}

bool TTableManager::AreAllTablesEmpty() const {
    // True when there are no tables.
    return std::none_of(tables_.begin(), tables_.end(), [](const auto& table) { return table->HasData(); });
}

int TTableManager::MaxDataColumns() const {
    // kDefaultMaxTableDataColumns (20) holds when the bus is null or nobody answers; a negative
    // answer becomes 0.
    TMedInteger maximum;
    maximum.Value = kDefaultMaxTableDataColumns;
    if (bus_ != nullptr) bus_->HandleIfExists(events::FileObj_GetMaxTableDataCols, nullptr, &maximum);
    return std::max(maximum.Value, 0);
}

int TTableManager::MaxTableColumn() const {
    int maximum = MaxDataColumns();
    // With no current table only the data maximum counts. Example: a maximum of 20, with line
    // numbers and annotations both shown (nonzero column numbers), gives 22.
    if (current_ != nullptr) {
        maximum += current_->LineNumberColumn() != 0 ? 1 : 0;
        maximum += current_->AnnotationColumn() != 0 ? 1 : 0;
    }
    return maximum;
}

void TTableManager::NewDocument() {
    // Tables are cleared and given fresh defaults but kept, so the letters in use and the current
    // table stay as they were.
    for (const auto& table : tables_) {
        table->ResetTable();
        table->SetPageHeading(DefaultText(events::FileObj_GetDefaultTablePageHeader));
        table->SetTitle(DefaultText(events::FileObj_GetDefaultTableTitle));
        table->NoteLines().clear();
        table->SetModified(false);
    }
}

void TTableManager::AfterLoad() {
    // widest starts at the current maximum, so the maximum can only grow.
    int widest = MaxDataColumns();
    for (const auto& table : tables_) {
        // The modified flag is saved before recomputing the totals and restored afterwards, so the
        // flag stays as it was loaded.
        const bool modified = table->IsModified();
        table->RecomputeAllTotals();
        table->SetModified(modified);
        if (table->Callbacks().LineNumbersShown) table->Callbacks().LineNumbersShown(table->LineNumberColumn() != 0);
        if (table->Callbacks().AnnotationsShown) table->Callbacks().AnnotationsShown(table->AnnotationColumn() != 0);
        // Data columns are the column count less one, and less one more for each shown line-number
        // or annotation column. For example, 7 columns with both shown give 7 - 1 - 2 = 4.
        int dataColumns = table->ColumnCount() - 1;
        dataColumns -= table->LineNumberColumn() != 0 ? 1 : 0;
        dataColumns -= table->AnnotationColumn() != 0 ? 1 : 0;
        widest = std::max(widest, dataColumns);
    }
    // The document is asked to raise its maximum only when a loaded table has more data columns
    // than the current maximum allows.
    if (widest > MaxDataColumns() && bus_ != nullptr) {
        TMedInteger maximum;
        maximum.Value = widest;
        bus_->HandleIfExists(events::FileObj_SetMaxTableDataCols, &maximum, nullptr);
    }
}

}  // namespace tally
