#pragma once
// A file manager as tallyroll-cli has it, in this process: questions answered OK, deferred
// requests run after each key, keys and commands given in the key notation of
// `tallyroll-cli tape` and run through the command registry.

#include <gtest/gtest.h>

#include <string_view>

#include "cli/command_steps.h"
#include "cli/key_press.h"
#include "cli/key_script.h"
#include "commands/command_bus.h"
#include "commands/command_context.h"
#include "documents/file_document.h"
#include "documents/file_manager.h"
#include "documents/posted_requests.h"
#include "events/event_catalogue.h"
#include "foundation/notifications/notifier.h"
#include "platform/clipboard.h"
#include "platform/deferred_requests.h"
#include "platform/headless_notification_platform.h"
#include "settings/appl_control_data.h"
#include "settings/settings_storage.h"

namespace tally::test {

class TScriptedSession {
public:
    TScriptedSession() : notifier_(platform_) {
        platform_.AnswerUnscripted(TMessageBoxAnswer::Ok);
        ServePostedRequests(bus_, queue_, events::UI_PostMainFormWindowsMsg);
    }

    void Keys(std::string_view keys) {
        const cli::TKeyScript script = cli::ParseKeyScript(keys);
        ASSERT_EQ(script.Error, "") << keys;
        for (const cli::TKeyStep& step : script.Steps) {
            TCalculator& tape = files_.Visible().CurrentTape();
            switch (step.StepKind) {
                case cli::TKeyStep::Kind::Character: tape.KeyPress(step.Character); break;
                case cli::TKeyStep::Kind::Key: cli::PressKey(tape, step.Key); break;
                case cli::TKeyStep::Kind::Action:
                    ASSERT_EQ(cli::CheckCommandStep(step.Action), "") << step.Action;
                    cli::RunCommandStep(context_, step.Action);
                    break;
            }
            Drain();
        }
    }
    // The requests a key or command posted, and the links it left without a partner.
    void Drain() {
        queue_.Drain([this](const TDeferredRequest& request) { files_.Visible().RunRequest(request); });
        files_.Visible().RemoveBrokenLinksAfterEdit();
    }

    TTlyFile& Document() { return files_.Visible(); }
    TFileManager& Files() { return files_; }
    TCommandContext& Context() { return context_; }
    const HeadlessNotificationPlatform& Platform() const { return platform_; }
    HeadlessNotificationPlatform& Platform() { return platform_; }

private:
    HeadlessNotificationPlatform platform_;
    TInstalledNotifier notifier_;
    TDeferredRequestQueue queue_;
    TStMediator bus_;
    const TSettingsStorage storage_{std::nullopt};
    TApplControlData settings_{&bus_, storage_};
    HeadlessClipboard clipboard_;
    TFileManager files_{[this] {
        TFileManagerSetup setup;
        setup.ApplicationBus = &bus_;
        setup.Factory = [this](TTlyFileSetup document) {
            document.Clipboard = &clipboard_;
            return std::make_unique<TTlyFile>(std::move(document));
        };
        return setup;
    }()};
    TCommandBus commandBus_{bus_, files_, &settings_};
    TCommandContext context_{files_, &bus_, &settings_};
};

}  // namespace tally::test
