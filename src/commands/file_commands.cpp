// The File menu (the open documents and their files, the outputs of the visible page) and the
// View menu (which document, tape or table is shown, and going to a line).

#include <algorithm>
#include <cctype>
#include <string>

#include "commands/command_context.h"
#include "commands/command_lists.h"
#include "document/file_document.h"
#include "events/event_catalogue.h"
#include "events/file_manager_print_records.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "output/html_document.h"
#include "table/results_table.h"
#include "table/table_manager.h"

namespace tally {
namespace {

using namespace CommandAfter;
using Ctx = TCommandContext;
using Value = TCommandValue;

// Menu paths; a slash names a submenu, as in "File/Print" here and "File/Reopen" and "View/File"
// below.
constexpr std::string_view kFile = "File";
constexpr std::string_view kPrint = "File/Print";
constexpr std::string_view kView = "View";

// The visible tape or table as an HTML page; a file that cannot be written is explained.
void PrintToInternetDocument(Ctx& c, const Value& v) {
    TTlyFile& document = c.Document();
    // Stays as constructed when a table page has no current table, since nothing is written then.
    TFileResult written;
    if (document.VisibleKind() == TVisibleKind::Table) {
        // A table page without a table has nothing to write.
        if (const TResultsTable* table = document.TableManager().CurrentTable()) {
            // v.Text is the file name asked for by the InternetDocumentFileName prompt.
            written = WriteTableHtml(v.Text, *table, document.PageLayout(), c.ApplicationBus());
        }
    } else {
        // Any page that is not the table writes the document's current tape.
        written = WriteTapeHtml(v.Text, document.CurrentTape(), document.PageLayout(), c.ApplicationBus());
    }
    // The failure reason from the writer goes into the message together with the file name.
    if (!written) {
        Notifier().ExplainAndBeep(CannotWriteInternetDocumentMessage(v.Text, written.Reason));
        // Beeping alone does not open the notification window, so the explanation just recorded is
        // shown as well.
        Notifier().ShowLastExplanation();
    }
}

// The export itself tells why there is nothing to export, in the notification window.
bool HasExportableTable(const Ctx& c) { return TableExportRefusal(c.Document().TableManager().CurrentTable()).empty(); }

// "12", or a tape's letter and a number: "m3".
bool IsLineReference(std::string_view text) {
    // Drops at most one leading letter; the unsigned char cast keeps std::isalpha defined for
    // bytes above 127. Traces: "m3" leaves "3", accepted; "12" accepted; "m" leaves nothing,
    // rejected; "mm3" leaves "m3", rejected.
    if (!text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
    // Only the ASCII digits 0 to 9 count, and at least one is required.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Checks the name against every tape and every table before switching, so an unknown name is
// explained with a beep instead of being passed to ShowByName.
void View(Ctx& c, const Value& v) {
    TTlyFile& document = c.Document();
    const auto tables = document.Tables();
    const bool exists = document.TapeByName(v.Text) != nullptr ||
                        std::any_of(tables.begin(), tables.end(), [&v](const auto& table) { return table.first == v.Text; });
    if (!exists) {
        Notifier().ExplainAndBeep("This file has no tape or table called \"" + v.Text + "\".");
        return;
    }
    // Leaving a page that a side calculation or a memory recall holds is refused, with a beep.
    document.ShowByName(v.Text, true);
}

// Switching between documents is refused while a side calculation or memory recall runs in the
// visible one.
bool NotBusy(const Ctx& c) { return !SideCalcOrRecallActive(c); }
std::string_view Busy(const Ctx&) { return kBusyText; }

// The entries' order is the File menu's order. Entries with no Run, such as Reopen, the printer,
// Word, preview and setup items and Exit, set only their menu data here.
constexpr TCommand kFileCommands[] = {
    {.Name = "New", .Group = TCommandGroup::File, .Menu = kFile, .Caption = "&New", .Shortcut = "Ctrl+N",
     .Run = [](Ctx& c, const Value&) { c.Files().NewFile(); }, .BusEvent = events::FileMgr_NewFile,
     .BusForm = TBusForm::Value, .Hint = "Start a new document."},
    {.Name = "Open", .Group = TCommandGroup::File, .Menu = kFile, .Caption = "&Open...", .Shortcut = "Ctrl+O",
     .Value = TValueKind::Text, .Prompt = TCommandPrompt::OpenFileName, .ValueHint = "FILE",
     .Run = [](Ctx& c, const Value& v) { c.Files().OpenFile(v.Text); }, .BusEvent = events::FileMgr_OpenFile,
     .BusForm = TBusForm::Value,
     .BusAnswer =
         [](const Ctx& c, const Value& v) -> std::optional<Value> {
             // The answer's On tells whether the document found under the given name is now the
             // visible one.
             Value opened;
             // A name that finds no document compares unequal to the visible document's address,
             // so a failed open answers false.
             opened.On = c.Files().FindFile(v.Text) == &c.Document();
             return opened;
         },
     .Hint = "Open a Tallyroll document."},
    {.Name = "Save", .Group = TCommandGroup::File, .Menu = kFile, .Caption = "&Save", .Shortcut = "Ctrl+S",
     .Run = [](Ctx& c, const Value&) { c.Files().SaveVisible(); }, .BusEvent = events::FileMgr_SaveCurrentFile,
     .BusForm = TBusForm::Value, .Hint = "Save the document to its file."},
    // Without a name the file manager asks for one (the window's save dialog).
    {.Name = "SaveAs", .Group = TCommandGroup::File, .Menu = kFile, .Caption = "Save &As...",
     .Value = TValueKind::Text, .Optional = true, .ValueHint = "FILE",
     .Run =
         [](Ctx& c, const Value& v) {
             // Given is false when SaveAs is run without its optional name; the overload without a
             // name then lets the file manager ask for one.
             if (v.Given) {
                 c.Files().SaveVisibleAs(v.Text);
             } else {
                 c.Files().SaveVisibleAs();
             }
         },
     .BusEvent = events::FileMgr_SaveCurrentFileAs, .BusForm = TBusForm::Value,
     .Hint = "Save the document under another name."},
    // Asks first about unsaved changes.
    {.Name = "Close", .Group = TCommandGroup::File, .Menu = kFile, .Caption = "&Close",
     .Run = [](Ctx& c, const Value&) { c.Files().CloseVisible(); }, .Hint = "Close the document."},
    // The files opened or saved last, each an item that opens it.
    {.Name = "Reopen", .Group = TCommandGroup::File, .Menu = "File/Reopen",
     .Hint = "Open one of the files opened or saved last."},

    {.Name = "PrintToPrinter", .Group = TCommandGroup::File, .Menu = kPrint, .Caption = "To &Printer...",
     .Hint = "Print the visible tape or table."},
    {.Name = "PrintToInternetDocument", .Group = TCommandGroup::File, .Menu = kPrint,
     .Caption = "To &Internet Document File...", .Value = TValueKind::Text,
     .Prompt = TCommandPrompt::InternetDocumentFileName, .ValueHint = "FILE", .Run = PrintToInternetDocument,
     .Hint = "Write the visible tape or table as a web page."},
    {.Name = "PrintToWordDocument", .Group = TCommandGroup::File, .Menu = kPrint,
     .Caption = "To &Word Document File (docx)...", .Hint = "Write the visible tape or table as a Word document."},
    {.Name = "PrintToWordActive", .Group = TCommandGroup::File, .Menu = kPrint, .Caption = "To Word &Active Document",
     .Hint = "Open the visible tape or table as a Word document in the word processor."},
    {.Name = "PrintPreview", .Group = TCommandGroup::File, .Menu = kFile, .Caption = "Print Pre&view...",
     .Hint = "Show the printed pages of the visible tape or table."},
    {.Name = "PrintSetup", .Group = TCommandGroup::File, .Menu = kFile, .Caption = "Print Set&up...",
     .Hint = "Choose the printer and its settings."},
    {.Name = "PageLayout", .Group = TCommandGroup::File, .Menu = kFile, .Caption = "Page &Layout...",
     .Step = TCommandStep::Always,
     .Hint = "Titles, margins, columns and highlights of the printed pages."},
    {.Name = "ExportTable", .Group = TCommandGroup::File, .Menu = kFile, .Caption = "&Export Table To Text File...",
     .Value = TValueKind::Text, .Prompt = TCommandPrompt::TableTextFileName, .ValueHint = "FILE",
     .Can = HasExportableTable,
     .Run = [](Ctx& c, const Value& v) { c.Files().ExportVisibleTable(v.Text); },
     .BusEvent = events::FileMgr_ExportCurrentTableAsTextFile, .BusForm = TBusForm::Value, .SeparatorBefore = true,
     .Hint = "Write the results table as a tab-separated text file a spreadsheet reads."},
    {.Name = "Exit", .Group = TCommandGroup::File, .Menu = kFile, .Caption = "E&xit", .SeparatorBefore = true,
     .Hint = "Leave Tallyroll."},
};

// View's ValueForm rejects an empty name before Run; ViewFile takes numbers from 1, so open
// documents are counted from one, and its Can blocks switching while busy.
constexpr TCommand kViewCommands[] = {
    {.Name = "View", .Group = TCommandGroup::View, .Menu = kView, .Value = TValueKind::Text,
     .ValueForm = [](std::string_view name) { return !name.empty(); }, .ValueHint = "NAME",
     .Run = View, .BusEvent = events::FileMgr_SetVisibleDocByTapeName, .BusForm = TBusForm::Value,
     .Hint = "Show a tape or the table: Tape, Memory, Side Tape, Aux A, Table A."},
    {.Name = "ViewFile", .Group = TCommandGroup::View, .Menu = "View/File", .Value = TValueKind::Number, .Min = 1,
     .Max = 1 << 30, .Can = NotBusy, .Refusal = Busy,
     .Run = [](Ctx& c, const Value& v) { c.Files().ViewFile(v.Number); }, .BusEvent = events::FileMgr_ViewFile,
     .BusForm = TBusForm::Value, .Hint = "Show an open document by its number."},
    {.Name = "ToggleEnabledTapes", .Group = TCommandGroup::View, .Menu = kView, .Caption = "&Next Tape Or Table",
     .Shortcut = "Ctrl+A", .Run = [](Ctx& c, const Value&) { c.Document().ShowNextPage(true); },
     .BusEvent = events::FileMgr_ToggleEnabledTapes, .BusForm = TBusForm::Value, .SeparatorBefore = true,
     .Hint = "Show the document's next tape or table."},
    {.Name = "ToggleBackEnabledTapes", .Group = TCommandGroup::View, .Menu = kView,
     .Caption = "&Previous Tape Or Table", .Shortcut = "Ctrl+Shift+A",
     .Run = [](Ctx& c, const Value&) { c.Document().ShowNextPage(false); },
     .BusEvent = events::FileMgr_ToggleBackEnabledTapes, .BusForm = TBusForm::Value,
     .Hint = "Show the document's previous tape or table."},
    {.Name = "ToggleOpenFiles", .Group = TCommandGroup::View, .Menu = kView, .Caption = "Next &Document",
     .Shortcut = "Ctrl+Q",
     .Run = [](Ctx& c, const Value&) { c.Files().ToggleOpenFiles(true); },
     .BusEvent = events::FileMgr_ToggleOpenFiles, .BusForm = TBusForm::Value, .Hint = "Show the next open document."},
    {.Name = "ToggleBackOpenFiles", .Group = TCommandGroup::View, .Menu = kView, .Caption = "Pre&vious Document",
     .Shortcut = "Ctrl+Shift+Q",
     .Run = [](Ctx& c, const Value&) { c.Files().ToggleOpenFiles(false); },
     .BusEvent = events::FileMgr_ToggleBackOpenFiles, .BusForm = TBusForm::Value,
     .Hint = "Show the previous open document."},
    {.Name = "GoToTapeLine", .Group = TCommandGroup::View, .Value = TValueKind::Text, .ValueForm = IsLineReference,
     .ValueHint = "LINE", .Run = [](Ctx& c, const Value& v) { c.Document().GoToTapeLine(v.Text); },
     .After = kSelectsEntry, .BusEvent = events::FileMgr_GoToTapeLine, .BusForm = TBusForm::Value,
     .Hint = "Current line number.  Enter line number.  Press TAB or ENTER to go to it."},
};

}  // namespace

// Both lists are views over the static arrays above, in menu order.
std::span<const TCommand> FileCommands() { return kFileCommands; }
std::span<const TCommand> ViewCommands() { return kViewCommands; }

}  // namespace tally
