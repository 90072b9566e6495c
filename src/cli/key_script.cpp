/*
 * Turns a UTF-8 key text into typed characters, named keys and bracketed actions. Fill pulls bytes
 * into a fixed buffer and converts them to Windows-1252, keeping an unfinished sequence for the
 * next piece. Peek and Take walk the converted piece while position_ counts characters. Every
 * fault goes through Fail, which first looks on for an untypable character.
 */
#include "cli/key_script.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

#include "foundation/text_encoding.h"

namespace tally::cli {
namespace {

constexpr std::array<std::pair<std::string_view, TNamedKey>, 15> kKeyNames{{
    {"Enter", TNamedKey::Enter},   {"Esc", TNamedKey::Escape},     {"Tab", TNamedKey::Tab},
    {"Backspace", TNamedKey::Backspace}, {"Delete", TNamedKey::Delete}, {"Up", TNamedKey::Up},
    {"Down", TNamedKey::Down},     {"Left", TNamedKey::Left},      {"Right", TNamedKey::Right},
    {"Home", TNamedKey::Home},     {"End", TNamedKey::End},        {"PgUp", TNamedKey::PageUp},
    {"PgDn", TNamedKey::PageDown}, {"Divide", TNamedKey::Divide},
    {"SelectAll", TNamedKey::SelectAll},
}};

std::optional<TNamedKey> KeyByName(std::string_view name) {
    for (const auto& [keyName, key] : kKeyNames) {
        if (keyName == name) return key;
    }
    return std::nullopt;
}

constexpr std::string_view kUntypable = "the keys hold a character that cannot be typed into a tape";

bool IsNotationCharacter(char c) { return c == '{' || c == '}' || c == '[' || c == ']'; }

std::string Quoted(char c) { return "\"" + std::string(1, c) + "\""; }

}  // namespace

// Each call copies as much as fits and drops it from the lambda's own view, which serves as the
// read position; a 10-byte text read into a 4-byte buffer gives 4, 4, 2, then 0.
TKeyTextSource TextSource(std::string_view utf8) {
    return [utf8](std::span<char> buffer) mutable {
        const std::size_t count = std::min(buffer.size(), utf8.size());
        std::memcpy(buffer.data(), utf8.data(), count);
        utf8.remove_prefix(count);
        return count;
    };
}

// At least 4 bytes, so an unfinished sequence of up to 3 bytes can wait at the front and still
// leave room to read.
TKeyScriptReader::TKeyScriptReader(TKeyTextSource source, std::size_t bufferSize)
    : source_(std::move(source)), raw_(std::max<std::size_t>(bufferSize, 4)) {}

// Reads the next piece and converts it; false when the text has no more characters.
bool TKeyScriptReader::Fill() {
    text_.clear();
    next_ = 0;
    // Loops because a piece holding only the start of a sequence converts to nothing; text_ ends
    // empty only once the source is exhausted.
    while (text_.empty() && !ended_) {
        const std::size_t count = source_(std::span(raw_).subspan(rawKept_));
        const std::size_t held = rawKept_ + count;
        ended_ = count == 0;
        bool lossless = true;
        std::size_t taken = AppendUtf8PieceAsWindows1252(std::string_view(raw_.data(), held), text_, lossless);
        // At the end, an unfinished sequence becomes one '?' and marks the text untypable.
        if (ended_ && taken < held) {  // a sequence the text never finished
            lossless = false;
            text_.push_back('?');
            taken = held;
        }
        if (!lossless) untypable_ = true;
        rawKept_ = held - taken;
        std::memmove(raw_.data(), raw_.data() + taken, rawKept_);
    }
    return !text_.empty();
}

// Records the fault; a character that cannot be typed anywhere in the rest of the text is
// reported instead, as it would have been had the whole text been converted first.
bool TKeyScriptReader::Fail(std::string error) {
    // Reads to the end only while no untypable character has been found, so one found later still
    // takes the place of the fault reported here.
    while (!untypable_ && Fill()) {
    }
    error_ = untypable_ ? std::string(kUntypable) : std::move(error);
    return false;
}

// The name after an opening brace or bracket, up to its closing one, as the step it names.
bool TKeyScriptReader::ReadName(char open, TKeyStep& step) {
    const std::uint64_t place = position_;
    const char close = open == '{' ? '}' : ']';
    std::string& name = step.Action;
    name.clear();
    char c = '\0';
    while (Take(c) && c != close) {
        // Checked before the push, so a name of exactly kMaxKeyNameLength characters is accepted
        // and one more fails.
        if (name.size() == kMaxKeyNameLength) {
            return Fail(Quoted(open) + " at character " + std::to_string(place) + " opens a name of more than " +
                        std::to_string(kMaxKeyNameLength) + " characters");
        }
        name.push_back(c);
    }
    // An untypable character inside the name, or the text ending first, counts as unclosed; Fail
    // then reports the untypable character instead.
    if (c != close || untypable_) {
        return Fail("unclosed " + Quoted(open) + " at character " + std::to_string(place));
    }
    if (open == '{') {
        const auto key = KeyByName(name);
        if (!key) return Fail("unknown key {" + name + "}");
        step.StepKind = TKeyStep::Kind::Key;
        step.Key = *key;
        return true;
    }
    if (name.empty()) return Fail("empty action [] at character " + std::to_string(place));
    step.StepKind = TKeyStep::Kind::Action;
    return true;
}

bool TKeyScriptReader::Next(TKeyStep& step) {
    if (!error_.empty()) return false;
    char c = '\0';
    if (!Take(c)) return untypable_ ? Fail({}) : false;
    if (untypable_) return Fail({});
    step.StepKind = TKeyStep::Kind::Character;
    step.Character = c;
    const bool opens = c == '{' || c == '[';
    const bool closes = c == '}' || c == ']';
    char following = '\0';
    if (opens || closes) {
        // Take returns true and Character already holds c, so "{{" types one '{'.
        if (Peek(following) && following == c) return Take(following);  // doubled: the character itself
        if (closes) return Fail("unmatched " + Quoted(c) + " at character " + std::to_string(position_));
        return ReadName(c, step);
    }
    // A lone CR, a lone LF and CR LF each become one Enter.
    if (c == '\r' && Peek(following) && following == '\n') Take(c);  // CR LF is one Enter
    if (c == '\n' || c == '\r') {
        step.StepKind = TKeyStep::Kind::Key;
        step.Key = TNamedKey::Enter;
    }
    return true;
}

bool TKeyScriptReader::NextAction(TKeyStep& step) {
    for (;;) {
        // Characters other than braces and brackets are steps of their own, never actions.
        while (error_.empty() && !untypable_ && (next_ < text_.size() || Fill())) {
            const std::size_t start = next_;
            while (next_ < text_.size() && !IsNotationCharacter(text_[next_])) ++next_;
            position_ += next_ - start;
            if (next_ < text_.size()) break;
        }
        // Next then handles the brace or bracket that was found, or the end of the text, or an
        // untypable character.
        if (!Next(step)) return false;
        if (step.StepKind == TKeyStep::Kind::Action) return true;
    }
}

TKeyScript ParseKeyScript(std::string_view utf8) {
    TKeyScript script;
    TKeyScriptReader reader(TextSource(utf8));
    TKeyStep step;
    while (reader.Next(step)) script.Steps.push_back(step);
    script.Error = reader.Error();
    return script;
}

}  // namespace tally::cli
