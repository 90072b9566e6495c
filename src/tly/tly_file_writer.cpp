// Writing a ".tly" file: the version line, then every section of the document in a fixed
// order, into a text (a long tape's lines in two halves) that replaces the file atomically.

#include <charconv>
#include <cmath>
#include <future>
#include <system_error>
#include <thread>

#include "engine/tape/calculator.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/numbers/number_format.h"
#include "output/page_model.h"
#include "settings/tape_page_layout.h"
#include "table/results_table.h"
#include "tly/tly_file.h"
#include "tly/tly_file_format.h"

namespace tally {

namespace {

using namespace tly;

// The text written so far. Without lines the tapes' lines are left out; with them each tape's
// lines are kept as a snapshot, and the text goes on in a piece after them.
class TTlyWriter {
public:
    // The choice is fixed for the writer's life and decides whether TapeLines cuts the text into
    // pieces or leaves the tapes' lines out.
    explicit TTlyWriter(bool withLines) : withLines_(withLines) {}

    bool WithLines() const { return withLines_; }
    // Callers that build one line from several parts append to this text directly and must end the
    // line with "\r\n" themselves.
    std::string& Text() { return text_; }

    // The text goes in unescaped, so this is only for section headers and fixed lines.
    void Line(std::string_view text) {
        text_.append(text);
        text_.append("\r\n");
    }
    // A key and a value that may hold any text.
    void Value(std::string_view key, std::string_view value) {
        // The key is written as given and only the value passes through AppendEscaped.
        text_.append(key);
        AppendEscaped(text_, value);
        text_.append("\r\n");
    }
    void Flag(std::string_view key, bool on) { Value(key, YesNo(on)); }
    void Number(std::string_view key, long long value) {
        text_.append(key);
        AppendNumber(value);
        text_.append("\r\n");
    }
    // A long long has at most 20 characters with its sign, so 24 chars always leave to_chars
    // enough room.
    void AppendNumber(long long value) {
        char digits[24];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
        text_.append(digits, end);
    }
    // With lines, the text so far becomes a piece that carries a snapshot of the store, and the
    // text after the lines starts empty in a new piece. Clearing after the move makes the
    // moved-from string empty for reuse. Without lines nothing happens, so the line data is left
    // out.
    void TapeLines(const TLineStore& lines) {
        if (!withLines_) return;
        pieces_.push_back({std::move(text_), lines.Snapshot()});
        text_.clear();
    }
    // The text without lines.
    std::string TakeText() { return std::move(text_); }
    // The remaining text closes the list as a final piece without lines, so pieces alternate text
    // and optional lines. It moves the pieces out, so it is called once, after the whole document
    // is written.
    TTlyDocumentSnapshot TakeSnapshot() {
        pieces_.push_back({std::move(text_), std::nullopt});
        return TTlyDocumentSnapshot(std::move(pieces_));
    }

private:
    bool withLines_;
    std::string text_;
    std::vector<TTlyDocumentSnapshot::TPiece> pieces_;
};

void WriteGlobal(TTlyWriter& out, const ITlyDocumentParts& document) {
    const TFormatSettings& format = FormatSettings();
    out.Line(Section::kGlobal);
    // Each separator is a single char of the format settings, written as a one-char string.
    out.Value(Key::kDecimalSeparator, std::string_view(&format.DecimalSeparator, 1));
    out.Value(Key::kThousandSeparator, std::string_view(&format.ThousandSeparator, 1));
    out.Value(Key::kFractionLeader, std::string_view(&format.FractionLeader, 1));
    // Any rounding method other than Even is written as "up".
    out.Value(Key::kRounding, document.RoundingMethod() == TRoundingMethod::Even ? "even" : "up");
}

// Without lines the text leaves out what changes with every line: the data and the line count.
void WriteTapeParameters(TTlyWriter& out, std::string_view header, const TCalculator& tape, std::string_view label) {
    out.Line(header);
    out.Flag(Key::kLineNumCol, tape.IsColumnShown(TTapeColumn::Line));
    // The Entries and Symbols columns are always written as shown, whatever the tape reports.
    out.Flag(Key::kEntriesCol, true);
    out.Flag(Key::kSymbolsCol, true);
    out.Flag(Key::kLinksCol, tape.IsColumnShown(TTapeColumn::Links));
    out.Flag(Key::kRunTotalCol, tape.IsColumnShown(TTapeColumn::RunningTotal));
    out.Flag(Key::kTableColsCol, tape.IsColumnShown(TTapeColumn::TableColumns));
    out.Flag(Key::kAnnotationsCol, tape.IsColumnShown(TTapeColumn::Annotations));
    out.Flag(Key::kThousandSep, tape.ShowThousands());
    out.Number(Key::kLastSeriesDecimals, tape.OpenSeriesDecimalPlaces());
    out.Value(Key::kLastSeriesTotalType, tape.OpenSeriesTotalType());
    const int option = tape.DataEntryOption();
    // The option is 1-based, so option 3 takes kDataEntryOptionNames[2]; a value outside 1 to 5
    // writes an empty value.
    out.Value(Key::kDataEntryOption, option >= 1 && option <= 5 ? kDataEntryOptionNames[option - 1] : "");
    out.Flag(Key::kShowGrandTotalItemCount, tape.ShowGrandTotalItemCount());
    out.Flag(Key::kShowGroupTotalItemCount, tape.ShowGroupTotalItemCount());
    out.Flag(Key::kShowSeriesTotalItemCount, tape.ShowSeriesTotalItemCount());
    out.Value(Key::kTapeLabel, label);
    if (out.WithLines()) out.Number(Key::kTapeLineCount, tape.Lines().LineCount());
    // One line per shown column: the key, the column's letter, a space and its width.
    for (const TTapeColumn column : tape.ShownColumns()) {
        std::string& text = out.Text();
        text.append(Key::kTapeColNumWidth);
        text.push_back(ColumnLetter(column));
        text.push_back(' ');
        out.AppendNumber(tape.ColumnWidth(column));
        text.append("\r\n");
    }
}

void WriteTitles(TTlyWriter& out, std::string_view title, std::string_view heading) {
    out.Value(Key::kTitle, title);
    out.Value(Key::kPageHeading, heading);
}

void WriteNotes(TTlyWriter& out, std::string_view header, const std::vector<std::string>& notes) {
    out.Line(header);
    for (const std::string& note : notes) out.Value(Key::kNoteLine, note);
}

// A margin in inches with 2 decimals, or in millimetres with 1, with the current separator.
void WriteMargin(TTlyWriter& out, std::string_view key, long double value, const TWyn_ReportProperties& report) {
    // Pixels are divided by the horizontal resolution, so the value fits the "inches" unit written
    // for them; a resolution of zero or less divides by 1 instead. For example, 150 pixels at 100
    // gives 1.5, written with 2 decimals.
    if (report.Units() == TPageUnits::Pixels) value /= report.ResolutionX() > 0 ? report.ResolutionX() : 1;
    out.Value(key, FormatDecimal(value, report.Units() == TPageUnits::Millimetres ? 1 : 2, false));
}

void WritePageSettings(TTlyWriter& out, const TWyn_ReportProperties& report) {
    out.Value(Key::kFontName, report.Font.Name);
    out.Number(Key::kFontSize, report.Font.Size);
    // Every unit other than millimetres, pixels included, is written as inches.
    out.Value(Key::kMarginUnits, report.Units() == TPageUnits::Millimetres ? "mm" : "inches");
    WriteMargin(out, Key::kLeftMargin, report.LeftMargin(), report);
    WriteMargin(out, Key::kTopMargin, report.TopMargin(), report);
    WriteMargin(out, Key::kRightMargin, report.RightMargin(), report);
    WriteMargin(out, Key::kBottomMargin, report.BottomMargin(), report);
    out.Value(Key::kPageOrientation, report.Orientation());
}

void WriteColumnGroups(TTlyWriter& out, const TColumnGroups& groups) {
    out.Flag(Key::kColGroupAutocalc, groups.AutoCalc);
    // The group count is written only when automatic calculation is off; a reader then keeps its
    // previous count.
    if (!groups.AutoCalc) out.Number(Key::kNumOfColGroups, groups.Count);
}

// The tape print section: the main tape's title and heading, the print flags, the tape page
// settings, the column groups, then the highlight flags and their colours as plain numbers.
void WriteReport(TTlyWriter& out, ITlyDocumentParts& document) {
    const TCalculator& tape = document.MainTape();
    const TTapePageLayout& layout = document.PageLayout();
    const TTapePrintFlags& flags = layout.TapeFlags();
    out.Line(Section::kReport);
    WriteTitles(out, tape.Title(), tape.PageHeader());
    out.Flag(Key::kShowPageNumbers, flags.ShowPageNumbers);
    out.Flag(Key::kShowColHeadings, flags.ShowColHeadings);
    out.Flag(Key::kShowColLines, flags.ShowColLines);
    out.Flag(Key::kShowRowLines, flags.ShowRowLines);
    out.Flag(Key::kShowFilenameFooter, flags.ShowFilenameFooter);
    out.Flag(Key::kShowTapeBorderLines, flags.ShowTapeBorderLines);
    WritePageSettings(out, document.TapeReportProps());
    WriteColumnGroups(out, layout.TapeColumnGroups());
    out.Flag(Key::kPrintEmbedDashedLine, flags.PrintEmbedDashedLine);
    out.Flag(Key::kPrintEmbedHiliteColor, flags.PrintEmbedHiliteColor);
    out.Flag(Key::kPrintGrandTotalHiliteColor, flags.PrintGrandTotalHiliteColor);
    out.Flag(Key::kPrintGroupTotalHiliteColor, flags.PrintGroupTotalHiliteColor);
    out.Number(Key::kEmbedPrintHiliteColor, flags.EmbedPrintHiliteColor);
    out.Number(Key::kGrandTotalPrintHiliteColor, flags.GrandTotalPrintHiliteColor);
    out.Number(Key::kGroupTotalPrintHiliteColor, flags.GroupTotalPrintHiliteColor);
}

void WriteAllTablesReport(TTlyWriter& out, ITlyDocumentParts& document) {
    const TTapePageLayout& layout = document.PageLayout();
    const TTablePrintFlags& flags = layout.TableFlags();
    out.Line(Section::kAllTablesReport);
    out.Flag(Key::kShowPageNumbers, flags.ShowPageNumbers);
    out.Flag(Key::kShowColHeadings, flags.ShowColHeadings);
    out.Flag(Key::kShowColLines, flags.ShowColLines);
    out.Flag(Key::kShowRowLines, flags.ShowRowLines);
    out.Flag(Key::kShowBlankLines, flags.ShowBlankLines);
    // The lines per group count is written only while blank lines are shown.
    if (flags.ShowBlankLines) out.Number(Key::kLinesPerGroup, layout.TableLinesPerGroup());
    out.Flag(Key::kShowFilenameFooter, flags.ShowFilenameFooter);
    // The table's border flag is written under the tape border key, which the reader also uses for
    // it.
    out.Flag(Key::kShowTapeBorderLines, flags.ShowBorderLines);
    WritePageSettings(out, document.TableReportProps());
    WriteColumnGroups(out, layout.TableColumnGroups());
}

void WritePrintColumns(TTlyWriter& out, const TTapePageLayout& layout) {
    out.Line(Section::kPrintColumns);
    for (const TPrintFieldsListItem& field : layout.PrintFields()) {
        std::string& text = out.Text();
        // Each print field is one line: the key, its print column number, a space and the column's
        // letter.
        text.append(Key::kPrintColNumTapeColNum);
        out.AppendNumber(field.PrintColNum);
        text.push_back(' ');
        text.push_back(ColumnLetter(field.Kind));
        text.append("\r\n");
    }
}

// A data line is "row code value", with the value escaped; 16 chars hold any int.
void WriteDataLine(std::string& text, int row, char code, std::string_view value) {
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, row);
    text.append(digits, end);
    text.push_back(' ');
    text.push_back(code);
    text.push_back(' ');
    AppendEscaped(text, value);
    text.append("\r\n");
}

// Every line's Entries and indicator texts, its property list and its annotation when they are
// not empty. An annotation is written also while its tape hides the Annotations column: hiding
// a column keeps its texts, and a save must not lose them. Lines are a store or a snapshot;
// only the lines from first up to end are written when given.
template <class Lines>
void WriteLines(std::string& text, const Lines& lines, LineIndex first = 0, LineIndex end = -1) {
    // An end of -1 means up to the line count, so a store of 3 lines writes rows 1 to 3.
    if (end < 0) end = lines.LineCount();
    for (LineIndex line = first; line < end; ++line) {
        const int row = line + 1;
        // The entry and indicator lines are always written, even when empty; the property and
        // annotation lines only when not empty.
        WriteDataLine(text, row, 'E', lines.Entries(line));
        WriteDataLine(text, row, 'S', lines.Indicator(line));
        if (const TCalcParams* params = lines.Params(line); params && !params->IsEmpty()) {
            WriteDataLine(text, row, 'C', params->Text());
        }
        if (const std::string_view annotation = lines.Annotations(line); !annotation.empty()) {
            WriteDataLine(text, row, 'A', annotation);
        }
    }
}

void WriteTapeData(TTlyWriter& out, std::string_view header, const TCalculator& tape) {
    out.Line(header);
    // The header is always written; the lines either go into the snapshot or are left out.
    out.TapeLines(tape.Lines());
}

// A companion tape writes four sections: parameters, a report with only its titles, notes, and
// data. Memory and side tapes pass false for auxTape, and auxiliary tapes pass true.
void WriteCompanionTape(TTlyWriter& out, ITlyDocumentParts& document, std::string_view prefix, bool auxTape,
                        const TCalculator& tape) {
    WriteTapeParameters(out, CompanionHeader(prefix, TCompanionSection::Parameters, auxTape), tape,
                        document.TapeLabel(tape));
    out.Line(CompanionHeader(prefix, TCompanionSection::Report, auxTape));
    WriteTitles(out, tape.Title(), tape.PageHeader());
    WriteNotes(out, CompanionHeader(prefix, TCompanionSection::Notes, auxTape), tape.NoteLines());
    WriteTapeData(out, CompanionHeader(prefix, TCompanionSection::Data, auxTape), tape);
}

void WriteTable(TTlyWriter& out, std::string_view name, TResultsTable& table) {
    // Tables always use false for the auxiliary flag in their headers.
    out.Line(CompanionHeader(name, TCompanionSection::Parameters, false));
    out.Number(Key::kTableRowCount, table.RowCount());
    out.Number(Key::kTableColCount, table.ColumnCount());
    out.Flag(Key::kThousandSeparator, table.ShowThousands());
    out.Line(CompanionHeader(name, TCompanionSection::Report, false));
    WriteTitles(out, table.Title(), table.PageHeading());
    WriteNotes(out, CompanionHeader(name, TCompanionSection::Notes, false), table.NoteLines());
    out.Line(CompanionHeader(name, TCompanionSection::Data, false));
    std::string& text = out.Text();
    // Table data is written straight into the text and never through a snapshot, so it is present
    // even without lines. Items with empty text are skipped; each other item is "row column kind
    // text".
    for (const TTableSaveItem& item : table.SaveItems()) {
        if (item.Text.empty()) continue;
        out.AppendNumber(item.Row);
        text.push_back(' ');
        out.AppendNumber(item.Column);
        text.push_back(' ');
        text.push_back(item.Kind);
        text.push_back(' ');
        AppendEscaped(text, item.Text);
        text.append("\r\n");
    }
}

// The whole document in writing order; the tapes' lines as the writer takes them.
void WriteDocument(TTlyWriter& out, ITlyDocumentParts& document) {
    TCalculator& main = document.MainTape();
    out.Line(kVersionLine);
    WriteGlobal(out, document);
    WriteTapeParameters(out, Section::kTape, main, document.TapeLabel(main));
    WriteReport(out, document);
    WriteAllTablesReport(out, document);
    WriteNotes(out, Section::kNotes, main.NoteLines());
    WritePrintColumns(out, document.PageLayout());
    WriteTapeData(out, Section::kTapeData, main);
    if (const TCalculator* memory = document.MemoryTape()) {
        WriteCompanionTape(out, document, Section::kMemoryPrefix, false, *memory);
    }
    if (const TCalculator* side = document.SideTape()) {
        WriteCompanionTape(out, document, Section::kSidePrefix, false, *side);
    }
    for (const auto& [name, tape] : document.AuxiliaryTapes()) {
        WriteCompanionTape(out, document, name, true, *tape);
    }
    for (const auto& [name, table] : document.Tables()) WriteTable(out, name, *table);
}

// About 40 bytes a line: its entry, indicator and properties.
constexpr std::size_t kLineBytesEstimate = 40;
// From this many lines on, a tape's lines are written in two halves at once.
constexpr LineIndex kLinesWrittenInHalves = 100000;

// Appends a snapshot's lines to the last text. A long tape's lines are written in two halves at
// once, the second on a thread of its own (a snapshot may be read on another thread) into a
// text of its own that follows: written one after the other, the texts are the bytes of one pass.
void WriteSnapshotLines(std::vector<std::string>& texts, const TLineSnapshot& lines) {
    const LineIndex count = lines.LineCount();
    // hardware_concurrency answers 0 when unknown, which also leads to one pass.
    if (count < kLinesWrittenInHalves || std::thread::hardware_concurrency() < 2) {
        WriteLines(texts.back(), lines);
        return;
    }
    // For 100,001 lines, half is 50,000: this thread writes rows 1 to 50,000 and the other thread
    // rows 50,001 to 100,001.
    const LineIndex half = count / 2;
    std::future<std::string> secondHalf;
    try {
        // The task holds the snapshot by reference; the get() below waits for it before this
        // function returns, so the snapshot outlives it.
        secondHalf = std::async(std::launch::async, [&lines, half, count] {
            std::string second;
            second.reserve(static_cast<std::size_t>(count - half) * kLineBytesEstimate);
            WriteLines(second, lines, half, count);
            return second;
        });
    } catch (const std::system_error&) {  // no thread to be had: one pass
        WriteLines(texts.back(), lines);
        return;
    }
    WriteLines(texts.back(), lines, 0, half);
    // get() waits for the second half and rethrows anything it threw. The new text becomes
    // texts.back(), so the text of the following piece is appended after it and the order of bytes
    // is kept.
    texts.push_back(secondHalf.get());
}

}  // namespace

