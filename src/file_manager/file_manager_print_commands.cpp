// The file manager's page layout, print and print preview commands, served on the application
// bus. The window prints from the
// records these fill; the print commands themselves leave the output to it.

#include <string>

#include "document/visible_print_source.h"
#include "events/event_catalogue.h"
#include "events/file_manager_print_records.h"
#include "file_manager/file_manager.h"
#include "file_manager/file_manager_handlers.h"
#include "foundation/message_records.h"
#include "links/link_manager.h"
#include "output/print_lists.h"
#include "output/table_print_columns.h"
#include "table/results_table.h"
#include "table/table_manager.h"

namespace tally {

namespace ev = events;

// Registers the print-related handlers on the command table. Three fill records with the visible
// document's name, kind, tapes, table, page layout and report properties, handing out addresses
// inside that document. A fourth refills a caller's list with the current table's print columns.
// The print and preview commands get empty handlers. VisiblePrintSource asks the bus for the
// print-params record and repacks it into a TPrintSource for the printing code.
void TFileManager::RegisterPrintCommands() {
    commands_.Add(ev::FileMgr_GetPrintPreviewFormInfo, [this](TMedFileMgr_PrintPreviewFormInfo* info) {
        if (info == nullptr) return;
        const TTlyFile& document = Visible();
        info->FileName = document.FileName();
        info->VisibleName = document.VisibleName();
        info->VisibleKind = document.VisibleKind();
    });
    commands_.Add(ev::FileMgr_GetVisibleDocPrintParams, [this](TMedVisibleDocPrintParams* params) {
        if (params == nullptr) return;
        TTlyFile& document = Visible();
        params->VisibleKind = document.VisibleKind();
        // Exactly one of Tape and Table is set, and the report properties follow the same choice:
        // a table view gets the table's, any tape view the tape's.
        const bool table = document.VisibleKind() == TVisibleKind::Table;
        params->Tape = table ? nullptr : &document.CurrentTape();
        params->Table = table ? document.TableManager().CurrentTable() : nullptr;
        params->PageLayout = &document.PageLayout();
        params->ReportProps = table ? &document.TableReportProps() : &document.TapeReportProps();
        params->UsedAtLinePrefix = kLinksUsedAtPrefix;
        params->FromLinePrefix = kLinksFromPrefix;
        params->LinksSampleText = std::string(kLinksUsedAtPrefix) + " " + "M999-";
        // The entries column position always comes from the main tape, even when another tape is
        // current.
        params->EntriesColumn = document.MainTape().ColumnPosition(TTapeColumn::Entries);
    });
    commands_.Add(ev::FileMgr_GetPageLayoutFormParams, [this](TMedPageLayoutFormParams* params) {
        if (params == nullptr) return;
        TTlyFile& document = Visible();
        params->CurrentTape = &document.CurrentTape();
        params->MainTape = &document.MainTape();
        // Memory and side tapes are passed on as returned, and they are null when the document
        // lacks them.
        params->MemoryTape = document.MemoryTape();
        params->SideTape = document.SideTape();
        params->TableManager = &document.TableManager();
        params->AuxManager = &document.AuxManager();
        params->PageLayout = &document.PageLayout();
        params->TapeReportProps = &document.TapeReportProps();
        params->TableReportProps = &document.TableReportProps();
        params->VisibleKind = document.VisibleKind();
        params->FileName = document.FileName();
    });
    commands_.Add(ev::FileMgr_FillCurrTablePrintColPropList, [this](TMedPrintColPropList* list) {
        // There is nothing to fill without a list. The list is cleared even when no table is
        // current, so it never keeps old columns.
        if (list == nullptr || list->List == nullptr) return;
        list->List->Clear();
        const TResultsTable* table = Visible().TableManager().CurrentTable();
        if (table != nullptr) FillTablePrintColumns(*table, *list->List);
    });
    // Printing, the HTML and Word outputs and the preview are the window's, from the records
    // above; the commands are accepted and do nothing.
    commands_.Add(ev::FileMgr_PrintVisibleDocument, [](TMedString*) {});
    // Unlike the print command, this handler takes no record at all.
    commands_.Add(ev::FileMgr_PrintPreviewVisibleDocument, [] {});
}

// Builds the print source from whatever the print-params handler writes. Because params starts
// default-constructed, any field left unwritten stays at its default.
TPrintSource VisiblePrintSource(const TStMediator& applicationBus) {
    TMedVisibleDocPrintParams params;
    applicationBus.HandleIfExists(ev::FileMgr_GetVisibleDocPrintParams, nullptr, &params);
    TPrintSource source;
    source.IsTable = params.VisibleKind == TVisibleKind::Table;
    source.Tape = params.Tape;
    source.Table = params.Table;
    source.Layout = params.PageLayout;
    source.ReportProps = params.ReportProps;
    source.Prefixes = {params.UsedAtLinePrefix, params.FromLinePrefix};
    source.LinksSampleText = params.LinksSampleText;
    source.FileNameBus = &applicationBus;
    return source;
}

}  // namespace tally
