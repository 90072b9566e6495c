#pragma once
// Builds the word processor document of a tape or of the results table: the page set-up from
// the report properties, the header with the page heading and page number, the footer, the
// notes, and the table with its title rows, heading row, lines, shading, rules and borders,
// its columns fitted to their texts as measured with the printer's font metrics.

#include <optional>
#include <string_view>

#include "output/word_document_model.h"
#include "output/word_progress.h"

namespace tally {

class TCalculator;
class TResultsTable;
class TStMediator;
class TTapePageLayout;
class TWyn_ReportProperties;

struct TWordBuild {
    // A document file with its page set-up, header and footer; false: the document opened at
    // once, whose footer text follows the table.
    bool PageLayout = true;
    // The orientation, margins and font; its printer gives the paper size and measures.
    const TWyn_ReportProperties* Report = nullptr;
    // Answers "FileMgr_GetVisibleFileName" for the footer.
    const TStMediator* FileNameBus = nullptr;
    IWordProgress* Progress = nullptr;
    const TWordSteps* Steps = nullptr;
};

// The tape's lines up to the open line, which is left out, in the page layout's print
// columns; the Links column is as wide as the sample text. None when cancelled.
std::optional<TWordDocument> BuildTapeWordDocument(const TCalculator& tape, TTapePageLayout& layout,
                                                   std::string_view linksSampleText, const TWordBuild& build);

// Every row of the table below its headings, in the table's print columns. None when cancelled.
std::optional<TWordDocument> BuildTableWordDocument(const TResultsTable& table, const TTapePageLayout& layout,
                                                    const TWordBuild& build);

}  // namespace tally
