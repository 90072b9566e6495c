/*
 * Keeps the tape's lines as rows of three compact cells plus an optional heap block for rarer
 * data, and keeps line indexes in step with them: structural_ and a set per structural kind in
 * byKind_, and linked_, flagged_ and assigned_ for lines whose params hold a link id, a total
 * status flag or a table column id. The public mutators check their lines, change rows and
 * indexes, record what undoing needs when recording_ is set, bump changes_ and notify observers.
 * TakeBack replays a TLineChanges list newest first to restore the rows.
 */
#include "engine/lines/line_store.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace tally {

// Cells most rows leave empty, kept apart so a row without them costs one null pointer;
// DropRareIfEmpty frees the block once IsEmpty holds.
struct TLineStore::RareCells {
    std::string links;
    std::string annotations;
    std::string tableColumns;
    TCalcParams params;
    int height = 0;

    bool IsEmpty() const {
        return links.empty() && annotations.empty() && tableColumns.empty() && params.IsEmpty() && height == 0;
    }
    // Only the three text columns kept here map to a string; any other column gets nullptr.
    std::string* TextOf(TLineColumn column) {
        switch (column) {
            case TLineColumn::Links: return &links;
            case TLineColumn::Annotations: return &annotations;
            case TLineColumn::TableColumns: return &tableColumns;
            default: return nullptr;
        }
    }
};

// The rare block is owned through unique_ptr, so Clone copies it into a fresh allocation.
TLineStore::Row TLineStore::Row::Clone() const {
    Row copy{entries, indicator, runningTotal, nullptr};
    if (rare) copy.rare = std::make_unique<RareCells>(*rare);
    return copy;
}

TLineSnapshot TLineStore::Snapshot() const { return TLineSnapshot(rows_.Share()); }

std::string_view TLineSnapshot::Entries(LineIndex line) const {
    // A line outside the snapshot reads as an empty view.
    return IsLine(line) ? rows_[static_cast<std::size_t>(line)].entries.View() : std::string_view{};
}

std::string_view TLineSnapshot::Indicator(LineIndex line) const {
    return IsLine(line) ? rows_[static_cast<std::size_t>(line)].indicator.View() : std::string_view{};
}

std::string_view TLineSnapshot::Annotations(LineIndex line) const {
    if (!IsLine(line)) return {};
    const auto& rare = rows_[static_cast<std::size_t>(line)].rare;
    return rare ? std::string_view(rare->annotations) : std::string_view{};
}

const TCalcParams* TLineSnapshot::Params(LineIndex line) const {
    if (!IsLine(line)) return nullptr;
    const auto& rare = rows_[static_cast<std::size_t>(line)].rare;
    // Empty params read as none, as in TLineStore::Params.
    return rare && !rare->params.IsEmpty() ? &rare->params : nullptr;
}

namespace {

bool IsStructuralKind(char kind) {
    return KindInGroup(kind, TLineStore::kStructuralKinds);
}

// The place of a structural kind in kStructuralKinds; npos for another kind.
std::size_t KindSlot(char kind) {
    // A '\0' kind gets no slot; the slot is the index into byKind_.
    return kind == '\0' ? std::string_view::npos : TLineStore::kStructuralKinds.find(kind);
}

}  // namespace

TLineStore::TLineStore() = default;
TLineStore::~TLineStore() {
    // Records every line as removed, moving the rows into the recorder so taking the changes back
    // can rebuild them.
    if (recording_ != nullptr) RecordRemoval(0, LineCount());
}

TLineStore::TLineStore(TLineStore&& other) noexcept
    : rows_(std::move(other.rows_)),
      structural_(std::move(other.structural_)),
      byKind_(std::move(other.byKind_)),
      linked_(std::move(other.linked_)),
      flagged_(std::move(other.flagged_)),
      assigned_(std::move(other.assigned_)),
      linkGeneration_(other.linkGeneration_ + 1),
      changes_(other.changes_ + 1) {}

