/*
 * Keeps the document's undo and redo steps. Each step holds the line changes the tapes' line
 * stores record into the open step, keyed by tape name, plus the document text apart from those
 * lines before and after, the focus, and the pending link state. Recording starts on the first
 * step or key. CloseStep moves the open step onto the undo deque and drops all redo. Undo and Redo
 * first close the open step, then reverse a step by taking back its lines and, when it carries
 * that text, reloading the whole document, and move it to the other deque. savedAt_ is the undo
 * depth that matches the saved file.
 */
#include "document/undo_history.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/file_document.h"
#include "foundation/document_changes.h"
#include "foundation/notifications/notifier.h"
#include "foundation/numbers/format_settings.h"
#include "tly/tly_file.h"

namespace tally {

TUndoHistory::TUndoHistory(TTlyFile& document) : document_(document) {}

TUndoHistory::~TUndoHistory() { Detach(); }

// The document text is captured before the tapes start recording, so the first step's before-state
// is the document as it was.
void TUndoHistory::Start() {
    started_ = true;
    KeepRest(TlyDocumentText(document_, false));
    open_.Before = Focus();
    open_.LinksBefore = PendingLinks();
    Attach();
}

TLinkManager::TPendingState TUndoHistory::PendingLinks() const { return document_.LinkManager().PendingState(); }

void TUndoHistory::Attach() {
    // operator[] creates the entry for each tape, so every enabled tape records into the open step
    // under its name.
    document_.ForEachEnabledTape(
        [this](TCalculator& tape) { tape.Lines().RecordChangesInto(&open_.Lines[tape.TapeName()]); });
}

void TUndoHistory::Detach() {
    // Before Start, no tape was attached, so there is nothing to detach.
    if (!started_) return;
    document_.ForEachEnabledTape([](TCalculator& tape) { tape.Lines().RecordChangesInto(nullptr); });
}

void TUndoHistory::TapeCreated(TCalculator& tape) {
    // During Reverse, new tapes are not attached here; Reverse attaches every tape when it ends.
    if (started_ && !restoring_) tape.Lines().RecordChangesInto(&open_.Lines[tape.TapeName()]);
}

void TUndoHistory::BeginStep(std::string_view name) {
    if (restoring_) return;
    ++actions_;
    if (!started_) Start();
    // The previous step is closed before the new name is set, so its changes keep its own name.
    // Clearing moved_ stops later changes from being folded into a step just undone or redone.
    CloseStep();
    moved_ = nullptr;
    open_.Name = name;
    open_.Before = Focus();
}

void TUndoHistory::BeforeKey() {
    // A positive keysHeld_ suppresses steps for keys, and restores do not count as user keys.
    if (keysHeld_ > 0 || restoring_) return;
    ++actions_;
    if (started_ && open_.Name == kTypingStepName) {
        // Text typed into one cell and not yet committed stays in the open step.
        int tapesChanged = 0;
        bool oneCell = true;
        for (const auto& [tape, changes] : open_.Lines) {
            if (changes.Empty()) continue;
            ++tapesChanged;
            oneCell = oneCell && changes.OnlyOneCell();
        }
        // Example: typing two characters into the same cell of one tape keeps one step. A change
        // in a second cell or a second tape starts a new typing step.
        if (oneCell && tapesChanged <= 1) return;
    }
    BeginStep(kTypingStepName);
}

bool TUndoHistory::OpenStepChanged() const {
    return std::any_of(open_.Lines.begin(), open_.Lines.end(), [](const auto& tape) { return !tape.second.Empty(); }) ||
           PendingLinks() != open_.LinksBefore;
}

void TUndoHistory::KeepRest(std::string rest) {
    openRest_ = std::move(rest);
    restChangeCount_ = DocumentChangeCount();
    restFormatGeneration_ = FormatSettingsGeneration();
}

bool TUndoHistory::RestMayHaveChanged() const {
    // Only a typing step is assumed to have left the non-line text alone, and only while the
    // document change count and the format settings generation are unchanged.
    return open_.Name != kTypingStepName || DocumentChangeCount() != restChangeCount_ ||
           FormatSettingsGeneration() != restFormatGeneration_;
}

// Returns true only when the open step was pushed onto the undo deque; a fold into a moved step
// returns false.
bool TUndoHistory::CloseStep() {
    if (!started_) return false;
    // Typing that changed nothing but lines leaves the rest as it was: it is not written again.
    const bool rewritten = RestMayHaveChanged();
    std::string rest = rewritten ? TlyDocumentText(document_, false) : std::string();
    const bool restChanged = rewritten && rest != openRest_;
    if (!restChanged && !OpenStepChanged()) return false;
    // After an undo or redo, changes to lines only are appended to the step just moved instead of
    // making a new step.
    if (moved_ != nullptr && !restChanged) {
        FoldIntoMovedStep();
        return false;
    }
    moved_ = nullptr;
    Detach();
    // The open step is completed in place and moved once, into the undo steps (this runs for
    // every typed entry).
    std::erase_if(open_.Lines, [](const auto& tape) { return tape.second.Empty(); });
    if (restChanged) {
        open_.RestBefore = std::move(openRest_);
        open_.RestAfter = rest;
    }
    open_.After = Focus();
    open_.LinksAfter = PendingLinks();
    // A copy is taken because open_ is moved away before the next open step needs it as its
    // starting state.
    TLinkManager::TPendingState linksAfter = open_.LinksAfter;
    // A saved depth beyond the undo deque lies in the redo steps, which are about to be dropped,
    // so that state can no longer be reached.
    if (savedAt_ != kNotSaved && savedAt_ > undo_.size()) savedAt_ = kNotSaved;
    for (const TStep& dropped : redo_) bytes_ -= dropped.Bytes;
    redo_.clear();
    Push(undo_, std::move(open_));
    open_ = {};
    open_.LinksBefore = std::move(linksAfter);
    // If no new text was written, the old text is still the current state and is kept.
    KeepRest(rewritten ? std::move(rest) : std::move(openRest_));
    Attach();
    return true;
}

void TUndoHistory::FoldIntoMovedStep() {
    // The open step's line changes move into the newest step of the deque that received the undo
    // or redo, and both byte counts grow.
    TStep& moved = moved_->back();
    for (auto& [tape, changes] : open_.Lines) {
        if (changes.Empty()) continue;
        const std::size_t bytes = changes.Bytes();
        moved.Lines[tape].Append(std::move(changes));
        moved.Bytes += bytes;
        bytes_ += bytes;
    }
}

bool TUndoHistory::OpenStepIsNew() const {
    // After an undo or redo, the open step is never new, because its changes fold into the moved
    // step.
    return started_ && moved_ == nullptr &&
           (OpenStepChanged() || (RestMayHaveChanged() && TlyDocumentText(document_, false) != openRest_));
}

void TUndoHistory::Push(std::deque<TStep>& steps, TStep&& step) {
    // Bytes is an estimate: the step's own size, both texts, and each tape name with its changes.
    step.Bytes = sizeof step + step.RestBefore.size() + step.RestAfter.size();
    for (const auto& [tape, changes] : step.Lines) step.Bytes += tape.size() + changes.Bytes();
    bytes_ += step.Bytes;
    steps.push_back(std::move(step));
    // Trimming always takes the oldest undo steps, even when pushing redo, and always keeps at
    // least one. Each dropped step lowers savedAt_ by one: 3 becomes 2, and 0 becomes kNotSaved.
    while (undo_.size() > 1 && (undo_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
        bytes_ -= undo_.front().Bytes;
        undo_.pop_front();
        if (savedAt_ != kNotSaved) savedAt_ = savedAt_ == 0 ? kNotSaved : savedAt_ - 1;
    }
}

bool TUndoHistory::CanUndo() const { return !undo_.empty() || OpenStepIsNew(); }

std::string TUndoHistory::UndoName() const {
    // The open step becomes the one taken back when it changed anything.
    if (OpenStepIsNew()) return open_.Name;
    return undo_.empty() ? std::string() : undo_.back().Name;
}

std::string TUndoHistory::RedoName() const { return CanRedo() ? redo_.back().Name : std::string(); }

bool TUndoHistory::Undo() { return Move(undo_, redo_, "undo"); }

bool TUndoHistory::Redo() { return Move(redo_, undo_, "redo"); }

// If the step cannot be reversed, it goes back onto the deque it came from, and moved_ and the
// saved state are left as they were.
bool TUndoHistory::Move(std::deque<TStep>& from, std::deque<TStep>& to, std::string_view verb) {
    ++actions_;
    CloseStep();
    if (from.empty()) return false;
    TStep step = std::move(from.back());
    from.pop_back();
    bytes_ -= step.Bytes;
    if (!Reverse(step, verb)) {
        Push(from, std::move(step));
        return false;
    }
    Push(to, std::move(step));
    moved_ = &to;
    FollowSavedState();
    return true;
}

void TUndoHistory::TakeBackLines(TTapeChanges& changes, TTapeChanges& recorded, TApartLines& apart) {
    // A tape that no longer exists gets an empty store of its own in apart, reused by later calls,
    // so its lines can still be rebuilt. Each reversal is recorded into recorded, which is what
    // undoes it again.
    for (auto& [name, tapeChanges] : changes) {
        TCalculator* tape = document_.TapeByName(name);
        TLineStore* lines = tape != nullptr ? &tape->Lines() : nullptr;
        if (lines == nullptr) {
            std::unique_ptr<TLineStore>& own = apart[name];
            if (!own) own = std::make_unique<TLineStore>();
            lines = own.get();
        }
        lines->RecordChangesInto(&recorded[name]);
        lines->TakeBack(tapeChanges);
        lines->RecordChangesInto(nullptr);
    }
    // The taken-back changes are spent; recorded now holds their reverse.
    changes.clear();
}

bool TUndoHistory::Reverse(TStep& step, std::string_view verb) {
    // restoring_ stops BeginStep, BeforeKey, TapeCreated, MarkSaved and Forget from acting while
    // lines and text are replaced.
    restoring_ = true;
    Detach();
    const TFocus focus = Focus();
    const TLinkManager::TPendingState links = PendingLinks();
    const bool modified = document_.IsModified();
    // A tape the step made or removed has lines only on one side: they are rebuilt in a
    // store of their own, from nothing.
    TApartLines apart;
    TTapeChanges reversed;
    TakeBackLines(step.Lines, reversed, apart);
    bool rebuilt = true;
    if (!step.RestBefore.empty()) {
        std::string text = step.RestBefore;
        // The full text is the restored non-line text followed by every enabled tape's lines and
        // every rebuilt store's lines, so tapes made or removed by the step come back with it.
        for (TCalculator* tape : document_.EnabledTapes()) text += TlyTapeLinesText(tape->TapeName(), tape->Lines());
        for (const auto& [name, lines] : apart) text += TlyTapeLinesText(name, *lines);
        if (const std::string reason = document_.ReplaceContent(text); !reason.empty()) {
            // The document is as it was before the text: its lines go back as well, and what
            // that records takes them back again, as the step did.
            TakeBackLines(reversed, step.Lines, apart);
            Notifier().ExplainAndBeep("Cannot " + std::string(verb) + " \"" + step.Name + "\".  The document as it was "
                                      "then cannot be read back (" + reason + ").  Nothing was changed.");
            Notifier().ShowLastExplanation();
            rebuilt = false;
        } else {
            // The texts are swapped so the next reversal of this step goes the other way.
            std::swap(step.RestBefore, step.RestAfter);
        }
    }
    if (rebuilt) {
        // The recorded reversal becomes the step's lines, to be replayed by the next undo or redo
        // of it.
        step.Lines = std::move(reversed);
        ShowFocus(step.Before);
        std::swap(step.Before, step.After);
        document_.LinkManager().SetPendingState(step.LinksBefore);
        std::swap(step.LinksBefore, step.LinksAfter);
    } else {
        ShowFocus(focus);
        document_.LinkManager().SetPendingState(links);
        // The document is marked modified again only if it was before the reversal was tried.
        if (modified) document_.SetStructureModified();
    }
    // The links come back as they were: what the restored lines hold is no broken link.
    document_.KeepLinkState();
    restoring_ = false;
    // A new empty open step starts from the restored state, with the text captured again.
    open_ = {};
    open_.Before = Focus();
    open_.LinksBefore = PendingLinks();
    KeepRest(TlyDocumentText(document_, false));
    Attach();
    return rebuilt;
}

void TUndoHistory::FollowSavedState() {
    // When the undo depth equals the saved depth, the document is shown as unmodified.
    if (undo_.size() == savedAt_) {
        document_.ClearModified();
    } else {
        document_.SetStructureModified();
    }
}

void TUndoHistory::MarkSaved() {
    if (restoring_) return;
    // The open step is closed first, so the saved depth includes the changes just made.
    CloseStep();
    savedAt_ = undo_.size();
}

void TUndoHistory::MarkNotSaved() { savedAt_ = kNotSaved; }

void TUndoHistory::Forget() {
    if (restoring_) return;
    Detach();
    started_ = false;
    moved_ = nullptr;
    open_ = {};
    openRest_.clear();
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
    // An empty history with savedAt_ 0 counts as the saved state.
    savedAt_ = 0;
}

TUndoHistory::TFocus TUndoHistory::Focus() const {
    const TCalculator& tape = document_.CurrentTape();
    return {document_.VisibleName(), tape.TapeName(), tape.FocusLine()};
}

void TUndoHistory::ShowFocus(const TFocus& focus) {
    // If the page name is not found, for example a table removed since, the tape's own page is
    // shown instead.
    if (!document_.ShowByName(focus.Page)) document_.ShowByName(focus.Tape);
    if (TCalculator* tape = document_.TapeByName(focus.Tape)) {
        tape->SetFocusLine(focus.Line);
        // The editor is reset after the focus line moves.
        tape->ResetEditor();
    }
}

}  // namespace tally
