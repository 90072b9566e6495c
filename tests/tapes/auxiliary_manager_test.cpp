// The auxiliary tape manager: ids around the reserved letters, the limit, creation by name and
// its refusals, removal, labels, the walk and the two events on the document bus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/event_catalogue.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "tapes/auxiliary_calculator_manager.h"

namespace tally {
namespace {

using Names = std::vector<std::string>;

// Fixture: a document bus with only the page-header event answered, and one manager built on that
// bus. Each test starts with no auxiliary tapes.
class AuxManagerTest : public ::testing::Test {
protected:
    // Answering the header event before any tape exists lets the settings test see "Header" on
    // every new tape. The title event is left unanswered, so new titles stay empty.
    AuxManagerTest() {
        bus_.Add(events::FileObj_GetDefaultTapePageHeader,
                 [](TMedString* out) { out->Value = "Header"; });
    }
    // CreateNext answers null once no letter is free, which ends the loop at the limit: 17 tapes
    // in the first test.
    void CreateAll() {
        while (manager_.CreateNext() != nullptr) {
        }
    }
    TStMediator bus_;
    // Declared after bus_, so it is destroyed before the bus. The last test shows a manager takes
    // its handlers off its bus when destroyed, and the bus must still exist then.
    TAuxiliaryCalculatorManager manager_{&bus_};
};

// The 17 letters are the alphabet without h, l, m, n, o, r, s, t and x, the nine missing from the
// expected UsedIds string (26 - 9 = 17).
TEST_F(AuxManagerTest, HandsOutLettersAroundTheReservedOnesUpToTheLimit) {
    CreateAll();
    EXPECT_EQ(manager_.Count(), 17);
    EXPECT_FALSE(manager_.MoreAvailable());
    EXPECT_EQ(manager_.UsedIds(), "abcdefgijkpquvwyz");
    EXPECT_EQ(manager_.Names().front(), "Aux A");
    EXPECT_EQ(manager_.Names().back(), "Aux Z");
    EXPECT_EQ(manager_.CreateNext(), nullptr);
    // With every letter in use, CreateByName is refused as well, here for a letter already taken.
    EXPECT_EQ(manager_.CreateByName("Aux Z"), nullptr);

    // A freed letter is the next one taken.
    manager_.RemoveByName("Aux C");
    // Freeing one tape's letter puts the count below the limit again.
    EXPECT_TRUE(manager_.MoreAvailable());
    TCalculator* again = manager_.CreateNext();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->TapeName(), "Aux C");
    EXPECT_EQ(again->TapeId(), 'c');
    // The reused 'c' goes to the end of UsedIds, so the ids follow creation order, not the
    // alphabet.
    EXPECT_EQ(manager_.UsedIds(), "abdefgijkpquvwyzc");
}

// With B taken, the names refused are: reserved letters (M, T, X), a digit, a missing space, two
// letters, the taken B, a lowercase prefix, non-letter characters and the empty name.
TEST_F(AuxManagerTest, CreateByNameRefusesWhatIsNotAFreeTapeLetter) {
    ASSERT_NE(manager_.CreateByName("Aux B"), nullptr);
    const struct {
        std::string Name;
        bool Created;
    } cases[] = {
        {"Aux M", false},      {"Aux T", false},  {"Aux X", false}, {"Aux 1", false},  {"AuxA", false},
        {"Aux AB", false},     {"Aux B", false},  {"aux C", false}, {"Aux \xC4", false}, {"Aux [", false},
        {"Aux @", false},      {"", false},       {"Aux D", true},  {"Aux e", true},
    };
    // The cases run in order against one manager, so each sees the tapes the earlier accepted
    // cases made.
    for (const auto& [name, created] : cases) {
        TCalculator* tape = manager_.CreateByName(name);
        EXPECT_EQ(tape != nullptr, created) << name;
    }
    // The lowercase request "Aux e" made a tape named "Aux E" with id 'e'.
    EXPECT_EQ(manager_.Names(), (Names{"Aux B", "Aux D", "Aux E"}));
    EXPECT_EQ(manager_.UsedIds(), "bde");
}

TEST_F(AuxManagerTest, NewTapesTakeTheDocumentDefaultsAndSettings) {
    TAuxTapeSettings settings;
    settings.Colors.ZeroTotal = 0x123456;
    settings.GroupTotalCreationDisplay = "ST";
    settings.GrandTotalCreationDisplay = "GT";
    settings.ShowLinks = false;
    settings.RoundingMethod = TRoundingMethod::Even;
    TCalculator* before = manager_.CreateNext();
    // Applied between the two creations: "before" takes the settings after it exists, "after"
    // takes them when it is created, and both must end up alike.
    manager_.ApplySettings(settings);
    TCalculator* after = manager_.CreateNext();
    for (TCalculator* tape : {before, after}) {
        EXPECT_EQ(tape->PageHeader(), "Header");
        EXPECT_EQ(tape->Title(), "");  // unanswered event: empty
        EXPECT_EQ(tape->Colors().ZeroTotal, 0x123456u);
        EXPECT_EQ(tape->GroupTotalCreationDisplayState(), "ST");
        EXPECT_EQ(tape->GrandTotalCreationDisplayState(), "GT");
    }
    // Links and rounding are checked on the tape that existed before ApplySettings.
    EXPECT_FALSE(before->IsColumnShown(TTapeColumn::Links));
    EXPECT_EQ(before->RoundingMethod(), TRoundingMethod::Even);
}

TEST_F(AuxManagerTest, FindsLabelsRemovesAndWalks) {
    TCalculator* a = manager_.CreateNext();
    TCalculator* b = manager_.CreateNext();
    TCalculator* c = manager_.CreateNext();
    // FindById ignores letter case ('B' and 'b' find b); the reserved 'm' finds nothing.
    EXPECT_EQ(manager_.FindById('B'), b);
    EXPECT_EQ(manager_.FindById('b'), b);
    EXPECT_EQ(manager_.FindById('m'), nullptr);
    EXPECT_EQ(manager_.FindByName("Aux C"), c);
    EXPECT_TRUE(manager_.IsAuxiliary(a));
    EXPECT_EQ(TAuxiliaryCalculatorManager::NameForId('q'), "Aux Q");
    // NameForId answers "" for a reserved letter ('s') and for a non-letter ('3').
    EXPECT_EQ(TAuxiliaryCalculatorManager::NameForId('s'), "");
    EXPECT_EQ(TAuxiliaryCalculatorManager::NameForId('3'), "");

    manager_.SetLabel(b, "Rent");
    // One label per tape in tape order, empty where none was set.
    EXPECT_EQ(manager_.Labels(), (Names{"", "Rent", ""}));
    manager_.MakeCurrentByName("Aux B");
    EXPECT_EQ(manager_.Current(), b);
    // Removing the current tape also clears Current.
    manager_.Remove(b);
    EXPECT_EQ(manager_.Current(), nullptr);
    EXPECT_EQ(manager_.Names(), (Names{"Aux A", "Aux C"}));
    // A name with no tape behind it leaves Current null.
    manager_.MakeCurrentByName("Aux Q");
    EXPECT_EQ(manager_.Current(), nullptr);

    std::vector<TCalculator*> walked;
    // First starts the walk and Next continues it, so the walk position is kept in the manager
    // itself, not in the caller.
    for (TCalculator* tape = manager_.First(); tape != nullptr; tape = manager_.Next()) walked.push_back(tape);
    EXPECT_EQ(walked, (std::vector<TCalculator*>{a, c}));
    // Once the walk has passed the last tape, further Next calls keep answering null.
    EXPECT_EQ(manager_.Next(), nullptr);  // the walk has ended

    manager_.RemoveAll();
    EXPECT_EQ(manager_.Count(), 0);
    // RemoveAll also frees every letter.
    EXPECT_EQ(manager_.UsedIds(), "");
}

TEST_F(AuxManagerTest, EmptyModifiedAndEraseAll) {
    EXPECT_TRUE(manager_.AllEmpty());
    TCalculator* a = manager_.CreateNext();
    manager_.CreateNext();
    EXPECT_TRUE(manager_.AllEmpty());
    EXPECT_TRUE(manager_.AllAnnotationsEmpty());
    EXPECT_FALSE(manager_.AnyModified());
    // Tape a gets an entry, an annotation, a taller row, the modified flag, a title and a label,
    // each of which the checks below watch.
    a->Lines().SetEntries(0, "5");
    a->Lines().SetCell(0, TLineColumn::Annotations, "note");
    a->Lines().SetRowHeight(0, 60);  // a line made taller for its annotation
    a->SetModified(true);
    a->SetTitle("Old");
    manager_.SetLabel(a, "Label");
    EXPECT_FALSE(manager_.AllEmpty());
    EXPECT_FALSE(manager_.AllAnnotationsEmpty());
    EXPECT_TRUE(manager_.AnyModified());
    // Checked only while a tape holds an entry.
    EXPECT_GT(manager_.WidestDisplay(), 0);

    // EraseAll clears entries, annotations, row heights, title and label. The modified flag is
    // reset through the manager's SetModified before AnyModified is checked again.
    manager_.EraseAll();
    EXPECT_TRUE(manager_.AllEmpty());
    EXPECT_EQ(a->Lines().RowHeight(0), 0) << "back to the default height";
    EXPECT_TRUE(manager_.AllAnnotationsEmpty());
    EXPECT_EQ(a->Title(), "");
    EXPECT_EQ(manager_.Label(a), "");
    manager_.SetModified(false);
    EXPECT_FALSE(manager_.AnyModified());
}

// Only tape B exists. IsEnabled answers true only for the lowercase 'b', while
// GetAuxCalculatorById finds B for both 'b' and 'B'.
TEST_F(AuxManagerTest, ServesItsEventsUntilDestroyed) {
    manager_.CreateByName("Aux B");
    const struct {
        char Letter;
        bool Enabled;
        bool Found;
    } cases[] = {{'b', true, true}, {'B', false, true}, {'a', false, false}, {'t', false, false}};
    for (const auto& [letter, enabled, found] : cases) {
        TMedChar in;
        in.Value = letter;
        TMedBoolean isEnabled;
        bus_.Handle(events::AuxMgr_IsEnabledAuxTapeId, &in, &isEnabled);
        EXPECT_EQ(isEnabled.Value, enabled) << letter;
        TMedObjectReference tape;
        bus_.Handle(events::AuxMgr_GetAuxCalculatorById, &in, &tape);
        EXPECT_EQ(tape.ObjRef == manager_.FindByName("Aux B"), found) << letter;
    }
    // A record left out is no answer, not a crash.
    TMedChar letter;
    letter.Value = 'b';
    TMedBoolean isEnabled;
    // A missing input record leaves the output false; a missing output record must simply be
    // skipped.
    bus_.Handle(events::AuxMgr_IsEnabledAuxTapeId, nullptr, &isEnabled);
    EXPECT_FALSE(isEnabled.Value);
    bus_.Handle(events::AuxMgr_IsEnabledAuxTapeId, &letter, nullptr);
    TMedObjectReference tape;
    bus_.Handle(events::AuxMgr_GetAuxCalculatorById, nullptr, &tape);
    EXPECT_EQ(tape.ObjRef, nullptr);
    // A second manager on its own bus is destroyed at the closing brace, and it must take both of
    // its handlers off that bus.
    auto scoped = std::make_unique<TStMediator>();
    { TAuxiliaryCalculatorManager local{scoped.get()}; }
    EXPECT_FALSE(scoped->Exists(events::AuxMgr_IsEnabledAuxTapeId));
    EXPECT_FALSE(scoped->Exists(events::AuxMgr_GetAuxCalculatorById));
}

// ConnectTape lets a tape outside the manager, here one with id 't', ask through its hooks which
// auxiliary letters are enabled. Tapes the manager creates answer the same.
TEST_F(AuxManagerTest, ConnectedTapesKnowTheEnabledLetters) {
    TCalculator main('t');
    manager_.ConnectTape(main);
    TCalculator* b = manager_.CreateByName("Aux B");
    for (TCalculator* tape : {&main, b}) {
        EXPECT_TRUE(tape->Hooks().IsAuxTapeIdEnabled('b'));
        EXPECT_FALSE(tape->Hooks().IsAuxTapeIdEnabled('a'));
    }
    // Removing b disables 'b' for the connected tape too.
    manager_.Remove(b);
    EXPECT_FALSE(main.Hooks().IsAuxTapeIdEnabled('b'));
}

}  // namespace
}  // namespace tally
