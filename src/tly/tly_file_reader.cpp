/*
 * Turns the lines of a ".tly" file into the parts of a document, one line per ReadLine call, and
 * answers through Finish whether the whole file is accepted. A line starting with "[" ends the
 * open section and starts another, and StartSection or its helpers set section_, tape_, tapeLoad_
 * and tableLoad_, which every following line relies on; "key=value" lines then go to the Read
 * function of that section, and data lines go whole to ReadTapeDataLine or ReadTableDataLine. Each
 * tape and table gets one bookkeeping entry in a deque, so the pointers held to earlier entries
 * stay valid as entries are added. Any disagreement only records a reason through Refuse, and
 * Finish reports the first one before it runs the count and structure checks and completes the
 * tables.
 */
#include "tly/tly_file_reader.h"

#include <algorithm>
#include <limits>

#include "engine/lines/operator_keys.h"
#include "engine/tape/calculator.h"
#include "foundation/numbers/format_settings.h"
#include "settings/tape_page_layout.h"
#include "table/results_table.h"
#include "table/row_col_params.h"
#include "tly/tly_file_format.h"

namespace tally {

namespace {

using namespace tly;

// Upper bound for a "TapeColNumWidth=" width; a width above it, below 1 or not a number is
// dropped.
constexpr int kMaxColumnWidth = 10000;
// Only these three texts are accepted for "LastSeriesTotalType="; any other text leaves the open
// series' total type as it was.
constexpr std::array<std::string_view, 3> kTotalTypes = {"DE", "T2", "T3"};
// The shortest data line a writer produces for a row, "1 E " and its line end.
constexpr std::uint64_t kShortestDataLine = 5;

// A count from 0 up to the int maximum; negative or non-numeric text gives no value.
std::optional<int> ParseCount(std::string_view text) {
    return ParseBoundedInteger(text, 0, std::numeric_limits<int>::max());
}

// The text up to the first blank, and the rest after it.
std::pair<std::string_view, std::string_view> SplitAtBlank(std::string_view text) {
    // Only the first blank splits, so "12 E 3 4" gives "12" and "E 3 4"; text with no blank leaves
    // the rest empty, and callers skip such lines because their code or item is empty.
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return {text, {}};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

// "1 line", "2 lines".
std::string CountText(int count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// A value as stored: the escape marks turned back only where there are any.
template <class Use>
void WithUnescaped(std::string_view value, Use use) {
    // Every escape mark begins with "<", so text without one is passed through as it is and no
    // copy is made; the string returned by Unescape lives until the end of the full expression, so
    // the view stays valid for the whole call of use.
    if (value.find('<') == std::string_view::npos) {
        use(value);
    } else {
        use(std::string_view(Unescape(value)));
    }
}

// Columns are named by a letter; older files give a column position instead.
bool IsLetterCode(std::string_view code) { return code.size() == 1 && !(code[0] >= '0' && code[0] <= '9'); }

// A column given by its letter, or by its position among the tape's shown columns in older files.
std::optional<TTapeColumn> ColumnOfCode(const std::vector<TTapeColumn>& shown, std::string_view code) {
    // A single non-digit is a letter; ColumnOfLetter answers none for a letter outside the known
    // set and for kind 6.
    if (IsLetterCode(code)) return ColumnOfLetter(code[0]);
    const std::optional<int> position = ParseCount(code);
    // Positions count from 0 among the shown columns: with 3 shown columns, "2" names the last one
    // and "3" names none.
    if (!position || *position >= static_cast<int>(shown.size())) return std::nullopt;
    return shown[static_cast<std::size_t>(*position)];
}

}  // namespace

// The row bound is fileSize / 5 + 1, capped at the int maximum, so a 1000-byte file allows rows up
// to 201. The file's separators start as the current ones, so numbers are converted only when the
// global section gives different ones.
TTlyReader::TTlyReader(ITlyDocumentParts& document, std::uint64_t fileSize)
    : document_(document),
      sizeRowLimit_(static_cast<int>(std::min<std::uint64_t>(fileSize / kShortestDataLine + 1,
                                                             std::numeric_limits<int>::max()))),
      fileDecimal_(FormatSettings().DecimalSeparator),
      fileThousand_(FormatSettings().ThousandSeparator),
      fileLeader_(FormatSettings().FractionLeader) {}

// A linear search that keeps one entry per tape; the first section of a tape creates its entry
// with the size-based row bound, until a line count narrows it.
TTlyReader::TTapeLoad& TTlyReader::LoadOf(TCalculator* tape) {
    for (TTapeLoad& load : tapeLoads_) {
        if (load.Tape == tape) return load;
    }
    return tapeLoads_.emplace_back(TTapeLoad{tape, sizeRowLimit_});
}

void TTlyReader::ReadLine(std::string_view line) {
    // Any line starting with "[" is a header, even inside a data section; the open section is
    // ended first so that its notes and table grid are applied before the state is reset.
    if (line.starts_with('[')) {
        EndSection();
        StartSection(line);
        return;
    }
    if (section_ == TSection::Ignored || line.empty()) return;
    // Data lines are handled before the search for "=", because their values may themselves
    // contain "=".
    if (section_ == TSection::TapeData) return ReadTapeDataLine(line);
    if (section_ == TSection::TableData) return ReadTableDataLine(line);

    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    // The key keeps its "=" so it compares equal to the Key constants, which end in "="; the value
    // is everything after the first "=".
    const std::string_view key = line.substr(0, equals + 1);
    const std::string_view value = line.substr(equals + 1);
    // Note lines are kept even when their value is empty, so blank lines in notes survive; for
    // every other section an empty value is skipped below.
    if (section_ == TSection::TapeNotes || section_ == TSection::TableNotes) {
        if (key == Key::kNoteLine) notes_.push_back(Unescape(value));
        return;
    }
    if (value.empty()) return;
    switch (section_) {
        case TSection::Global: ReadGlobal(key, value); break;
        case TSection::TapeParameters: ReadTapeParameter(key, value); break;
        case TSection::MainReport: ReadMainReport(key, value); break;
        case TSection::AllTablesReport: ReadAllTablesReport(key, value); break;
        case TSection::PrintColumns: ReadPrintColumn(key, value); break;
        case TSection::TableParameters: ReadTableParameter(key, value); break;
        // Report sections of the memory, side and auxiliary tapes set only the title and page
        // heading; the main tape's report goes through ReadMainReport.
        case TSection::TapeReport:
            if (key == Key::kTitle) tape_->SetTitle(Unescape(value));
            if (key == Key::kPageHeading) tape_->SetPageHeader(Unescape(value));
            break;
        case TSection::TableReport:
            if (key == Key::kTitle) tableLoad_->Table->SetTitle(Unescape(value));
            if (key == Key::kPageHeading) tableLoad_->Table->SetPageHeading(Unescape(value));
            break;
        default: break;
    }
}

// ---- Sections

void TTlyReader::StartTapeSection(TCalculator* tape, TSection section) {
    tape_ = tape;
    // LoadOf may add an entry to the deque, and the pointer taken here stays valid because entries
    // added later leave it in place.
    tapeLoad_ = &LoadOf(tape);
    section_ = section;
    // These flags are what CheckCounts uses to tell whether a tape whose parameters were read also
    // got its data section.
    if (section == TSection::TapeParameters) tapeLoad_->ParametersRead = true;
    if (section == TSection::TapeData) tapeLoad_->DataRead = true;
    // Data lines change no shown column, so the positions older files give hold for the section.
    if (section == TSection::TapeData) dataColumns_ = tape->ShownColumns();
}

void TTlyReader::StartSection(std::string_view header) {
    // Everything is reset first, so a header that names nothing known leaves the section Ignored,
    // and its lines never reach a tape or table from an earlier section.
    section_ = TSection::Ignored;
    tape_ = nullptr;
    tapeLoad_ = nullptr;
    tableLoad_ = nullptr;
    notes_.clear();
    TCalculator& main = document_.MainTape();
    if (header == Section::kGlobal) {
        section_ = TSection::Global;
    } else if (header == Section::kTape) {
        StartTapeSection(&main, TSection::TapeParameters);
    } else if (header == Section::kReport) {
        tape_ = &main;
        // The column groups are copied when the section begins, so the report keys read after it
        // work on that copy.
        columnGroups_ = document_.PageLayout().TapeColumnGroups();
        section_ = TSection::MainReport;
    } else if (header == Section::kAllTablesReport) {
        columnGroups_ = document_.PageLayout().TableColumnGroups();
        section_ = TSection::AllTablesReport;
    } else if (header == Section::kNotes) {
        StartTapeSection(&main, TSection::TapeNotes);
    } else if (header == Section::kPrintColumns) {
        // The print fields are cleared before the section's "PrintColNumTapeColNum=" lines add
        // theirs.
        document_.PageLayout().ClearPrintFields();
        document_.PageLayout().RefreshTapeFields();
        section_ = TSection::PrintColumns;
    } else if (header == Section::kTapeData) {
        StartTapeSection(&main, TSection::TapeData);
    } else if (header.size() >= 2 && header.back() == ']') {
        // The brackets are stripped: "[Aux BTapeData]" passes "Aux BTapeData", and a header
        // matching no known form leaves the section Ignored.
        StartCompanionSection(header.substr(1, header.size() - 2));
    }
}

void TTlyReader::EndSection() {
    // A tape's note lines are replaced by those read, while a table's are appended to the ones it
    // already has.
    if (section_ == TSection::TapeNotes) tape_->SetNoteLines(std::move(notes_));
    if (section_ == TSection::TableNotes) {
        std::vector<std::string>& notes = tableLoad_->Table->NoteLines();
        notes.insert(notes.end(), notes_.begin(), notes_.end());
    }
    if (section_ == TSection::TableParameters) {
        const TTableLoad& load = *tableLoad_;
        // The grid is sized only when the parameters section ends, so its row and column counts
        // may come in either order; counts the table rejects refuse the file.
        if (!load.Table->SetGridSize(load.RowCount, load.ColumnCount)) {
            Refuse(load.Table->TableName() + " has " + CountText(load.RowCount, "row") + " and " +
                   CountText(load.ColumnCount, "column") + ", which no table can have");
        }
    }
    notes_.clear();
    section_ = TSection::Ignored;
}

namespace {

// The index of the suffix in the list; -1 when it is none of them.
int SuffixIndex(std::string_view suffix, const std::array<std::string_view, 4>& suffixes) {
    const auto found = std::find(suffixes.begin(), suffixes.end(), suffix);
    return found == suffixes.end() ? -1 : static_cast<int>(found - suffixes.begin());
}

}  // namespace

bool TTlyReader::StartCompanionSection(std::string_view inner) {
    // The memory prefix is tried first, then the side prefix; "MemTapeReportParameters" matches
    // the suffix "ReportParameters", index 1.
    for (const bool memory : {true, false}) {
        const std::string_view prefix = memory ? Section::kMemoryPrefix : Section::kSidePrefix;
        if (!inner.starts_with(prefix)) continue;
        const int index = SuffixIndex(inner.substr(prefix.size()), kCompanionSuffixes);
        if (index < 0) continue;
        TCalculator* tape = memory ? document_.MemoryTape() : document_.SideTape();
        // The parameters section brings the tape; the others need it to be there.
        if (!tape && index == 0) {
            tape = memory ? &document_.EnableMemoryTape() : &document_.EnableSideTape();
            // A newly enabled tape starts with an empty title and heading, so only the file's
            // report section can set them.
            tape->SetTitle({});
            tape->SetPageHeader({});
        }
        if (tape) StartTapeSection(tape, kTapeSections[static_cast<std::size_t>(index)]);
        return true;
    }
    // The name is the prefix plus one character: "Aux BTapeData" gives the name "Aux B" and the
    // suffix "TapeData", index 3.
    const std::size_t auxName = Section::kAuxPrefix.size() + 1;
    if (inner.starts_with(Section::kAuxPrefix) && inner.size() > auxName) {
        const int index = SuffixIndex(inner.substr(auxName), kAuxTapeSuffixes);
        if (index >= 0) StartAuxSection(inner.substr(0, auxName), index);
        return index >= 0;
    }
    // The same one-character naming holds for tables: "Table ANoteText" gives "Table A" and index
    // 2.
    const std::size_t tableName = Section::kTablePrefix.size() + 1;
    if (inner.starts_with(Section::kTablePrefix) && inner.size() > tableName) {
        const int index = SuffixIndex(inner.substr(tableName), kCompanionSuffixes);
        if (index >= 0) StartTableSection(inner.substr(0, tableName), index);
        return index >= 0;
    }
    return false;
}

// An auxiliary tape's sections go to the tape their header names. Its parameters section adds
// it; when the name is refused (reserved, malformed, no tape left) every section of that name
// is skipped, and a second parameters section of a tape is skipped.
void TTlyReader::StartAuxSection(std::string_view name, int section) {
    TCalculator* tape = nullptr;
    // Names are compared one by one, and the last tape with a matching name is the one used.
    for (const auto& [tapeName, auxTape] : document_.AuxiliaryTapes()) {
        if (tapeName == name) tape = auxTape;
    }
    if (section == 0) {
        // A second parameters section of a tape that already exists returns here, so the section
        // stays Ignored and its lines are skipped.
        if (tape) return;
        tape = document_.AddAuxiliaryTape(name);
        // When the document does not add the tape, the section stays Ignored, and later sections
        // of that name find no tape and are skipped too.
        if (!tape) return;
        tape->SetTitle({});
        tape->SetPageHeader({});
    }
    if (tape) StartTapeSection(tape, kTapeSections[static_cast<std::size_t>(section)]);
}

// A table's sections likewise go to the table their header names.
void TTlyReader::StartTableSection(std::string_view name, int section) {
    static constexpr std::array<TSection, 4> kTableSections = {TSection::TableParameters, TSection::TableReport,
                                                               TSection::TableNotes, TSection::TableData};
    TTableLoad* load = nullptr;
    for (TTableLoad& known : tableLoads_) {
        if (known.Table->TableName() == name) load = &known;
    }
    if (section == 0) {
        // A table's entry exists only once its parameters section is read, so a second parameters
        // section and any section before the first one are skipped.
        if (load) return;
        TResultsTable* table = document_.AddTable(name);
        if (!table) return;
        table->SetTitle({});
        table->SetPageHeading({});
        load = &tableLoads_.emplace_back(TTableLoad{table});
    }
    if (!load) return;
    tableLoad_ = load;
    section_ = kTableSections[static_cast<std::size_t>(section)];
    if (section_ == TSection::TableData) load->DataRead = true;
}

// ---- Parameters

void TTlyReader::ReadGlobal(std::string_view key, std::string_view value) {
    if (key == Key::kRounding) {
        // Only "up" and "even" change the rounding method; any other text leaves it as it was.
        if (value == "up") document_.SetRoundingMethod(TRoundingMethod::Up);
        if (value == "even") document_.SetRoundingMethod(TRoundingMethod::Even);
        return;
    }
    if (value.size() != 1) return;
    if (key == Key::kDecimalSeparator) fileDecimal_ = value[0];
    if (key == Key::kThousandSeparator) fileThousand_ = value[0];
    if (key == Key::kFractionLeader) fileLeader_ = value[0];
    const TFormatSettings& format = FormatSettings();
    // Recomputed after each separator key: a file with decimal "," and thousand "." read where
    // they are "." and "," turns conversion on. A differing fraction leader alone does not turn it
    // on.
    convertNumbers_ = fileDecimal_ != format.DecimalSeparator || fileThousand_ != format.ThousandSeparator;
}

void TTlyReader::ReadTapeParameter(std::string_view key, std::string_view value) {
    TCalculator& tape = *tape_;
    static constexpr std::array<std::pair<std::string_view, TTapeColumn>, 5> kColumnKeys = {{
        {Key::kLineNumCol, TTapeColumn::Line},
        {Key::kLinksCol, TTapeColumn::Links},
        {Key::kRunTotalCol, TTapeColumn::RunningTotal},
        {Key::kTableColsCol, TTapeColumn::TableColumns},
        {Key::kAnnotationsCol, TTapeColumn::Annotations},
    }};
    for (const auto& [columnKey, column] : kColumnKeys) {
        if (key == columnKey) return tape.SetColumnShown(column, IsYes(value));
    }
    if (key == Key::kThousandSep) {
        tape.SetShowThousands(IsYes(value));
    } else if (key == Key::kLastSeriesDecimals) {
        // The open series' decimal places, and the start-up value of the next series.
        if (const std::optional<int> decimals = ParseBoundedInteger(value, 0, kMaxSeriesDecimalPlaces)) {
            tape.SetStartupDecimalPlaces(*decimals);
            tape.SetOpenSeriesDecimalPlaces(*decimals);
        }
    } else if (key == Key::kLastSeriesTotalType) {
        for (const std::string_view totalType : kTotalTypes) {
            if (value == totalType) tape.SetOpenSeriesTotalType(totalType);
        }
    } else if (key == Key::kDataEntryOption) {
        const auto found = std::find(kDataEntryOptionNames.begin(), kDataEntryOptionNames.end(), value);
        if (found != kDataEntryOptionNames.end()) {
            // The option number is the name's index plus 1: "AutoEmbed" at index 3 gives option 4.
            tape.SetDataEntryOption(static_cast<int>(found - kDataEntryOptionNames.begin()) + 1);
        }
    } else if (key == Key::kShowGrandTotalItemCount) {
        tape.SetShowGrandTotalItemCount(IsYes(value));
    } else if (key == Key::kShowGroupTotalItemCount) {
        tape.SetShowGroupTotalItemCount(IsYes(value));
    } else if (key == Key::kShowSeriesTotalItemCount) {
        tape.SetShowSeriesTotalItemCount(IsYes(value));
    } else if (key == Key::kTapeLabel) {
        document_.SetTapeLabel(tape, Unescape(value));
    } else if (key == Key::kTapeLineCount) {
        // Bounds the rows the data lines may name, and the rows named must be these.
        if (const std::optional<int> count = ParseCount(value)) {
            // The bound is the smaller of the count and the size bound: a count of 50 in a
            // 1000-byte file (size bound 201) lets rows 1 to 50 be named.
            tapeLoad_->LineCount = count;
            tapeLoad_->RowLimit = std::min(*count, sizeRowLimit_);
        }
    } else if (key == Key::kTapeColNumWidth) {
        ReadColumnWidth(value);
    }
}

void TTlyReader::ReadColumnWidth(std::string_view value) {
    // "E 120" gives code "E" and width 120; an older file's "3 80" gives position 3 among the
    // shown columns.
    const auto [code, widthText] = SplitAtBlank(value);
    // An unknown letter stands for the Entries column.
    const bool unknownLetter = IsLetterCode(code) && kColumnLetters.find(code[0]) == std::string_view::npos;
    const std::optional<TTapeColumn> column = unknownLetter ? TTapeColumn::Entries : ColumnOfCode(tape_->ShownColumns(), code);
    const std::optional<int> width = ParseBoundedInteger(widthText, 1, kMaxColumnWidth);
    // A width is applied only to a column that is currently shown, so a hidden column keeps its
    // width.
    if (column && width && tape_->IsColumnShown(*column)) tape_->SetColumnWidth(*column, *width);
}

void TTlyReader::ReadPrintColumn(std::string_view key, std::string_view value) {
    if (key != Key::kPrintColNumTapeColNum) return;
    // "2 E" puts tape column E in print column 2; a numeric code is a position that the layout
    // resolves to a kind.
    const auto [numberText, code] = SplitAtBlank(value);
    const std::optional<int> printColumn = ParseBoundedInteger(numberText, 0, kTapeColumnKinds);
    if (!printColumn || code.empty()) return;
    TTapePageLayout& layout = document_.PageLayout();
    std::optional<TTapeColumn> kind;
    if (IsLetterCode(code)) {
        kind = ColumnOfLetter(code[0]);
    } else if (const std::optional<int> position = ParseBoundedInteger(code, 0, kTapeColumnKinds)) {
        kind = layout.KindAtPosition(*position);
    }
    if (kind) layout.AddPrintField(*kind, *printColumn);
}

void TTlyReader::ReadTableParameter(std::string_view key, std::string_view value) {
    TTableLoad& load = *tableLoad_;
    // A missing or invalid count becomes 0, and that 0 goes to SetGridSize when the section ends.
    if (key == Key::kTableRowCount) load.RowCount = ParseCount(value).value_or(0);
    if (key == Key::kTableColCount) load.ColumnCount = ParseCount(value).value_or(0);
    if (key == Key::kThousandSeparator) load.Table->SetShowThousands(IsYes(value));
}

// ---- Data lines

// "row code value": the row counts from 1, the code is a column letter or, in older files, a
// column position. A row beyond the tape's line count, or beyond what the file's size can
// hold, refuses the file.
void TTlyReader::ReadTapeDataLine(std::string_view dataLine) {
    const auto [rowText, rest] = SplitAtBlank(dataLine);
    const auto [code, value] = SplitAtBlank(rest);
    // Rows count from 1; row 0, a negative row or a non-number drops the line without refusing the
    // file.
    const std::optional<int> row = ParseBoundedInteger(rowText, 1, std::numeric_limits<int>::max());
    if (!row || code.empty()) return;
    TTapeLoad& load = *tapeLoad_;
    if (*row > load.RowLimit) {
        // The message names the line count only when that count is what set the bound; otherwise
        // the size bound was the lower one, and the message names the end of the file.
        const std::string beyond = load.LineCount && *load.LineCount <= load.RowLimit
                                       ? "its line count of " + std::to_string(*load.LineCount)
                                       : std::string("the end of the file");
        return Refuse(tape_->TapeName() + " has a line " + std::to_string(*row) + " beyond " + beyond);
    }
    const auto rowIndex = static_cast<std::size_t>(*row - 1);
    // Each row is counted once, however many lines name it, so CheckCounts compares distinct rows
    // with the line count.
    if (rowIndex >= load.RowsNamed.size()) load.RowsNamed.resize(rowIndex + 1);
    if (!load.RowsNamed[rowIndex]) {
        load.RowsNamed[rowIndex] = true;
        ++load.RowsNamedCount;
    }
    // "C" is the line's property list; any other code names a cell.
    std::optional<TLineColumn> column;
    if (code != "C") {
        const std::optional<TTapeColumn> kind = ColumnOfCode(dataColumns_, code);
        // A kind that has no line column drops the line here, after its row has already been
        // counted as named.
        column = kind ? LineColumnOf(*kind) : std::nullopt;
        if (!column) return;
    }
    TLineStore& lines = tape_->Lines();
    const LineIndex line = *row - 1;
    // The tape grows to the named row with empty lines at its end: row 12 on a 10-line tape
    // inserts 2 lines.
    if (line >= lines.LineCount()) lines.InsertLines(lines.LineCount(), line + 1 - lines.LineCount());
    WithUnescaped(value, [this, &lines, line, column](std::string_view text) {
        if (!column) {
            lines.SetParamsText(line, text);
        } else if (*column == TLineColumn::Entries && !text.empty()) {
            lines.SetEntries(line, EntryAsRead(text));
        } else {
            lines.SetCell(line, *column, text);
        }
    });
}

// An entry in the current separators, its divide operator the current divide character.
std::string TTlyReader::EntryAsRead(std::string_view text) const {
    // The separators are converted first, and then the divide operator is adjusted on the
    // converted text.
    std::string entry = convertNumbers_ ? ConvertNumberText(text) : std::string(text);
    UseDivideOperatorInForce(entry);
    return entry;
}

// "row column kind text"; cells outside the table's grid are ignored by the table.
void TTlyReader::ReadTableDataLine(std::string_view dataLine) {
    const auto [rowText, rest] = SplitAtBlank(dataLine);
    const auto [columnText, item] = SplitAtBlank(rest);
    // Table rows and columns count from 0, unlike tape rows.
    const std::optional<int> row = ParseCount(rowText);
    const std::optional<int> column = ParseCount(columnText);
    if (!row || !column || item.empty()) return;
    TTableLoad& load = *tableLoad_;
    const TResultsTable& table = *load.Table;
    // The limits are those SetGridSize was given when the parameters section ended; a cell outside
    // them refuses the file.
    if (*row >= table.RowCount() || *column >= table.ColumnCount()) {
        return Refuse("cell " + std::to_string(*row) + "," + std::to_string(*column) + " of " + table.TableName() +
                      " lies outside its " + CountText(table.RowCount(), "row") + " and " +
                      CountText(table.ColumnCount(), "column"));
    }
    // The item is a kind character, a blank and the text: "T 12.5" gives kind "T" and text "12.5",
    // and a bare "T" gives empty text.
    TTableSaveItem cell{*row, *column, item[0], Unescape(item.size() > 2 ? item.substr(2) : std::string_view{})};
    if (cell.Kind == 'P' && cell.Row == 0 && cell.Text.find("CT=AN") != std::string::npos) {
        load.AnnotationColumn = cell.Column;
    }
    // Only text cells outside row 0 and the annotation column are converted; the annotation column
    // is known only once its row-0 property line has been read.
    if (convertNumbers_ && cell.Kind == 'T' && cell.Row != 0 && cell.Column != load.AnnotationColumn) {
        cell.Text = ConvertNumberText(cell.Text);
    }
    load.Table->LoadItem(cell);
}

std::string TTlyReader::ConvertNumberText(std::string_view text) const {
    const TFormatSettings& format = FormatSettings();
    std::string converted(text);
    // Example with file "." for thousands and "," for decimals, read where they are "," and ".":
    // "1.234,5" becomes "1,234,5", and the decimal "," found at position 5 of the original text
    // turns it into "1,234.5". Only the first decimal separator and the first leader are replaced.
    if (fileThousand_ != format.ThousandSeparator) {
        std::replace(converted.begin(), converted.end(), fileThousand_, format.ThousandSeparator);
    }
    // Positions are those of the text as read, before any replacement.
    if (fileDecimal_ != format.DecimalSeparator) {
        if (const std::size_t at = text.find(fileDecimal_); at != std::string_view::npos) {
            converted[at] = format.DecimalSeparator;
        }
    }
    if (fileLeader_ != format.FractionLeader) {
        if (const std::size_t at = text.find(fileLeader_); at != std::string_view::npos) {
            converted[at] = format.FractionLeader;
        }
    }
    return converted;
}

// ---- The end

void TTlyReader::Refuse(std::string reason) {
    // Only the first reason is kept; later ones are dropped.
    if (refusal_.empty()) refusal_ = std::move(reason);
}

// A tape or table whose parameters the file holds must have its data section (a file cut
// short at a section boundary has not), and a tape the rows its line count says.
std::string TTlyReader::CheckCounts() const {
    for (const TTapeLoad& load : tapeLoads_) {
        const std::string& name = load.Tape->TapeName();
        // Tapes are checked before tables, and the first failing check is the one answered.
        if (load.ParametersRead && !load.DataRead) return "the data of " + name + " is missing";
        // A tape whose line count is 10 but whose data lines name only rows 1 to 9 is refused
        // here.
        if (load.LineCount && load.RowsNamedCount != *load.LineCount) {
            return name + " has " + CountText(load.RowsNamedCount, "line") + " where its line count says " +
                   std::to_string(*load.LineCount);
        }
    }
    for (const TTableLoad& load : tableLoads_) {
        if (!load.DataRead) return "the data of " + load.Table->TableName() + " is missing";
    }
    return {};
}

std::string TTlyReader::Finish() {
    // The last section is ended here so that its notes or grid are applied before anything is
    // checked.
    EndSection();
    if (!refusal_.empty()) return refusal_;
    if (std::string reason = CheckCounts(); !reason.empty()) return reason;
    // The memory and side tapes may be null and are skipped; every auxiliary tape is checked after
    // them.
    std::vector<TCalculator*> tapes{&document_.MainTape(), document_.MemoryTape(), document_.SideTape()};
    for (const auto& [name, tape] : document_.AuxiliaryTapes()) tapes.push_back(tape);
    for (TCalculator* tape : tapes) {
        if (!tape) continue;
        if (std::string reason = CheckTapeStructure(*tape); !reason.empty()) return reason;
    }
    // Tables are completed only after every check has passed, so a refused file leaves no table
    // completed.
    for (TTableLoad& load : tableLoads_) load.Table->FinishLoad();
    // A later section may have hidden a column the print columns name.
    document_.PageLayout().FollowTapeFields();
    return {};
}

}  // namespace tally
