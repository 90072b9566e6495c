/*
 * Reads and writes the clipboard record texts. The writers emit a header line and then KEY=value
 * lines, with every value escaped by EscapeRecordValue. The readers pull lines lazily through
 * TRecordLines, take the header fields by position and the body groups by key, and then check the
 * whole record with WellFormedBody. That check feeds every line, in order, through a line
 * structure check and then applies rules for each record kind. CutRecordPropertyTexts reuses the
 * readers, and no state is shared between calls.
 */
#include "engine/records/tape_record.h"

#include <array>
#include <set>

#include "engine/lines/calc_params.h"
#include "engine/lines/line_kinds.h"
#include "engine/lines/line_structure.h"
#include "engine/lines/link_data.h"
#include "engine/lines/operator_keys.h"

namespace tally {

namespace {

// Every written line ends with CR LF, but TRecordLines also accepts a bare CR or LF when reading.
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEscape = '\\';

namespace Key {
constexpr std::string_view kSessionId = "SessionId=";
constexpr std::string_view kOperation = "Operation=";
constexpr std::string_view kLineCount = "LineCount=";
constexpr std::string_view kSeriesType = "SeriesType=";
constexpr std::string_view kEntry = "Entry=";
constexpr std::string_view kLinkId = "LinkId=";
constexpr std::string_view kTableColId = "TableColId=";
constexpr std::string_view kTableColNum = "TableColNum=";
constexpr std::string_view kAnnot = "Annot=";
constexpr std::string_view kSymbol = "Symbol=";
constexpr std::string_view kCalcParams = "CalcParams=";
}  // namespace Key

// The only TT values WellFormedParams accepts; an empty TT passes as well.
constexpr std::array<std::string_view, 3> kTotalTypes = {"DE", "T2", "T3"};

// Only the value is escaped; the key is written as it stands, so a value can never break the line.
void AppendLine(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += EscapeRecordValue(value);
    out += kLineEnd;
}

// The lines of a text one at a time, split at CR LF, CR or LF; a final line break ends the
// last line without starting another. Nothing is kept, so a huge clipboard text costs no memory.
class TRecordLines {
public:
    // Holds only a view, so the text must outlive the reader.
    explicit TRecordLines(std::string_view text) : text_(text) {}
    // Nullopt after the last line.
    std::optional<std::string_view> Next() {
        // Once start_ reaches the end, reading is over, so a final line break yields no empty
        // line. For "a\r\nb\r\n": "a" ends at 1 and start_ skips CR LF to 3; "b" ends at 4 and
        // start_ becomes 6, the size; then nullopt.
        if (start_ >= text_.size()) return std::nullopt;
        const std::size_t end = text_.find_first_of("\r\n", start_);
        if (end == std::string_view::npos) {
            const std::string_view line = text_.substr(start_);
            start_ = text_.size();
            return line;
        }
        const std::string_view line = text_.substr(start_, end - start_);
        start_ = end + 1;
        // CR LF counts as one break, while LF CR counts as two, and "a\n\nb" gives "a", "", "b".
        if (text_[end] == '\r' && start_ < text_.size() && text_[start_] == '\n') ++start_;
        return line;
    }
    // The next `count` lines; fewer when the text ends first.
    std::vector<std::string_view> Take(std::size_t count) {
        std::vector<std::string_view> lines;
        while (lines.size() < count) {
            const std::optional<std::string_view> line = Next();
            if (!line) break;
            lines.push_back(*line);
        }
        return lines;
    }

private:
    std::string_view text_;
    std::size_t start_ = 0;
};

// A header field taken by position: the line without as many characters as its key has.
std::string FieldValue(std::string_view line, std::string_view key) {
    // The key is not compared, only its length dropped; a line no longer than the key gives an
    // empty value.
    return UnescapeRecordValue(line.size() > key.size() ? line.substr(key.size()) : std::string_view{});
}

// Any other text, the empty one included, becomes "copy".
std::string KnownOperation(std::string operation) {
    if (operation == RecordOperation::kCut || operation == RecordOperation::kCopyToSide) return operation;
    return std::string(RecordOperation::kCopy);
}

// The key keeps its '=' so it compares equal to the Key constants; a line without '=' gets an
// empty key, which matches none of them.
std::string_view KeyOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view{} : line.substr(0, equals + 1);
}

// The property list of a group: SDP within 0..15, TT one of the three total types.
bool WellFormedParams(const TCalcParams& params) {
    // An empty SDP passes; a present one must be an integer from 0 to kMaxSeriesDecimalPlaces.
    const std::string_view decimals = params.Value(LineKey::kDecimalPlaces);
    if (!decimals.empty() && !ParseBoundedInteger(decimals, 0, kMaxSeriesDecimalPlaces)) return false;
    const std::string_view totalType = params.Value(LineKey::kTotalType);
    if (totalType.empty()) return true;
    for (std::string_view known : kTotalTypes) {
        if (totalType == known) return true;
    }
    return false;
}

// Every line's kind and the order of lines must be ones a tape holds (line_structure.h), so
// that a pasted record saves into a file that opens again to the same tape; a series record
// holds no range, and an embedded series record is one whole embedded series and its external
// total line. A series paste gives the lines without a series type the record's, so the
// lines are checked with that one.
bool WellFormedBody(const TTapeRecord& record) {
    // The check keeps state across calls, so lines must be given in record order, each with the
    // kind of the line after it.
    TLineStructureCheck structure;
    bool hasRanges = false;
    // A link has one source: with two, which one its destinations follow would depend on the
    // order in which they are looked at.
    std::set<std::string, std::less<>> sources;
    // Holds the link numbers of source lines; emplace fails on a second source with the same
    // number.
    const std::size_t count = record.groups.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TRecordLineGroup& group = record.groups[i];
        if (group.symbol.empty()) return false;
        const TCalcParams params = TCalcParams::FromText(group.calcParams);
        if (!WellFormedParams(params)) return false;
        const char kind = KindOfIndicator(group.symbol);
        // '\0' stands for "no next line" after the last group.
        const char nextKind = i + 1 < count ? KindOfIndicator(record.groups[i + 1].symbol) : '\0';
        std::string_view seriesType = params.Value(LineKey::kSeriesType);
        // Only a series record lends its series type; lines of other records are checked with
        // their own, possibly empty, type.
        if (seriesType.empty() && record.kind == TRecordKind::CalcSeries) seriesType = record.seriesType;
        if (structure.Accept(kind, seriesType, nextKind) != TStructureFault::None) return false;
        const std::string_view linkData = params.Value(LineKey::kLinkId);
        if (LinkDataRole(linkData) == 'S' && !sources.emplace(LinkDataNumber(linkData)).second) return false;
        // Any leading range boundary counts, and the series kinds below reject records that hold
        // one.
        hasRanges = hasRanges || KindInGroup(kind, LineGroup::kLeadingRangeBoundary);
    }
    // An embedded series or range still open after the last line means the record stops in the
    // middle of one.
    if (structure.EmbeddedOpen() || structure.RangeOpen()) return false;
    switch (record.kind) {
    case TRecordKind::CalcSeries:
        // One series: a zero total only as its last line (it may go into an embedded series).
        for (std::size_t i = 0; i + 1 < count; ++i) {
            if (IndicatorInGroup(record.groups[i].symbol, LineGroup::kZeroTotal)) return false;
        }
        return !hasRanges;
    case TRecordKind::EmbeddedSeries:
        // "(" line, its content, ")" line and the external total line.
        if (count < 3 || hasRanges) return false;
        if (!IndicatorHasKind(record.groups.front().symbol, LineKind::kEmbeddedLeading)) return false;
        // The second to last group must be ")", because the last one is the external total line.
        return IndicatorHasKind(record.groups[count - 2].symbol, LineKind::kEmbeddedTrailing);
    // The other kinds only need the structure check.
    default:
        return true;
    }
}

}  // namespace

