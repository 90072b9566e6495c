#pragma once
// A tape or the results table as a word processor document (.docx): a table of the lines with
// the page heading and page number in the header, the notes and the title above it and the
// file name in the footer, laid out on the report properties' page. The progress shows each
// step and may cancel at any checkpoint; a cancelled or failed run writes nothing, and the file
// is replaced only by a complete write.

#include <string>
#include <string_view>

#include "output/print_source.h"
#include "output/word_progress.h"
#include "platform/atomic_file.h"

namespace tally {

class TCalculator;
class TResultsTable;
class TStMediator;
class TTapePageLayout;
class TWyn_ReportProperties;

enum class TWordStatus { Written, Cancelled, Failed };

struct TWordResult {
    TWordStatus Status = TWordStatus::Written;
    std::string Reason;  // why it failed
};

// The tape's lines up to the open line in the page layout's print columns, with its page
// layout, header and footer; the Links column is as wide as the sample text. The report
// properties' printer measures the texts and gives the paper. The footer names the file
// "FileMgr_GetVisibleFileName" answers on the bus.
TWordResult WriteTapeWordFile(const std::string& fileName, const TCalculator& tape, TTapePageLayout& layout,
                              const TWyn_ReportProperties& report, std::string_view linksSampleText,
                              const TStMediator* fileNameBus, IWordProgress& progress,
                              const IFileCalls& calls = SystemFileCalls());

// The same without page set-up, header and footer parts, for the word processor to open at
// once: the footer's text is a paragraph after the table.
TWordResult WriteTapeWordActive(const std::string& fileName, const TCalculator& tape, TTapePageLayout& layout,
                                const TWyn_ReportProperties& report, std::string_view linksSampleText,
                                const TStMediator* fileNameBus, IWordProgress& progress,
                                const IFileCalls& calls = SystemFileCalls());

// The table's print columns and every row below its headings, with the table choices of the
// page layout and the table's report properties.
TWordResult WriteTableWordFile(const std::string& fileName, const TResultsTable& table, const TTapePageLayout& layout,
                               const TWyn_ReportProperties& report, const TStMediator* fileNameBus,
                               IWordProgress& progress, const IFileCalls& calls = SystemFileCalls());
TWordResult WriteTableWordActive(const std::string& fileName, const TResultsTable& table,
                                 const TTapePageLayout& layout, const TWyn_ReportProperties& report,
                                 const TStMediator* fileNameBus, IWordProgress& progress,
                                 const IFileCalls& calls = SystemFileCalls());

enum class TWordTarget { File, Active };

// The source's tape or table through the writer of that target, measured and laid out with
// the given report properties (the source's own, or carried over to another printer). Fails
// without a tape, a table or a page layout to write.
TWordResult WriteWordDocument(const TPrintSource& source, TWordTarget target, const std::string& fileName,
                              const TWyn_ReportProperties& report, IWordProgress& progress);

}  // namespace tally
