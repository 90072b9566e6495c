#pragma once
// The series totals a tape reports and the rule that picks the totals a group or grand total
// includes.

#include <string>
#include <vector>

#include "engine/lines/line_store.h"
#include "events/total_manager_records.h"

namespace tally {

// One closed series of a tape: the line just before its ending line and what it shows.
struct TTapeTotalInfoListItem {
    char TapeId = '\0';
    LineIndex Line = kNoLine;
    // -1 for a standard series; for a range, the first line of the stretch it adds up.
    LineIndex RangeStart = -1;
    std::string LinkId;
    std::string SeriesType;
    std::string Indicator;
    std::string Entries;
    std::string StatusFlag;
    // The range's display state ("SL", "ST", "GT"); empty for a standard series.
    std::string DisplayState;
};

// One total that a group or grand total includes.
struct TTotalSeriesContentListItem {
    char TapeId = '\0';
    LineIndex Line = kNoLine;
    std::string LinkId;
    std::string Indicator;
    std::string Total;
};

// The series totals of a tape, in line order. Reads only the structural lines; with bounds, only
// the series whose ending lines lie in first..last.
TTapeTotalInfoList CollectSeriesTotals(const TLineStore& lines, char tapeId, LineIndex first = 0,
                                       LineIndex last = kNoLine);

// The series totals that status flags may reach, in line order: each flagged total and the
// next group and the next grand total after it. The flags select among these exactly the ranges
// they would select among the whole tape's totals. Reads only flagged and range closing lines.
TTapeTotalInfoList CollectFlaggedSeriesTotals(const TLineStore& lines, char tapeId);

// The totals that a group ("gro") or grand ("gra") total standing before line `line` includes
// in the given display state, over the list taken in tape and line order.
TTotalSeriesContentList DetermineTotalSeriesContent(const TTapeTotalInfoList& infoList, LineIndex line,
                                                    std::string_view seriesType,
                                                    std::string_view displayState);

// Whether a range of the kind standing before line `line` of the tape would include any total:
// DetermineTotalSeriesContent over the series totals collected from the range that stops it
// (the last group or grand range before the line; the last grand range for a grand total) up
// to the line is not empty. Found from the series ending above the line upwards, up to the
// first total that decides it, so it costs a few searches of the structural index instead of
// collecting the totals.
bool HasTotalSeriesContent(const TLineStore& lines, LineIndex line, std::string_view seriesType,
                           std::string_view displayState);

}  // namespace tally
