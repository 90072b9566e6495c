#pragma once
// The tapes the tape benchmarks run on: many closed series of ten entries (the usual shape),
// one long open series (the worst case for finding a series' bounds), and the shapes that crowd
// the structural lines: closed series of one entry, an open series of embedded series, and
// series with group and grand totals.

#include <algorithm>
#include <string>

#include "engine/lines/calc_params.h"
#include "engine/lines/line_store.h"

namespace tally::bench {

inline constexpr int kEntriesPerSeries = 10;
inline constexpr int kSeriesLength = kEntriesPerSeries + 3;

// An entry such as "+345.25", varying with the line.
inline std::string EntryText(LineIndex line) {
    std::string text = "+";
    text += std::to_string(100 + line % 900);
    text += ".25";
    return text;
}

// Writes the line at position `at` (0 to entries + 2) of a closed series of `entries` entries
// with their separator, total and zero total line.
inline void WriteClosedSeriesLine(TLineStore& lines, LineIndex line, int at, int entries = kEntriesPerSeries) {
    if (at < entries) {
        lines.SetIndicator(line, " ");
        lines.SetEntries(line, EntryText(line));
    } else if (at == entries) {
        lines.SetIndicator(line, "=");
        lines.SetEntries(line, "==========");
    } else if (at == entries + 1) {
        lines.SetIndicator(line, "T");
        lines.SetEntries(line, "1,022.50");
    } else {
        lines.SetIndicator(line, "Z");
        lines.SetEntries(line, "0.00");
        lines.SetParamsText(line, "TT=DE,SDP=2");
    }
}

// Replaces the lines with lineCount lines: closed series of ten entries with their separator,
// total and zero total line, then the empty last line.
inline void FillClosedSeries(TLineStore& lines, int lineCount) {
    lines.RemoveLines(0, lines.LineCount());
    lines.InsertLines(0, lineCount);
    for (LineIndex line = 0; line + 1 < lineCount; ++line) WriteClosedSeriesLine(lines, line, line % kSeriesLength);
    lines.SetIndicator(lineCount - 1, " ");
}

// Replaces the lines with lineCount lines: closed series of one entry each (four lines a series,
// the most zero total lines a tape can hold), then the empty last line.
inline void FillOneEntrySeries(TLineStore& lines, int lineCount) {
    lines.RemoveLines(0, lines.LineCount());
    lines.InsertLines(0, lineCount);
    for (LineIndex line = 0; line + 1 < lineCount; ++line) WriteClosedSeriesLine(lines, line, line % 4, 1);
    lines.SetIndicator(lineCount - 1, " ");
}

// Replaces the lines with one open series of embedded series running to the empty last line:
// each embedded series of one entry with its separator, total and closing line, followed by the
// line in the open series that takes its total (six lines).
inline void FillEmbeddedSeries(TLineStore& lines, int lineCount) {
    lines.RemoveLines(0, lines.LineCount());
    lines.InsertLines(0, lineCount);
    constexpr std::string_view kIndicators[] = {"(", " ", "=", "T", ")", " "};
    for (LineIndex line = 0; line + 1 < lineCount; ++line) {
        const int at = static_cast<int>(line % 6);
        lines.SetIndicator(line, kIndicators[at]);
        const LineIndex entry = line - at + 1;
        if (at == 1 || at == 5) lines.SetEntries(line, EntryText(entry));
        if (at == 2) lines.SetEntries(line, "==========");
        if (at == 3) lines.SetEntries(line, EntryText(entry).substr(1));
        if (at < 4) lines.SetProperty(line, LineKey::kSeriesType, "e");
        if (at == 4) lines.SetParamsText(line, "STYP=e,TT=DE,SDP=2");
    }
    lines.SetIndicator(lineCount - 1, " ");
}

// The same with its last embedded series followed by another "(" instead of its external total
// line, as only a damaged file has it: that series takes its series from the embedded type,
// which names none, so its entries are invalid.
inline void FillEmbeddedSeriesWithStrayOwner(TLineStore& lines, int lineCount) {
    FillEmbeddedSeries(lines, lineCount);
    const LineIndex external = lines.StructuralLineAtOrBefore(lineCount - 3, ")") + 1;
    lines.SetIndicator(external, "(");
    lines.SetEntries(external, "");
    lines.SetProperty(external, LineKey::kSeriesType, "e");
}

// Where group and grand totals stand: a group total after every few closed series, up to a
// number of them, and a grand total after every few group totals.
struct TRangeLayout {
    int SeriesPerGroup;
    int GroupsPerGrand;
    int MaxGroups;
};

// A single-line range of the type ("gro" or "gra") on the three lines from `line`.
inline void WriteRange(TLineStore& lines, LineIndex line, char opening, char total, char closing,
                       std::string_view type) {
    lines.SetIndicator(line, std::string(1, opening));
    lines.SetIndicator(line + 1, std::string(1, total));
    lines.SetEntries(line + 1, "0.00");
    lines.SetIndicator(line + 2, std::string(1, closing));
    for (LineIndex at = line; at < line + 3; ++at) lines.SetProperty(at, LineKey::kSeriesType, type);
    lines.SetParamsText(line + 2, std::string("STYP=") + std::string(type) + ",TSD=SL,SDP=2,TT=DE");
}

// Replaces the lines with lineCount lines, written in order: closed series of ten entries with
// single-line ranges between them as the layout says, a few open entries and the empty last line.
inline void FillSeriesWithTotals(TLineStore& lines, int lineCount, const TRangeLayout& layout) {
    lines.RemoveLines(0, lines.LineCount());
    lines.InsertLines(0, lineCount);
    LineIndex line = 0;
    const auto fits = [&](int count) { return line + count < lineCount; };
    for (int series = 1, groups = 0; fits(kSeriesLength); ++series) {
        for (int at = 0; at < kSeriesLength; ++at) WriteClosedSeriesLine(lines, line + at, at);
        line += kSeriesLength;
        if (groups >= layout.MaxGroups || series % layout.SeriesPerGroup != 0 || !fits(3)) continue;
        WriteRange(lines, line, '[', 'g', ']', "gro");
        line += 3;
        if (++groups % layout.GroupsPerGrand != 0 || !fits(3)) continue;
        WriteRange(lines, line, '{', 'G', '}', "gra");
        line += 3;
    }
    for (; line + 1 < lineCount; ++line) WriteClosedSeriesLine(lines, line, 0);
    lines.SetIndicator(lineCount - 1, " ");
}

// Replaces the lines with one open series of entries running to the empty last line.
inline void FillOpenSeries(TLineStore& lines, int lineCount) {
    lines.RemoveLines(0, lines.LineCount());
    lines.InsertLines(0, lineCount);
    for (LineIndex line = 0; line + 1 < lineCount; ++line) {
        lines.SetIndicator(line, " ");
        lines.SetEntries(line, EntryText(line));
    }
    lines.SetIndicator(lineCount - 1, " ");
}

}  // namespace tally::bench
