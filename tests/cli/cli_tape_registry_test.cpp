// Every command through the command registry, whichever face asks: a `[Name=value]` step and
// the bus event the window sends give the same tape and the same file; --help lists every
// command of the registry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "commands/command_registry.h"
#include "tape_run.h"

namespace tally::test {
namespace {

namespace fs = std::filesystem;

class CliTapeRegistryTest : public ::testing::Test {
protected:
    CliTapeRegistryTest() {
        char pattern[] = "/tmp/cli_registry_XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    ~CliTapeRegistryTest() override { fs::remove_all(folder_); }

    // Types the keys into a new document with memory, the side tape, an auxiliary tape and the
    // table, saves it into `name` and answers the file's text and what was printed.
    std::string SavedAfter(const std::string& keys, const std::string& name, RunResult& run) {
        const fs::path file = folder_ / name;
        run = RunTape({"--show", "all", "--answer", "ok", "--save", file.string(), "--keys",
                       "[EnableMemory][EnableSideTape][NewAuxTape=Rent][View=Tape][EnableTable]" + keys});
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Link numbers and table column ids are drawn at random: each run of 16 digits becomes "#".
    static std::string Normalised(const std::string& text) {
        static const std::regex randomNumber("[0-9]{16}");
        return std::regex_replace(text, randomNumber, "#");
    }

    fs::path folder_;
};

// Each command from its step and from its bus event, on the same small document.
TEST_F(CliTapeRegistryTest, EachCommandFromItsStepAndFromItsBusEventGivesTheSameDocument) {
    struct Case {
        std::string setup;
        std::string step;
        std::string busStep;
        std::string after;
    };
    const Case cases[] = {
        {"1+2", "[ZeroTotal]", "[FileMgr_PerformEditTapeAction=ZeroTotal]", ""},
        {"1+2+3\n{Up}{Up}", "[DeleteLine]", "[FileMgr_PerformEditTapeAction=DeleteLine]", ""},
        {"1+2\n{Up}", "[InsertLine]", "[FileMgr_PerformEditTapeAction=InsertLine]", "7\n"},
        {"1+2\n\n3\n{Up}", "[DeleteSeries]", "[FileMgr_PerformEditTapeAction=DeleteSeries]", ""},
        {"3+1+2\n{Up}{Up}{Up}", "[SortSmallToLarge]", "[FileMgr_PerformEditTapeAction=SortSmallToLarge]", ""},
        {"1+2\n\n3+4\n\n", "[InsertGroupTotal]", "[FileMgr_PerformEditTapeAction=InsertGroupTotal]", ""},
        {"1+2\n\n3+4\n\n\n{Up}{Up}[GroupTotalItemizedBySeries]", "[GroupTotalAsSingleLine]",
         "[FileMgr_PerformEditTapeAction=GroupTotalAsSingleLine]", ""},
        {"1\n\n[InsertGroupTotal]{Up}[SpecifyTapeDecimalPlaces=3]", "[GroupTotalResetToAutoDecimals]",
         "[FileMgr_PerformEditTapeAction=TotalSeriesDecStatusToVar]", ""},
        {"5+3\n{Up}{Up}{Up}{Up}[CopyAsLinkSource]{Down}{Down}{Down}{Down}", "[PasteAsLinkDest]",
         "[FileMgr_PerformEditTapeAction=PasteAsLinkDest]", "\n"},
        {"12+5\n{Up}{Up}{Up}", "[MemPlusEntry]", "[FileMgr_PerformMemoryFunction=MemPlusEntry]", ""},
        {"", "[MemPlusTotalLock]", "[FileMgr_PerformMemoryFunction=MemPlusTotalLock]", "4+4\n"},
        {"[MemPlusTotalLock]", "[MemPlusTotalLock=off]", "[FileMgr_PerformMemoryFunction=MemPlusTotalUnlock]",
         "4+4\n"},
        {"1+", "[BeginSide]", "[FileMgr_PerformSideTapeFunction=BeginSide]", "4+5\n[EndSide]"},
        {"7+8\n{Up}{Tab}1{Tab}{Tab}", "[CopyToTable]", "[FileMgr_PerformTableFunction=CopyToTable]", ""},
        {"7+8\n{Up}{Tab}1{Tab}{Tab}[CopyToTable]", "[Table:TableDeleteLine]",
         "[FileMgr_PerformEditTableAction=TableDeleteLine]", ""},
        {"", "[Table:ShowLineNums]", "[FileMgr_PerformConfigureTableAction=ShowLineNums,true]", ""},
        {"", "[ShowLinks]", "[FileMgr_PerformConfigureTapeAction=ShowLinks,true]", ""},
        {"[ShowRunningTotal]", "[ShowRunningTotal=off]", "[FileMgr_PerformConfigureTapeAction=ShowRunningTotal,false]",
         ""},
        {"1.25\n\n2\n\n\n{PgUp}", "[SpecifyTapeDecimalPlaces=0]", "[FileMgr_SpecifyTapeDecimalPlaces=0]", ""},
        {"1:30+0:45\n", "[SpecifyTapeTotalType=T3]", "[FileMgr_SpecifyTapeTotalType=T3]", ""},
        {"", "[SetRoundingMethod=even]", "[FileMgr_SetRoundingMethod=1]", "[SpecifyTapeDecimalPlaces=0]5/2\n"},
        {"", "[SetDataEntryOption=5]", "[FileMgr_SetCurrentTapeDataEntryOption=5]", "1+2+"},
        {"1+2\n", "[ShowSeriesTotalItemCount]", "[FileMgr_SetCurrentTapeSeriesTotalItemCountState=true]", ""},
        {"", "[EnableMemory=off]", "[FileMgr_EnableMemory=false]", ""},
        {"", "[EnableTable=off]", "[FileMgr_DisableTable=Table A]", ""},
        {"", "[NewAuxTape]", "[FileMgr_EnableNewAuxTape]", "9\n"},
        {"", "[DisableAuxTape=Aux A]", "[FileMgr_DisableAuxTape=Aux A]", ""},
        {"", "[LabelAuxTape=Aux A=Lunch]", "[FileMgr_SetTapeLabelByTapeName=Aux A|Lunch]", ""},
        {"", "[View=Aux A]", "[FileMgr_SetVisibleDocByTapeName=Aux A]", "7\n"},
        {"1+2\n3\n", "[GoToTapeLine=2]", "[FileMgr_GoToTapeLine=2]", "[InsertLine]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        RunResult byStep;
        RunResult byBus;
        const std::string stepFile = Normalised(SavedAfter(c.setup + c.step + c.after, "step.tly", byStep));
        const std::string busFile = Normalised(SavedAfter(c.setup + c.busStep + c.after, "bus.tly", byBus));
        EXPECT_EQ(byStep.status, 0) << byStep.err;
        EXPECT_EQ(byBus.status, 0) << byBus.err;
        EXPECT_FALSE(stepFile.empty());
        EXPECT_EQ(stepFile, busFile);
        EXPECT_EQ(byStep.out, byBus.out);
        // The step does what it says: the document differs from the one without it.
        RunResult without;
        EXPECT_NE(Normalised(SavedAfter(c.setup + c.after, "without.tly", without)), stepFile);
    }
}

// The rounding method is the document's: every tape, the table and the file take it, so a file
// reopens with the totals it was saved with.
TEST_F(CliTapeRegistryTest, RoundingMethodIsTheDocumentsWhicheverFaceSetsIt) {
    for (const std::string step : {"[SetRoundingMethod=even]", "[FileMgr_SetRoundingMethod=1]"}) {
        SCOPED_TRACE(step);
        const fs::path file = folder_ / "r.tly";
        const RunResult saved = RunTape({"--decimals", "0", "--save", file.string(), "--keys", step + "5/2\n"});
        ASSERT_EQ(saved.status, 0) << saved.err;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("Rounding=even\r\n"), std::string::npos);
        const RunResult reopened = RunTape({"--open", file.string(), "--keys", ""});
        EXPECT_EQ(reopened.out, saved.out);
        EXPECT_NE(saved.out.find("\n2\tT\n"), std::string::npos) << saved.out;
    }
}

// The decimal places of a series are set through the tape's own command from every face: the
// pending edit is committed and the group total after the series follows.
TEST_F(CliTapeRegistryTest, DecimalPlacesReachTheGroupTotalWhicheverFaceSetsThem) {
    for (const std::string step : {"[SpecifyTapeDecimalPlaces=0]", "[FileMgr_SpecifyTapeDecimalPlaces=0]"}) {
        SCOPED_TRACE(step);
        const RunResult r = RunTape({"--keys", "1.25\n\n2\n\n\n{PgUp}" + step});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("3.00\tg\n"), std::string::npos) << r.out;
    }
}

// --help lists every command of the registry by its name, with the value it takes.
TEST_F(CliTapeRegistryTest, HelpListsEveryCommandOfTheRegistry) {
    const RunResult help = RunTape({"--help"});
    for (const TCommand& command : Commands()) {
        EXPECT_NE(help.out.find("[" + std::string(command.Name) + ValueSyntax(command) + "]"), std::string::npos)
            << command.Name;
    }
}

}  // namespace
}  // namespace tally::test
