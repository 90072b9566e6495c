/*
 * Copies and cuts tape content as records on the clipboard: one line, a series, an embedded
 * series, a group or grand total range, or the whole tape. The free Can functions check line
 * structure and entry validity around the focus line. Each TTapeCopier command builds its record
 * from Source, which bundles the lines, session id, operation name and the tape's open-series
 * settings, and Put writes the record text and reports the contents to the reader when one is set.
 * Every cut puts the record first and then removes lines; line and series cuts go through CutWith,
 * which restores the earlier clipboard text when removal fails.
 */
#include "links/tape_copy.h"

#include <algorithm>

#include "engine/lines/series_navigation.h"
#include "engine/records/record_builder.h"
#include "engine/tape/calculator.h"
#include "foundation/notifications/notifier.h"
#include "links/clipboard_contents.h"
#include "platform/clipboard.h"

namespace tally {

namespace {

constexpr std::string_view kEmbeddedSeriesType = "e";

bool Refuse(std::string explanation = {}) {
    Notifier().ExplainAndBeep(std::move(explanation));
    return false;
}

// The open line at the tape's end: the last line, with no entry text yet.
bool IsOpenLastLine(const TLineStore& lines, LineIndex line) {
    return line == lines.LastLine() && lines.Entries(line).empty();
}

}  // namespace

bool IsSeriesValid(const TCalculator& tape, LineIndex line) {
    const TLineRange range = StandardSeriesRecordRange(tape.Lines(), line);
    return range.IsValid() && tape.AreEntriesValid(range.first, range.last);
}

// Entry and total lines qualify and boundary lines never do; the line's entry must also be valid.
bool IsCopyableLine(const TCalculator& tape, LineIndex line) {
    const TLineStore& lines = tape.Lines();
    const bool entryOrTotal = lines.InGroup(line, LineGroup::kEntryLine) || lines.InGroup(line, LineGroup::kTotalLine);
    return entryOrTotal && !lines.InGroup(line, LineGroup::kBoundary) && tape.IsValidEntryAt(line);
}

bool MayCutEntryText(const TCalculator& tape, LineIndex line) {
    const TLineStore& lines = tape.Lines();
    if (!lines.InGroup(line, LineGroup::kEntryLine)) return false;
    const std::string seriesType = RecordSeriesType(lines, line);
    const bool externalTotal = line > 0 && lines.HasKind(line - 1, LineKind::kEmbeddedTrailing);
    return seriesType != "gro" && seriesType != "gra" && !externalTotal && tape.IsValidEntryAt(line);
}

TRecordSource TTapeCopier::Source(std::string_view operation) const {
    return {tape_.Lines(), sessionId_, std::string(operation), tape_.IsColumnShown(TTapeColumn::Annotations),
            tape_.OpenSeriesDecimalPlaces(), tape_.OpenSeriesTotalType()};
}

void TTapeCopier::Put(const TLineRecord& record) {
    const std::string text = WriteLineRecord(record);
    clipboard_.SetText(text);
    // A line record's contents are read back from the written text, while a tape record's come
    // from the record and text together.
    if (reader_ != nullptr) reader_->Wrote(clipboard_, ReadClipboardContents(text));
}

void TTapeCopier::Put(const TTapeRecord& record) {
    const std::string text = WriteTapeRecord(record);
    clipboard_.SetText(text);
    if (reader_ != nullptr) reader_->Wrote(clipboard_, WrittenRecordContents(record, text));
}

bool TTapeCopier::CopyLineAt(LineIndex line) {
    if (!CanCopyLine(line)) return Refuse("Can not copy from line " + tape_.LineName(line) + ".");
    const TRecordSource source = Source(RecordOperation::kCopy);
    Put(BuildLineRecord(source, line));
    return true;
}

bool TTapeCopier::CopyLine() { return CopyLineAt(tape_.FocusLine()); }

bool IsSeriesCompleteAndValid(const TCalculator& tape, LineIndex line) {
    const TLineStore& lines = tape.Lines();
    TLineRange range = StandardSeriesRecordRange(lines, line);
    // Inside an embedded series the range runs between its two boundary lines, needs the trailing
    // boundary, and must end on a standard total.
    if (IsInsideEmbeddedSeries(lines, line)) {
        const LineIndex trailing = EmbeddedTrailingBoundary(lines, line);
        if (trailing == kNoLine) return false;
        range = {EmbeddedLeadingBoundary(lines, line) + 1, trailing - 1};
        return lines.InGroup(range.last, LineGroup::kStandardTotal) && tape.AreEntriesValid(range.first, range.last);
    }
    if (!range.IsValid()) return false;
    const LineIndex last = range.last;
    const bool complete = lines.InGroup(last, LineGroup::kZeroTotal) || lines.InGroup(last, LineGroup::kTotalLine) ||
                          (IsOpenLastLine(lines, last) && lines.InGroup(last - 1, LineGroup::kTotalLine));
    return complete && tape.AreEntriesValid(range.first, last);
}

bool CanCopySeries(const TCalculator& tape) {
    const TLineStore& lines = tape.Lines();
    const LineIndex focus = tape.FocusLine();
    const std::string seriesType = RecordSeriesType(lines, focus);
    return seriesType != "gro" && seriesType != "gra" && !lines.InGroup(focus, LineGroup::kBoundary) &&
           IsSeriesCompleteAndValid(tape, focus);
}

bool CanCopyEmbeddedSeries(const TCalculator& tape) {
    const TLineStore& lines = tape.Lines();
    const LineIndex focus = tape.FocusLine();
    if (lines.Property(focus, LineKey::kSeriesType) != kEmbeddedSeriesType) return false;
    const LineIndex trailing = EmbeddedTrailingBoundary(lines, focus);
    // The focus line needs series type "e", its trailing boundary must follow a standard total,
    // and a line must exist after that boundary, the external total that CutEmbeddedSeries uses.
    if (trailing == kNoLine || !lines.InGroup(trailing - 1, LineGroup::kStandardTotal)) return false;
    const LineIndex leading = EmbeddedLeadingBoundary(lines, focus);
    return tape.AreEntriesValid(leading + 1, trailing - 1) && lines.IsLine(trailing + 1);
}

bool CanCopyTotalRange(const TCalculator& tape, std::string_view seriesType) {
    const LineIndex focus = tape.FocusLine();
    return tape.Lines().Property(focus, LineKey::kSeriesType) == seriesType &&
           TotalRangeRecordRange(tape.Lines(), focus, seriesType).IsValid();
}

bool CanCopyTape(const TCalculator& tape) {
    const TLineStore& lines = tape.Lines();
    const LineIndex last = lines.LastLine();
    if (last < 1 || !lines.Entries(last).empty()) return false;
    const bool endsProperly = lines.InGroup(last - 1, LineGroup::kZeroTotal) ||
                              lines.HasKind(last - 1, LineKind::kGroupTrailing) ||
                              lines.HasKind(last - 1, LineKind::kGrandTrailing) || IsSeriesCompleteAndValid(tape, last);
    return endsProperly && tape.AreEntriesValid(0, last);
}

bool TTapeCopier::CopySeries(std::string_view target) {
    const LineIndex focus = tape_.FocusLine();
    // On a range line nothing happens; any other failed check beeps.
    const std::string seriesType = RecordSeriesType(tape_.Lines(), focus);
    if (seriesType == "gro" || seriesType == "gra") return false;
    if (!CanCopySeries(tape_)) return Refuse();
    const TRecordSource source = Source(target);
    Put(BuildSeriesRecord(source, focus));
    return true;
}

bool TTapeCopier::CopyEmbeddedSeries() {
    // Returns false without a beep when the embedded series cannot be copied.
    if (!CanCopyEmbeddedSeries(tape_)) return false;
    const TRecordSource source = Source(RecordOperation::kCopy);
    Put(BuildEmbeddedSeriesRecord(source, tape_.FocusLine()));
    return true;
}

bool TTapeCopier::CopyTotalRange(std::string_view seriesType) {
    if (!CanCopyTotalRange(tape_, seriesType)) return false;
    Put(BuildTotalRangeRecord(Source(RecordOperation::kCopy), tape_.FocusLine(), seriesType));
    return true;
}

bool TTapeCopier::CopyTape() {
    if (!CanCopyTape(tape_)) return Refuse();
    const TRecordSource source = Source(RecordOperation::kCopy);
    Put(BuildTapeRecord(source));
    return true;
}

template <class Record>
bool TTapeCopier::CutWith(const Record& record, const std::function<bool()>& remove) {
    // The old clipboard text is saved before Put, so when the removal fails it is written back and
    // the clipboard text is as before the cut.
    const std::string previous = clipboard_.GetText();
    Put(record);
    if (remove()) return true;
    clipboard_.SetText(previous);
    return false;
}

bool TTapeCopier::IsOnlyEntryOfSeries(LineIndex line) const {
    const TLineStore& lines = tape_.Lines();
    if (StandardSeriesRecordRange(lines, line).first != line || line == lines.LastLine()) return false;
    if (!lines.HasKind(line + 1, '=') || !lines.HasKind(line + 2, 'T')) return false;
    const std::string_view tableColumn = lines.Property(line + 2, LineKey::kTableColumnId);
    return tableColumn.empty() || tape_.IsTableColumnEmpty(tableColumn);
}

bool TTapeCopier::CutLine() {
    const TLineStore& lines = tape_.Lines();
    const LineIndex focus = tape_.FocusLine();
    // A focus off any entry line returns false without a beep; an entry line that may not be cut
    // beeps.
    if (!lines.InGroup(focus, LineGroup::kEntryLine)) return false;
    if (!MayCutEntryText(tape_, focus)) return Refuse();
    // The record is built, and the whole-series check made, before anything is deleted, since both
    // read the lines the cut removes.
    const TLineRecord record = BuildLineRecord(Source(RecordOperation::kCut), focus);
    const bool wholeSeries = IsOnlyEntryOfSeries(focus);
    return CutWith(record, [&] { return wholeSeries ? tape_.DeleteSeries() : tape_.DeleteLine(); });
}

bool TTapeCopier::CutSeries() {
    TLineStore& lines = tape_.Lines();
    const LineIndex focus = tape_.FocusLine();
    const std::string seriesType = RecordSeriesType(lines, focus);
    if (seriesType == "gro") return Refuse("Cannot cut a group total to the clipboard.");
    if (seriesType == "gra") return Refuse("Cannot cut a grand total to the clipboard.");
    if (!CanCopySeries(tape_)) return Refuse();
    const TTapeRecord record = BuildSeriesRecord(Source(RecordOperation::kCut), focus);
    // Outside an embedded series the whole series is deleted; inside, the embedded series is
    // emptied to one blank line at the focus, which is then stripped below.
    if (!IsInsideEmbeddedSeries(lines, focus)) return CutWith(record, [&] { return tape_.DeleteSeries(); });
    return CutWith(record, [&] {
        if (!tape_.EmptyEmbeddedSeries()) return false;
        // The one blank line left keeps nothing of the cut lines' links and table columns.
        const LineIndex blank = tape_.FocusLine();
        for (std::string_view key : {LineKey::kLinkId, LineKey::kTableColumnId, LineKey::kTableColumnNumber}) {
            lines.SetProperty(blank, key, {});
        }
        lines.SetCell(blank, TLineColumn::Links, {});
        lines.SetCell(blank, TLineColumn::TableColumns, {});
        return true;
    });
}

bool TTapeCopier::CutEmbeddedSeries() {
    const TLineStore& lines = tape_.Lines();
    const LineIndex focus = tape_.FocusLine();
    if (!CanCopyEmbeddedSeries(tape_)) return false;
    const TTapeRecord record = BuildEmbeddedSeriesRecord(Source(RecordOperation::kCut), focus);
    // Found before the removal, while the boundaries still stand. When this external total is the
    // only entry of its own series, the focus moves there and that whole series is deleted;
    // otherwise only the embedded series goes.
    const LineIndex externalTotal = EmbeddedTrailingBoundary(lines, focus) + 1;
    return CutWith(record, [&] {
        if (!IsOnlyEntryOfSeries(externalTotal)) return tape_.DeleteEmbeddedSeries();
        tape_.SetFocusLine(externalTotal);
        return tape_.DeleteSeries();
    });
}

void TTapeCopier::RemoveRange(TLineRange range, bool groupRange) {
    TLineStore& lines = tape_.Lines();
    // Removes last − first + 1 lines (8–12 is five) and clamps the focus to the new last line,
    // since the range may have ended the tape.
    lines.RemoveLines(range.first, range.last - range.first + 1);
    tape_.SetFocusLine(std::min(range.first, lines.LastLine()));
    tape_.UpdateReviewMode();
    tape_.CallLineCountChange();
    tape_.AfterEditNotifications();
    tape_.PostEditPass();
    if (!groupRange) return;
    // The totals after the removed group range learn that a group went.
    const LineIndex closing = lines.StructuralLineAtOrAfter(range.first, LineGroup::kSeriesEnding);
    // Walks back from just before the next series-ending line to the range's first line and marks
    // the nearest total line "gD"; with no such line the loop does not run.
    for (LineIndex line = closing - 1; closing != kNoLine && line >= range.first; --line) {
        if (lines.InGroup(line, LineGroup::kTotalLine)) {
            tape_.RecordTotalStatusChange(line, "gD");
            tape_.PostEditPass();
            break;
        }
    }
}

bool TTapeCopier::CutTotalRange(std::string_view seriesType) {
    const TLineStore& lines = tape_.Lines();
    const LineIndex focus = tape_.FocusLine();
    if (!CanCopyTotalRange(tape_, seriesType)) return false;
    // The record goes to the clipboard and the lines are then removed unconditionally, without
    // CutWith's restore.
    Put(BuildTotalRangeRecord(Source(RecordOperation::kCut), focus, seriesType));
    TLineRange range = TotalRangeRecordRange(lines, focus, seriesType);
    const bool groupRange = seriesType == "gro";
    // A group range that was the whole content of the grand range after it leaves that grand
    // range with nothing to total: it goes too.
    if (groupRange && lines.HasKind(range.last + 1, LineKind::kGrandLeading) &&
        TotalRangeRecordRange(lines, range.last + 1, "gra").first == range.first) {
        // Example: group range 5–9 followed by a grand leading line at 10 whose grand range also
        // starts at 5 grows to the grand range's last line.
        range.last = TotalRangeRecordRange(lines, range.last + 1, "gra").last;
    }
    RemoveRange(range, groupRange);
    return true;
}

bool TTapeCopier::CutTape() {
    if (!CanCopyTape(tape_)) return Refuse();
    Put(BuildTapeRecord(Source(RecordOperation::kCut)));
    // The whole tape record is on the clipboard before the tape is erased.
    tape_.EraseTape();
    return true;
}

}  // namespace tally
