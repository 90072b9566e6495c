// The file manager's answers about the visible document's current table: its column total and
// the records the table's Edit and Configure Table menus are set up from. Each answers its
// default while the document has no table.

#include <string>
#include <string_view>

#include "events/event_catalogue.h"
#include "events/file_manager_table_records.h"
#include "file_manager/file_manager.h"
#include "file_manager/file_manager_handlers.h"
#include "foundation/message_records.h"
#include "table/column_total.h"
#include "table/results_table.h"
#include "table/table_manager.h"

namespace tally {

namespace ev = events;

namespace {

// The series total type of the column's total ("DE", "T2", "T3"); empty without a total.
std::string ColumnTotalTypeText(const TResultsTable& table, int column) {
    return std::string(SeriesTotalTypeFor(table.ColumnTotalType(column)));
}

}  // namespace

void TFileManager::RegisterTableCommands() {
    commands_.Add(ev::FileMgr_GetCurrTableColTotalType, Answering<TMedString>([this] {
                      const TResultsTable* table = Visible().TableManager().CurrentTable();
                      return table != nullptr ? ColumnTotalTypeText(*table, table->CurrentColumn()) : std::string();
                  }));
    commands_.Add(ev::FileMgr_IsCurrTableColsTotalShowing, Answering<TMedBoolean>([this] {
                      const TResultsTable* table = Visible().TableManager().CurrentTable();
                      return table != nullptr && table->AnyColumnShowsTotal();
                  }));
    // The total's decimal places come through "FileMgr_SpecifyTableColTotDecPlaces"; this one is
    // accepted and does nothing.
    commands_.Add(ev::FileMgr_SetNumberOfTableDecimalPlaces, [](TMedInteger*) {});

    commands_.Add(ev::FileMgr_GetEditTableMenuDecisionInfo,
                  Filling<TMedFileMgr_EditTableMenuDecisionInfo>([this](TMedFileMgr_EditTableMenuDecisionInfo& info) {
                      const TResultsTable* table = Visible().TableManager().CurrentTable();
                      if (table == nullptr) return;
                      const int column = table->CurrentColumn();
                      info.FocusInAnnotationColumn = table->IsAnnotationColumn(column);
                      info.FocusInDataColumnOfFilledTable = table->IsDataColumn(column) && table->HasData();
                      info.ColumnHasColumnId = !table->ColumnParams(column).Value(TableKey::kColumnId).empty();
                  }));
    commands_.Add(ev::FileMgr_GetConfigTableMenuDecisionInfo,
                  Filling<TMedFileMgr_ConfigTableMenuDecisionInfo>([this](TMedFileMgr_ConfigTableMenuDecisionInfo& info) {
                      const TResultsTable* table = Visible().TableManager().CurrentTable();
                      if (table == nullptr) return;
                      const int column = table->CurrentColumn();
                      info.ColumnShowsTotal = table->ShowsTotal(column);
                      info.TableUndefined = table->DataColumnCount() == 0;
                      info.HasAnnotationColumn = table->AnnotationColumn() != 0;
                      info.HasLineNumberColumn = table->LineNumberColumn() != 0;
                      info.ColumnTotalType = ColumnTotalTypeText(*table, column);
                  }));
}

}  // namespace tally
