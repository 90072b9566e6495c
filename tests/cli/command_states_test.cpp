// The states the menus, keypad and panels show agree with what each command would do: in a set
// of documents and positions, a command's test says yes exactly when running it is not refused.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cli/command_steps.h"
#include "cli/key_press.h"
#include "cli/key_script.h"
#include "commands/command_bus.h"
#include "commands/command_context.h"
#include "commands/command_registry.h"
#include "documents/file_document.h"
#include "documents/file_manager.h"
#include "documents/tly_document_dump.h"
#include "documents/posted_requests.h"
#include "engine/tape/calculator.h"
#include "foundation/event_names.h"
#include "foundation/notifications/notifier.h"
#include "platform/clipboard.h"
#include "platform/deferred_requests.h"
#include "platform/headless_notification_platform.h"

namespace tally::test {
namespace {

// A document made by keys and commands in tallyroll-cli's notation, its questions answered OK.
class TScriptedDocument {
public:
    explicit TScriptedDocument(std::string_view keys) : notifier_(platform_) {
        platform_.AnswerUnscripted(TMessageBoxAnswer::Ok);
        ServePostedRequests(bus_, queue_, events::UI_PostMainFormWindowsMsg);
        TFileManagerSetup setup;
        setup.ApplicationBus = &bus_;
        setup.Factory = [this](TTlyFileSetup document) {
            document.Clipboard = &clipboard_;
            return std::make_unique<TTlyFile>(std::move(document));
        };
        files_ = std::make_unique<TFileManager>(std::move(setup));
        commands_ = std::make_unique<TCommandBus>(bus_, *files_);
        context_ = std::make_unique<TCommandContext>(*files_, &bus_);
        const cli::TKeyScript script = cli::ParseKeyScript(keys);
        EXPECT_EQ(script.Error, "");
        for (const cli::TKeyStep& step : script.Steps) {
            TCalculator& tape = files_->Visible().CurrentTape();
            switch (step.StepKind) {
            case cli::TKeyStep::Kind::Character: tape.KeyPress(step.Character); break;
            case cli::TKeyStep::Kind::Key: cli::PressKey(tape, step.Key); break;
            case cli::TKeyStep::Kind::Action: cli::RunCommandStep(*context_, step.Action); break;
            }
            Drain();
        }
        beepsBefore_ = platform_.BeepCount();
    }
    ~TScriptedDocument() {
        commands_.reset();
        files_.reset();
    }

    TCommandContext& Context() { return *context_; }
    std::string Dump() { return DumpDocument(files_->Visible()); }
    void Drain() {
        queue_.Drain([this](const TDeferredRequest& request) { files_->Visible().RunRequest(request); });
    }
    // Whether a beep sounded since the document was made, other than the one before a question.
    bool Refused() const {
        int questions = 0;
        for (const auto& box : platform_.MessageBoxes()) questions += box.Buttons == TMessageBoxButtons::OkCancel;
        return platform_.BeepCount() - questions > beepsBefore_;
    }

private:
    HeadlessNotificationPlatform platform_;
    TInstalledNotifier notifier_;
    TStMediator bus_;
    TDeferredRequestQueue queue_;
    HeadlessClipboard clipboard_;
    std::unique_ptr<TFileManager> files_;
    std::unique_ptr<TCommandBus> commands_;
    std::unique_ptr<TCommandContext> context_;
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
