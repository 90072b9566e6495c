/*
 * Builds each situation of the manual in its own headless document from a key script, then asks
 * every registered command whether it can run there and, when it cannot, for the refusal it would
 * give. Evaluate plays the script's steps one by one and drains the deferred requests after each.
 * EvaluateSituations collects one row of answers per situation, in the order given, and each row
 * is in registry order. A script that does not parse, or a command step that CheckCommandStep
 * rejects, throws, so one bad situation stops the whole evaluation.
 */
#include "tools/docgen/command_situations.h"

#include <stdexcept>

#include "cli/command_steps.h"
#include "cli/key_press.h"
#include "cli/key_script.h"
#include "commands/command_bus.h"
#include "commands/command_context.h"
#include "commands/command_registry.h"
#include "document/file_document.h"
#include "document/posted_requests.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "file_manager/file_manager.h"
#include "foundation/mediator.h"
#include "foundation/notifications/notifier.h"
#include "platform/clipboard.h"
#include "platform/deferred_requests.h"
#include "platform/headless_notification_platform.h"

namespace tally::docgen {
namespace {

// Each entry pairs the manual's label with the keys that make it; the empty keys of the first
// leave a new document untouched. The order here is the order of the rows EvaluateSituations
// returns.
constexpr TSituation kSituations[] = {
    {"A new document, the focus on the empty first line of the tape", ""},
    {"The focus on an entry of a closed series", "12+5\n\n{Up}{Up}{Up}{Up}"},
    {"Text selected in the entry being typed", "12{SelectAll}"},
    {"A line copied to the clipboard, the focus on the open last line", "12+5\n\n{Up}{Up}{Up}{Up}[LineCopy]{Down}{Down}{Down}{Down}"},
    {"The focus on a group total", "10+\n\n2+\n\n\n{Up}"},
    {"The focus inside an embedded series", "100x[InsertNewEmbeddedSeries]3+4"},
    {"Memory, the side tape and the results table enabled, the focus on an entry",
     "[EnableMemory][EnableSideTape][EnableTable]12+5\n\n{Up}{Up}{Up}{Up}"},
    {"The memory tape shown, with a line on it", "[EnableMemory]5\n[MemPlusTotal][View=Memory]"},
    {"A side calculation in progress", "[EnableSideTape]12+[BeginSide]"},
    {"The results table shown, with a row of data",
     "[EnableTable]12+5+{Up}{Up}[ShowTableCols]{Tab}1{Tab}{Tab}2{Tab}[Table:CopyToTable][View=Table A]"},
};

// Makes the situation in a new document and asks every command.
std::vector<TCommandAvailability> Evaluate(const TSituation& situation) {
    const cli::TKeyScript script = cli::ParseKeyScript(situation.Keys);
    // The label goes into the message so the build names the situation whose keys do not read.
    if (!script.Error.empty()) throw std::runtime_error(std::string(situation.Label) + ": " + script.Error);
    HeadlessNotificationPlatform platform;
    TInstalledNotifier notifier(platform);
    TDeferredRequestQueue queue;
    TStMediator applicationBus;
    ServePostedRequests(applicationBus, queue, events::UI_PostMainFormWindowsMsg);
    HeadlessClipboard clipboard;
    TFileManagerSetup setup;
    setup.ApplicationBus = &applicationBus;
    // Every document gets the headless clipboard. The clipboard is declared before the file
    // manager, so it is destroyed after it and outlives every document that holds its address.
    setup.Factory = [&clipboard](TTlyFileSetup documentSetup) {
        documentSetup.Clipboard = &clipboard;
        return std::make_unique<TTlyFile>(std::move(documentSetup));
    };
    TFileManager files(std::move(setup));
    const TCommandBus commandBus(applicationBus, files);
    TCommandContext context(files, &applicationBus);
    // Deferred requests run on whichever document is visible when the queue is drained.
    const auto run = [&files](const TDeferredRequest& request) { files.Visible().RunRequest(request); };
    for (const cli::TKeyStep& step : script.Steps) {
        // The tape is taken anew at each step, so keys go to whatever tape the previous steps left
        // current.
        TCalculator& tape = files.Visible().CurrentTape();
        switch (step.StepKind) {
        case cli::TKeyStep::Kind::Character: tape.KeyPress(step.Character); break;
        case cli::TKeyStep::Kind::Key: cli::PressKey(tape, step.Key); break;
        case cli::TKeyStep::Kind::Action:
            if (const std::string error = cli::CheckCommandStep(step.Action); !error.empty()) {
                throw std::runtime_error(std::string(situation.Label) + ": " + error);
            }
            cli::RunCommandStep(context, step.Action);
            break;
        }
        // Draining after every step lets posted work finish before the next step reads the tape,
        // and after the last step before the commands are asked.
        queue.Drain(run);
    }
    std::vector<TCommandAvailability> answers;
    for (const TCommand& command : Commands()) {
        TCommandAvailability answer;
        answer.Available = CanRunCommand(context, command);
        // A refusal is asked only of unavailable commands that have one; otherwise Refusal stays
        // empty.
        if (!answer.Available && command.Refusal != nullptr) answer.Refusal = std::string(command.Refusal(context));
        answers.push_back(std::move(answer));
    }
    return answers;
}

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const TSituation> ManualSituations() { return kSituations; }

std::vector<std::vector<TCommandAvailability>> EvaluateSituations(std::span<const TSituation> situations) {
    std::vector<std::vector<TCommandAvailability>> rows;
    // Every situation gets a fresh document in Evaluate, so no situation's state carries into the
    // next.
    for (const TSituation& situation : situations) rows.push_back(Evaluate(situation));
    return rows;
}

}  // namespace tally::docgen
