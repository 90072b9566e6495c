#pragma once
// A file manager as tallyroll-cli has it, in this process (headless_session.h), with keys and
// commands given in the key notation of `tallyroll-cli tape` and run through the command
// registry.

#include <gtest/gtest.h>

#include <string_view>

#include "cli/command_steps.h"
#include "cli/headless_session.h"
#include "cli/key_press.h"
#include "cli/key_script.h"

namespace tally::test {

class TScriptedSession : public THeadlessSession {
public:
    void Keys(std::string_view keys) {
        const cli::TKeyScript script = cli::ParseKeyScript(keys);
        ASSERT_EQ(script.Error, "") << keys;
        for (const cli::TKeyStep& step : script.Steps) {
            TCalculator& tape = Document().CurrentTape();
            switch (step.StepKind) {
                case cli::TKeyStep::Kind::Character: tape.KeyPress(step.Character); break;
                case cli::TKeyStep::Kind::Key: cli::PressKey(tape, step.Key); break;
                case cli::TKeyStep::Kind::Action:
                    ASSERT_EQ(cli::CheckCommandStep(step.Action), "") << step.Action;
                    cli::RunCommandStep(Context(), step.Action);
                    break;
            }
            Drain();
        }
    }
};

}  // namespace tally::test
