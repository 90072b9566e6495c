/*
 * Carries each link source's number into its destination lines and keeps the totals that depend on
 * them current. TransferValue writes one source value into one destination entry; the Refresh
 * functions and PullFromSource look up sources and destinations by link number in a picture of all
 * tapes' link data. Sources are queued by link number, and ProcessLinkQueue drains the queue in
 * rounds, each refreshing the queued sources' destinations and recalculating their series.
 * refreshing_ keeps a call made during a drain from starting another, and a round limit ends a
 * circle of links with a message.
 */
#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/lines/link_data.h"
#include "engine/series/entry_line_texts.h"
#include "foundation/notifications/notifier.h"
#include "foundation/numbers/number_texts.h"
#include "links/link_manager.h"

namespace tally {

// Shown in the message list when stored links form a circle and their refresh is cut short.
inline constexpr std::string_view kRefreshStoppedMessage =
    "The linked values could not all be updated because the links form a circle.  Unlink one of "
    "the linked lines to break the circle.";

// Thousand separators are removed before the test, so a grouped decimal is linkable; only decimal,
// entry-fraction and time texts pass.
bool IsLinkableNumberText(std::string_view numberText) {
    const std::string number = RemoveThousandSeparators(numberText);
    return IsDecimalText(number) || IsEntryFractionText(number) || IsTimeText(number);
}

bool TLinkManager::TransferValue(const ILinkTape& sourceTape, int sourceLine, ILinkTape& destTape, int destLine,
                                 std::string_view destLinkData) {
    // A destination whose link data is flagged 'D' never takes the value, and a source whose
    // number text is not linkable leaves the destination untouched; both return false.
    if (LinkDataFlag(destLinkData) == 'D') return false;
    const std::string number = sourceTape.NumberText(sourceLine);
    if (!IsLinkableNumberText(number)) return false;
    std::string operators = destTape.OperatorText(destLine);
    // The destination keeps its other operator characters, but its own '+' and '-' are dropped and
    // a '-' as the third character of its link data adds one back, so the sign comes only from the
    // link.
    std::erase_if(operators, [](char c) { return c == '+' || c == '-'; });
    if (destLinkData.size() > 2 && destLinkData[2] == '-') operators += '-';
    // "-" with "-5" gives "+5", and an empty operator with "-5" gives "-5", never "+-5".
    const std::string entry = EntryWithOperator(operators, number);
    // Compared before the write, so the result tells callers whether the text really changed; the
    // text is written either way.
    const bool changed = destTape.EntryText(destLine) != entry;
    destTape.SetEntryText(destLine, entry);
    if (destTape.IsLastLine(destLine) || destTape.IsLastLineOfIncompleteEmbedded(destLine)) {
        destTape.RefreshInputLine(destLine);
    }
    return changed;
}

// Sorted destinations are grouped by (tape, series key) and each group is recalculated once, from
// its first line. Example: A4 and A6 in one series plus B2 give RecalculateSeries(4) on A and
// RecalculateSeries(2) on B; unknown tapes are skipped.
void TLinkManager::RecalculateSeriesOf(std::vector<std::pair<char, int>> destinations) {
    std::sort(destinations.begin(), destinations.end());
    std::set<std::pair<char, int>> recalculated;
    for (const auto& [tapeId, line] : destinations) {
        ILinkTape* tape = TapeById(tapeId);
        if (tape == nullptr || !recalculated.emplace(tapeId, tape->SeriesKey(line)).second) continue;
        tape->RecalculateSeries(line);
    }
}

// The source annotation's part before its first '|' replaces the destination's, which keeps its
// own '|' and what follows. Example: "Rent|a" over "Old|b" gives "Rent|b"; over "Old" with no bar
// it gives "Rent" with trailing blanks trimmed.
void TLinkManager::CarryAnnotation(const ILinkTape& sourceTape, int sourceLine, ILinkTape& destTape, int destLine) {
    if (!destTape.HasAnnotationColumn()) return;
    const std::string source = sourceTape.AnnotationText(sourceLine);
    const std::string carried = source.substr(0, source.find('|'));
    const std::string dest = destTape.AnnotationText(destLine);
    const std::size_t bar = dest.find('|');
    std::string result;
    if (bar == std::string::npos) {
        result = carried;
        while (!result.empty() && result.back() == ' ') result.pop_back();
    } else {
        result = carried + dest.substr(bar);
    }
    destTape.SetAnnotationText(destLine, result);
}

// Sources without a link number are never queued; queue_ keeps the link data and queuedNumbers_
// the numbers already waiting.
void TLinkManager::QueueLinkSource(std::string_view linkData) {
    const std::string_view number = LinkDataNumber(linkData);
    if (number.empty()) return;
    // A source already waiting is refreshed with its newest value when its turn comes.
    if (!queuedNumbers_.emplace(number).second) return;
    queue_.emplace_back(linkData);
}

void TLinkManager::ProcessLinkQueue() {
    // With nothing queued, or while a drain is already running, this returns; the running drain
    // takes up whatever was added.
    if (queue_.empty() || refreshing_) return;
    refreshing_ = true;
    // Built once, so every round finds sources and destinations at the positions they had when the
    // drain began.
    const TMergedLinkInfoList picture = BuildPicture(TPictureDetail::LinkData);
    const auto sourceCount = static_cast<std::size_t>(
        std::count_if(picture.begin(), picture.end(), [](const auto& e) { return e.IsSource(); }));
    // Each round refreshes the sources the previous round changed. Without a circle a change
    // passes each source at most once along any path, so more rounds than sources mean a
    // circle stored in the lines (a file or clipboard record can hold one).
    const std::size_t maxRounds = sourceCount + 1;
    // Example: with 3 sources maxRounds is 4, so a fifth round clears the queue and posts the
    // message.
    std::size_t round = 0;
    while (!queue_.empty()) {
        if (++round > maxRounds) {
            queue_.clear();
            queuedNumbers_.clear();
            Notifier().MessageList().Add(std::string(kRefreshStoppedMessage));
            break;
        }
        // The round works on a swapped-out batch with the waiting numbers cleared, so a source
        // queued during this round, even one already in the batch, waits for the next round.
        std::deque<std::string> batch;
        batch.swap(queue_);
        queuedNumbers_.clear();
        for (const std::string& linkData : batch) RefreshQueuedSource(picture, LinkDataNumber(linkData));
    }
    refreshing_ = false;
}

// Uses the first source with the number; every destination on a known tape takes its value and is
// recalculated whether or not its text changed.
void TLinkManager::RefreshQueuedSource(const TMergedLinkInfoList& picture, std::string_view number) {
    const auto source = std::find_if(picture.begin(), picture.end(),
                                     [&](const auto& e) { return e.IsSource() && e.LinkNumber == number; });
    if (source == picture.end()) return;
    const ILinkTape* sourceTape = TapeById(source->TapeId);
    if (sourceTape == nullptr) return;
    std::vector<std::pair<char, int>> destinations;
    for (const TMergedLinkInfoListItem& dest : picture) {
        if (!dest.IsDestination() || dest.LinkNumber != number) continue;
        ILinkTape* destTape = TapeById(dest.TapeId);
        if (destTape == nullptr) continue;
        TransferValue(*sourceTape, source->Line, *destTape, dest.Line, destTape->LinkData(dest.Line));
        destinations.emplace_back(dest.TapeId, dest.Line);
    }
    RecalculateSeriesOf(std::move(destinations));
}

// Sets one destination from the first source of its link number; no series is recalculated here.
void TLinkManager::PullFromSource(const TMergedLinkInfoList& picture, const TMergedLinkInfoListItem& dest) {
    const auto source = std::find_if(picture.begin(), picture.end(),
                                     [&](const auto& e) { return e.IsSource() && e.LinkNumber == dest.LinkNumber; });
    ILinkTape* destTape = TapeById(dest.TapeId);
    if (source == picture.end() || destTape == nullptr) return;
    if (const ILinkTape* sourceTape = TapeById(source->TapeId)) {
        TransferValue(*sourceTape, source->Line, *destTape, dest.Line, destTape->LinkData(dest.Line));
    }
}

void TLinkManager::RefreshLinkDestsOfNumber(std::string_view number) {
    const TMergedLinkInfoList picture = BuildPicture(TPictureDetail::LinkData);
    for (const TMergedLinkInfoListItem& dest : picture) {
        if (dest.IsDestination() && dest.LinkNumber == number) PullFromSource(picture, dest);
    }
}

void TLinkManager::RefreshLinkDest(char tapeId, int line) {
    const ILinkTape* tape = TapeById(tapeId);
    if (tape == nullptr) return;
    const TMergedLinkInfoList picture = BuildPicture(TPictureDetail::LinkData);
    for (const TMergedLinkInfoListItem& dest : picture) {
        if (dest.TapeId == tapeId && dest.Line == line && dest.IsDestination()) PullFromSource(picture, dest);
    }
}

void TLinkManager::RefreshLinkDestsInSeries(char tapeId, int seriesStart) {
    const TMergedLinkInfoList picture = BuildPicture(TPictureDetail::Series);
    for (const TMergedLinkInfoListItem& dest : picture) {
        if (dest.TapeId == tapeId && dest.SeriesStart == seriesStart && dest.IsDestination()) {
            PullFromSource(picture, dest);
        }
    }
}

// After sorting, each destination pairs with the last source seen when their numbers match, and
// only destinations whose text changed are collected for recalculation.
void TLinkManager::RefreshAllLinks() {
    TMergedLinkInfoList picture = BuildPicture(TPictureDetail::LinkData);
    SortByLinkNumber(picture);
    const TMergedLinkInfoListItem* source = nullptr;
    std::vector<std::pair<char, int>> changed;
    for (const TMergedLinkInfoListItem& entry : picture) {
        if (entry.IsSource()) source = &entry;
        if (!entry.IsDestination() || source == nullptr || source->LinkNumber != entry.LinkNumber) continue;
        const ILinkTape* sourceTape = TapeById(source->TapeId);
        ILinkTape* destTape = TapeById(entry.TapeId);
        if (sourceTape != nullptr && destTape != nullptr &&
            TransferValue(*sourceTape, source->Line, *destTape, entry.Line, destTape->LinkData(entry.Line))) {
            changed.emplace_back(entry.TapeId, entry.Line);
        }
    }
    // A destination that took a new value changes its series' totals, and the sources among
    // them pass the change on.
    RecalculateSeriesOf(std::move(changed));
    // Drains whatever sources were queued before or during the recalculation above.
    ProcessLinkQueue();
}

}  // namespace tally