std::string_view RecordHeader(TRecordKind kind) {
    switch (kind) {
    case TRecordKind::TapeLine: return "[Tape Line]";
    case TRecordKind::CalcSeries: return "[Calc Series]";
    case TRecordKind::EmbeddedSeries: return "[Embedded Series]";
    case TRecordKind::GroupTotalRange: return "[Group Total Range]";
    case TRecordKind::GrandTotalRange: return "[Grand Total Range]";
    case TRecordKind::EntireTape: return "[Entire Tape]";
    }
    return {};
}

bool HasSeriesTypeLine(TRecordKind kind) {
    return kind == TRecordKind::CalcSeries || kind == TRecordKind::EmbeddedSeries;
}

bool HasRecordHeader(std::string_view text, TRecordKind kind) {
    return text.starts_with(RecordHeader(kind));
}

std::optional<TRecordKind> RecordKindOf(std::string_view text) {
    // No header is a prefix of another, so the order in which kinds are tried does not change the
    // answer.
    for (TRecordKind kind : {TRecordKind::TapeLine, TRecordKind::CalcSeries, TRecordKind::EmbeddedSeries,
                             TRecordKind::GroupTotalRange, TRecordKind::GrandTotalRange, TRecordKind::EntireTape}) {
        if (HasRecordHeader(text, kind)) return kind;
    }
    return std::nullopt;
}

