// Data entry in standard series: which keys may go into an entry, the checks and warnings while
// typing, and what Enter, "=" and the operator keys do on the tape's last line and on earlier
// lines, with the automatic subtotals and totals and the requests that start a new series or
// embedded series after the key.
#include <algorithm>
#include <string>

#include "engine/entry/partial_entry.h"
#include "engine/entry/typing_checks.h"
#include "engine/lines/calc_params.h"
#include "engine/lines/link_data.h"
#include "engine/lines/operator_keys.h"
#include "engine/lines/series_navigation.h"
#include "engine/series/entry_line_texts.h"
#include "engine/series/series_arithmetic.h"
#include "engine/series/standard_series.h"
#include "engine/tape/calculator.h"
#include "events/copy_manager_records.h"
#include "events/event_catalogue.h"
#include "events/link_manager_records.h"
#include "foundation/deferred_request_codes.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "foundation/numbers/entry_checks.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/numbers/number_texts.h"

namespace tally {
namespace {

constexpr std::string_view kNonEntryLineBackspace =
    "Cannot delete characters in a total line, a zero total line, or an embedded series boundary "
    "line entries column.";
constexpr std::string_view kNonEntryLineTyping =
    "Cannot enter numbers into the entries column of a total line, a zero total line, or a "
    "boundary line for an embedded series.";
constexpr std::string_view kExternalTotalChange =
    "Only the arithmetic operator can be changed in an embedded series' external total line.";
constexpr std::string_view kFirstLineTotal = "The first line of a calculation series can not be a total line.";
constexpr std::string_view kZeroTotalInEmbedded =
    "Cannot place a zero total line in an embedded calculation series.";
constexpr std::string_view kTotalBeforeTotal = "A total line can not immediately precede another total line.";
constexpr std::string_view kEmbeddedSeriesType = "e";

TKeyAnswer Refuse(std::string_view text) {
    Notifier().ExplainAndBeep(std::string(text));
    return TKeyAnswer::Consumed;
}

bool RefuseCommit(std::string_view text) {
    Notifier().ExplainAndBeep(std::string(text));
    return false;
}

bool IsEnterKey(char key) { return key == TapeChar::kEnter || key == '\n' || key == '='; }
bool IsOperatorKey(char key) { return StoredOperatorForKey(key).has_value(); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters a number starts with: the keys the automatic start and embedding react to.
bool IsNumberKey(char key) {
    const TFormatSettings& format = FormatSettings();
    return IsDigit(key) || key == format.DecimalSeparator || key == format.TimeSeparator ||
           key == format.FractionLeader;
}

// True when the typed key would be the editor's only character: the text is empty, or the
// selection starts at 0 and covers all of it. For example, text "12" with SelStart 0 and SelLength
// 2 gives true.
bool WouldBeOnlyCharacter(const TEditorState& editor) {
    return editor.Text.empty() ||
           (editor.SelStart <= 0 && editor.SelLength >= static_cast<int>(editor.Text.size()));
}

// Looks at the character just before the selection's end. For example, text "+5" with SelStart 0
// and SelLength 1 gives end 1, and Text[0] is '+', so the result is true. The range checks keep
// the index inside the text.
bool SelectionEndsWithOperator(const TEditorState& editor) {
    const int end = editor.SelStart + editor.SelLength;
    return editor.SelLength > 0 && end > 0 && end <= static_cast<int>(editor.Text.size()) &&
           IsStoredOperator(editor.Text[static_cast<std::size_t>(end - 1)]);
}

// Formats the tape's running value with the open series' total type, decimal places and thousands
// setting. Totals shown while keys are handled and the running-total column both use it.
std::string RunningValueText(const TCalculator& tape) {
    return FormatTotal(tape.RunningValue(), tape.OpenSeriesTotalType(), tape.OpenSeriesDecimalPlaces(),
                       tape.ShowThousands());
}

}  // namespace

// Several key paths below hand over to separate AddingMachine handlers when this is true and the
// focus is outside an embedded series.
bool TStandardSeries::IsAddingMachine() const {
    return tape_.DataEntryOption() == DataEntryOption::kAddingMachine;
}

// ---- Typing checks

std::optional<char> TStandardSeries::KeyAllowedAt(char key, const TEditorState& editor) const {
    // Operators may follow a number only in adding-machine mode, outside an embedded series, on
    // the tape's last line or on a standard series line.
    const bool operatorsAfterNumber =
        IsAddingMachine() && !inEmbeddedSeries_ &&
        (focusPosition_ == TFocusPosition::TapeLastLine || focusPosition_ == TFocusPosition::StandardSeriesLine);
    const TCalculatorHooks& hooks = tape_.Hooks();
    // The lambda says which letters the shared check accepts: 't', 'm' and 's' always, and any
    // other letter only when the hook is set and accepts it. The hooks are captured by reference,
    // which holds because the lambda is used only during this call.
    return tally::KeyAllowedAt(key, editor.Text, editor.SelStart, editor.SelLength, operatorsAfterNumber,
                               [&hooks](char letter) {
                                   return letter == 't' || letter == 'm' || letter == 's' ||
                                          (hooks.IsAuxTapeIdEnabled && hooks.IsAuxTapeIdEnabled(letter));
                               });
}

// Auto start fires only on the tape's last line, outside an embedded series, when a number key
// would be the line's first character and the line above belongs to the standard total group. In
// that case the series above is already totalled and a new one begins.
bool TStandardSeries::ShouldAutoStart(char key, const TEditorState& editor) const {
    return tape_.DataEntryOption() == DataEntryOption::kAutoStart &&
           focusPosition_ == TFocusPosition::TapeLastLine && !inEmbeddedSeries_ && IsNumberKey(key) &&
           WouldBeOnlyCharacter(editor) && lines_.InGroup(tape_.FocusLine() - 1, LineGroup::kStandardTotal);
}

// Auto embed fires on the first number character, or on any number key on an external total line.
// It is never applied while already inside an embedded series.
bool TStandardSeries::ShouldAutoEmbed(char key, const TEditorState& editor) const {
    return tape_.DataEntryOption() == DataEntryOption::kAutoEmbed && !inEmbeddedSeries_ && IsNumberKey(key) &&
           (WouldBeOnlyCharacter(editor) || IsExternalTotalLine(tape_.FocusLine()));
}

// The posted step runs after this key; the key is typed again only when the step was done.
TKeyAnswer TStandardSeries::RedirectKey(char key, const TEditorState& editor) {
    // The key is widened through unsigned char, so characters above 127 do not become negative
    // request arguments. The third request argument carries the key to type again.
    const int retyped = static_cast<unsigned char>(key);
    if (ShouldAutoStart(key, editor)) {
        tape_.PostRequest(requests::ZeroTotal, 0, retyped);
        return TKeyAnswer::Consumed;
    }
    if (ShouldAutoEmbed(key, editor)) {
        tape_.PostRequest(requests::InsertNewEmbeddedSeriesCommand, 0, retyped);
        return TKeyAnswer::Consumed;
    }
    return TKeyAnswer::NotHandled;
}

TKeyAnswer TStandardSeries::KeyInExternalTotalLine(char key, const TEditorState& editor) {
    // The adding-machine handler gets the key first; only when it consumes the key does the check
    // stop here, otherwise the external-total rules below still apply.
    if (IsAddingMachine() && !inEmbeddedSeries_ && AddingMachineEditKey(key, editor) == TKeyAnswer::Consumed) {
        return TKeyAnswer::Consumed;
    }
    // Tab, Escape and the Enter keys pass through, as does every key on a line that is not an
    // external total line.
    if (!IsExternalTotalLine(tape_.FocusLine()) || key == '\t' || key == TapeChar::kEscape || IsEnterKey(key)) {
        return TKeyAnswer::NotHandled;
    }
    if (ShouldAutoEmbed(key, editor)) {
        tape_.PostRequest(requests::InsertNewEmbeddedSeriesCommand, 0, static_cast<unsigned char>(key));
        return TKeyAnswer::Consumed;
    }
    // Only operator characters may change.
    if (key == TapeChar::kBackspace) {
        // Backspace is let through only when it removes an operator or nothing: the text is empty,
        // the caret is at the start, the character before the caret is an operator, or the
        // selection ends with one. For example, in "+12" the caret at 1 is allowed, while the
        // caret at 3 is refused.
        const bool afterOperator =
            editor.SelLength == 0 &&
            (editor.SelStart <= 0 || (editor.SelStart <= static_cast<int>(editor.Text.size()) &&
                                      IsStoredOperator(editor.Text[static_cast<std::size_t>(editor.SelStart - 1)])));
        if (editor.Text.empty() || afterOperator || SelectionEndsWithOperator(editor)) return TKeyAnswer::NotHandled;
    } else if (IsOperatorKey(key) && (editor.SelLength == 0 || SelectionEndsWithOperator(editor))) {
        return TKeyAnswer::NotHandled;
    }
    // Any other key would change the number itself.
    return Refuse(kExternalTotalChange);
}

bool TStandardSeries::CheckDigitCapacity(char key, std::string_view newText) {
    // Only digit keys are limited. A text over capacity still passes when it is a line reference
    // command, because that is not a number. Returning true means the key may go in.
    if (!IsDigit(key) || !EntryExceedsDigitCapacity(newText) || LineReferenceCommand(newText) != '\0') {
        return true;
    }
    Notifier().ExplainAndBeep(std::string(kDigitCapacityMessage));
    return false;
}

// Returns the character to insert, possibly a different stored operator, or nullopt after a
// refusal.
std::optional<char> TStandardSeries::CheckOperatorKey(char key, const TEditorState& editor) {
    if (!IsOperatorKey(key)) return key;
    // Only at the entry's operator place is the key an operator; after digits "/" is a
    // fraction's bar.
    const auto caret = static_cast<std::size_t>(std::clamp(editor.SelStart, 0, static_cast<int>(editor.Text.size())));
    const std::string_view before = editor.Text.substr(0, caret);
    // When anything but operators precedes the caret, the key is an ordinary character. For
    // example, in "12" followed by "/", the "/" stays a fraction bar.
    if (!std::all_of(before.begin(), before.end(), [](char c) { return IsStoredOperator(c); })) return key;
    // With no normal line before the focus line the entry is the series' first. The shared check
    // may refuse some operators there, and its refusal text is shown as given.
    const bool firstEntry = PreviousNormalLine(lines_, tape_.FocusLine()) == kNoLine;
    const TOperatorKeyCheck check = tally::CheckOperatorKey(key, firstEntry);
    if (!check.Refusal.empty()) {
        Notifier().ExplainAndBeep(check.Refusal);
        return std::nullopt;
    }
    return check.Operator;
}

void TStandardSeries::WarnWhileTyping(std::string_view text) {
    TTypingWarningContext context;
    context.SeriesDecimalPlaces = decimalPlaces_;
    context.TotalType = totalType_;
    context.AutoIncreaseDecimalPlaces = tape_.AutoIncreaseDecimalPlaces();
    // Only an hours:minutes series asks whether the entry will set the total type (a walk up
    // the series), so other keys stay cheap.
    context.TotalTypeFollowsEntry = totalType_ == kTotalTypeHoursMinutes &&
                                    focusPosition_ == TFocusPosition::TapeLastLine && tape_.AutoSetTotalType() &&
                                    PreviousNormalLine(lines_, tape_.FocusLine()) == kNoLine;
    if (const auto warning = TypingWarning(text, context)) Notifier().ExplainAndBeep(std::string(*warning));
}

// Returns false after explaining, so the caller leaves the text as it is.
bool TStandardSeries::CanDeleteCharacters(LineIndex line) {
    if (!lines_.InGroup(line, LineGroup::kEntryLine)) return RefuseCommit(kNonEntryLineBackspace);
    // In adding-machine mode, an entry with a multiplicative operator outside an embedded series
    // cannot be edited at all.
    if (IsAddingMachine() && !IsInsideEmbeddedSeries(lines_, line) && IsMultiplicativeEntry(lines_.Entries(line))) {
        std::string text = "An entry that contains an X, ";
        // The divide character comes from the format settings, so the message shows the symbol the
        // user actually types.
        text += FormatSettings().DivideOperChar;
        text += ", P, or R operator, and is outside of an embedded calculation series, cannot be changed when "
                "the \"Simulate Adding Machine\" data entry option is selected.";
        return RefuseCommit(text);
    }
    return true;
}

// ---- Enter, "=" and operator keys

TKeyAnswer TStandardSeries::PressTotalKey() { return DispatchKey('='); }

// Keys that are neither Enter nor operator keys return NotHandled and get ordinary editing. The
// focus position picks the handler, and unknown positions are not handled.
TKeyAnswer TStandardSeries::DispatchKey(char key) {
    const bool enter = IsEnterKey(key);
    if (!enter && !IsOperatorKey(key)) return TKeyAnswer::NotHandled;
    switch (focusPosition_) {
        case TFocusPosition::TapeLastLine:
            return enter ? EnterKeyOnLastLine(key) : OperatorKeyOnLastLine(key);
        case TFocusPosition::StandardSeriesLine:
            return enter ? EnterKeyOnStandardLine(key) : OperatorKeyOnStandardLine(key);
        case TFocusPosition::IncompleteEmbeddedLastLine:
            return enter ? EnterKeyOnLastEmbeddedLine(key) : OperatorKeyOnLastEmbeddedLine(key);
        case TFocusPosition::IncompleteEmbeddedLine:
            return enter ? EnterKeyInIncompleteEmbedded(key) : OperatorKeyInIncompleteEmbedded(key);
        case TFocusPosition::CompleteEmbeddedLine:
            return enter ? EnterKeyInCompleteEmbedded(key) : OperatorKeyInCompleteEmbedded(key);
        default: return TKeyAnswer::NotHandled;
    }
}

// A quick link or quick copy text is not a number: the main window completes it after the key.
TKeyAnswer TStandardSeries::HandOverLineReference(char command, char key) {
    // When storing the link or copy data fails, the key is consumed and no request is posted.
    // Otherwise the main window is asked to finish the job after the key.
    if (command == 'l' && !StoreQuickLink(key)) return TKeyAnswer::Consumed;
    if (command == 'c' && !StoreQuickCopy(key)) return TKeyAnswer::Consumed;
    tape_.PostRequest(command == 'l' ? requests::LinkWithStoredEntryData : requests::CopyWithStoredEntryData);
    return TKeyAnswer::Consumed;
}

bool TStandardSeries::StoreQuickLink(char key) {
    TStMediator* bus = tape_.DocumentBus();
    // Without a document bus nothing is checked or stored, but returning true still lets the
    // request be posted.
    if (bus == nullptr) return true;
    const LineIndex line = tape_.FocusLine();
    const std::string& editorText = tape_.Editor().Text;
    // The link text runs from the first 'l' to the end. When there is no 'l', find returns npos,
    // min turns it into the size, and the text is empty.
    const std::string text = editorText.substr(std::min(editorText.find('l'), editorText.size()));
    TMedLnkMgr_CheckValidLinkData_In check;
    // Lines are passed to the link manager counted from 1.
    check.Line = line + 1;
    check.LinkData = text;
    check.Tape = &tape_;
    TMedLnkMgr_CheckValidLinkData_Out answer;
    answer.Valid = true;  // without a link manager the request is dropped later
    bus->HandleIfExists(events::LinkMgr_IsValidLinkDataString, &check, &answer);
    if (!answer.Valid) {
        Notifier().ExplainAndBeep(answer.Message);
        return false;
    }
    TMedLnkMgr_StoreEntryLinkData_In store;
    store.EntryText = text;
    store.Tape = &tape_;
    store.Line = line + 1;
    store.Key = key;
    store.SeriesKind = std::string(lines_.Property(line, LineKey::kSeriesType));
    bus->HandleIfExists(events::LinkMgr_StoreEntryLinkData, &store, nullptr);
    return true;
}

bool TStandardSeries::StoreQuickCopy(char key) {
    TStMediator* bus = tape_.DocumentBus();
    if (bus == nullptr) return true;
    const LineIndex line = tape_.FocusLine();
    // The whole editor text is stored here, while the adding-machine check below uses only the
    // part from the first 'c'.
    const std::string& text = tape_.Editor().Text;
    if (IsAddingMachine()) {
        // The adding machine checks the copy at once, as it has no operator typed before it.
        TMedCopyMgr_CheckValidCopyData_In check;
        check.Line = line + 1;
        check.CopyData = text.substr(std::min(text.find('c'), text.size()));
        check.Tape = &tape_;
        TMedCopyMgr_CheckValidCopyData_Out answer;
        answer.Valid = true;  // without a copy manager the request is dropped later
        bus->HandleIfExists(events::CopyMgr_IsValidCopyDataString, &check, &answer);
        if (!answer.Valid) {
            Notifier().ExplainAndBeep(answer.Message);
            return false;
        }
    }
    TMedCopyMgr_StoreEntryCopyData_In store;
    store.EntryText = text;
    store.Tape = &tape_;
    store.Line = line + 1;
    store.Key = key;
    bus->HandleIfExists(events::CopyMgr_StoreEntryCopyData, &store, nullptr);
    return true;
}

// Order: a line reference is handed over first; then an empty line is either ignored or turned
// into a zero total; otherwise the entry is committed and the series totalled.
TKeyAnswer TStandardSeries::EnterKeyOnLastLine(char key) {
    const LineIndex line = tape_.FocusLine();
    // Copied because committing rewrites the editor text.
    const std::string text = tape_.Editor().Text;
    if (const char command = LineReferenceCommand(text)) return HandOverLineReference(command, key);
    const bool empty = IsEmptyOrOperatorOnly(text);
    // Enter on an empty line with no entry before it has nothing to total, so the editor handles
    // the key.
    if (empty && PreviousNormalLine(lines_, line) == kNoLine) return TKeyAnswer::NotHandled;
    // An empty line right after a standard total asks for a zero total instead of a second total.
    if (empty && lines_.InGroup(line - 1, LineGroup::kStandardTotal)) {
        tape_.PostRequest(requests::ZeroTotal);
        return TKeyAnswer::Consumed;
    }
    // A failed commit has already explained itself. The key is consumed and nothing is totalled.
    if (!empty && !CommitOpenEntry(text)) return TKeyAnswer::Consumed;
    // With empty true, the focus line itself becomes the separator; otherwise separator and total
    // lines are added below the committed entry.
    TotalOpenSeries(empty);
    // With the Enter-key-start option, the next series is requested right after the total.
    if (tape_.DataEntryOption() == DataEntryOption::kEnterKeyStart) tape_.PostRequest(requests::ZeroTotal);
    tape_.FinishLineEdit();
    return TKeyAnswer::Consumed;
}

TKeyAnswer TStandardSeries::OperatorKeyOnLastLine(char key) {
    if (IsAddingMachine() && !inEmbeddedSeries_) return AddingMachineOperatorKey(key);
    const std::string text = tape_.Editor().Text;
    if (const char command = LineReferenceCommand(text)) return HandOverLineReference(command, key);
    const std::optional<char> op = StoredOperatorForKey(key);
    // With no stored operator or no text, the key goes to the editor as typed.
    if (!op || text.empty()) return TKeyAnswer::NotHandled;
    // Typing the same operator over an operator-only entry, such as "+" on "+", is left to the
    // editor.
    if (IsOperatorOnlyEntry(text) && text.front() == *op) return TKeyAnswer::NotHandled;
    if (!CommitOpenEntry(text)) return TKeyAnswer::Consumed;
    const LineIndex line = tape_.FocusLine();
    // The line is read after the commit, because the commit may have moved the entry down by two
    // subtotal lines.
    if (IsMultiplicativeEntry(lines_.Entries(line))) {
        // A product, quotient, power or root is totalled at once.
        ShowRunningValue(AddTotalLines(line + 1, TotalCharacter()));
        // The recalculation is needed only to write the item count.
        if (tape_.ShowSeriesTotalItemCount()) Recalculate(line);
    }
    // The next entry line goes at the tape's end, pre-filled with the typed operator.
    StartEntryLineWith(lines_.LineCount(), *op);
    tape_.FinishLineEdit();
    return TKeyAnswer::Consumed;
}

TKeyAnswer TStandardSeries::EnterKeyOnStandardLine(char key) {
    const LineIndex line = tape_.FocusLine();
    const std::string text = tape_.Editor().Text;
    if (const char command = LineReferenceCommand(text)) return HandOverLineReference(command, key);
    // An unchanged entry makes Enter do nothing, but the key is still consumed.
    if (!tape_.FocusEntryChanged()) return TKeyAnswer::Consumed;
    // An empty or operator-only line right after a zero total or group trailing line, with no
    // multiplicative entry just below, may mark a total range.
    if (IsEmptyOrOperatorOnly(text) &&
        (lines_.InGroup(line - 1, LineGroup::kZeroTotal) || lines_.HasKind(line - 1, LineKind::kGroupTrailing)) &&
        !(lines_.InGroup(line + 1, LineGroup::kEntryLine) && IsMultiplicativeEntry(lines_.Entries(line + 1)))) {
        // A total range may start here (the tape decides) when the series keeps another entry.
        int entryLines = 0;
        // Counts entry lines from the series' first line, stopping at two or at the series' end. A
        // series with a single entry counts 1 and falls through to CommitEditedLine, where the
        // empty text becomes a total request.
        for (LineIndex g = tally::SeriesFirstLine(lines_, line); g != kNoLine && lines_.IsLine(g) && entryLines < 2;
             ++g) {
            if (lines_.InGroup(g, LineGroup::kEntryLine)) ++entryLines;
            if (lines_.InGroup(g, LineGroup::kSeriesEnding)) break;
        }
        // NotHandled leaves the choice of range to the tape.
        if (entryLines > 1) return TKeyAnswer::NotHandled;
    }
    if (!CommitEditedLine(line, text)) return TKeyAnswer::Consumed;
    tape_.FinishLineEdit();
    return TKeyAnswer::Consumed;
}

TKeyAnswer TStandardSeries::OperatorKeyOnStandardLine(char key) {
    if (IsAddingMachine() && !inEmbeddedSeries_) return AddingMachineOperatorKey(key);
    const std::string text = tape_.Editor().Text;
    if (const char command = LineReferenceCommand(text)) return HandOverLineReference(command, key);
    const std::optional<char> op = StoredOperatorForKey(key);
    if (!op || text.empty()) return TKeyAnswer::NotHandled;
    // Unlike the last line, a different operator over an operator-only entry is refused here as an
    // invalid number rather than committed.
    if (IsOperatorOnlyEntry(text)) {
        if (text.front() == *op) return TKeyAnswer::NotHandled;
        return Refuse(kInvalidEntryNumberMessage);
    }
    if (!CommitEditedLine(tape_.FocusLine(), text)) return TKeyAnswer::Consumed;
    // The new entry line goes right below the edited one.
    StartEntryLineWith(tape_.FocusLine() + 1, *op);
    tape_.FinishLineEdit();
    return TKeyAnswer::Consumed;
}

// ---- Commits

bool TStandardSeries::CommitOpenEntry(std::string_view entryText) {
    // The line variable moves down by two when subtotal lines are inserted above the entry.
    LineIndex line = tape_.FocusLine();
    const std::string text(entryText);  // the editor's text changes below
    // A destination made on the open line (a pasted link) counts as edited when its text
    // differs from what the link wrote there.
    const std::string linkedText = tape_.SavedFocusEntry();
    const TEntryOperand entry = ReadEntryOperand(text);
    const LineIndex previous = PreviousNormalLine(lines_, line);
    if (!CheckEntry(line, entry, previous)) return false;
    if (previous == kNoLine) SetTotalTypeForFirstEntry(line, text);
    if (IsMultiplicativeEntry(text) && previous != kNoLine && PreviousNormalLine(lines_, previous) != kNoLine &&
        !lines_.InGroup(previous, LineGroup::kTotalLine)) {
        // The total so far is shown before it is multiplied, divided, raised or rooted.
        ShowRunningValue(AddTotalLines(previous + 1, SubtotalCharacter()));
        line += 2;
        tape_.SetFocusLine(line);
    }
    // Writes at the line, shifted if subtotal lines were inserted.
    tape_.WriteEntry(line, ApplyEntry(entry));
    ApplyLinkRulesToEdit(line, linkedText, text);
    // The series goes on past a total above: it becomes a subtotal.
    const LineIndex before = PreviousNormalLine(lines_, line);
    // A total just above the new entry, or one two lines below the previous normal line, is turned
    // into a subtotal.
    if (lines_.HasKind(before, TotalCharacter())) lines_.SetIndicator(before, std::string(1, SubtotalCharacter()));
    if (before != kNoLine && before + 2 < line && lines_.HasKind(before + 2, TotalCharacter())) {
        lines_.SetIndicator(before + 2, std::string(1, SubtotalCharacter()));
    }
    if (tape_.IsColumnShown(TTapeColumn::RunningTotal)) {
        lines_.SetCell(line, TLineColumn::RunningTotal, RunningValueText(tape_));
    }
    if (tape_.Hooks().OnEntryCommitted) tape_.Hooks().OnEntryCommitted(tape_);
    return true;
}

bool TStandardSeries::CommitEditedLine(LineIndex line, std::string_view entryText) {
    const std::string text(entryText);
    // An empty or operator-only edit asks for a total at this line.
    if (IsEmptyOrOperatorOnly(text)) return CommitTotalRequest(line);
    if (!CheckEntry(line, text)) return false;
    const bool focusLine = line == tape_.FocusLine();
    // Typing writes into the cell as it goes: the focus line's committed text is the saved one.
    const std::string oldText(focusLine ? std::string_view(tape_.SavedFocusEntry()) : lines_.Entries(line));
    tape_.WriteEntry(line, text);
    // The line is passed by reference and moves down by two when a subtotal is inserted before it.
    if (NeedsTotalAfter(lines_, line)) InsertSubtotalsAround(line, text);
    IncreaseDecimalPlacesForEntry(line, text);
    ApplyLinkRulesToEdit(line, oldText, text);
    Recalculate(line);
    // The focus is set again so it follows the line to its new index.
    if (focusLine) tape_.SetFocusLine(line);
    if (tape_.Hooks().OnEntryCommitted) tape_.Hooks().OnEntryCommitted(tape_);
    return true;
}

namespace {

// A number with thousand separators removed, with its sign kept apart.
struct TSignedNumber {
    std::string Number;
    bool Negative = false;
};

// Each leading '-' among the operators flips the sign, and so does a '-' at the start of the
// number. For example, "-5" gives Negative true and Number "5", and "--5" gives Negative false.
TSignedNumber SignedNumberOf(std::string_view entry) {
    TSignedNumber result;
    std::size_t i = 0;
    while (i < entry.size() && IsStoredOperator(entry[i])) {
        if (entry[i] == '-') result.Negative = !result.Negative;
        ++i;
    }
    result.Number = RemoveThousandSeparators(entry.substr(i));
    if (!result.Number.empty() && result.Number.front() == '-') {
        result.Negative = !result.Negative;
        result.Number.erase(0, 1);
    }
    return result;
}

}  // namespace

// A destination whose number is overtyped leaves its link; one whose sign alone changes takes
// its source's value with the other sign. An edited source passes its value on.
void TStandardSeries::ApplyLinkRulesToEdit(LineIndex line, std::string_view oldText, std::string_view newText) {
    const std::string linkData(lines_.Property(line, LineKey::kLinkId));
    const char role = LinkDataRole(linkData);
    // Lines without a link role, and edits that leave the text the same, change nothing.
    if (role == '\0' || oldText == newText) return;
    // When an edited source changes, its link data is queued through the hook, which is only
    // called when set.
    if (role == 'S') {
        if (tape_.Hooks().QueueLinkSource) tape_.Hooks().QueueLinkSource(linkData);
        return;
    }
    const TSignedNumber before = SignedNumberOf(oldText);
    const TSignedNumber after = SignedNumberOf(newText);
    // A changed number, such as "+5" to "+6", breaks the link. A change of sign alone, such as
    // "+5" to "-5", keeps the link with its sign flipped.
    if (before.Number != after.Number) {
        UnlinkLine(line);
        return;
    }
    if (before.Negative == after.Negative) return;
    std::string flipped = linkData;
    // The character at index 2 of the link data is toggled: '-' becomes '+', and any other
    // character becomes '-'.
    flipped[2] = flipped[2] == '-' ? '+' : '-';
    lines_.SetProperty(line, LineKey::kLinkId, flipped);
    if (tape_.Hooks().RefreshLinkDestLine) tape_.Hooks().RefreshLinkDestLine(tape_, line);
}

bool TStandardSeries::CommitTotalRequest(LineIndex line) {
    const LineIndex previous = PreviousNormalLine(lines_, line);
    // With no normal line before it, the line would be the series' first, which cannot be a total.
    if (previous == kNoLine) return RefuseCommit(kFirstLineTotal);
    const bool embedded = IsInsideEmbeddedSeries(lines_, line);
    // A total right before this line means a zero total. This is refused inside an embedded series
    // and requested outside one.
    if (lines_.InGroup(previous, LineGroup::kTotalLine)) {
        if (embedded) return RefuseCommit(kZeroTotalInEmbedded);
        tape_.PostRequest(requests::ZeroTotal);
        return true;
    }
    // A separator just below means a total already follows this line.
    if (lines_.HasKind(line + 1, LineKind::kSeparator)) return RefuseCommit(kTotalBeforeTotal);
    // The line becomes the separator of a subtotal; the recalculation gives the subtotal its
    // value and makes it the total when it ends the series.
    lines_.SetIndicator(line, "=");
    lines_.SetEntries(line, kSeparatorLineText);
    lines_.SetCell(line, TLineColumn::RunningTotal, "");
    // One line is inserted after the new separator to hold the subtotal.
    lines_.InsertLines(line + 1, 1);
    lines_.SetIndicator(line + 1, std::string(1, SubtotalCharacter()));
    if (embedded) lines_.SetProperty(line + 1, LineKey::kSeriesType, kEmbeddedSeriesType);
    Recalculate(line + 1);
    // The focus is set again on the same index, now the separator.
    if (line == tape_.FocusLine()) tape_.SetFocusLine(line);
    return true;
}

void TStandardSeries::InsertSubtotalsAround(LineIndex& line, std::string_view entryText) {
    const LineIndex previous = PreviousNormalLine(lines_, line);
    const LineIndex next = NextNormalLine(lines_, line);
    const LineIndex afterNext = next == kNoLine ? kNoLine : NextNormalLine(lines_, next);
    // When the first entry is edited and the entry two normal lines below is multiplicative and
    // not the last line, a subtotal goes right after the next entry. For example, with "5", "+3"
    // and "x2", the subtotal goes after "+3".
    if (previous == kNoLine && lines_.InGroup(afterNext, LineGroup::kEntryLine) &&
        IsMultiplicativeEntry(lines_.Entries(afterNext)) && !tape_.IsLastLine(afterNext)) {
        // The first entry: the one after it is totalled before the multiplicative entry.
        AddTotalLines(next + 1, SubtotalCharacter());
        return;
    }
    // At the third or later entry, when this entry or the one before it is multiplicative and no
    // total precedes, a subtotal goes before this line.
    if (previous != kNoLine && PreviousNormalLine(lines_, previous) != kNoLine &&
        !lines_.InGroup(previous, LineGroup::kTotalLine) &&
        (IsMultiplicativeEntry(entryText) || IsMultiplicativeEntry(lines_.Entries(previous)))) {
        // Before an external total line the subtotal goes before its embedded series.
        const LineIndex at = IsExternalTotalLine(line) ? EmbeddedLeadingBoundary(lines_, line - 1) : line;
        AddTotalLines(at, SubtotalCharacter());
        line += 2;
    }
    // A subtotal then follows the line, unless a separator already does.
    if (!lines_.HasKind(line + 1, LineKind::kSeparator)) AddTotalLines(line + 1, SubtotalCharacter());
}

// ---- Lines made while keys are handled

LineIndex TStandardSeries::AddTotalLines(LineIndex at, char totalKind) {
    // Whether the new lines are embedded is read before the insert shifts the lines.
    const bool embedded = IsInsideEmbeddedSeries(lines_, at) || lines_.HasKind(at, LineKind::kEmbeddedTrailing);
    // For example, at 12 the separator is placed at 12 and the total at 13, and 13 is returned.
    // The lines that were at 12 move to 14.
    lines_.InsertLines(at, 2);
    lines_.SetIndicator(at, "=");
    lines_.SetEntries(at, kSeparatorLineText);
    lines_.SetIndicator(at + 1, std::string(1, totalKind));
    if (embedded) {
        lines_.SetProperty(at, LineKey::kSeriesType, kEmbeddedSeriesType);
        lines_.SetProperty(at + 1, LineKey::kSeriesType, kEmbeddedSeriesType);
    }
    return at + 1;
}

// The value goes into both the Entries cell and, when that column is shown, the running-total
// column.
void TStandardSeries::ShowRunningValue(LineIndex line) {
    const std::string text = RunningValueText(tape_);
    lines_.SetEntries(line, text);
    if (tape_.IsColumnShown(TTapeColumn::RunningTotal)) lines_.SetCell(line, TLineColumn::RunningTotal, text);
}

void TStandardSeries::TotalOpenSeries(bool onFocusLine) {
    const LineIndex line = tape_.FocusLine();
    LineIndex total = line + 2;
    // When the focus line is empty, it becomes the separator and a single total line follows it.
    // Otherwise the separator lands at line+1 and the total at line+2.
    if (onFocusLine) {
        lines_.SetIndicator(line, "=");
        tape_.WriteEntry(line, kSeparatorLineText);
        lines_.SetCell(line, TLineColumn::RunningTotal, "");
        lines_.InsertLines(line + 1, 1);
        total = line + 1;
        lines_.SetIndicator(total, std::string(1, TotalCharacter()));
    } else {
        AddTotalLines(line + 1, TotalCharacter());
    }
    ShowRunningValue(total);
    // A new empty last line takes the next entry, and the focus moves there.
    AppendEmptyLastLine();
    tape_.SetFocusLine(tape_.LastLine());
    // The recalculation writes the item count into the total's indicator.
    if (tape_.ShowSeriesTotalItemCount()) Recalculate(total);
}

void TStandardSeries::AppendEmptyLastLine() {
    const LineIndex at = lines_.LineCount();
    lines_.InsertLines(at, 1);
    // A space indicator marks a plain line with no total kind.
    lines_.SetIndicator(at, " ");
}

void TStandardSeries::StartEntryLineWith(LineIndex at, char storedOperator) {
    // At an embedded trailing boundary, the embedded series is reopened first, so the new line
    // lands inside it.
    if (lines_.HasKind(at, LineKind::kEmbeddedTrailing)) ReopenEmbeddedSeries(at);
    const bool embedded = IsInsideEmbeddedSeries(lines_, at) || lines_.HasKind(at, LineKind::kEmbeddedTrailing);
    lines_.InsertLines(at, 1);
    lines_.SetIndicator(at, " ");
    if (embedded) lines_.SetProperty(at, LineKey::kSeriesType, kEmbeddedSeriesType);
    tape_.SetFocusLine(at);
    // The open last line starts empty; an earlier line falls back to zero.
    if (!tape_.IsLastLine(at)) tape_.SetSavedFocusEntry(ZeroEntryText(decimalPlaces_));
    // The editor starts with just the operator, ready for the number.
    tape_.WriteEntry(at, std::string(1, storedOperator));
}

// ---- Lines whose Entries cell cannot be typed into

TKeyAnswer TStandardSeries::NonEntryLineKey(char key) {
    const LineIndex line = tape_.FocusLine();
    const char kind = lines_.KindOf(line);
    // Backspace is always refused here; Tab is consumed without effect.
    if (key == TapeChar::kBackspace) return Refuse(kNonEntryLineBackspace);
    if (key == '\t') return TKeyAnswer::Consumed;
    // Outside embedded series, adding-machine mode handles the key separately.
    if (IsAddingMachine() && !IsInsideEmbeddedSeries(lines_, line)) return AddingMachineNonEntryKey(key);
    const std::optional<char> op = StoredOperatorForKey(key);
    if (!op) return Refuse(kNonEntryLineTyping);
    if (KindInGroup(kind, LineGroup::kZeroTotal)) return TKeyAnswer::NotHandled;  // carried into the next series
    // The line after an embedded leading boundary is that series' first entry, where a
    // multiplicative operator is refused.
    if (kind == LineKind::kEmbeddedLeading && IsMultiplicativeOperator(*op)) {
        return Refuse(FirstEntryOperatorRefusal(*op));
    }
    LineIndex at = kNoLine;
    // After a separator or a trailing boundary, the entry goes below the following line; after a
    // total or a leading boundary, it goes right below. For example, a separator at 20 with its
    // total at 21 gives a new line at 22.
    if (kind == LineKind::kSeparator || kind == LineKind::kEmbeddedTrailing) {
        at = line + 2;
    } else if (KindInGroup(kind, LineGroup::kTotalLine) || kind == LineKind::kEmbeddedLeading) {
        at = line + 1;
    }
    // An index past the end is not handled, while one equal to LineCount appends.
    if (at == kNoLine || at > lines_.LineCount()) return TKeyAnswer::NotHandled;
    StartEntryLineWith(at, *op);
    tape_.FinishLineEdit();
    return TKeyAnswer::Consumed;
}

}  // namespace tally