TLineStore& TLineStore::operator=(TLineStore&& other) noexcept {
    // A recorded store is replaced as all its lines removed and the new ones inserted.
    if (recording_ != nullptr) RecordRemoval(0, LineCount());
    rows_ = std::move(other.rows_);
    structural_ = std::move(other.structural_);
    byKind_ = std::move(other.byKind_);
    linked_ = std::move(other.linked_);
    flagged_ = std::move(other.flagged_);
    assigned_ = std::move(other.assigned_);
    // One past the larger value, so it differs from both stores' current values.
    linkGeneration_ = std::max(linkGeneration_, other.linkGeneration_) + 1;
    if (recording_ != nullptr) Record(TLineChanges::Kind::Inserted, 0, LineCount());
    changes_ = std::max(changes_, other.changes_) + 1;
    return *this;
}

template <class Notify>
void TLineStore::NotifyAll(Notify notify) {
    for (TLineObserver* observer : observers_) notify(*observer);
}

template <class F>
void TLineStore::ForEachKindIndex(F f) {
    f(structural_);
    for (TSortedLineSet& index : byKind_) f(index);
}

void TLineStore::InsertLines(LineIndex at, LineIndex count) {
    if (at < 0 || at > LineCount() || count <= 0) return;
    NotifyAll([&](TLineObserver& o) { o.BeforeLinesInserted(at, count); });
    rows_.InsertBlank(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
    // Blank lines are entry lines without properties: only the later indexed lines move.
    ForEachKindIndex([&](TSortedLineSet& index) { index.Inserted(at, count); });
    flagged_.Inserted(at, count);
    assigned_.Inserted(at, count);
    // linkGeneration_ moves only when linked_ reports that the shift changed it.
    if (linked_.Inserted(at, count)) ++linkGeneration_;
    if (recording_ != nullptr) Record(TLineChanges::Kind::Inserted, at, count);
    ++changes_;
    NotifyAll([&](TLineObserver& o) { o.LinesInserted(at, count); });
}

void TLineStore::RemoveLines(LineIndex first, LineIndex count) {
    if (!IsLine(first) || count <= 0) return;
    count = std::min(count, LineCount() - first);
    NotifyAll([&](TLineObserver& o) { o.BeforeLinesRemoved(first, count); });
    // Must come before Erase: RecordRemoval moves the rows out, and Erase then drops the emptied
    // slots.
    if (recording_ != nullptr) RecordRemoval(first, count);
    rows_.Erase(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
    ForEachKindIndex([&](TSortedLineSet& index) { index.Removed(first, count); });
    flagged_.Removed(first, count);
    assigned_.Removed(first, count);
    if (linked_.Removed(first, count)) ++linkGeneration_;
    ++changes_;
    NotifyAll([&](TLineObserver& o) { o.LinesRemoved(first, count); });
}

void TLineStore::MoveLines(LineIndex first, LineIndex count, LineIndex to) {
    if (!IsLine(first) || count <= 0 || count > LineCount() - first) return;
    if (to < 0 || to > LineCount() - count || to == first) return;
    rows_.Move(static_cast<std::size_t>(first), static_cast<std::size_t>(count), static_cast<std::size_t>(to));
    const LineIndex low = std::min(first, to);
    // low..high covers the block's old and new places: first 2, count 3, to 7 give 2..9.
    const LineIndex high = std::max(first, to) + count - 1;
    ReindexLines(low, high);
    if (recording_ != nullptr) Record(TLineChanges::Kind::Moved, first, count, to);
    ++changes_;
    NotifyAll([&](TLineObserver& o) { o.LinesChanged(low, high); });
}

void TLineStore::SwapLines(LineIndex a, LineIndex b) {
    if (!IsLine(a) || !IsLine(b) || a == b) return;
    std::swap(rows_[static_cast<std::size_t>(a)], rows_[static_cast<std::size_t>(b)]);
    // Each swapped line now holds other content, so its index entries are set afresh.
    ReindexLines(a, a);
    ReindexLines(b, b);
    if (recording_ != nullptr) Record(TLineChanges::Kind::Swapped, a, b);
    ++changes_;
    NotifyAll([&](TLineObserver& o) {
        o.LinesChanged(a, a);
        o.LinesChanged(b, b);
    });
}

std::string_view TLineStore::CellOf(const Row& row, TLineColumn column) {
    switch (column) {
        case TLineColumn::Entries: return row.entries.View();
        case TLineColumn::Indicator: return row.indicator.View();
        case TLineColumn::RunningTotal: return row.runningTotal.View();
        default: break;
    }
    // Rows without a rare block read as empty in the rare columns.
    if (!row.rare) return {};
    return *row.rare->TextOf(column);
}

std::string_view TLineStore::Cell(LineIndex line, TLineColumn column) const {
    return IsLine(line) ? CellOf(RowAt(line), column) : std::string_view{};
}

void TLineStore::SetCell(LineIndex line, TLineColumn column, std::string_view text) {
    if (!IsLine(line)) return;
    Row& row = rows_[static_cast<std::size_t>(line)];
    // Recorded before the text is replaced, and only when it really changes.
    if (recording_ != nullptr && CellOf(row, column) != text) RecordCell(line, column);
    switch (column) {
        case TLineColumn::Entries: row.entries.Assign(text); break;
        case TLineColumn::Indicator: {
            const char oldKind = KindOfIndicator(row.indicator.View());
            row.indicator.Assign(text);
            const char newKind = KindOfIndicator(row.indicator.View());
            // Only a changed first character changes the kind; other edits of the Indicator leave
            // the indexes alone.
            if (newKind != oldKind) IndexKindChange(line, oldKind, newKind);
            break;
        }
        case TLineColumn::RunningTotal: row.runningTotal.Assign(text); break;
        default:
            // Clearing a rare cell on a row with no rare block changes nothing, so neither
            // changes_ nor observers are touched.
            if (text.empty() && !row.rare) return;
            EnsureRare(row).TextOf(column)->assign(text);
            DropRareIfEmpty(row);
            break;
    }
    ++changes_;
    NotifyAll([&](TLineObserver& o) { o.CellChanged(line, column); });
}

LineIndex TLineStore::StructuralLineAtOrBefore(LineIndex line, std::string_view group) const {
    if (line < 0) return kNoLine;
    // The nearest structural line is the answer most searches get; otherwise the nearest line
    // of each kind of the group before it.
    const auto nearest = structural_.UpperBound(line);
    if (nearest == structural_.begin()) return kNoLine;
    const LineIndex candidate = *std::prev(nearest);
    if (KindInGroup(KindOf(candidate), group)) return candidate;
    LineIndex found = kNoLine;
    for (const char kind : group) {
        // Kinds of the group that are not structural have no set and are skipped.
        const std::size_t slot = KindSlot(kind);
        if (slot == std::string_view::npos) continue;
        const TSortedLineSet& index = byKind_[slot];
        // No structural line lies after candidate up to line, so searching each set from candidate
        // gives the same answer as from line.
        const auto after = index.UpperBound(candidate);
        if (after != index.begin()) found = std::max(found, *std::prev(after));
    }
    return found;
}

LineIndex TLineStore::StructuralLineAtOrAfter(LineIndex line, std::string_view group) const {
    // Mirrors StructuralLineAtOrBefore, taking the earliest line of the group's kinds at or after
    // the nearest structural line.
    const auto nearest = structural_.LowerBound(line);
    if (nearest == structural_.end()) return kNoLine;
    const LineIndex candidate = *nearest;
    if (KindInGroup(KindOf(candidate), group)) return candidate;
    LineIndex found = kNoLine;
    for (const char kind : group) {
        const std::size_t slot = KindSlot(kind);
        if (slot == std::string_view::npos) continue;
        const auto at = byKind_[slot].LowerBound(candidate);
        if (at != byKind_[slot].end() && (found == kNoLine || *at < found)) found = *at;
    }
    return found;
}

void TLineStore::IndexKindChange(LineIndex line, char oldKind, char newKind) {
    structural_.Set(line, IsStructuralKind(newKind));
    // Clearing the old kind's slot and then setting the new one keeps the line in at most one kind
    // set.
    if (const std::size_t slot = KindSlot(oldKind); slot != std::string_view::npos) byKind_[slot].Set(line, false);
    if (const std::size_t slot = KindSlot(newKind); slot != std::string_view::npos) byKind_[slot].Set(line, true);
}

void TLineStore::ReindexLines(LineIndex first, LineIndex last) {
    std::string kinds;
    // Each line's kind is read once here rather than once for every index below.
    for (LineIndex line = first; line <= last; ++line) kinds += KindOf(line);
    const auto kindAt = [&](LineIndex line) { return kinds[static_cast<std::size_t>(line - first)]; };
    structural_.Rebuild(first, last, [&](LineIndex line) { return IsStructuralKind(kindAt(line)); });
    for (std::size_t slot = 0; slot < byKind_.size(); ++slot) {
        const char kind = kStructuralKinds[slot];
        // kStructuralKinds[slot] is the kind byKind_[slot] holds, the same order KindSlot uses.
        byKind_[slot].Rebuild(first, last, [&](LineIndex line) { return kindAt(line) == kind; });
    }
    // These sets follow from properties, so moved or swapped lines have them recomputed as well.
    flagged_.Rebuild(first, last, [this](LineIndex line) { return !Property(line, LineKey::kTotalStatusFlag).empty(); });
    assigned_.Rebuild(first, last, [this](LineIndex line) { return !Property(line, LineKey::kTableColumnId).empty(); });
    if (linked_.Rebuild(first, last, [this](LineIndex line) { return !Property(line, LineKey::kLinkId).empty(); })) {
        ++linkGeneration_;
    }
}

void TLineStore::IndexFlagChange(LineIndex line) {
    flagged_.Set(line, !Property(line, LineKey::kTotalStatusFlag).empty());
}

void TLineStore::IndexAssignmentChange(LineIndex line) {
    assigned_.Set(line, !Property(line, LineKey::kTableColumnId).empty());
}

void TLineStore::IndexLinkChange(LineIndex line, std::string_view oldLinkData) {
    const std::string_view newLinkData = Property(line, LineKey::kLinkId);
    // An unchanged link id leaves linked_ and linkGeneration_ as they were.
    if (oldLinkData == newLinkData) return;
    ++linkGeneration_;
    linked_.Set(line, !newLinkData.empty());
    if (newLinkData.empty()) {
        // The Links cell describes the link data; without it there is nothing to describe.
        Row& row = rows_[static_cast<std::size_t>(line)];
        if (row.rare) {
            // The Links text is recorded before it is cleared, so taking back restores it.
            if (recording_ != nullptr && !row.rare->links.empty()) RecordCell(line, TLineColumn::Links);
            row.rare->links.clear();
            DropRareIfEmpty(row);
        }
    }
}

const TCalcParams* TLineStore::Params(LineIndex line) const {
    if (!IsLine(line)) return nullptr;
    const Row& row = rows_[static_cast<std::size_t>(line)];
    if (!row.rare || row.rare->params.IsEmpty()) return nullptr;
    return &row.rare->params;
}

std::string_view TLineStore::Property(LineIndex line, std::string_view key) const {
    const TCalcParams* params = Params(line);
    return params ? params->Value(key) : std::string_view{};
}

void TLineStore::SetProperty(LineIndex line, std::string_view key, std::string_view value) {
    if (!IsLine(line)) return;
    Row& row = rows_[static_cast<std::size_t>(line)];
    // An empty value on a row with no rare block would change nothing.
    if (value.empty() && !row.rare) return;
    const bool linkKey = key == LineKey::kLinkId;
    // Copied into a std::string because the view points into params that SetValue is about to
    // change.
    const std::string oldLinkData(linkKey ? Property(line, key) : std::string_view{});
    // The whole old params are recorded, so taking back restores every key, not only this one.
    if (recording_ != nullptr) RecordParams(line);
    EnsureRare(row).params.SetValue(key, value);
    DropRareIfEmpty(row);
    if (linkKey) IndexLinkChange(line, oldLinkData);
    if (key == LineKey::kTotalStatusFlag) IndexFlagChange(line);
    if (key == LineKey::kTableColumnId) IndexAssignmentChange(line);
    ++changes_;
    NotifyAll([&](TLineObserver& o) { o.LinesChanged(line, line); });
}

std::string TLineStore::ParamsText(LineIndex line) const {
    const TCalcParams* params = Params(line);
    return params ? params->Text() : std::string{};
}

void TLineStore::SetParamsText(LineIndex line, std::string_view commaText) {
    SetParams(line, TCalcParams::FromText(commaText));
}

void TLineStore::SetParams(LineIndex line, TCalcParams params) {
    if (!IsLine(line)) return;
    Row& row = rows_[static_cast<std::size_t>(line)];
    if (params.IsEmpty() && !row.rare) return;
    const std::string oldLinkData(Property(line, LineKey::kLinkId));
    if (recording_ != nullptr) RecordParams(line);
    EnsureRare(row).params = std::move(params);
    DropRareIfEmpty(row);
    // Any key may have changed, so all three property indexes are updated.
    IndexLinkChange(line, oldLinkData);
    IndexFlagChange(line);
    IndexAssignmentChange(line);
    ++changes_;
    NotifyAll([&](TLineObserver& o) { o.LinesChanged(line, line); });
}

int TLineStore::RowHeight(LineIndex line) const {
    if (!IsLine(line)) return 0;
    const Row& row = rows_[static_cast<std::size_t>(line)];
    return row.rare ? row.rare->height : 0;
}

void TLineStore::SetRowHeight(LineIndex line, int height) {
    if (!IsLine(line)) return;
    Row& row = rows_[static_cast<std::size_t>(line)];
    // Negative heights become 0; a 0 height with no other rare data lets DropRareIfEmpty free the
    // block.
    height = std::max(height, 0);
    if (height == RowHeight(line)) return;
    // The old height goes in b, which TakeBack hands back to SetRowHeight.
    if (recording_ != nullptr) Record(TLineChanges::Kind::Height, line, RowHeight(line));
    EnsureRare(row).height = height;
    DropRareIfEmpty(row);
    ++changes_;
    NotifyAll([&](TLineObserver& o) { o.RowHeightChanged(line); });
}

void TLineStore::AddObserver(TLineObserver* observer) {
    // Null and duplicate observers are ignored, so each registered observer hears an event once.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void TLineStore::RemoveObserver(TLineObserver* observer) {
    std::erase(observers_, observer);
}

TLineStore::RareCells& TLineStore::EnsureRare(Row& row) {
    if (!row.rare) row.rare = std::make_unique<RareCells>();
    return *row.rare;
}

void TLineStore::DropRareIfEmpty(Row& row) {
    if (row.rare && row.rare->IsEmpty()) row.rare.reset();
}

// ---- Recording changes and taking them back

struct TLineChanges::Change {
    Kind kind = Kind::Inserted;
    // Inserted: at, count. Removed: first. Moved: first, count, to. Swapped: the two lines.
    // Cell: line, column. Params: line. Height: line, the old height.
    LineIndex a = 0;
    LineIndex b = 0;
    LineIndex c = 0;
    std::string text;
    TCalcParams params;
    // The rows of a Removed change, moved out of the store so InsertRows can put them back.
    std::vector<TLineStore::Row> rows;
};

TLineChanges::TLineChanges() = default;
TLineChanges::~TLineChanges() = default;
TLineChanges::TLineChanges(TLineChanges&&) noexcept = default;
TLineChanges& TLineChanges::operator=(TLineChanges&&) noexcept = default;

void TLineChanges::Add(Change&& change, std::size_t bytes) {
    // oneCell_ stays true only while every change is a Cell change on the first change's line and
    // column.
    const bool sameCell = change.kind == Kind::Cell &&
                          (changes_.empty() || (change.a == changes_.front().a && change.b == changes_.front().b));
    oneCell_ = oneCell_ && sameCell;
    // A list starts with room for the few changes of a typed entry.
    if (changes_.capacity() == 0) changes_.reserve(8);
    changes_.push_back(std::move(change));
    // bytes_ adds up the callers' estimates of the memory the changes hold.
    bytes_ += bytes;
}

void TLineChanges::Clear() {
    changes_.clear();
    bytes_ = 0;
    oneCell_ = true;
}

void TLineChanges::Append(TLineChanges&& later) {
    if (later.Empty()) return;
    const Change& first = later.changes_.front();
    // The joined list is one-cell only when both lists were and later's first change is on this
    // list's first cell.
    oneCell_ = oneCell_ && later.oneCell_ &&
               (changes_.empty() || (first.a == changes_.front().a && first.b == changes_.front().b));
    changes_.insert(changes_.end(), std::make_move_iterator(later.changes_.begin()),
                    std::make_move_iterator(later.changes_.end()));
    bytes_ += later.bytes_;
    // later is left empty, its changes now owned here.
    later.Clear();
}

void TLineStore::Record(TLineChanges::Kind kind, LineIndex a, LineIndex b, LineIndex c) {
    // Changes of this kind hold only numbers, so each counts as one Change.
    recording_->Add({kind, a, b, c}, sizeof(TLineChanges::Change));
}

void TLineStore::RecordRemoval(LineIndex first, LineIndex count) {
    TLineChanges::Change change{TLineChanges::Kind::Removed, first};
    change.rows.reserve(static_cast<std::size_t>(count));
    std::size_t bytes = sizeof change;
    for (LineIndex line = first; line < first + count; ++line) {
        Row& row = rows_[static_cast<std::size_t>(line)];
        // Estimate: the row, plus the rare block and its annotation text when there is one.
        bytes += sizeof(Row) + (row.rare ? sizeof(RareCells) + row.rare->annotations.size() : 0);
        change.rows.push_back(std::move(row));
    }
    recording_->Add(std::move(change), bytes);
}

void TLineStore::RecordCell(LineIndex line, TLineColumn column) {
    // A cell set again right after its last record (text typed into it key by key): that
    // record already holds the text taking the changes back restores.
    if (!recording_->changes_.empty()) {
        const TLineChanges::Change& last = recording_->changes_.back();
        if (last.kind == TLineChanges::Kind::Cell && last.a == line && last.b == static_cast<LineIndex>(column)) return;
    }
    TLineChanges::Change change{TLineChanges::Kind::Cell, line, static_cast<LineIndex>(column)};
    // Holds the text from before the change, which TakeBack writes back.
    change.text = Cell(line, column);
    const std::size_t bytes = sizeof change + change.text.size();
    recording_->Add(std::move(change), bytes);
}

void TLineStore::RecordParams(LineIndex line) {
    TLineChanges::Change change{TLineChanges::Kind::Params, line};
    // A row without params records empty params, so taking back clears them.
    if (const TCalcParams* params = Params(line)) change.params = *params;
    const std::size_t bytes = sizeof change + change.params.Text().size();
    recording_->Add(std::move(change), bytes);
}

void TLineStore::InsertRows(LineIndex at, std::vector<Row>& rows) {
    const auto count = static_cast<LineIndex>(rows.size());
    if (count == 0 || at < 0 || at > LineCount()) return;
    // InsertLines opens blank lines and shifts the indexes; the rows are moved in afterwards, so
    // ReindexLines then indexes their kinds and properties.
    InsertLines(at, count);
    for (LineIndex i = 0; i < count; ++i) rows_[static_cast<std::size_t>(at + i)] = std::move(rows[static_cast<std::size_t>(i)]);
    ReindexLines(at, at + count - 1);
    // Observers were told of blank lines, so they now learn those lines hold content.
    NotifyAll([&](TLineObserver& o) { o.LinesChanged(at, at + count - 1); });
}

void TLineStore::TakeBack(TLineChanges& changes) {
    // Moved out and cleared first, so changes is empty before the replay starts.
    std::vector<TLineChanges::Change> list = std::move(changes.changes_);
    changes.Clear();
    for (auto change = list.rbegin(); change != list.rend(); ++change) {
        switch (change->kind) {
            case TLineChanges::Kind::Inserted: RemoveLines(change->a, change->b); break;
            case TLineChanges::Kind::Removed: InsertRows(change->a, change->rows); break;
            // Moves the block from its new place c back to a.
            case TLineChanges::Kind::Moved: MoveLines(change->c, change->b, change->a); break;
            case TLineChanges::Kind::Swapped: SwapLines(change->a, change->b); break;
            case TLineChanges::Kind::Cell: SetCell(change->a, static_cast<TLineColumn>(change->b), change->text); break;
            case TLineChanges::Kind::Params: SetParams(change->a, std::move(change->params)); break;
            case TLineChanges::Kind::Height: SetRowHeight(change->a, change->b); break;
        }
    }
}

}  // namespace tally
