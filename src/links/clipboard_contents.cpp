#include "links/clipboard_contents.h"

#include <array>

#include "engine/lines/calc_params.h"
#include "platform/clipboard.h"

namespace tally {

TPastedBlockFacts PastedBlockFactsOf(const TTapeRecord& record) {
    TPastedBlockFacts facts;
    facts.Kind = record.kind;
    // Only the kinds whose text carries it: the facts of a written record are those of its text.
    if (HasSeriesTypeLine(record.kind)) facts.SeriesType = record.seriesType;
    if (!record.groups.empty()) {
        facts.LastGroupSeriesType = TCalcParams::FromText(record.groups.back().calcParams).Value(LineKey::kSeriesType);
    }
    for (const TRecordLineGroup& group : record.groups) {
        if (group.symbol.starts_with('(')) {
            facts.HasEmbeddedSeries = true;
            break;
        }
    }
    return facts;
}

TTextCharacters EntryTextCharacters(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    // Marks in a plain byte table, four bytes a step into four tables so that the marks do not
    // wait on each other: a text of many megabytes is read in a few milliseconds.
    std::array<std::array<bool, 256>, 4> seen{};
    std::size_t at = 0;
    for (; at + 4 <= text.size(); at += 4) {
        for (std::size_t k = 0; k < 4; ++k) seen[k][static_cast<unsigned char>(text[at + k])] = true;
    }
    for (; at < text.size(); ++at) seen[0][static_cast<unsigned char>(text[at])] = true;
    TTextCharacters characters;
    for (std::size_t c = 0; c < 256; ++c) {
        if (seen[0][c] || seen[1][c] || seen[2][c] || seen[3][c]) characters.set(c);
    }
    return characters;
}

TClipboardContents ReadClipboardContents(std::string_view text) {
    TClipboardContents contents;
    contents.Kind = RecordKindOf(text);
    if (contents.Kind == TRecordKind::TapeLine) {
        contents.Line = ReadLineRecord(text);
    } else if (contents.Kind) {
        if (const std::optional<TTapeRecord> record = ReadTapeRecord(text, *contents.Kind)) {
            contents.Block = PastedBlockFactsOf(*record);
        }
    }
    contents.Characters = EntryTextCharacters(text);
    return contents;
}

TClipboardContents WrittenRecordContents(const TTapeRecord& record, std::string_view text) {
    TClipboardContents contents;
    contents.Kind = record.kind;
    // A record built from a damaged tape may not read back: the checks the reader makes decide.
    if (IsReadableTapeRecord(record)) contents.Block = PastedBlockFactsOf(record);
    contents.Characters = EntryTextCharacters(text);
    return contents;
}

const TClipboardContents& TClipboardReader::Contents() const {
    if (clipboard_ == nullptr) return contents_;
    const std::uint64_t changeCount = clipboard_->ChangeCount();
    if (!read_ || changeCount != changeCount_) {
        contents_ = ReadClipboardContents(clipboard_->GetText());
        changeCount_ = changeCount;
        read_ = true;
    }
    return contents_;
}

void TClipboardReader::Wrote(const IClipboard& clipboard, TClipboardContents contents) {
    if (&clipboard != clipboard_) return;
    contents_ = std::move(contents);
    changeCount_ = clipboard.ChangeCount();
    read_ = true;
}

}  // namespace tally
