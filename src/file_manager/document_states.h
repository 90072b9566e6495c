#pragma once
// What a command would take from a document: the state snapshots the confirmations before
// deleting, cutting, erasing and disabling read (the file manager answers them on the bus too).

#include "events/file_manager_table_records.h"

namespace tally {

class TCalculator;
class TTlyFile;

// The series and the line holding the focus of the document's current tape.
TMedFileMgr_SeriesStateVariables SeriesState(const TTlyFile& document);
TMedFileMgr_TapeLineStateVariables TapeLineState(const TTlyFile& document);
// Some table column holds a value taken from a line of the focus line's series.
bool SeriesFeedsTable(const TTlyFile& document);
// Some table column holds a value taken from a line of the tape.
bool TableHoldsDataOf(const TTlyFile& document, const TCalculator& tape);
// No annotation cell of any enabled tape holds text.
bool AllAnnotationsEmpty(const TTlyFile& document);

}  // namespace tally
