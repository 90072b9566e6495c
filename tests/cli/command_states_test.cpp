// The states the menus, keypad and panels show agree with what each command would do: in a set
// of documents and positions, a command's test says yes exactly when running it is not refused.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cli/scripted_session.h"
#include "commands/command_registry.h"
#include "tly/tly_document_dump.h"

namespace tally::test {
namespace {

// A document made by keys and commands in tallyroll-cli's notation, its questions answered OK.
class TScriptedDocument : public TScriptedSession {
public:
    explicit TScriptedDocument(std::string_view keys) {
        Keys(keys);
        beepsBefore_ = Platform().BeepCount();
    }
    std::string Dump() { return DumpDocument(Document()); }
    // Whether a beep sounded since the document was made, other than the one before a question.
    bool Refused() const {
        int questions = 0;
        for (const auto& box : Platform().MessageBoxes()) questions += box.Buttons == TMessageBoxButtons::OkCancel;
        return Platform().BeepCount() - questions > beepsBefore_;
    }

private:
    int beepsBefore_ = 0;
};

// A value each command can take in these documents.
std::string SampleValue(const TCommand& command) {
    if (command.Value == TValueKind::Switch) return "on";
    if (command.Value == TValueKind::Choice) return std::string(command.Choices.front().Value);
    if (command.Value == TValueKind::Number) return std::to_string(command.Max < 2 ? command.Min : 2);
    if (command.Name == "LabelAuxTape") return "Aux A=Rent";
    if (command.Name == "Table:Cell") return "1,1";
    if (command.Value == TValueKind::Text) return "Aux A";
    return {};
}

// Commands that cannot be judged by running them here: they open, save or export files, switch
// documents, or stand for a step of the window the menus offer through another item.
bool Judged(const TCommand& command) {
    if (command.WindowOnly() || command.Can == nullptr) return false;
    for (const std::string_view name : {"Open", "Save", "SaveAs", "Close", "ExportTable", "PrintToInternetDocument",
                                        "ViewFile", "View", "GoToTapeLine", "TeardownForMemEntryToEntry"}) {
        if (command.Name == name) return false;
    }
    return true;
}

// Items whose enabled state is by rule wider than the operation's own tests (the tape's Insert
// Line and Zero Total whenever the memory tape is not shown, the memory and side buttons whenever
// a working tape is, Insert New Embedded Series while an entry change waits): run where the
// operation cannot, they are refused with a reason.
bool EnabledByWiderRule(const TCommand& command) {
    for (const std::string_view name :
         {"InsertLine", "ZeroTotal", "InsertNewEmbeddedSeries", "MemPlusEntryLink", "MemMinusEntryLink",
          "MemEntryToEntry", "MemTotalToEntry", "MemTotalToEntryLink", "BeginSide", "SideToEntry", "SideToEntryLink",
          "EndSide", "EndSideLink"}) {
        if (command.Name == name) return true;
    }
    return false;
}

// Clear Entry's item waits for an entry it could also cut; the keypad's CE clears a lone operator.
bool DisabledByNarrowerRule(const TCommand& command) { return command.Name == "ClearEntry"; }

TEST(CommandStatesTest, AnItemIsEnabledExactlyWhenItsCommandWouldNotRefuse) {
    const std::string_view situations[] = {
        "",
        "12+5\n\n{Up}{Up}{Up}{Up}",
        "12{SelectAll}",
        "12+5\n\n{Up}{Up}{Up}{Up}[LineCopy]{Down}{Down}{Down}{Down}",
        "10+\n\n2+\n\n\n{Up}",
        "100x[InsertNewEmbeddedSeries]3+4",
        "[EnableMemory][EnableSideTape][EnableTable]12+5\n\n{Up}{Up}{Up}{Up}",
        "[EnableMemory]5\n[MemPlusTotal][View=Memory]",
        "[EnableMemory]5\n[MemPlusTotal][MemPlusTotalLock][CopyToTableLock]",
        "[EnableMemory]5\n[MemPlusTotal]7+[SetupForMemEntryToEntry]",
        "[EnableSideTape]12+[BeginSide]",
        "[EnableSideTape]12+[BeginSide]4+5\n",
        "[NewAuxTape=Rent]3\n",
        "[EnableTable]12+5+{Up}{Up}[ShowTableCols]{Tab}1{Tab}{Tab}2{Tab}[Table:CopyToTable][View=Table A]",
    };
    for (const std::string_view keys : situations) {
        for (const TCommand& command : Commands()) {
            if (!Judged(command)) continue;
            std::string shown(keys);
            for (char& c : shown) c = c == '\n' ? '|' : c;
            SCOPED_TRACE(shown + " / " + std::string(command.Name));
            TScriptedDocument document(keys);
            const bool can = CanRunCommand(document.Context(), command);
            const std::string before = document.Dump();
            std::string why;
            const std::optional<TCommandValue> value =
                ParseCommandValue(command, SampleValue(command), command.Value != TValueKind::None, why);
            ASSERT_TRUE(value) << why;
            Notifier().ClearLastBeepExplanation();
            RunCommand(document.Context(), command, *value);
            document.Drain();
            // An enabled item runs without a refusal; a disabled one would be refused or change nothing.
            if (can && EnabledByWiderRule(command)) {
                EXPECT_TRUE(!document.Refused() || !Notifier().LastBeepExplanation().empty());
            } else if (can) {
                EXPECT_FALSE(document.Refused());
            } else if (!DisabledByNarrowerRule(command)) {
                EXPECT_TRUE(document.Refused() || document.Dump() == before);
            }
        }
    }
}

}  // namespace
}  // namespace tally::test
