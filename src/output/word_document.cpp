/*
 * Each public writer chooses between the File form, with page set-up, header and footer parts, and
 * the Active form, builds the tape or table document through the builder, and passes it to one
 * shared writer. That writer shows the save step, turns the document into parts, zips them and
 * writes the file atomically, checking for a cancel before serialising and again before writing. A
 * missing document, an empty part list or a cancelled zip gives Cancelled; a failed zip or write
 * gives Failed with its reason. Nothing reaches the disk unless every earlier step succeeded.
 */
#include "output/word_document.h"

#include <optional>

#include "output/docx_package.h"
#include "output/word_document_builder.h"

namespace tally {

namespace {

// Serialises and zips the document, then writes it in one piece; nothing is written when the
// run is cancelled or fails on the way.
TWordResult WritePackage(const std::string& fileName, const std::optional<TWordDocument>& document,
                         const TWordSteps& steps, IWordProgress& progress, const IFileCalls& calls) {
    // The builder answers no document when a cancel came during its own steps, so this counts as a
    // cancel, not a failure.
    if (!document) return {TWordStatus::Cancelled, {}};
    if (!steps.Save.Label.empty()) progress.ShowStep(steps.Save.Label, steps.Save.Bar);
    if (progress.CancelRequested()) return {TWordStatus::Cancelled, {}};
    const std::vector<TDocxPart> parts = DocxParts(*document, progress);
    // An empty part list means the cancel was seen while serialising.
    if (parts.empty()) return {TWordStatus::Cancelled, {}};
    const TDocxBytes package = ZipDocxParts(parts, progress);
    if (package.Status == TDocxStatus::Cancelled) return {TWordStatus::Cancelled, {}};
    if (package.Status == TDocxStatus::Failed) return {TWordStatus::Failed, package.Reason};
    // Last chance to cancel; once the write starts, the old file is replaced.
    if (progress.CancelRequested()) return {TWordStatus::Cancelled, {}};
    const TFileResult written = WriteFileAtomically(fileName, package.Bytes, calls);
    // A failed write keeps its reason; the Done step is shown only after a successful write.
    if (!written) return {TWordStatus::Failed, written.Reason};
    if (!steps.Done.Label.empty()) progress.ShowStep(steps.Done.Label, steps.Done.Bar);
    // Default result: Written, with an empty reason.
    return {};
}

TWordResult WriteTape(const std::string& fileName, const TCalculator& tape, TTapePageLayout& layout,
                      const TWyn_ReportProperties& report, std::string_view linksSampleText,
                      const TStMediator* fileNameBus, IWordProgress& progress, const IFileCalls& calls,
                      bool pageLayout) {
    // Only the File form's steps are built with the file name; the Active form's steps do not take
    // it.
    const TWordSteps steps = pageLayout ? WordFileSteps(TWordPart::Tape, fileName) : WordActiveSteps(TWordPart::Tape);
    // The build holds pointers to report, progress and steps, which stay alive only for this call,
    // so the builder must not keep them.
    const TWordBuild build{pageLayout, &report, fileNameBus, &progress, &steps};
    return WritePackage(fileName, BuildTapeWordDocument(tape, layout, linksSampleText, build), steps, progress, calls);
}

TWordResult WriteTable(const std::string& fileName, const TResultsTable& table, const TTapePageLayout& layout,
                       const TWyn_ReportProperties& report, const TStMediator* fileNameBus, IWordProgress& progress,
                       const IFileCalls& calls, bool pageLayout) {
    const TWordSteps steps =
        pageLayout ? WordFileSteps(TWordPart::Table, fileName) : WordActiveSteps(TWordPart::Table);
    const TWordBuild build{pageLayout, &report, fileNameBus, &progress, &steps};
    return WritePackage(fileName, BuildTableWordDocument(table, layout, build), steps, progress, calls);
}

}  // namespace

TWordResult WriteTapeWordFile(const std::string& fileName, const TCalculator& tape, TTapePageLayout& layout,
                              const TWyn_ReportProperties& report, std::string_view linksSampleText,
                              const TStMediator* fileNameBus, IWordProgress& progress, const IFileCalls& calls) {
    return WriteTape(fileName, tape, layout, report, linksSampleText, fileNameBus, progress, calls, true);
}

TWordResult WriteTapeWordActive(const std::string& fileName, const TCalculator& tape, TTapePageLayout& layout,
                                const TWyn_ReportProperties& report, std::string_view linksSampleText,
                                const TStMediator* fileNameBus, IWordProgress& progress, const IFileCalls& calls) {
    return WriteTape(fileName, tape, layout, report, linksSampleText, fileNameBus, progress, calls, false);
}

TWordResult WriteTableWordFile(const std::string& fileName, const TResultsTable& table, const TTapePageLayout& layout,
                               const TWyn_ReportProperties& report, const TStMediator* fileNameBus,
                               IWordProgress& progress, const IFileCalls& calls) {
    return WriteTable(fileName, table, layout, report, fileNameBus, progress, calls, true);
}

TWordResult WriteTableWordActive(const std::string& fileName, const TResultsTable& table,
                                 const TTapePageLayout& layout, const TWyn_ReportProperties& report,
                                 const TStMediator* fileNameBus, IWordProgress& progress, const IFileCalls& calls) {
    return WriteTable(fileName, table, layout, report, fileNameBus, progress, calls, false);
}

TWordResult WriteWordDocument(const TPrintSource& source, TWordTarget target, const std::string& fileName,
                              const TWyn_ReportProperties& report, IWordProgress& progress) {
    // The target only sets the pageLayout flag that WriteTape and WriteTable receive; both targets
    // use the same builders.
    const bool file = target == TWordTarget::File;
    // The layout is checked first because both the table and the tape writers dereference it.
    if (source.Layout == nullptr) return {TWordStatus::Failed, "there is no document to write"};
    if (source.IsTable) {
        if (source.Table == nullptr) return {TWordStatus::Failed, "the document has no table"};
        // This entry always writes through SystemFileCalls; the public writers above take the file
        // calls as a parameter instead.
        return WriteTable(fileName, *source.Table, *source.Layout, report, source.FileNameBus, progress,
                          SystemFileCalls(), file);
    }
    if (source.Tape == nullptr) return {TWordStatus::Failed, "there is no tape to write"};
    return WriteTape(fileName, *source.Tape, *source.Layout, report, source.LinksSampleText, source.FileNameBus,
                     progress, SystemFileCalls(), file);
}

}  // namespace tally
