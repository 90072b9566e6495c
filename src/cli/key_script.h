#pragma once
// The key notation of `tallyroll-cli tape`: every character is typed as itself, a newline is
// Enter, braces name other keys ({Enter}, {Esc}, {Tab}, {Divide} for the numeric pad's divide
// key, {SelectAll} to select the whole text of the cell, ...), square brackets run an edit
// command by its action name ([ZeroTotal]), and doubled braces or brackets type them literally.
//
// The text is read a piece at a time and handed out step by step, so a script of any length
// is read in a fixed amount of memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tally::cli {

enum class TNamedKey { Enter, Escape, Tab, Backspace, Delete, Up, Down, Left, Right, Home, End,
                       PageUp, PageDown, Divide, SelectAll };

struct TKeyStep {
    enum class Kind { Character, Key, Action };
    Kind StepKind = Kind::Character;
    char Character = '\0';   // Windows-1252, for Kind::Character
    TNamedKey Key = TNamedKey::Enter;
    std::string Action;      // for Kind::Action
};

// Where the key text comes from: fills the buffer with the next UTF-8 bytes and returns how
// many it put there; 0 at the end of the text.
using TKeyTextSource = std::function<std::size_t(std::span<char> buffer)>;

// A source over a text held by the caller, which must outlive the source.
TKeyTextSource TextSource(std::string_view utf8);

// The longest name between braces or brackets; a longer one is refused (no key or command has
// a name or value nearly as long), so one step never holds more than this.
inline constexpr std::size_t kMaxKeyNameLength = 65536;

// Reads a UTF-8 key text step by step. A character with no Windows-1252 form, an unknown key
// name, an unclosed brace or bracket or an over-long name stops the reading with an error that
// names the place; a character that cannot be typed is reported before a fault of the notation
// wherever it stands, as the whole text is looked through for one when the notation fails.
class TKeyScriptReader {
public:
    explicit TKeyScriptReader(TKeyTextSource source, std::size_t bufferSize = 64 * 1024);

    // The next step into `step` (its action text's room reused); false at the end of the text
    // or at a fault, which Error() then tells.
    bool Next(TKeyStep& step);
    // The next step that runs an action: the characters and keys before it are passed over (a
    // piece at a time where no brace or bracket stands), their notation checked as Next does.
    bool NextAction(TKeyStep& step);
    // Empty while the text reads well.
    const std::string& Error() const { return error_; }

private:
    // The next character (and past it); false at the end. Inline: they run for every key.
    bool Peek(char& c) {
        if (next_ == text_.size() && !Fill()) return false;
        c = text_[next_];
        return true;
    }
    bool Take(char& c) {
        if (!Peek(c)) return false;
        ++next_;
        ++position_;
        return true;
    }
    bool Fill();
    bool Fail(std::string error);
    bool ReadName(char open, TKeyStep& step);

    TKeyTextSource source_;
    std::vector<char> raw_;       // bytes read; an unfinished UTF-8 sequence waits at the front
    std::size_t rawKept_ = 0;     // bytes of that unfinished sequence
    std::string text_;            // the Windows-1252 characters of the piece read last
    std::size_t next_ = 0;        // the next character of text_
    std::uint64_t position_ = 0;  // characters taken so far; the last one's place, from 1
    bool ended_ = false;          // the source is exhausted
    bool untypable_ = false;      // a character without a Windows-1252 form was met
    std::string error_;
};

// The whole text's steps at once, for short texts (tests, scripted sessions).
struct TKeyScript {
    std::vector<TKeyStep> Steps;
    std::string Error;  // empty when the whole text was read
};
TKeyScript ParseKeyScript(std::string_view utf8);

}  // namespace tally::cli
