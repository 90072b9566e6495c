// The recovery copy's file: what is written reads back whole, and a copy that is cut short,
// damaged or not one of ours says why and gives no document text at all.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "recovery/recovery_copy.h"

namespace tally {
namespace {

// A short document with CR LF line ends, so a byte-for-byte match also shows those line ends
// survive.
constexpr std::string_view kDocument = "[Tallyroll File Version 3]\r\n[GlobalParameters]\r\nRounding=up\r\n";

TEST(RecoveryCopy, ReadsBackTheHeaderAndTheDocumentByteForByte) {
    // An ordinary path, an empty one, and one with CR LF and angle brackets inside, to show the
    // header keeps the name whole.
    for (const std::string file : {"/home/ann/budget.tly", "", "/home/ann/odd\r\nname <LF>.tly"}) {
        // Fields in order: the document's file, the time written and the writer.
        const TRecoveryCopyHeader header{file, 1702490000, 4242};
        const TRecoveryCopyContents read = ParseRecoveryCopy(RecoveryCopyText(header, kDocument));
        EXPECT_EQ(read.Damage, "") << file;
        ASSERT_TRUE(read.Header) << file;
        EXPECT_EQ(read.Header->DocumentFile, file);
        EXPECT_EQ(read.Header->Written, 1702490000);
        EXPECT_EQ(read.Header->Writer, 4242);
        EXPECT_EQ(read.DocumentText, kDocument);
    }
}

TEST(RecoveryCopy, ADamagedCopySaysWhyAndGivesNoText) {
    const std::string sound = RecoveryCopyText({"/home/ann/budget.tly", 1702490000, 4242}, kDocument);
    // The document text is the last part of the copy, so it starts at the copy's size minus the
    // document's size.
    const std::size_t textStart = sound.size() - kDocument.size();
    std::string flipped = sound;
    // Flipping bit 0x20 changes one byte's case but keeps every size the same, so only the
    // contents check can notice.
    flipped[textStart + 5] ^= 0x20;
    std::string badSize = sound;
    // Puts x in place of the first character of the Size value.
    badSize.replace(badSize.find("Size=") + 5, 1, "x");
    const struct {
        const char* Name;
        std::string Text;
        const char* Damage;
        bool HeaderKnown;
    } cases[] = {
        {"empty", "", "it is not a Tallyroll recovery copy", false},
        {"garbage", "\x7f" "ELF\x02\x01\x01 garbage \r\n\r\n", "it is not a Tallyroll recovery copy", false},
        {"a document file", std::string(kDocument), "it is not a Tallyroll recovery copy", false},
        {"cut in the header", sound.substr(0, sound.find("Size=")), "its header is damaged", false},
        {"size not a number", badSize, "its header is damaged", false},
        {"cut in the text", sound.substr(0, textStart + 10), "it is cut short", true},
        {"cut before the text", sound.substr(0, textStart), "it is cut short", true},
        {"more than the text", sound + "1 E +5.00\r\n", "it holds more than its header says", true},
        {"a byte changed", flipped, "its contents are damaged", true},
    };
    // Every case must give no document text, and a header only where the damage lies after a
    // header that was read in full.
    for (const auto& c : cases) {
        const TRecoveryCopyContents read = ParseRecoveryCopy(c.Text);
        EXPECT_EQ(read.Damage, c.Damage) << c.Name;
        EXPECT_EQ(read.Header.has_value(), c.HeaderKnown) << c.Name;
        EXPECT_EQ(read.DocumentText, "") << c.Name;
    }
}

TEST(RecoveryCopy, TheTimeWrittenIsLocalTimeToTheMinute) {
    const char* zone = std::getenv("TZ");
    // Copies the value, because setenv may overwrite the memory that getenv's pointer refers to.
    const std::string saved = zone != nullptr ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The same instant is shown in UTC and then one hour later under CET-1; its seconds are
    // dropped, not rounded.
    EXPECT_EQ(RecoveryTimeText(1702490592), "2023-12-13 18:03");
    ::setenv("TZ", "CET-1", 1);
    ::tzset();
    EXPECT_EQ(RecoveryTimeText(1702490592), "2023-12-13 19:03");
    if (zone != nullptr) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace tally
