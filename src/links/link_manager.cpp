/*
 * Keeps the link bookkeeping of the enabled tapes: it builds pictures of every linked line, draws
 * link numbers, marks sources, pastes destinations and runs circle checks on pictures changed to
 * show a proposed edit. SetAsLinkSource leaves a pending source that PasteLinkDest, reached
 * through SetAsLinkDest, consumes. The permanent-pair fields let a tape's own permanent pair run
 * between a user's copy and paste and then hand the user's source back. Each circle-check entry
 * point builds a SeriesAndDummyLinks picture, reshapes it to the state the change would leave, and
 * passes it to CheckCircle, which also records the chain for LastCircularChain.
 */
#include "links/link_manager.h"

#include <algorithm>
#include <utility>

#include "engine/lines/link_data.h"
#include "foundation/notifications/notifier.h"
#include "links/circular_link_check.h"

namespace tally {

// Equal kinds always fit. Unequal kinds fit only when both are in the open set: empty, "gro",
// "groc", "gra" or "grac". For example "gro" with "" fits, but "gro" with any kind outside that
// set fits only if the two are equal.
bool SeriesKindsFit(std::string_view sourceKind, std::string_view destKind) {
    auto isOpen = [](std::string_view kind) {
        return kind.empty() || kind == "gro" || kind == "groc" || kind == "gra" || kind == "grac";
    };
    return sourceKind == destKind || (isOpen(sourceKind) && isOpen(destKind));
}

// The session id is drawn once per manager from the same random source that link numbers use.
TLinkManager::TLinkManager(TTapeList tapes, TRandomFraction random, IClipboard* clipboard)
    : tapes_(std::move(tapes)), random_(std::move(random)), clipboard_(clipboard), clipboardReader_(clipboard) {
    sessionId_ = DrawLinkNumber(random_);
}

// tapes_ is called anew on every lookup, so a tape that is no longer enabled yields nullptr. The
// first tape with a matching id wins.
ILinkTape* TLinkManager::TapeById(char tapeId) const {
    for (ILinkTape* tape : tapes_()) {
        if (tape->TapeId() == tapeId) return tape;
    }
    return nullptr;
}

// Always returns false, so refusals can be written as "return Refuse(...)".
bool TLinkManager::Refuse(std::string text) const {
    Notifier().ExplainAndBeep(std::move(text));
    return false;
}

// ---- Picture

TMergedLinkInfoListItem TLinkManager::MergedItem(const TTapeLinkInfoListItem& item) {
    // Copies the series and kind fields as they are. SplitLinkData then fills the link fields of
    // the entry from the LinkData string.
    TMergedLinkInfoListItem merged;
    merged.TapeId = item.TapeId;
    merged.InOrdinarySeries = item.InOrdinarySeries;
    merged.Line = item.Line;
    merged.OwnLine = item.OwnLine;
    merged.SeriesStart = item.SeriesStart;
    merged.RangeStart = item.RangeStart;
    merged.SeriesKind = item.SeriesKind;
    merged.TotalSeriesData = item.TotalSeriesData;
    merged.LineKind = item.LineKind;
    SplitLinkData(item.LinkData, merged);
    return merged;
}

// LinkData detail fills only the tape id, the line and the split link data, leaving the series
// fields at their defaults. The other two details both use CollectLinkInfo and differ only in
// whether dummy pairs are added.
TMergedLinkInfoList TLinkManager::BuildPicture(TPictureDetail detail) {
    TMergedLinkInfoList picture;
    if (detail == TPictureDetail::LinkData) {
        for (const ILinkTape* tape : tapes_()) {
            for (const int line : tape->LinkedLines()) {
                TMergedLinkInfoListItem& entry = picture.emplace_back();
                entry.TapeId = tape->TapeId();
                entry.Line = line;
                SplitLinkData(tape->LinkData(line), entry);
            }
        }
        return picture;
    }
    const bool withDummyLinks = detail == TPictureDetail::SeriesAndDummyLinks;
    std::vector<TTapeLinkInfoListItem> items;
    for (const ILinkTape* tape : tapes_()) {
        items.clear();
        tape->CollectLinkInfo(items, withDummyLinks);
        // With dummy links, every number already on this tape is collected, so the numbers drawn
        // for dummy pairs avoid them. Only this tape's numbers are gathered, not those of other
        // tapes.
        std::set<std::string, std::less<>> tapeNumbers;
        if (withDummyLinks) {
            for (const TTapeLinkInfoListItem& item : items) tapeNumbers.emplace(LinkDataNumber(item.LinkData));
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            TTapeLinkInfoListItem& item = items[i];
            // Once item i+1 has received destination data it is no longer empty, so the next turn
            // of the loop cannot start a second pair from it.
            if (item.LinkData.empty() && withDummyLinks && item.LineKind == "T" && i + 1 < items.size()) {
                // A dummy pair: the source, then its destination on the line after ")".
                item.LinkData = WithLinkNumber(DummySourceLinkData(), DrawUnusedLinkNumber(random_, tapeNumbers));
                items[i + 1].LinkData = DummyDestLinkData(item.LinkData);
            }
            picture.push_back(MergedItem(item));
        }
    }
    return picture;
}

// Describes the line as it would look carrying linkData. RangeStart, OwnLine and TotalSeriesData
// stay at their defaults.
TMergedLinkInfoListItem TLinkManager::PictureItemOf(const ILinkTape& tape, int line, std::string_view linkData) const {
    TTapeLinkInfoListItem item;
    item.TapeId = tape.TapeId();
    item.Line = line;
    item.SeriesStart = tape.SeriesKey(line);
    item.SeriesKind = tape.SeriesKind(line);
    item.LineKind = tape.LineKind(line);
    item.LinkData = std::string(linkData);
    return MergedItem(item);
}

std::optional<std::string> TLinkManager::CheckCircle(const TMergedLinkInfoList& picture) {
    // lastChain_ is reset to empty when no circle is found, so it always reflects the latest
    // check.
    std::optional<std::string> chain = CheckCircularLinks(picture);
    lastChain_ = chain.value_or(std::string());
    return chain;
}

// ---- Numbers

std::set<std::string, std::less<>> TLinkManager::LinkNumbers() const {
    // Lines whose data yields an empty number are skipped; the set removes duplicates across
    // tapes.
    std::set<std::string, std::less<>> numbers;
    for (const ILinkTape* tape : tapes_()) {
        for (const int line : tape->LinkedLines()) {
            const std::string linkData = tape->LinkData(line);
            const std::string_view number = LinkDataNumber(linkData);
            if (!number.empty()) numbers.emplace(number);
        }
    }
    return numbers;
}

std::string TLinkManager::NewLinkNumber() {
    // The new number is unused across all enabled tapes, not just one.
    std::set<std::string, std::less<>> taken = LinkNumbers();
    return DrawUnusedLinkNumber(random_, taken);
}

// Builds state 'P', role 'S', sign '+', flag 'D', using a drawn number that is not checked against
// the taken ones.
std::string TLinkManager::DummySourceLinkData() { return MakeLinkData('P', 'S', '+', DrawLinkNumber(random_), 'D'); }

std::string TLinkManager::DummyDestLinkData(std::string_view linkData) const {
    // The destination reuses the source's number with role 'D'; malformed input gives an empty
    // string.
    if (!IsWellFormedLinkData(linkData)) return {};
    return MakeLinkData('P', 'D', '+', LinkDataNumber(linkData), 'D');
}

// ---- Marking a source

bool TLinkManager::SetAsLinkSource(char tapeId, int line, std::string_view flag) {
    // An unknown tape returns false without any message. The checks that follow explain and beep,
    // in this order: unusable cell, last line, last line of an incomplete embedded series, no
    // number.
    ILinkTape* tape = TapeById(tapeId);
    if (tape == nullptr) return false;
    const std::string ref = LineReference(tapeId, line);
    if (!tape->IsLine(line) || !tape->CanBeLinkSource(line)) {
        return Refuse("The entry cell at line " + ref + " can not be used as a Link Source.");
    }
    if (tape->IsLastLine(line)) return Refuse("The last line on a tape can not be a Link Source.");
    if (tape->IsLastLineOfIncompleteEmbedded(line)) {
        return Refuse("The last line in an incomplete embedded series cannot be a Link Source.");
    }
    if (!tape->ContainsNumber(line)) {
        return Refuse("The entry cell at line " + ref + " must contain a number before it can be used as a " +
                      "Link Source.");
    }
    std::string linkData = tape->LinkData(line);
    if (linkData.empty()) {
        // Only a one-character flag is stored. For example flag "P" gives 'P', while "" or a
        // longer text gives '\0'.
        linkData = MakeLinkData('P', 'S', '+', NewLinkNumber(), flag.size() == 1 ? flag.front() : '\0');
        tape->SetLinkData(line, linkData);
    } else if (LinkDataRole(linkData) == 'S') {
        if (flag == "P" && LinkDataFlag(linkData) != 'P') {
            // The old flag is cleared first so that "P" replaces it instead of being added next to
            // it.
            linkData = WithLinkFlag(WithLinkFlag(linkData, ""), "P");
            tape->SetLinkData(line, linkData);
        }
    } else if (LinkDataRole(linkData) == 'D') {
        return Refuse("The entry cell at line " + ref + " can not be used as a Link Source because it already " +
                      "is used as a Link Destination.");
    } else {
        return Refuse("The entry cell at line " + ref + " can not be used as a Link Source because of " +
                      "a program error.");
    }
    // A permanent pair made by a tape itself leaves the source the user copied pending after it.
    if (flag == "P" && !permanentPairPending_) userPendingSource_ = pendingSource_;
    permanentPairPending_ = flag == "P";
    // The pending data is copied as it stands on the line, so it may still carry state 'P' until a
    // destination is pasted.
    pendingSource_ = TPendingSource{linkData, tapeId, tape->SeriesKind(line)};
    return true;
}

void TLinkManager::SetPendingState(TPendingState state) {
    // All three fields are replaced together, keeping the saved user source consistent with the
    // permanent flag.
    pendingSource_ = std::move(state.Source);
    userPendingSource_ = std::move(state.UserSource);
    permanentPairPending_ = state.PermanentPair;
}

// ---- Pasting a destination

bool TLinkManager::SetAsLinkDest(char tapeId, int line, std::string_view flag) {
    const bool done = PasteLinkDest(tapeId, line, flag);
    // After a permanent paste, succeeded or refused, the user's saved source becomes pending
    // again, or nothing is pending if none was saved.
    if (flag == "P" && permanentPairPending_) {
        pendingSource_ = std::exchange(userPendingSource_, std::nullopt);
        permanentPairPending_ = false;
    }
    return done;
}

bool TLinkManager::PasteLinkDest(char tapeId, int line, std::string_view flag) {
    ILinkTape* tape = TapeById(tapeId);
    if (tape == nullptr) return false;
    // All refusals up to the commit of the pending edit leave the tape's editor untouched.
    if (!pendingSource_) return Refuse("A Link Source has not been specified for this Link Destination.");
    if (TapeById(pendingSource_->TapeId) == nullptr) {
        return Refuse("The tape containing the entry specified as the Link Source for this Link Destination is "
                      "no longer enabled.");
    }
    const std::string number = std::to_string(line);
    const std::string present = tape->LinkData(line);
    // A permanent destination can never be re-pointed, not even by a "P" paste.
    if (LinkDataRole(present) == 'D' && LinkDataFlag(present) == 'P') {
        return Refuse("The entry cell at line " + number + " is a permanent Link Destination. Its Link " +
                      "Source cannot be changed.");
    }
    // A permanent destination is the external total line of an embedded series, which the user
    // may not link to but its own series links to its total.
    if (!tape->IsLine(line) || (flag != "P" && !tape->CanBeLinkDest(line))) {
        return Refuse("The entry cell at line " + number + " can not be a Link Destination.");
    }
    if (!SeriesKindsFit(pendingSource_->SeriesKind, tape->SeriesKind(line))) {
        return Refuse(std::string(kSeriesKindMismatchMessage));
    }
    // From here on the edit is committed; the circle refusals below call RestoreEditor.
    tape->CommitPendingEdit(line);
    const std::string pendingNumber(LinkDataNumber(pendingSource_->LinkData));
    // Dummy links are included so that the circle check sees embedded series.
    TMergedLinkInfoList picture = BuildPicture(TPictureDetail::SeriesAndDummyLinks);
    auto findLine = [&picture, tapeId](int at) {
        return std::find_if(picture.begin(), picture.end(),
                            [&](const auto& e) { return e.TapeId == tapeId && e.Line == at; });
    };
    // A partner is an entry with the same non-empty number and the other role.
    auto hasPartner = [&picture](const TMergedLinkInfoListItem& entry) {
        return std::any_of(picture.begin(), picture.end(), [&](const auto& e) {
            return e.LinkNumber == entry.LinkNumber && e.Role != entry.Role && !e.LinkNumber.empty();
        });
    };
    // If the line already holds a source with a partner, the paste is refused. If it holds a
    // destination of another number with a partner, that link is removed (mode 'u') and the
    // picture rebuilt. The line's old entry is then dropped so the proposed data replaces it.
    if (const auto own = findLine(line); own != picture.end()) {
        if (own->IsSource() && hasPartner(*own)) {
            tape->RestoreEditor();
            return Refuse("The entry cell at line " + number + " can not be used as a Link Destination because it " +
                          "already is used as a Link Source.");
        }
        if (own->IsDestination() && own->LinkNumber != pendingNumber && hasPartner(*own)) {
            Unlink(tapeId, line, 'u');
            picture = BuildPicture(TPictureDetail::SeriesAndDummyLinks);
        }
        if (const auto again = findLine(line); again != picture.end()) picture.erase(again);
    }
    // The source's tape and line are taken from the picture by number, not from the pending
    // source's tape id.
    const auto source = std::find_if(picture.begin(), picture.end(), [&](const auto& e) {
        return e.IsSource() && e.LinkNumber == pendingNumber;
    });
    if (source == picture.end()) {
        return Refuse("The line containing the entry specified as the Link Source for this Link Destination is no "
                      "longer present; or else the Link Source has been unlinked.  Recopy a line as a Link Source "
                      "before pasting as a Link Destination.");
    }
    const char sourceTapeId = source->TapeId;
    const int sourceLine = source->Line;
    const std::string entry = tape->EntryText(line);
    // The sign is '-' when the first or second character of the entry is '-': "-12" gives '-',
    // "12" gives '+'.
    const char sign = (entry.size() > 0 && entry[0] == '-') || (entry.size() > 1 && entry[1] == '-') ? '-' : '+';
    const std::string destData = MakeLinkData('A', 'D', sign, pendingNumber, flag.size() == 1 ? flag.front() : '\0');
    picture.push_back(PictureItemOf(*tape, line, destData));
    if (const std::optional<std::string> chain = CheckCircle(picture)) {
        tape->RestoreEditor();
        return Refuse("Can not use line " + LineReference(tapeId, line) + " as a Link Destination for line " +
                      LineReference(sourceTapeId, sourceLine) + ".  It would create a Circular Link between the " +
                      "following lines: " + *chain);
    }
    ILinkTape* sourceTape = TapeById(sourceTapeId);
    // The 'P' state turns to 'A' only after the circle check passes, so a refused paste leaves the
    // source as it was.
    if (pendingSource_->LinkData[0] == 'P') {
        pendingSource_->LinkData = WithLinkState(pendingSource_->LinkData, 'A');
        sourceTape->SetLinkData(sourceLine, WithLinkState(sourceTape->LinkData(sourceLine), 'A'));
    }
    // The link data is stored before the value is transferred, and the transfer is given the same
    // destData.
    tape->SetLinkData(line, destData);
    TransferValue(*sourceTape, sourceLine, *tape, line, destData);
    CarryAnnotation(*sourceTape, sourceLine, *tape, line);
    if (tape->HasTableColumn(line)) tape->UpdateTableColumnHeading(line);
    UpdateLinksDisplay();
    const bool last = tape->IsLastLine(line);
    const bool lastOfIncomplete = tape->IsLastLineOfIncompleteEmbedded(line);
    // The memory takes the value into a series of its own; other tapes show or count it.
    const bool takenOver = tapeId == 'm' && tape->CloseForLink(pendingSource_->SeriesKind);
    if (!takenOver && (last || lastOfIncomplete) && line == tape->CurrentLine()) {
        tape->RefreshInputLine(line);
    } else if (!takenOver && (!last || lastOfIncomplete)) {
        tape->RecalculateSeries(line);
    }
    // Runs the refresh queue so destinations of anything queued by the steps above take the new
    // values.
    ProcessLinkQueue();
    return true;
}

// ---- Total links

std::optional<std::string> TLinkManager::SetAsTotalLinkSource(char tapeId, int line) {
    // Returns nullopt for an unknown tape or line, and for a line holding destination data. An
    // empty line becomes an active permanent source with a new number; an existing source is made
    // active and permanent, keeping its number.
    ILinkTape* tape = TapeById(tapeId);
    if (tape == nullptr || !tape->IsLine(line)) return std::nullopt;
    std::string linkData = tape->LinkData(line);
    if (linkData.empty()) {
        linkData = MakeLinkData('A', 'S', '+', NewLinkNumber(), 'P');
    } else if (LinkDataRole(linkData) == 'S') {
        linkData = WithLinkState(linkData, 'A');
        if (LinkDataFlag(linkData) != 'P') linkData = WithLinkFlag(WithLinkFlag(linkData, ""), "P");
    } else {
        return std::nullopt;
    }
    tape->SetLinkData(line, linkData);
    return std::string(LinkDataNumber(linkData));
}

void TLinkManager::SetAsTotalLinkDest(char destTapeId, int destLine, char sourceTapeId, int sourceLine,
                                      std::string_view number) {
    ILinkTape* dest = TapeById(destTapeId);
    ILinkTape* source = TapeById(sourceTapeId);
    // Bad input or an unlinkable number text returns silently, without a message. Nothing here
    // checks for circles or recalculates the destination's series.
    if (dest == nullptr || source == nullptr || !dest->IsLine(destLine) || !source->IsLine(sourceLine) ||
        !IsLinkNumber(number)) {
        return;
    }
    const std::string numberText = source->NumberText(sourceLine);
    if (!IsLinkableNumberText(numberText)) return;
    dest->SetLinkData(destLine, MakeLinkData('A', 'D', '+', number, 'P'));
    dest->SetEntryText(destLine, numberText);
    CarryAnnotation(*source, sourceLine, *dest, destLine);
}

// ---- Circle checks for the tapes

std::optional<std::string> TLinkManager::PotentialCircLink(char tapeId, int line, std::string_view linkData) {
    // The line's current entry is replaced by the proposed data; an unknown tape means no circle.
    const ILinkTape* tape = TapeById(tapeId);
    if (tape == nullptr) return std::nullopt;
    TMergedLinkInfoList picture = BuildPicture(TPictureDetail::SeriesAndDummyLinks);
    std::erase_if(picture, [&](const auto& e) { return e.TapeId == tapeId && e.Line == line; });
    picture.push_back(PictureItemOf(*tape, line, linkData));
    return CheckCircle(picture);
}

std::optional<std::string> TLinkManager::ZeroTotalDeletionCircLink(char tapeId, int line) {
    const ILinkTape* tape = TapeById(tapeId);
    if (tape == nullptr) return std::nullopt;
    TMergedLinkInfoList picture = BuildPicture(TPictureDetail::SeriesAndDummyLinks);
    // The series after the zero total line joins the one that holds it.
    const int joined = tape->SeriesKey(line);
    const int following = tape->IsLine(line + 1) ? tape->SeriesKey(line + 1) : 0;
    for (TMergedLinkInfoListItem& entry : picture) {
        if (entry.TapeId == tapeId && following > line && entry.SeriesStart == following) entry.SeriesStart = joined;
    }
    return CheckCircle(picture);
}

std::optional<std::string> TLinkManager::PasteSeriesCircLink(char tapeId, const TTapeLinkInfoList& items) {
    // The items are appended as given, next to any entries the picture already has at those lines.
    if (TapeById(tapeId) == nullptr) return std::nullopt;
    TMergedLinkInfoList picture = BuildPicture(TPictureDetail::SeriesAndDummyLinks);
    for (TTapeLinkInfoListItem item : items) {
        item.TapeId = tapeId;
        picture.push_back(MergedItem(item));
    }
    return CheckCircle(picture);
}

std::optional<std::string> TLinkManager::PasteMultSeriesCircLink(char tapeId, TTapeLinkInfoList items,
                                                                 const TPastedBlock& block) {
    const ILinkTape* tape = TapeById(tapeId);
    if (tape == nullptr) return std::nullopt;
    // Items are numbered from 1 within the block, so an item at 3 in a block inserted at 10 lands
    // at 12.
    const int shift = block.InsertLine - 1;
    for (TTapeLinkInfoListItem& item : items) {
        item.TapeId = tapeId;
        item.Line += shift;
        item.SeriesStart += shift;
        if (item.OwnLine != -1) item.OwnLine += shift;
        const char kind = item.LineKind.empty() ? '\0' : item.LineKind.front();
        const bool groupTotal = kind == 'g' && item.SeriesKind == "gro";
        if (groupTotal || kind == 'G') {
            // A range that starts with the block joins the range the block lands in.
            item.RangeStart = item.RangeStart == 1 ? tape->RangeStartAt(block.InsertLine, kind == 'G')
                                                   : item.RangeStart + shift;
        }
    }
    TMergedLinkInfoList picture = BuildPicture(TPictureDetail::SeriesAndDummyLinks);
    // Existing lines at or after the insert point move down by LineCount. A total whose range
    // starts at or before the insert point is reset to end after the block. For example, with
    // InsertLine 10, LineCount 5, GroupRangeEnd 3 and GrandRangeEnd -1, a group total at 12 moves
    // to 17 and its range start becomes 13. The default -1 ends leave ranges unchanged.
    const int rangeEnd = std::max(block.GrandRangeEnd, block.GroupRangeEnd);
    for (TMergedLinkInfoListItem& entry : picture) {
        if (entry.TapeId != tapeId || entry.Line < block.InsertLine) continue;
        entry.Line += block.LineCount;
        entry.SeriesStart += block.LineCount;
        const bool groupTotal = entry.SeriesKind == "gro" && entry.Kind() == 'g';
        const bool grandTotal = entry.Kind() == 'G';
        if (entry.RangeStart > block.InsertLine) {
            entry.RangeStart += block.LineCount;
        } else if (groupTotal && rangeEnd > 0) {
            entry.RangeStart = block.InsertLine + rangeEnd;
        } else if (grandTotal && block.GrandRangeEnd > 0) {
            entry.RangeStart = block.InsertLine + block.GrandRangeEnd;
        }
    }
    for (const TTapeLinkInfoListItem& item : items) picture.push_back(MergedItem(item));
    return CheckCircle(picture);
}

}  // namespace tally
