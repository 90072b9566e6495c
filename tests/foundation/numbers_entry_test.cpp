// Entry numbers: digit capacity, the finished-entry check and its texts, the divide operator
// rules, and the conversion toolbox's conversion.

#include <gtest/gtest.h>

#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "foundation/numbers/numbers.h"

namespace tally {
namespace {

class NumberEntryTest : public ::testing::Test {
protected:
    // Both setup and teardown reset the format settings, because the divide rules and the
    // separator tests change the global FormatSettings.
    void SetUp() override { ResetFormatSettings(); }
    void TearDown() override { ResetFormatSettings(); }
};

TEST_F(NumberEntryTest, MessageTexts) {
    EXPECT_EQ(kDigitCapacityMessage,
              "Any more digits in this entry would exceed the calculator's capacity of 15 significant digits.");
    EXPECT_EQ(kInvalidEntryNumberMessage,
              "The entry with the focus highlight does not contain a valid number.  If you are trying to enter a "
              "fraction, make sure the numerator is preceded by a single space (or underscore if appropriate).");
    EXPECT_EQ(kTimeCapacityMessage,
              "The time value entered exceeds the calculator's capacity of 2,147,483,647 seconds, which is "
              "00:35791394:07 or 596523:14:07 in hours:minutes:seconds.");
    // The two blanks after "number." are part of the message.
    EXPECT_NE(kInvalidEntryNumberMessage.find("number.  If"), std::string_view::npos);
}

TEST_F(NumberEntryTest, DigitCapacity) {
    struct Case {
        const char* text;
        bool exceeds;
    };
    // The limit is 15 digits. Sign and operator characters, thousand separators and the
    // denominator are not counted, and neither are trailing zeros after the point
    // ("1234567890123.450" passes, ".451" fails). The leading zero of "0." does count: 0 plus 15
    // digits fails, while 0 plus 14 passes.
    const Case cases[] = {
        {"123456789012345", false},
        {"1234567890123456", true},    // a sixteenth digit
        {"+123456789012345", false},   // operator characters do not count
        {"+-123456789012345", false},
        {"123,456,789,012,345", false},  // nor thousand separators
        {"123456789012.3456", true},   // a digit after 123456789012.345
        {"1234567890123.450", false},  // trailing zeros do not count
        {"1234567890123.451", true},
        {"0.12345678901234", false},
        {"0.123456789012345", true},
        {"123456789012345 1", true},   // fraction leader at position 16
        {"12345678901234 1", false},
        {"12345678901234 1/23456", false},
        {"123456789012345:00", false},
        {"1234567890123456:00", true},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(EntryExceedsDigitCapacity(c.text), c.exceeds) << c.text;
}

TEST_F(NumberEntryTest, FinishedEntryCheck) {
    struct Case {
        const char* text;
        std::string_view message;
    };
    // An empty message means the entry is valid. A fraction needs a whole part or an operator and
    // a blank before it, so "3/4" fails while "+ 3/4" passes. 596523:14:07 is exactly
    // 596523×3600+14×60+7 = 2,147,483,647 seconds, so one second more is a time capacity error
    // whatever operator leads it. Fractional seconds and an exponent too large to hold are
    // invalid.
    const Case cases[] = {
        {"3/4", kInvalidEntryNumberMessage},
        {"+3/4", kInvalidEntryNumberMessage},
        {"+ 3/4", ""},
        {"1 3/4", ""},
        {"1 3 /4", kInvalidEntryNumberMessage},
        {"1 3/0", kInvalidEntryNumberMessage},
        {"1.5 3/4", kInvalidEntryNumberMessage},
        {"+1,234.5", ""},
        {"+596523:14:07", ""},
        {"+596523:14:08", kTimeCapacityMessage},
        {"596523:14:08", kTimeCapacityMessage},
        {"X596523:14:08", kTimeCapacityMessage},  // any operator character
        {"+0:00:59.6", kInvalidEntryNumberMessage},
        {"+1E5000", kInvalidEntryNumberMessage},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckEntryNumber(c.text), c.message) << c.text;
}

TEST_F(NumberEntryTest, DivideRulesRegisterAndChoose) {
    TStMediator mediator;
    {
        TFixedSystemLanguage english(kLangEnglish);
        // The rules register themselves under the given event, answer it with their own address in
        // ObjRef, and remove that registration when destroyed.
        TDivideOperCharRules rules(mediator, events::GloObj_GetDivideOperCharRulesObj, english);
        EXPECT_TRUE(mediator.Exists(events::GloObj_GetDivideOperCharRulesObj));
        TMedObjectReference out;
        mediator.Handle(events::GloObj_GetDivideOperCharRulesObj, nullptr, &out);
        EXPECT_EQ(out.ObjRef, &rules);
        // For English the current character is DivisionSign(); the global DivideOperChar is set to
        // match, and Normalize maps the slash to it while leaving other characters as they are.
        EXPECT_EQ(rules.CurrentChar(), '\xF7');
        EXPECT_EQ(rules.DivisionSign(), '\xF7');
        EXPECT_EQ(rules.Slash(), '/');
        EXPECT_EQ(FormatSettings().DivideOperChar, '\xF7');
        EXPECT_EQ(rules.Normalize('/'), '\xF7');
        EXPECT_EQ(rules.Normalize('\xF7'), '\xF7');
        EXPECT_EQ(rules.Normalize('a'), 'a');
    }
    EXPECT_FALSE(mediator.Exists(events::GloObj_GetDivideOperCharRulesObj));
}

TEST_F(NumberEntryTest, DivideRulesForEastAsianLanguages) {
    struct Case {
        int language;
        char expected;
    };
    // Chinese, Japanese and Korean take the slash. English, 7 and 0 all fall back to
    // DivisionSign(), and under the slash the sign normalizes to "/".
    for (const Case& c : {Case{kLangChinese, '/'}, {kLangJapanese, '/'}, {kLangKorean, '/'}, {kLangEnglish, '\xF7'},
                          {7, '\xF7'}, {0, '\xF7'}}) {
        TStMediator mediator;
        TDivideOperCharRules rules(mediator, events::GloObj_GetDivideOperCharRulesObj,
                                   TFixedSystemLanguage(c.language));
        EXPECT_EQ(rules.CurrentChar(), c.expected) << c.language;
        EXPECT_EQ(FormatSettings().DivideOperChar, c.expected) << c.language;
        if (c.expected == '/') {
            EXPECT_EQ(rules.Normalize('\xF7'), '/');
            EXPECT_EQ(rules.Normalize('/'), '/');
            EXPECT_EQ(FormatSettings().OperatorKeys(), "+-/XRP");
        }
        rules.Choose();  // the language was asked once; choosing again gives the same
        EXPECT_EQ(rules.CurrentChar(), c.expected);
    }
}

TEST_F(NumberEntryTest, DivideRulesRefuseASecondInstanceOnOneBus) {
    TStMediator mediator;
    TFixedSystemLanguage english;
    TDivideOperCharRules rules(mediator, events::GloObj_GetDivideOperCharRulesObj, english);
    // A second instance on the same event fails in its registration; the first keeps the event.
    EXPECT_THROW(TDivideOperCharRules(mediator, events::GloObj_GetDivideOperCharRulesObj, english), EMediatorError);
    EXPECT_TRUE(mediator.Exists(events::GloObj_GetDivideOperCharRulesObj));
}

TEST_F(NumberEntryTest, ConvertNumberCases) {
    struct Case {
        const char* original;
        const char* denominator;
        bool halfEven;
        const char* equivalent;
        const char* time;
        bool matched;
    };
    // A denominator turns the value into a fraction over it, so 1.75 in eighths is 1 6/8. Over 1
    // it rounds to 2, and 0.5 over 0 gives 1. With halfEven, 1 1/8 in quarters (1 and a half
    // quarter) rounds to 1, and otherwise to 1 1/4. Times read the value as hours: 2.345 hours is
    // 2:20:42, and 1E20 overflows to an empty time. Empty or non-numeric input, a blank-led
    // denominator and an exponent overflow do not match.
    const Case cases[] = {
        {"1.75", "8", false, "1 6/8", "01:45:00", true},          // case 1
        {"1.75", "1", false, "2", "01:45:00", true},
        {"0.5", "0", false, "1", "00:30:00", true},
        {"-2.25", "4", false, "-2 1/4", "-02:15:00", true},
        {"1.75", "", false, "1.75", "01:45:00", true},            // case 2
        {"1,234.5", "", false, "1234.5", "1234:30:00", true},
        {"2.345", "", false, "2.345", "02:20:42", true},
        {"1E20", "", false, "1E20", "", true},                    // time overflows: empty
        {"1 3/4", "", false, "1.75", "01:45:00", true},           // case 3
        {"3/4", "", false, "0.75", "00:45:00", true},
        {"1 1/3", "", false, "1.33333333333333", "01:20:00", true},
        {"1 3/4", "8", false, "1 6/8", "01:45:00", true},         // case 4
        {"1 1/8", "4", true, "1", "01:07:30", true},
        {"1 1/8", "4", false, "1 1/4", "01:07:30", true},
        {"1:30", "", false, "1.5", "01:30:00", true},             // case 5
        {"-0:45", "", false, "-0.75", "-00:45:00", true},
        {"1:30", "4", false, "1 2/4", "01:30:00", true},          // case 6
        {"", "", false, "", "", false},                          // case 7
        {"abc", "", false, "", "", false},
        {"1.5", "abc", false, "", "", false},
        {"1.5", " 4", false, "", "", false},
        {"1E5000", "", false, "", "", false},
    };
    for (const Case& c : cases) {
        const TNumberConversion r = ConvertNumber(c.original, c.denominator, c.halfEven);
        EXPECT_EQ(r.Matched, c.matched) << c.original << " / " << c.denominator;
        EXPECT_EQ(r.Equivalent, c.equivalent) << c.original << " / " << c.denominator;
        if (c.matched) {
            EXPECT_EQ(r.EquivalentTime, c.time) << c.original << " / " << c.denominator;
        }
    }
    // The fourth argument puts thousand separators into the equivalent: 1234.5 in halves becomes
    // "1,234 1/2".
    EXPECT_EQ(ConvertNumber("1234.5", "2", false, true).Equivalent, "1,234 1/2");
    // A sign is kept; an empty text or one too large to hold gives no value.
    EXPECT_EQ(ParseDenominator("+8"), 8);
    EXPECT_EQ(ParseDenominator("-8"), -8);
    EXPECT_FALSE(ParseDenominator(""));
    EXPECT_FALSE(ParseDenominator("99999999999999999999"));
}

// The toolbox starts from an entry only when the entry is a number of one of the three
// notations, and takes typed characters by the format settings in force.
TEST_F(NumberEntryTest, ToolboxStartNumberAndTypedCharacters) {
    // Thousand separators are stripped, while fractions, times and the sign stay as typed. An
    // operator letter, two points or letters give an empty start.
    const std::pair<const char*, const char*> starts[] = {
        {"+1,234.5", "+1234.5"}, {"1 3/4", "1 3/4"}, {"2:45", "2:45"}, {"-0:45:30", "-0:45:30"},
        {"X2", ""},              {"", ""},           {"1.2.3", ""},    {"abc", ""},
    };
    for (const auto& [entry, start] : starts) EXPECT_EQ(ToolboxStartNumber(entry), start) << entry;

    const std::string_view original = "+-/0123456789.,: ";
    // Under the reset settings, every nonzero byte is checked: the number set is exactly the
    // listed characters, and denominators take digits only.
    for (int c = 1; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        EXPECT_EQ(IsOriginalNumberChar(ch), original.find(ch) != std::string_view::npos) << c;
        EXPECT_EQ(IsDenominatorChar(ch), ch >= '0' && ch <= '9') << c;
    }
    // A blank thousand separator: the no-break space (typed as a blank) and the leader "_".
    ASSERT_TRUE(SetFormatSeparators(",", " "));
    // With "," as the decimal, the comma, both blank forms and "_" are taken, while "." no longer
    // is.
    for (const char ch : {',', '\xA0', ' ', '_'}) EXPECT_TRUE(IsOriginalNumberChar(ch)) << int(ch);
    EXPECT_FALSE(IsOriginalNumberChar('.'));
    // The no-break thousand separator is dropped from the start number, just as "," was under the
    // default settings.
    EXPECT_EQ(ToolboxStartNumber("1\xA0" "234,5"), "1234,5");
}

}  // namespace
}  // namespace tally
