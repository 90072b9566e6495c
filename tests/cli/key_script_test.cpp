// Reading the key notation of `tallyroll-cli tape`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cli/key_script.h"

namespace tally::cli {
namespace {

// A compact picture of the steps: characters as themselves, keys as <Name>, actions as [Name].
std::string Describe(const TKeyScript& script) {
    static const char* const kNames[] = {"Enter", "Esc", "Tab", "Backspace", "Delete", "Up", "Down", "Left",
                                         "Right", "Home", "End", "PgUp", "PgDn", "Divide", "SelectAll"};
    std::string out;
    for (const TKeyStep& step : script.Steps) {
        switch (step.StepKind) {
            case TKeyStep::Kind::Character: out += step.Character; break;
            case TKeyStep::Kind::Key: out += "<" + std::string(kNames[static_cast<int>(step.Key)]) + ">"; break;
            case TKeyStep::Kind::Action: out += "[" + step.Action + "]"; break;
        }
    }
    return out;
}

// A reader of the text still in `rest` whose buffer holds `bufferSize` bytes, from a source
// that hands out at most `trickle` bytes a call, as a pipe may.
TKeyScriptReader ReaderInPieces(std::string_view& rest, std::size_t bufferSize, std::size_t trickle) {
    return TKeyScriptReader(
        [&rest, trickle](std::span<char> buffer) {
            const std::size_t count = std::min({buffer.size(), rest.size(), trickle});
            std::memcpy(buffer.data(), rest.data(), count);
            rest.remove_prefix(count);
            return count;
        },
        bufferSize);
}

TKeyScript ReadInPieces(const std::string& keys, std::size_t bufferSize, std::size_t trickle) {
    std::string_view rest = keys;
    TKeyScriptReader reader = ReaderInPieces(rest, bufferSize, trickle);
    TKeyScript script;
    TKeyStep step;
    while (reader.Next(step)) script.Steps.push_back(step);
    script.Error = reader.Error();
    return script;
}

TEST(KeyScriptTest, ReadsCharactersKeysActionsAndEscapes) {
    struct Case {
        std::string keys;
        std::string steps;
    } const cases[] = {
        {"12+5\n", "12+5<Enter>"},
        {"12\r\n7\r", "12<Enter>7<Enter>"},
        {"{Up}{PgDn}{Esc}{Backspace}", "<Up><PgDn><Esc><Backspace>"},
        {"100{Divide}4", "100<Divide>4"},  // the numeric pad's divide key
        {"5[ZeroTotal]7", "5[ZeroTotal]7"},
        {"{{x}}[[y]]", "{x}[y]"},
        {"8\xC3\xB7" "2\xC3\x97" "3", "8\xF7" "2\xD7" "3"},  // UTF-8 divide and multiply signs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const TKeyScript script = ParseKeyScript(c.keys);
        EXPECT_EQ(script.Error, "");
        EXPECT_EQ(Describe(script), c.steps);
    }
}

TEST(KeyScriptTest, MalformedNotationIsReportedNotGuessed) {
    struct Case {
        std::string keys;
        std::string error;
    } const cases[] = {
        {"1{Enter", "unclosed \"{\" at character 2"},
        {"1{Return}", "unknown key {Return}"},
        {"[]", "empty action [] at character 1"},
        {"1}", "unmatched \"}\" at character 2"},
        {"1\xE2\x82\xAC" "\xE4\xB8\x80", "the keys hold a character that cannot be typed into a tape"},
        // A character that cannot be typed is told first, even after a fault of the notation.
        {"1}2\xE4\xB8\x80", "the keys hold a character that cannot be typed into a tape"},
        {"{Nope}\xC3", "the keys hold a character that cannot be typed into a tape"},  // unfinished UTF-8
        {"[" + std::string(kMaxKeyNameLength + 1, 'x') + "]",
         "\"[\" at character 1 opens a name of more than 65536 characters"},
        {"{" + std::string(kMaxKeyNameLength, 'x') + "}", "unknown key {" + std::string(kMaxKeyNameLength, 'x') + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(ParseKeyScript(c.keys).Error, c.error);
    }
}

// Every step comes out whole wherever the pieces read end: inside a UTF-8 sequence, between CR
// and LF, between doubled braces, inside a key name or an action.
TEST(KeyScriptTest, StepsSplitAcrossPiecesReadAsOne) {
    const std::string keys = "8\xC3\xB7" "2\r\n{{x}}[[y]]{PgDn}[SpecifyTapeDecimalPlaces=3]\xE2\x82\xAC" "5\r7\n"
                             "{SelectAll}\xF0\x9F\x98\x80";
    for (const std::size_t bufferSize : {4, 5, 6, 7, 13, 64}) {
        for (const std::size_t trickle : {1, 2, 3, 1000}) {
            SCOPED_TRACE(std::to_string(bufferSize) + " " + std::to_string(trickle));
            // Without the last character, which has no Windows-1252 form.
            const TKeyScript script = ReadInPieces(keys.substr(0, keys.size() - 4), bufferSize, trickle);
            EXPECT_EQ(script.Error, "");
            EXPECT_EQ(Describe(script), "8\xF7" "2<Enter>{x}[y]<PgDn>[SpecifyTapeDecimalPlaces=3]\x80" "5<Enter>7<Enter>"
                                        "<SelectAll>");
            EXPECT_EQ(ReadInPieces(keys, bufferSize, trickle).Error,
                      "the keys hold a character that cannot be typed into a tape");
        }
    }
}

// The place a fault names counts the characters before it, however far into a long script
// and however the script was read.
TEST(KeyScriptTest, FaultsLateInALongScriptNameTheirPlace) {
    std::string entries;
    constexpr int kEntries = 50000;
    for (int entry = 0; entry < kEntries; ++entry) entries += "1\xC3\x97{Esc}\r\n";  // 9 characters, 4 steps
    const std::string place = std::to_string(kEntries * 9 + 1);
    struct Case {
        std::string tail;
        std::string error;
    } const cases[] = {
        {"}", "unmatched \"}\" at character " + place},
        {"[]", "empty action [] at character " + place},
        {"{Enter", "unclosed \"{\" at character " + place},
        {"[Undo", "unclosed \"[\" at character " + place},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        for (const std::size_t bufferSize : {4, 4096, 65536}) {
            const TKeyScript script = ReadInPieces(entries + c.tail, bufferSize, 1000);
            EXPECT_EQ(script.Error, c.error);
            EXPECT_EQ(script.Steps.size(), std::size_t{kEntries} * 4);
        }
    }
}

// Passing over everything but the actions (the check of a script before it runs) meets the
// same actions and the same faults, at the same places, as reading every step.
TEST(KeyScriptTest, ReadingOnlyTheActionsMeetsTheSameActionsAndFaults) {
    std::string entries;
    for (int entry = 0; entry < 3000; ++entry) entries += "1\xC3\x97{Esc}\r\n";
    const std::string scripts[] = {
        "12+5\n[ZeroTotal]7{{x}}[[y]][Undo]{Up}",
        entries + "[SpecifyTapeDecimalPlaces=3]" + entries + "[Redo]",
        "{{[[" + entries + "]]}}[Undo]" + entries,
        entries + "}",
        entries + "[]",
        entries + "{Enter",
        entries + "[Undo",
        "1\xE2\x82\xAC" "[Undo]",
        "[Undo]" + entries + "1}2\xE4\xB8\x80",
        "{Nope}\xC3",
        "[" + std::string(kMaxKeyNameLength + 1, 'x') + "]",
    };
    for (const std::string& keys : scripts) {
        for (const std::size_t bufferSize : {4, 7, 4096, 65536}) {
            SCOPED_TRACE(keys.substr(0, 40) + " " + std::to_string(bufferSize));
            const TKeyScript every = ReadInPieces(keys, bufferSize, 1000);
            std::vector<std::string> expected;
            for (const TKeyStep& step : every.Steps) {
                if (step.StepKind == TKeyStep::Kind::Action) expected.push_back(step.Action);
            }
            std::string_view rest = keys;
            TKeyScriptReader reader = ReaderInPieces(rest, bufferSize, 1000);
            std::vector<std::string> actions;
            TKeyStep step;
            while (reader.NextAction(step)) actions.push_back(step.Action);
            EXPECT_EQ(actions, expected);
            EXPECT_EQ(reader.Error(), every.Error);
        }
    }
}

}  // namespace
}  // namespace tally::cli
