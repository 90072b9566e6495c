// The page layout dialog's margin fields and paper checks, apart from the dialog.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "file_manager/page_layout_edit.h"
#include "foundation/numbers/format_settings.h"
#include "output/page_model.h"
#include "platform/headless_printer.h"

namespace tally {
namespace {

// Each case names the decimal separator to set, the field text, and the number expected from it,
// or nullopt when the text must be refused.
struct MarginFieldCase {
    const char* Separator;
    const char* Text;
    std::optional<long double> Value;
};

class MarginFieldTest : public ::testing::TestWithParam<MarginFieldCase> {
protected:
    // Restores "." as the decimal and "," as the thousand separator, so a comma case cannot leak
    // its settings into later tests.
    void TearDown() override { SetFormatSeparators(".", ","); }
};

TEST_P(MarginFieldTest, TakesTheNumberUpToTheFirstBlank) {
    const MarginFieldCase& c = GetParam();
    // The thousand separator is always the other of "." and ",", so the two never coincide; for
    // example, decimal "," gives thousands ".".
    ASSERT_TRUE(SetFormatSeparators(c.Separator, std::string(c.Separator) == "," ? "." : ","));
    const std::optional<long double> value = MarginFieldValue(c.Text);
    ASSERT_EQ(value.has_value(), c.Value.has_value()) << c.Text;
    // The long double result is compared as a double within 1e-12, because a value such as 25.4 is
    // not exact in binary.
    if (value) EXPECT_NEAR(static_cast<double>(*value), static_cast<double>(*c.Value), 1e-12) << c.Text;
}

// Only the text before the first blank is read, so "1.5  in." gives 1.5. A leading blank, a second
// point, a minus sign, a lone point, an empty text and thirteen digits are all refused. So is the
// other separator used as a decimal ("1,5" under ".", and "1.5" under ",").
INSTANTIATE_TEST_SUITE_P(Texts, MarginFieldTest,
                         ::testing::Values(MarginFieldCase{".", "1.5  in.", 1.5L}, MarginFieldCase{".", "25.4  mm", 25.4L},
                                           MarginFieldCase{".", "2", 2.0L}, MarginFieldCase{".", ".5", 0.5L},
                                           MarginFieldCase{".", "1,5", std::nullopt},
                                           MarginFieldCase{".", "", std::nullopt},
                                           MarginFieldCase{".", " 1", std::nullopt},
                                           MarginFieldCase{".", "1.2.3", std::nullopt},
                                           MarginFieldCase{".", "-1", std::nullopt},
                                           MarginFieldCase{".", ".", std::nullopt},
                                           MarginFieldCase{".", "1234567890123", std::nullopt},
                                           MarginFieldCase{",", "1,5  in.", 1.5L},
                                           MarginFieldCase{",", "1.5", std::nullopt}));

TEST(MarginFieldTextTest, ShowsTheUnitAndConverts) {
    // Inches show two decimals while the converted millimetres show "25.4"; both put two blanks
    // before the unit. One inch converts to 25.4 mm.
    EXPECT_EQ(MarginFieldText(1.0L, "inches"), "1.00  in.");
    EXPECT_EQ(MarginFieldText(ConvertMargin(1.0L, "inches", "mm"), "mm"), "25.4  mm");
    // 50.8 mm divided by 25.4 mm per inch gives 2 inches.
    EXPECT_NEAR(static_cast<double>(ConvertMargin(50.8L, "mm", "inches")), 2.0, 1e-12);
}

// Letter paper: 8.5 by 11 inches, turned in landscape.
TEST(ImpossibleMarginTest, EachMarginAndEachPairMustLeaveRoom) {
    HeadlessPrinter printer;
    // The report properties are built on the headless printer and assigned default settings; the
    // paper sizes below come from them.
    TWyn_ReportProperties report(printer);
    report.Assign(TReportSettings{});
    const std::optional<TPaperSize> portrait = PaperSizeIn(report, "inches", "Portrait");
    const std::optional<TPaperSize> landscape = PaperSizeIn(report, "inches", "Landscape");
    ASSERT_TRUE(portrait && landscape);
    EXPECT_NEAR(static_cast<double>(portrait->Width), 8.5, 1e-9);
    EXPECT_NEAR(static_cast<double>(landscape->Width), 11.0, 1e-9);
    // Margins run left, right, top, bottom. Portrait is 8.5 wide: a right margin of 9 fails alone,
    // and 4 plus 4.5 fails because it fills the width exactly. Landscape is 11 wide, so 4 plus 4.5
    // passes there. When a pair fails, the later side of it is the one named.
    EXPECT_EQ(ImpossibleMargin({1, 1, 1, 1}, *portrait), std::nullopt);
    EXPECT_EQ(ImpossibleMargin({1, 9, 1, 1}, *portrait), TMarginSide::Right);
    EXPECT_EQ(ImpossibleMargin({4, 4.5, 1, 1}, *portrait), TMarginSide::Right);
    EXPECT_EQ(ImpossibleMargin({4, 4.5, 1, 1}, *landscape), std::nullopt);
    // A top margin of 11 equals the portrait height, and 4 plus 4.5 equals the landscape height of
    // 8.5; each is refused, naming Top and Bottom.
    EXPECT_EQ(ImpossibleMargin({1, 1, 11, 1}, *portrait), TMarginSide::Top);
    EXPECT_EQ(ImpossibleMargin({1, 1, 4, 4.5}, *landscape), TMarginSide::Bottom);
}

}  // namespace
}  // namespace tally
