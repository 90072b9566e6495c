#pragma once
// A file manager as tallyroll-cli has it, in this process: the settings and the commands served
// on the application bus, questions answered OK, the documents' deferred requests run and the
// links left without a partner swept after each key (Drain).

#include "commands/command_bus.h"
#include "commands/command_context.h"
#include "document/file_document.h"
#include "document/posted_requests.h"
#include "events/event_catalogue.h"
#include "file_manager/file_manager.h"
#include "foundation/notifications/notifier.h"
#include "platform/clipboard.h"
#include "platform/deferred_requests.h"
#include "platform/headless_notification_platform.h"
#include "settings/appl_control_data.h"
#include "settings/settings_storage.h"

namespace tally::test {

class THeadlessSession {
public:
    THeadlessSession() : notifier_(platform_) {
        platform_.AnswerUnscripted(TMessageBoxAnswer::Ok);
        ServePostedRequests(bus_, queue_, events::UI_PostMainFormWindowsMsg);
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