std::string EscapeRecordValue(std::string_view value) {
    std::string out;
    // Escaping only grows the text, so the input size is a lower bound for the reserve.
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        // Doubling the escape character keeps a literal backslash followed by n apart from an
        // escaped LF, so "a\nb" written as text round-trips.
        case kEscape: out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

std::string UnescapeRecordValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A lone escape character at the very end is kept as it is.
        if (c != kEscape || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const char next = value[++i];
        if (next == 'r') {
            out += '\r';
        } else if (next == 'n') {
            out += '\n';
        } else if (next == kEscape) {
            out += kEscape;
        } else {
            // Not an escape this program writes: keep both characters.
            out += c;
            out += next;
        }
    }
    return out;
}

std::string WriteLineRecord(const TLineRecord& record) {
    std::string out;
    out += RecordHeader(TRecordKind::TapeLine);
    out += kLineEnd;
    AppendLine(out, Key::kSessionId, record.sessionId);
    AppendLine(out, Key::kOperation, record.operation);
    AppendLine(out, Key::kEntry, record.entry);
    AppendLine(out, Key::kLinkId, record.linkId);
    AppendLine(out, Key::kTableColId, record.tableColId);
    AppendLine(out, Key::kTableColNum, record.tableColNum);
    AppendLine(out, Key::kAnnot, record.annot);
    AppendLine(out, Key::kSeriesType, record.seriesType);
    return out;
}

std::string WriteTapeRecord(const TTapeRecord& record) {
    std::string out;
    out.reserve(64 + record.groups.size() * 48);
    out += RecordHeader(record.kind);
    out += kLineEnd;
    AppendLine(out, Key::kSessionId, record.sessionId);
    AppendLine(out, Key::kOperation, record.operation);
    AppendLine(out, Key::kLineCount, std::to_string(record.groups.size()));
    if (HasSeriesTypeLine(record.kind)) AppendLine(out, Key::kSeriesType, record.seriesType);
    for (const TRecordLineGroup& group : record.groups) {
        AppendLine(out, Key::kEntry, group.entry);
        AppendLine(out, Key::kSymbol, group.symbol);
        // CalcParams is left out when empty, and the reader then leaves the group's calcParams
        // empty. Annot goes into every group when withAnnotations is set, and the reader sets the
        // flag again on meeting any Annot line.
        if (!group.calcParams.empty()) AppendLine(out, Key::kCalcParams, group.calcParams);
        if (record.withAnnotations) AppendLine(out, Key::kAnnot, group.annot);
    }
    return out;
}

std::optional<TLineRecord> ReadLineRecord(std::string_view text) {
    if (!HasRecordHeader(text, TRecordKind::TapeLine)) return std::nullopt;
    // The header line plus eight fields.
    constexpr std::size_t kRecordLines = 9;
    const std::vector<std::string_view> lines = TRecordLines(text).Take(kRecordLines);
    if (lines.size() < kRecordLines) return std::nullopt;
    TLineRecord record;
    record.sessionId = FieldValue(lines[1], Key::kSessionId);
    record.operation = KnownOperation(FieldValue(lines[2], Key::kOperation));
    record.entry = FieldValue(lines[3], Key::kEntry);
    UseDivideOperatorInForce(record.entry);
    record.linkId = FieldValue(lines[4], Key::kLinkId);
    record.tableColId = FieldValue(lines[5], Key::kTableColId);
    record.tableColNum = FieldValue(lines[6], Key::kTableColNum);
    record.annot = FieldValue(lines[7], Key::kAnnot);
    record.seriesType = FieldValue(lines[8], Key::kSeriesType);
    // A line copy never carries the side tape's operation.
    if (record.operation == RecordOperation::kCopyToSide) record.operation = RecordOperation::kCopy;
    return record;
}

