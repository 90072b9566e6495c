// The line editing operations of a tape: Clear Entry, Delete Line, Insert Line, Zero Total,
// Erase Tape, Delete Series, Insert New Series and placing a number into the focus entry.
// Each works on the focus line through the current series and ends with the after-edit
// notifications and the post-edit pass.
#include <algorithm>

#include "engine/lines/calc_params.h"
#include "engine/lines/operator_keys.h"
#include "engine/lines/series_navigation.h"
#include "engine/series/standard_series.h"
#include "engine/tape/calculator.h"
#include "engine/tape/entry_line_index.h"
#include "events/event_catalogue.h"
#include "foundation/deferred_request_codes.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"

namespace tally {
namespace {

// Shows the explanation with a beep and returns false, so a refusing caller can end with a single
// return statement.
bool Refuse(std::string text) {
    Notifier().ExplainAndBeep(std::move(text));
    return false;
}

// The group or grand total line of the range that opens at a line; kNoLine when none does.
LineIndex RangeTotalLineAt(const TLineStore& lines, LineIndex opening) {
    // Only group and grand leading lines open a range; the scan stops at that range's closing line
    // or at the end of the lines, and the first total line found is returned.
    const char kind = lines.KindOf(opening);
    if (kind != LineKind::kGroupLeading && kind != LineKind::kGrandLeading) return kNoLine;
    const char total = kind == LineKind::kGroupLeading ? LineKind::kGroupTotal : LineKind::kGrandTotal;
    const char closing = kind == LineKind::kGroupLeading ? LineKind::kGroupTrailing : LineKind::kGrandTrailing;
    for (LineIndex line = opening + 1; lines.IsLine(line) && !lines.HasKind(line, closing); ++line) {
        if (lines.HasKind(line, total)) return line;
    }
    return kNoLine;
}

// The closing line of the range that opens at a line.
LineIndex RangeClosingLine(const TLineStore& lines, LineIndex opening) {
    // Any opening that is not a group leading line is treated as a grand range.
    const char closing = lines.HasKind(opening, LineKind::kGroupLeading) ? LineKind::kGroupTrailing
                                                                         : LineKind::kGrandTrailing;
    return NextLineOfKind(lines, opening, closing);
}

}  // namespace

void TCalculator::WriteEntry(LineIndex line, std::string_view text) {
    lines_.SetEntries(line, text);
    modified_ = true;
    // The editor is reloaded only when it shows this very cell, so that it displays the new text.
    if (line == focusLine_ && focusColumn_ == TTapeColumn::Entries) LoadEditor();
}

// The last line is kept but emptied: entry, annotation, table column data and, when it had a link
// id, the link.
void TCalculator::EmptyLastLine() {
    const LineIndex last = LastLine();
    lines_.SetEntries(last, "");
    lines_.SetCell(last, TLineColumn::Annotations, "");
    if (!lines_.Property(last, LineKey::kLinkId).empty()) {
        lines_.SetProperty(last, LineKey::kLinkId, "");
        lines_.SetCell(last, TLineColumn::Links, "");
    }
    lines_.SetProperty(last, LineKey::kTableColumnNumber, "");
    lines_.SetProperty(last, LineKey::kTableColumnId, "");
    lines_.SetCell(last, TLineColumn::TableColumns, "");
    modified_ = true;
    if (focusLine_ == last) {
        // With the focus on the emptied line, the editor and the remembered focus texts are
        // brought in line with it.
        ReloadFocusLine();
        RememberFocusTexts();
    }
}

// ---- Clear Entry

bool TCalculator::CanClearEntry() const {
    // Mirrors ClearEntry's three checks without the messages; a line just after an embedded
    // trailing line is the embedded series' external total line.
    return focusColumn_ == TTapeColumn::Entries && lines_.InGroup(focusLine_, LineGroup::kEntryLine) &&
           !lines_.HasKind(focusLine_ - 1, LineKind::kEmbeddedTrailing);
}

bool TCalculator::ClearEntry() {
    if (focusColumn_ != TTapeColumn::Entries) {
        return Refuse("Can not clear an entry unless it has the focus highlight.");
    }
    if (!lines_.InGroup(focusLine_, LineGroup::kEntryLine)) {
        return Refuse("Can not clear the entry of a total line, a zero total line; or of a boundary line "
                      "for an embedded series, a group total, or a grand total.");
    }
    if (lines_.HasKind(focusLine_ - 1, LineKind::kEmbeddedTrailing)) {
        return Refuse("Cannot clear the entry cell in an embedded series external total line.");
    }
    // The entry is cleared through the editor, with the caret at 0.
    ApplyEditorText({}, 0);
    modified_ = true;
    return true;
}

// ---- Delete Line and Insert Line

bool TCalculator::DeleteLine() {
    if (currentSeries_ == nullptr) return false;
    // The series is kept so AfterLineDeletion can tell whether the focus landed in another series.
    TSeriesBase* seriesBefore = currentSeries_;
    if (currentSeries_->DeleteLine() != TEditOutcome::Done) return false;
    AfterLineDeletion(seriesBefore);
    return true;
}

void TCalculator::AfterLineDeletion(TSeriesBase* seriesBefore) {
    // The deletion may leave the focus index past the new last line, so it is clamped before the
    // series is chosen again.
    focusLine_ = std::clamp(focusLine_, 0, LastLine());
    ChooseCurrentSeries();
    UpdateReviewMode();
    // The selection of a different series is only requested here and handled later.
    if (currentSeries_ != seriesBefore) PostRequest(requests::SelectDifferentSeries);
    CallLineCountChange();
    AfterEditNotifications();
    PostEditPass();
}

bool TCalculator::CanSetAsLinkDest(LineIndex line) const {
    // The same test as CanClearEntry, for any line rather than the focus line.
    return lines_.InGroup(line, LineGroup::kEntryLine) && !lines_.HasKind(line - 1, LineKind::kEmbeddedTrailing);
}

bool TCalculator::CanInsertLine(LineIndex line) const {
    const TSeriesBase* series = SeriesClaiming(line);
    return series != nullptr && series->AllowsLineInsert(line);
}

// The common end of an edit that inserted lines: review mode follows the focus, the line
// count and the after-edit notifications go out, and the post-edit pass runs.
void TCalculator::FinishLineEdit() {
    UpdateReviewMode();
    CallLineCountChange();
    AfterEditNotifications();
    PostEditPass();
    // The hook gets the focus line as a 1-based number.
    if (hooks_.OnLineNumberChange) hooks_.OnLineNumberChange(*this, focusLine_ + 1);
}

bool TCalculator::InsertLine() {
    if (currentSeries_ == nullptr) return false;
    // A new line before an empty last line would leave two empty lines, and the focus could
    // leave neither.
    if (IsLastLine(focusLine_) && currentSeries_->IsEmptyEntryLine(focusLine_)) {
        return Refuse(std::string(kTypeNumberBeforeInsertingLine));
    }
    return InsertLineBeforeFocus();
}

bool TCalculator::InsertLineBeforeFocus() {
    if (currentSeries_ == nullptr) return false;
    const bool onLastLine = IsLastLine(focusLine_);
    if (onLastLine) {
        // On the last line the pending edits are handed on and review mode is set before
        // inserting; when the insert fails, UpdateReviewMode sets it again from the focus.
        HandOnPendingEdits(focusLine_, false);
        reviewMode_ = true;
    } else if (annotationEditPending_ || tableColumnEditPending_) {
        // The pending edit is handed on by leaving the cell; the user inserts again after.
        TabToNextCell(true);
        return false;
    }
    if (currentSeries_->InsertLine() != TEditOutcome::Done) {
        UpdateReviewMode();
        return false;
    }
    FinishLineEdit();
    return true;
}

// ---- Zero Total

bool TCalculator::CanZeroTotal() const {
    // Zero totals belong only to the standard series.
    return currentSeries_ == &StandardSeries() && StandardSeries().CanInsertZeroTotal(false);
}

bool TCalculator::ZeroTotal() {
    if (currentSeries_ != &StandardSeries()) return false;
    TStandardSeries& series = StandardSeries();
    // On the last line the open series is closed instead of a zero total line being inserted.
    const bool done = IsLastLine(focusLine_) ? series.CloseOpenSeries() : series.InsertZeroTotal();
    if (!done) return false;
    // The lines around the focus changed, so the current series is chosen again before the common
    // end.
    ChooseCurrentSeries();
    FinishLineEdit();
    return true;
}

// ---- Insert New Series

bool TCalculator::CanInsertNewSeries() const {
    if (currentSeries_ == nullptr) return false;
    // A series with a type code may always be followed by a new series; only the standard series
    // is checked further.
    if (!currentSeries_->SeriesTypeCode().empty()) return true;
    // Inside an embedded series the bounds are taken from its leading boundary rather than from
    // the focus line.
    const LineIndex anchor = IsInsideEmbeddedSeries(lines_, focusLine_)
                                 ? EmbeddedLeadingBoundary(lines_, focusLine_)
                                 : focusLine_;
    const LineIndex first = SeriesFirstLine(lines_, anchor);
    const LineIndex last = SeriesLastLine(lines_, anchor);
    // With no series found there is nothing to check.
    if (first == kNoLine) return true;
    // No entry of the series is a text that is no number.
    return entryLines_->FirstFlagged(TEntryFlag::NotANumber, first, last) == kNoLine;
}

bool TCalculator::InsertNewSeries() {
    if (!CanInsertNewSeries()) return false;
    const bool standard = currentSeries_->SeriesTypeCode().empty();
    const LineIndex anchor = IsInsideEmbeddedSeries(lines_, focusLine_)
                                 ? EmbeddedLeadingBoundary(lines_, focusLine_)
                                 : focusLine_;
    const LineIndex first = SeriesFirstLine(lines_, anchor);
    int decimals = currentSeries_->DecimalPlaces();
    std::string totalType = currentSeries_->TotalType();
    // A new standard series copies decimals and total type from the standard series before it; at
    // the top of the tape or after another kind of series it starts with the startup decimal
    // places and the decimal total type.
    if (standard) {
        const LineIndex before = first - 1;
        if (before <= 0 || SeriesClaiming(before) != &StandardSeries()) {
            TMedInteger startup;
            startup.Value = startupDecimalPlaces_;
            if (documentBus_ != nullptr) {
                // The document bus may replace the value; startupDecimalPlaces_ is used when no
                // handler exists.
                documentBus_->HandleIfExists(events::FileObj_GetStartupDecimalPlaces, nullptr, &startup);
            }
            decimals = startup.Value;
            totalType = std::string(kTotalTypeDecimal);
        } else {
            // The series before may store neither value, so defaults fill in.
            decimals = SeriesDecimalPlaces(lines_, before).value_or(kDefaultSeriesDecimalPlaces);
            totalType = SeriesTotalType(lines_, before).value_or(std::string(kTotalTypeDecimal));
        }
    }
    if (!StandardSeries().StartSeriesAt(first, decimals, totalType)) return false;
    if (standard) {
        // The series that now follows the new one feeds one range total more.
        const LineIndex followingEnd = SeriesLastLine(lines_, first + 4);
        // Only a range that opens right after the following series' last line gets its total
        // line's status change recorded.
        const LineIndex rangeTotal = RangeTotalLineAt(lines_, followingEnd + 1);
        if (rangeTotal != kNoLine) RecordTotalStatusChange(rangeTotal, "I");
    }
    // Here the post-edit pass runs before the after-edit notifications, the reverse of
    // FinishLineEdit.
    SetFocusLine(first);
    CallLineCountChange();
    PostEditPass();
    AfterEditNotifications();
    return true;
}

// ---- Erase Tape and Delete Series

void TCalculator::EraseTape() {
    // Decimals and total type are read before the lines go, so the fresh tape keeps them; without
    // a current series the open series' values are used.
    const int decimals = currentSeries_ != nullptr ? currentSeries_->DecimalPlaces() : openDecimalPlaces_;
    const std::string totalType = currentSeries_ != nullptr ? currentSeries_->TotalType() : openTotalType_;
    lines_.RemoveLines(0, lines_.LineCount());
    // The tape is left with one blank line whose indicator is a space.
    lines_.InsertLines(0, 1);
    lines_.SetIndicator(0, " ");
    topLine_ = 0;
    reviewMode_ = false;
    SetOpenSeriesDecimalPlaces(decimals);
    SetOpenSeriesTotalType(totalType);
    ResetRunningValue();
    // The index is reset first so no removed line's index is left in it when SetFocusLine runs.
    focusLine_ = 0;
    SetFocusLine(0);
    if (hooks_.OnDecimalPlacesChange) hooks_.OnDecimalPlacesChange(*this);
    if (hooks_.OnTotalTypeChange) hooks_.OnTotalTypeChange(*this);
    if (hooks_.OnLinksDisplayChange) hooks_.OnLinksDisplayChange(*this);
    if (hooks_.OnLineNumberChange) hooks_.OnLineNumberChange(*this, 1);
    CallLineCountChange();
    NotifySeriesTotal(0);
    modified_ = true;
}

bool TCalculator::DeleteSeries() {
    if (currentSeries_ == nullptr) return false;
    // An embedded series at the focus is deleted on its own, leaving the enclosing series in
    // place.
    if (CanDeleteEmbeddedSeries()) return DeleteEmbeddedSeries();
    const LineIndex first = SeriesFirstLine(lines_, focusLine_);
    LineIndex last = SeriesLastLine(lines_, focusLine_);
    // A series that is only the last line is just cleared, since the last line is never removed.
    if (IsLastLine(focusLine_) && first == last) {
        ApplyEditorText({}, 0);
        modified_ = true;
        return true;
    }
    const std::string removedKind = currentSeries_->SeriesTypeCode();
    bool groupRemoved = false;
    bool grandRemoved = false;
    // Only a standard series that does not end on the last line can take a following range with
    // it.
    if (removedKind.empty() && !IsLastLine(last)) {
        // A range that collects only this series goes with it.
        const bool alone = first == 0 || lines_.InGroup(first - 1, "]}");
        if (alone && lines_.HasKind(last + 1, LineKind::kGroupLeading)) {
            const LineIndex closing = RangeClosingLine(lines_, last + 1);
            if (closing != kNoLine) {
                last = closing;
                groupRemoved = true;
            }
        }
        // A following grand range goes too when the series starts the tape or directly follows a
        // grand trailing line.
        if (lines_.HasKind(last + 1, LineKind::kGrandLeading) &&
            (first == 0 || lines_.HasKind(first - 1, LineKind::kGrandTrailing))) {
            const LineIndex closing = RangeClosingLine(lines_, last + 1);
            if (closing != kNoLine) {
                last = closing;
                grandRemoved = true;
            }
        }
    }
    // The flag marks this focus move as made by the code while SetFocusLine runs.
    programmaticMove_ = true;
    SetFocusLine(first);
    programmaticMove_ = false;
    const LineIndex removeLast = std::min(last, LastLine() - 1);
    if (removeLast >= first) lines_.RemoveLines(first, removeLast - first + 1);
    focusLine_ = std::min(first, LastLine());
    if (IsLastLine(focusLine_)) {
        EmptyLastLine();
        ResetRunningValue();
    }
    SetFocusLine(focusLine_);
    CallLineCountChange();
    AfterEditNotifications();
    // The next range added up what went, whether it follows directly or after more series.
    const LineIndex rangeTotal = RangeTotalLineAt(lines_, lines_.StructuralLineAtOrAfter(focusLine_, "[{"));
    if (rangeTotal != kNoLine) {
        std::string flag = "TD";
        if (grandRemoved || removedKind == "gra") {
            flag = "GD";
        } else if (groupRemoved || removedKind == "gro") {
            flag = "gD";
        }
        RecordTotalStatusChange(rangeTotal, flag);
    }
    PostEditPass();
    if (hooks_.OnDecimalPlacesChange) hooks_.OnDecimalPlacesChange(*this);
    return true;
}

// ---- Deleting and emptying embedded series

bool TCalculator::CanDeleteEmbeddedSeries() const {
    // An embedded series is recognized by the focus line's series type property "e", within the
    // standard series only.
    return currentSeries_ == &StandardSeries() && lines_.Property(focusLine_, LineKey::kSeriesType) == "e";
}

bool TCalculator::CanEmptyEmbeddedSeries() const {
    return CanDeleteEmbeddedSeries() && StandardSeries().HasEmbeddedContent(focusLine_);
}

bool TCalculator::DeleteEmbeddedSeries() {
    if (!CanDeleteEmbeddedSeries()) return false;
    TSeriesBase* seriesBefore = currentSeries_;
    if (StandardSeries().DeleteEmbeddedSeries() != TEditOutcome::Done) return false;
    AfterLineDeletion(seriesBefore);
    return true;
}

bool TCalculator::EmptyEmbeddedSeries() {
    // Returns false without a change when there is no embedded content to empty.
    return CanEmptyEmbeddedSeries() && StandardSeries().EmptyEmbeddedSeries();
}

// ---- Placing a number

bool TCalculator::PlaceNumberChecks(std::string_view text) const {
    // Checks in order: an editable entry line, a non-empty text, only allowed characters or
    // spaces, then a focus entry that is blank or only an operator.
    if (currentSeries_ == nullptr || !currentSeries_->IsEditableEntryLine(focusLine_)) {
        return Refuse("Can not place a number into the entries column of the line containing the focus "
                      "highlight.");
    }
    if (text.empty()) return Refuse("Attempting to insert nothing into the entries column.");
    const std::string& allowed = currentSeries_->AllowedEntryCharacters();
    const bool acceptable = std::all_of(text.begin(), text.end(), [&](char c) {
        return allowed.find(c) != std::string::npos || c == ' ';
    });
    if (!acceptable) {
        // The quoted text is cut to 30 characters.
        return Refuse("Text \"" + std::string(text.substr(0, 30)) + "\" is invalid in the entries column.");
    }
    const std::string_view focusEntry = lines_.Entries(focusLine_);
    if (!focusEntry.empty() && !IsOperatorOnlyEntry(focusEntry)) {
        return Refuse("The entry with the focus highlight must be blank, or contain only an operator "
                      "character, in order to receive a number.");
    }
    return true;
}

bool TCalculator::PlaceNumber(std::string_view text) {
    if (!PlaceNumberChecks(text)) return false;
    const std::string_view focusEntry = lines_.Entries(focusLine_);

    // The entry is composed from the operator and sign of both texts: text "+5" into an empty
    // entry gives "+5", text "5" onto a focus entry "-" gives "-5", and text "-5" onto "-" flips
    // the sign twice, giving "+5".
    char incomingOperator = '\0';
    if (!text.empty() && IsMultiplicativeOperator(text.front())) {
        incomingOperator = text.front();
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    char focusOperator = '\0';
    if (!focusEntry.empty() && IsMultiplicativeOperator(focusEntry.front())) {
        focusOperator = focusEntry.front();
        if (focusEntry.size() > 1 && focusEntry[1] == '-') negative = !negative;
    } else if (focusEntry == "-") {
        negative = !negative;
    }
    // The focus entry's operator wins; the text's operator is used only when the focus entry is
    // empty, so onto "-" it is dropped.
    const char op = focusOperator != '\0' ? focusOperator : (focusEntry.empty() ? incomingOperator : '\0');
    std::string entry;
    if (op != '\0') {
        entry += op;
        if (negative) entry += '-';
    } else {
        entry += negative ? '-' : '+';
    }
    entry += text;

    // The composed entry must pass before anything is written.
    TStandardSeries* standard = currentSeries_ == &StandardSeries() ? &StandardSeries() : nullptr;
    if (standard == nullptr || !standard->CheckEntry(focusLine_, entry)) return false;
    // On the last line or an embedded series' last entry line the entry is only written, without
    // commit; elsewhere the standard series commits it and the after-edit steps follow.
    const bool openLine = IsLastLine(focusLine_) || lines_.HasKind(focusLine_ + 1, LineKind::kEmbeddedTrailing);
    if (openLine) {
        WriteEntry(focusLine_, entry);
        return true;
    }
    if (!standard->CommitEntry(focusLine_, entry)) return false;
    AfterEditNotifications();
    PostEditPass();
    return true;
}

}  // namespace tally
