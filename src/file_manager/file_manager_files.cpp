// The one place open documents meet their files: reading into a fresh document and writing,
// and saving under the present or a new name.

#include "file_manager/file_manager.h"
#include "foundation/notifications/notifier.h"
#include "foundation/text_encoding.h"
#include "table/results_table.h"
#include "table/table_manager.h"

namespace tally {

// Opens files into new documents and writes documents back. ReadDocument opens the canonical name
// into a freshly created document and, when no document comes back, fills `failure` with a message
// naming the file as the caller gave it. Each save or export returns an empty string or true on
// success. Each refusal or failed write, exports included, adds one to writesNotDone_. SaveFileAs
// refuses unknown documents and names another open document holds, then writes, adopts the
// canonical name and signals the visible file change.
std::unique_ptr<TTlyFile> TFileManager::ReadDocument(const std::string& fileName, int fileNumber, std::string& failure) {
    const std::string canonical = CanonicalFileName(fileName);
    TOpenedTlyFile opened = OpenTlyFileInto(CreateDocument(canonical, fileNumber), canonical);
    if (!opened.Document) failure = CannotOpenFileMessage(fileName, opened.Reason);
    return std::move(opened.Document);
}

std::string TFileManager::WriteDocument(TTlyFile& document, const std::string& fileName) {
    const TTlyFileResult written = document.SaveAs(fileName, fileCalls_);
    // Empty means saved; a failed SaveAs is counted through NotDone.
    return written.Ok ? std::string() : NotDone(CannotSaveFileMessage(fileName, written.Reason));
}

// Counts one write not done and hands the reason back unchanged, so a caller can count and return
// in one step.
std::string TFileManager::NotDone(std::string reason) {
    ++writesNotDone_;
    return reason;
}

bool TFileManager::ReportNothingToExport() {
    std::string refusal = TableExportRefusal(Visible().TableManager().CurrentTable());
    // An empty refusal means the current table can be exported.
    if (refusal.empty()) return false;
    ReportFailure(std::move(refusal));
    return true;
}

bool TFileManager::ExportVisibleTable(const std::string& fileName) {
    if (ReportNothingToExport()) {
        // Counted here directly, because the refusal text was already reported and not passed
        // through NotDone.
        ++writesNotDone_;
        return false;
    }
    const TResultsTable* table = Visible().TableManager().CurrentTable();
    if (const TFileResult written = table->ExportAsTextFile(fileName, fileCalls_); !written) {
        // The failure is counted through NotDone and then shown.
        ReportFailure(NotDone(CannotExportTableMessage(fileName, written.Reason)));
        return false;
    }
    return true;
}

void TFileManager::ReportFailure(std::string text) {
    TNotifier& notifier = Notifier();
    notifier.ExplainAndBeep(std::move(text));
    notifier.ShowLastExplanation();
}

void TFileManager::ShowSaveRefusal(const std::string& text) {
    Notifier().MessageBox(text, CaptionNotify, TMessageBoxButtons::Ok, TMessageBoxIcon::Warning);
}

std::string TFileManager::SaveFile(TTlyFile& document) {
    // Documents not held here, or still untitled, have no name to save under; they must go through
    // SaveFileAs.
    if (IndexOf(document) < 0 || IsUntitled(document)) return NotDone(std::string(kUntitledSaveRefusal));
    if (std::string failure = WriteDocument(document, document.FileName()); !failure.empty()) return failure;
    Remember(document.FileName());
    return {};
}

std::string TFileManager::SaveFileAs(TTlyFile& document, const std::string& newFileName) {
    const int index = IndexOf(document);
    if (index < 0 || newFileName.empty()) return NotDone(std::string(kNoNameSaveRefusal));
    const TTlyFile* holder = FindFile(newFileName);
    // Saving a document again under a name it already holds is allowed.
    if (holder != nullptr && holder != &document) return NotDone(std::string(kSameNameRefusal));
    // Written under the name as given, so a failure names it so; then known by its canonical path.
    if (std::string failure = WriteDocument(document, newFileName); !failure.empty()) return failure;
    const std::string canonical = CanonicalFileName(newFileName);
    document.SetFileName(canonical);
    // From now on SaveFile accepts this document.
    files_[index].Untitled = false;
    Remember(canonical);
    VisibleFileChanged();
    return {};
}

std::string TFileManager::SaveFileByNameAs(const std::string& presentFileName, const std::string& newFileName) {
    TTlyFile* document = FindByName(presentFileName);
    if (document == nullptr) {
        return NotDone(std::string(kUnknownFileSaveRefusal) + " \"" + FileNameText(presentFileName) + "\".");
    }
    return SaveFileAs(*document, newFileName);
}

}  // namespace tally
