#pragma once
// What a command acts on: the open documents (the visible one, its current tape) and the
// application bus, where the settings answer.

#include <cassert>

#include "file_manager/file_manager.h"

namespace tally {

class TApplControlData;
class TCalculator;
class TStMediator;
class TTlyFile;

class TCommandContext {
public:
    explicit TCommandContext(TFileManager& files, TStMediator* applicationBus = nullptr,
                             const TApplControlData* settings = nullptr)
        : files_(&files), applicationBus_(applicationBus), settings_(settings) {}
    // One document without a file manager (tests and benchmarks of the document's commands):
    // the file commands need the file manager and are not run in such a context.
    explicit TCommandContext(TTlyFile& document, TStMediator* applicationBus = nullptr)
        : document_(&document), applicationBus_(applicationBus) {}

    TFileManager& Files() const {
        assert(files_ != nullptr);
        return *files_;
    }
    // The visible document and the tape commands act on (its main tape while a table shows).
    TTlyFile& Document() const { return files_ != nullptr ? files_->Visible() : *document_; }
    TCalculator& Tape() const { return Document().CurrentTape(); }
    // Null when the command runs without one.
    TStMediator* ApplicationBus() const { return applicationBus_; }
    // The application settings (the confirmation options); null: their defaults.
    const TApplControlData* Settings() const { return settings_; }

private:
    TFileManager* files_ = nullptr;
    TTlyFile* document_ = nullptr;
    TStMediator* applicationBus_;
    const TApplControlData* settings_ = nullptr;
};

}  // namespace tally
