#pragma once
// What the Word outputs tell the progress window while they run: the label of each step, the
// bar from 0 to 100, and the checkpoints at which a cancel request stops them.

#include <string>
#include <string_view>

namespace tally {

class IWordProgress {
public:
    virtual ~IWordProgress() = default;
    // A new step: the label's whole text (lines separated by "\r\n") and the bar's position.
    virtual void ShowStep(const std::string& label, int bar) = 0;
    virtual void SetBar(int bar) = 0;
    // A checkpoint: true when the user asked to cancel, and from then on. A writer comes here
    // after every row and at least every 250 ms while it runs.
    virtual bool CancelRequested() = 0;
};

// For callers without a progress window: shows nothing, never cancels.
class TNoWordProgress final : public IWordProgress {
public:
    void ShowStep(const std::string&, int) override {}
    void SetBar(int) override {}
    bool CancelRequested() override { return false; }
};

struct TWordStep {
    std::string Label;  // empty: the run has no such step
    int Bar = 0;
};

// The steps of one writer run, in order; the lines load while the bar moves from the load
// step's position to LoadEnd.
struct TWordSteps {
    TWordStep Start;
    TWordStep NewDocument;
    TWordStep PageSetup;
    TWordStep CreateTable;
    TWordStep Load;
    int LoadEnd = 0;
    TWordStep Complete;
    TWordStep Save;
    TWordStep Done;
};

enum class TWordPart { Tape, Table };

// Into a document file of that name, or into the document opened at once ("Active").
TWordSteps WordFileSteps(TWordPart part, std::string_view fileName);
TWordSteps WordActiveSteps(TWordPart part);

}  // namespace tally