std::optional<TTapeRecord> ReadTapeRecord(std::string_view text, TRecordKind kind) {
    if (kind == TRecordKind::TapeLine || !HasRecordHeader(text, kind)) return std::nullopt;
    TRecordLines reader(text);
    // Header, SessionId, Operation, LineCount and, for the series kinds, SeriesType.
    const std::size_t bodyStart = HasSeriesTypeLine(kind) ? 5 : 4;
    const std::vector<std::string_view> lines = reader.Take(bodyStart);
    if (lines.size() < bodyStart) return std::nullopt;
    const std::optional<int> lineCount =
        ParseBoundedInteger(FieldValue(lines[3], Key::kLineCount), 1, kMaxRecordLineGroups);
    if (!lineCount) return std::nullopt;

    TTapeRecord record;
    record.kind = kind;
    record.sessionId = FieldValue(lines[1], Key::kSessionId);
    record.operation = KnownOperation(FieldValue(lines[2], Key::kOperation));
    if (HasSeriesTypeLine(kind)) record.seriesType = FieldValue(lines[4], Key::kSeriesType);
    // Lines before the first Entry= and lines with unknown keys are skipped. Symbol, CalcParams
    // and Annot belong to the latest group, and a repeated key overwrites the earlier value.
    for (std::optional<std::string_view> next = reader.Next(); next; next = reader.Next()) {
        const std::string_view line = *next;
        const std::string_view key = KeyOf(line);
        if (key == Key::kEntry) {
            // More groups than announced: the count is wrong, so is the record.
            if (record.groups.size() == static_cast<std::size_t>(*lineCount)) return std::nullopt;
            record.groups.emplace_back();
            record.groups.back().entry = UnescapeRecordValue(line.substr(key.size()));
            UseDivideOperatorInForce(record.groups.back().entry);
            continue;
        }
        if (record.groups.empty()) continue;
        TRecordLineGroup& group = record.groups.back();
        if (key == Key::kSymbol) {
            group.symbol = UnescapeRecordValue(line.substr(key.size()));
        } else if (key == Key::kCalcParams) {
            group.calcParams = UnescapeRecordValue(line.substr(key.size()));
        } else if (key == Key::kAnnot) {
            group.annot = UnescapeRecordValue(line.substr(key.size()));
            record.withAnnotations = true;
        }
    }
    // Fewer groups than announced fail too, and so does a group whose Symbol is missing, in
    // WellFormedBody.
    if (record.groups.size() != static_cast<std::size_t>(*lineCount)) return std::nullopt;
    if (!WellFormedBody(record)) return std::nullopt;
    return record;
}

bool IsReadableTapeRecord(const TTapeRecord& record) {
    // The same checks as ReadTapeRecord applies after parsing: a count from 1 to the limit, and
    // the body.
    return !record.groups.empty() && record.groups.size() <= static_cast<std::size_t>(kMaxRecordLineGroups) &&
           WellFormedBody(record);
}

std::vector<std::string> CutRecordPropertyTexts(std::string_view clipboardText) {
    std::vector<std::string> texts;
    // A line record is tried first; one that is not a cut yields an empty list without the tape
    // kinds being tried.
    if (const auto line = ReadLineRecord(clipboardText)) {
        if (line->operation != RecordOperation::kCut) return texts;
        TCalcParams params;
        params.SetValue(LineKey::kLinkId, line->linkId);
        params.SetValue(LineKey::kTableColumnId, line->tableColId);
        texts.push_back(params.Text());
        return texts;
    }
    // TapeLine is left out here because ReadTapeRecord refuses it; the first kind that reads
    // decides the result.
    for (TRecordKind kind : {TRecordKind::CalcSeries, TRecordKind::EmbeddedSeries, TRecordKind::GroupTotalRange,
                             TRecordKind::GrandTotalRange, TRecordKind::EntireTape}) {
        const auto record = ReadTapeRecord(clipboardText, kind);
        if (!record) continue;
        if (record->operation != RecordOperation::kCut) return texts;
        for (const TRecordLineGroup& group : record->groups) {
            // Groups without properties add nothing, so the list may be shorter than the group
            // count.
            if (!group.calcParams.empty()) texts.push_back(group.calcParams);
        }
        return texts;
    }
    return texts;
}

}  // namespace tally
