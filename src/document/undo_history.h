#pragma once
// The steps a document can take back (Undo) and put back again (Redo).
//
// A step is everything that changed between the start of one user action (a command, a key)
// and the start of the next, so requests a command leaves for later belong to it. Each tape's
// line store records its own changes as they happen (TLineChanges: only what changed, never a
// copy of the tape); the rest of the document (settings, notes, page layout, the tables, the
// enabled parts) is compared as the document file writes it without lines, which is small.
// A step that changed only lines is taken back line by line; one that changed the rest as well
// reloads the document from its text without lines and its lines after those were taken back.
// The link source waiting for its destination is part of each step too.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/lines/line_store.h"
#include "links/link_manager.h"

namespace tally {

class TCalculator;
class TTlyFile;

class TUndoHistory {
public:
    static constexpr std::size_t kMaxSteps = 200;
    // The oldest steps go first once all steps together hold more.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
    static constexpr std::string_view kTypingStepName = "Typing";

    explicit TUndoHistory(TTlyFile& document);
    ~TUndoHistory();
    TUndoHistory(const TUndoHistory&) = delete;
    TUndoHistory& operator=(const TUndoHistory&) = delete;

    // A user action named `name` (a command's caption) begins: what changed since the last
    // one began becomes a step of its own.
    void BeginStep(std::string_view name);
    // A key reaches a tape: a step begins unless the open one only holds text typed into one
    // cell, so an entry and its typing are one step.
    void BeforeKey();
    // While a command runs (nested), the keys it presses begin no step.
    void HoldKeys() { ++keysHeld_; }
    void ReleaseKeys() { --keysHeld_; }
    // A tape the document made: its changes are recorded from its first line.
    void TapeCreated(TCalculator& tape);

    bool CanUndo() const;
    // A change not yet made a step drops the steps Redo could put back.
    bool CanRedo() const { return !redo_.empty() && !OpenStepIsNew(); }
    // The name of the step Undo (Redo) would take; empty when there is none.
    std::string UndoName() const;
    std::string RedoName() const;
    // False when there was nothing to take (put) back, or when the document could not be
    // rebuilt as the step found it: that is explained, and the document and the step stay as
    // they were.
    bool Undo();
    bool Redo();

    // The document was saved: its state now is the one on disk, and coming back to it by
    // Undo or Redo clears its changed mark.
    void MarkSaved();
    // The document's state now is not the one on disk (it was restored from a recovery copy):
    // no Undo or Redo clears its changed mark until it is saved.
    void MarkNotSaved();
    // Counts the user's actions on the document (keys, commands, Undo and Redo); every change
    // the user makes follows one.
    std::uint64_t Actions() const { return actions_; }
    // Every step is dropped and recording stops until the next action (a document emptied).
    void Forget();

    std::size_t StepCount() const { return undo_.size(); }
    // About how much memory the steps hold.
    std::size_t Bytes() const { return bytes_; }

private:
    struct TFocus {
        std::string Page;
        std::string Tape;
        LineIndex Line = 0;
    };
    struct TStep {
        std::string Name;
        // By tape name; what takes the step's line changes back.
        std::map<std::string, TLineChanges> Lines;
        // The document without lines before and after; both empty when only lines changed.
        std::string RestBefore;
        std::string RestAfter;
        TFocus Before;
        TFocus After;
        TLinkManager::TPendingState LinksBefore;
        TLinkManager::TPendingState LinksAfter;
        std::size_t Bytes = 0;
    };
    using TTapeChanges = std::map<std::string, TLineChanges>;
    using TApartLines = std::map<std::string, std::unique_ptr<TLineStore>>;

    void Start();
    // The document without lines as the open step began, and what it was written after.
    void KeepRest(std::string rest);
    // False while the open step is typing and nothing outside the lines changed since the rest
    // was kept (see foundation/document_changes.h): then the rest is as kept.
    bool RestMayHaveChanged() const;
    void Attach();
    void Detach();
    // Makes a step of the changes since the open one began; false when nothing changed.
    bool CloseStep();
    bool OpenStepChanged() const;
    TLinkManager::TPendingState PendingLinks() const;
    // Whether the open step holds changes of its own (not the upkeep after Undo or Redo).
    bool OpenStepIsNew() const;
    // Adds the open step's line changes to the step Undo or Redo moved last.
    void FoldIntoMovedStep();
    TFocus Focus() const;
    void ShowFocus(const TFocus& focus);
    // Takes the last step of `from` back and keeps it in `to` (Undo: from the undo steps to
    // the redo steps).
    bool Move(std::deque<TStep>& from, std::deque<TStep>& to, std::string_view verb);
    // Takes the step back; afterwards it holds what puts it back again. False when the
    // document could not be rebuilt: it is as it was, and so is the step.
    bool Reverse(TStep& step, std::string_view verb);
    // Takes each tape's changes back (a tape the document lacks has its lines apart) and
    // records what puts them back again.
    void TakeBackLines(TTapeChanges& changes, TTapeChanges& recorded, TApartLines& apart);
    void Push(std::deque<TStep>& steps, TStep&& step);
    void FollowSavedState();

    TTlyFile& document_;
    bool started_ = false;
    bool restoring_ = false;
    int keysHeld_ = 0;
    std::uint64_t actions_ = 0;
    TStep open_;
    std::string openRest_;
    std::uint64_t restChangeCount_ = 0;
    std::uint64_t restFormatGeneration_ = 0;
    std::deque<TStep> undo_;
    std::deque<TStep> redo_;
    // After Undo (Redo): the list the step went to. Until the next action the upkeep that
    // follows (links swept, requests run) belongs to that step, not to a new one.
    std::deque<TStep>* moved_ = nullptr;
    std::size_t bytes_ = 0;
    // The number of undo steps when the document was saved; kNotSaved when no sequence of
    // Undo and Redo leads back there.
    static constexpr std::size_t kNotSaved = static_cast<std::size_t>(-1);
    std::size_t savedAt_ = 0;
};

}  // namespace tally
