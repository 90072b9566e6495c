#include "settings/custom_colors.h"

#include <gtest/gtest.h>

namespace tally {
namespace {

TEST(CustomColorsTest, TheSettingsTextNamesPlacesAndSkipsWhatIsNoEntry) {
    struct Case {
        std::string_view text;
        std::string_view kept;  // the places read, written again
    };
    const Case cases[] = {
        {"ColorA=C0C0C0,ColorB=CCFFCC,ColorC=FEE4C2,ColorD=FDCF9D",
         "ColorA=C0C0C0,ColorB=CCFFCC,ColorC=FEE4C2,ColorD=FDCF9D"},
        {"colorp=ff,ColorC=0", "ColorC=000000,ColorP=0000FF"},
        {"ColorA=1,ColorA=2", "ColorA=000002"},
        {"", ""},
        // Not a place, no colour, too many digits, a sign, no "=", a blank, an empty entry.
        {"ColorQ=FFFFFF,ColorB=,ColorC=1234567,ColorD=-1,ColorE,ColorF= 12,,Colo", ""},
        {"ColorB=xyz,ColorG=00ff00", "ColorG=00FF00"},
    };
    for (const Case& c : cases) EXPECT_EQ(CustomColorsText(ParseCustomColors(c.text)), c.kept) << c.text;
    EXPECT_EQ(ParseCustomColors("ColorB=FEE4C2")[1], 0xFEE4C2u);
}

}  // namespace
}  // namespace tally