std::vector<std::string> TTlyDocumentSnapshot::Texts() const {
    // The sizes, with the line estimate, reserve only the first text; texts that come from a split
    // grow on their own.
    std::size_t size = 0;
    for (const TPiece& piece : pieces_) {
        size += piece.Text.size() +
                (piece.Lines ? static_cast<std::size_t>(piece.Lines->LineCount()) * kLineBytesEstimate : 0);
    }
    // Joined one after the other, the returned texts make the whole document.
    std::vector<std::string> texts(1);
    texts.front().reserve(size);
    for (const TPiece& piece : pieces_) {
        texts.back() += piece.Text;
        if (piece.Lines) WriteSnapshotLines(texts, *piece.Lines);
    }
    return texts;
}

std::string TTlyDocumentSnapshot::Text() const {
    std::vector<std::string> texts = Texts();
    // With a single text no copy is needed, so it is moved out; otherwise the texts are joined
    // into one string of the exact size.
    if (texts.size() == 1) return std::move(texts.front());
    std::size_t size = 0;
    for (const std::string& text : texts) size += text.size();
    std::string whole;
    whole.reserve(size);
    for (const std::string& text : texts) whole += text;
    return whole;
}

// The settings are text at once, while the tapes' lines are held as snapshots and become text only
// in Texts() or Text().
TTlyDocumentSnapshot TlyDocumentSnapshot(ITlyDocumentParts& document) {
    TTlyWriter out(true);
    WriteDocument(out, document);
    return out.TakeSnapshot();
}

