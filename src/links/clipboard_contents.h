#pragma once
// What the clipboard's text was read and validated as: the kind of record its header names, and
// when that record reads completely, what the paste tests need of it; and the characters the
// text holds, for the test whether it could be typed into an entry. The menu tests ask these
// each time a menu opens; TClipboardReader reads the text once per clipboard change, so the
// tests cost nothing however long the text is.

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/records/tape_record.h"

namespace tally {

class IClipboard;

// What the checks of a multi-line paste read of its record.
struct TPastedBlockFacts {
    TRecordKind Kind = TRecordKind::CalcSeries;
    // The record's own series type (series and embedded series records).
    std::string SeriesType;
    // The series type of the record's last line group: the range the data ends in.
    std::string LastGroupSeriesType;
    // Some line group opens an embedded series.
    bool HasEmbeddedSeries = false;

    bool operator==(const TPastedBlockFacts&) const = default;
};

TPastedBlockFacts PastedBlockFactsOf(const TTapeRecord& record);

// The distinct characters of a text (Windows-1252 bytes).
using TTextCharacters = std::bitset<256>;

// The characters of the text without its final line breaks.
TTextCharacters EntryTextCharacters(std::string_view text);

struct TClipboardContents {
    // The kind the header names; nullopt for any other text.
    std::optional<TRecordKind> Kind;
    // The record of that kind, when it reads completely: a line record in full (it is small),
    // a multi-line record by the facts its paste checks read.
    std::optional<TLineRecord> Line;
    std::optional<TPastedBlockFacts> Block;
    // EntryTextCharacters of the text; none for an empty text.
    TTextCharacters Characters;

    bool HoldsValidRecord() const { return Line.has_value() || Block.has_value(); }
    bool operator==(const TClipboardContents&) const = default;
};

// Reads and validates the text.
TClipboardContents ReadClipboardContents(std::string_view text);

// What ReadClipboardContents reads from the text of a record this program has just written,
// taken from the record itself, so that a long record need not be read back.
TClipboardContents WrittenRecordContents(const TTapeRecord& record, std::string_view text);

// The contents of one clipboard, read again only after its change count moved.
class TClipboardReader {
public:
    // Nothing read yet: the first call reads.
    explicit TClipboardReader(const IClipboard* clipboard) : clipboard_(clipboard) {}

    // Empty contents without a clipboard.
    const TClipboardContents& Contents() const;
    // Keeps the contents of the text just written to the clipboard, until its next change. A
    // write to another clipboard is ignored.
    void Wrote(const IClipboard& clipboard, TClipboardContents contents);

private:
    const IClipboard* clipboard_;
    mutable bool read_ = false;
    mutable std::uint64_t changeCount_ = 0;
    mutable TClipboardContents contents_;
};

}  // namespace tally
