// Line editing that asks the link manager: merging series across a zero total line, and
// unlinking the line that becomes a zero total line.
#include "events/link_manager_records.h"
#include "tape_test_fixture.h"

namespace tally::test {
namespace {

class EditingLinksTest : public TapeTest {};

TEST_F(EditingLinksTest, ZeroTotalLineStaysWhenMergingWouldCloseACircleOfLinks) {
    int asked = 0;
    bus_.Add(events::LinkMgr_ZTLDeletionCircLink, [&](TMedLnkMgr_ZTLDeletionCircLink_In* request, TMedBoolean* out) {
        ++asked;
        EXPECT_EQ(request->Line, 4);
        request->Chain = "T3, T6";
        out->Value = true;
    });
    Fill({{" ", "+1.00"}, {"=", "=========="}, {"T", "1.00"}, {"Z", "0.00", "SDP=2"}, {" ", "+2.00"},
          {"=", "=========="}, {"T", "2.00"}, {"Z", "0.00", "SDP=2"}, {" ", ""}},
         3);
    // Deleting the focused zero total line would merge the two series, so the link manager is
    // asked once. Its answer refuses the deletion and leaves the Z line in place.
    EXPECT_FALSE(tape_.DeleteLine());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Explanation(),
              "Cannot delete the zero total line at line 4.  Its deletion would create a circular "
              "link between the following lines: T3, T6");
    EXPECT_EQ(Indicators()[3], "Z");
}

TEST_F(EditingLinksTest, ZeroTotalLineMergesWhenTheLinkManagerSeesNoCircle) {
    // This handler leaves the answer untouched, and the deletion goes ahead.
    bus_.Add(events::LinkMgr_ZTLDeletionCircLink, [](TMedLnkMgr_ZTLDeletionCircLink_In*, TMedBoolean*) {});
    Fill({{" ", "+1.00"}, {"=", "=========="}, {"T", "1.00"}, {"Z", "0.00", "SDP=2"}, {" ", "+2.00"},
          {"=", "=========="}, {"T", "2.00"}, {"Z", "0.00", "SDP=2"}, {" ", ""}},
         3);
    EXPECT_TRUE(tape_.DeleteLine());
    // In the merged series the first T line becomes an S line, and the single total 3.00 is 1 + 2.
    EXPECT_EQ(Indicators(), (Texts{" ", "=", "S", " ", "=", "T", "Z", " "}));
    EXPECT_EQ(Entries()[5], "3.00");
}

TEST_F(EditingLinksTest, LinkedLineIsUnlinkedBeforeItBecomesAZeroTotalLine) {
    std::vector<int> unlinked;
    bus_.Add(events::LinkMgr_Unlink, [&](const TMedLnkMgr_UnLinkData_In* request) {
        EXPECT_EQ(request->Mode, 'u');
        unlinked.push_back(request->Line);
    });
    Fill({{" ", "+1.00"}, {"=", "=========="}, {"T", "1.00"}, {" ", "", "LID=AD+1234567890123456"},
          {" ", "+5.00"}, {" ", ""}},
         3);
    ASSERT_TRUE(tape_.ZeroTotal());
    EXPECT_EQ(unlinked, (std::vector<int>{4}));
    EXPECT_EQ(Indicators()[3], "Z");
}

}  // namespace
}  // namespace tally::test