std::string TlyDocumentText(ITlyDocumentParts& document, bool withLines) {
    if (withLines) return TlyDocumentSnapshot(document).Text();
    // Without lines a single string is built with no snapshots.
    TTlyWriter out(false);
    WriteDocument(out, document);
    return out.TakeText();
}

// The data header is chosen by tape name, and any name other than the main, memory and side names
// is taken as an auxiliary tape. The header, a line break and all lines follow in one pass, never
// split.
std::string TlyTapeLinesText(std::string_view tapeName, const TLineStore& lines) {
    std::string text;
    if (tapeName == kMainTapeName) {
        text = Section::kTapeData;
    } else if (tapeName == kMemoryTapeName) {
        text = CompanionHeader(Section::kMemoryPrefix, TCompanionSection::Data, false);
    } else if (tapeName == kSideTapeName) {
        text = CompanionHeader(Section::kSidePrefix, TCompanionSection::Data, false);
    } else {
        text = CompanionHeader(tapeName, TCompanionSection::Data, true);
    }
    text += "\r\n";
    WriteLines(text, lines);
    return text;
}

TTlyFileResult SaveTlyFile(ITlyDocumentParts& document, const std::string& fileName, const IFileCalls& calls) {
    const std::vector<std::string> texts = TlyDocumentSnapshot(document).Texts();
    // The texts are handed over as pieces, not joined; the views stay valid because texts lives
    // through the call.
    const std::vector<std::string_view> pieces(texts.begin(), texts.end());
    const TFileResult written = WriteFileAtomically(fileName, pieces, calls);
    // Only the success flag and the reason are passed on.
    return {written.Ok, written.Reason};
}

}  // namespace tally
