// What the window asks when one of its menus opens: for every item of the menu that the core
// answers, the command's test and, for an item with a check mark, its state (as
// TCommandMenuBar::RefreshMenu does). Also the tape Edit menu's decision record and the file
// state record the status panels show after every key.
//
// The document is the one the window has: a file manager with the registry's commands on its
// bus, a visible document with the memory, the side tape, an auxiliary tape and a table
// enabled, and a main tape of closed ten-entry series (the usual shape). Each case has the
// focus in the middle of the tape or on its open last line, and on the clipboard the whole
// tape's "[Entire Tape]" record, a 20 MB text that is no record, or nothing. The shapes that
// are worst for the tape's searches run with an empty clipboard and without the table's menus:
// one open series (a series' bounds), closed series of one entry (the most zero total lines),
// an open series of embedded series (the most embedded boundaries; also with its last embedded
// series taking an unknown series type, as in a damaged file), and a group total after every
// series with a grand total after every ten (the most ranges; also with the focus on a group
// total in the middle). Times are per menu opening, with the clipboard read already:
// what it was read as is kept until it changes (bench_clipboard.cpp measures that reading).
// The "AfterEdit" cases change an entry of the tape before every opening or status update, as
// typing does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench_tapes.h"
#include "commands/command_bus.h"
#include "commands/command_context.h"
#include "commands/command_registry.h"
#include "engine/records/record_builder.h"
#include "engine/records/tape_record.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "events/file_manager_edit_records.h"
#include "events/file_manager_records.h"
#include "file_manager/file_manager.h"
#include "links/link_manager.h"
#include "platform/clipboard.h"
#include "table/table_manager.h"

namespace tally {
namespace {

enum class TClip { TapeRecord, ForeignText, Empty };
enum class TFocus { MidTape, LastLine, MidGroupTotal };
enum class TShape {
    ClosedSeries,
    OneOpenSeries,
    OneEntrySeries,
    EmbeddedSeries,
    EmbeddedSeriesWithStrayOwner,
    GroupAndGrandTotals,
};

constexpr int kTapeSizes[] = {1'000, 100'000, 1'000'000};

class TMenuBenchDocument {
public:
    TMenuBenchDocument(int lineCount, TShape shape) : lineCount_(lineCount), shape_(shape) {
        TFileManagerSetup setup;
        setup.ApplicationBus = &bus_;
        setup.Factory = [this](TTlyFileSetup document) {
            document.Clipboard = &clipboard_;
            return std::make_unique<TTlyFile>(std::move(document));
        };
        files_ = std::make_unique<TFileManager>(std::move(setup));
        commands_ = std::make_unique<TCommandBus>(bus_, *files_);
        TTlyFile& document = files_->Visible();
        document.EnableMemory(true);
        document.EnableSide(true);
        document.AddAuxTape();
        document.AddTableNamed();
        TLineStore& lines = document.MainTape().Lines();
        switch (shape) {
        case TShape::ClosedSeries: bench::FillClosedSeries(lines, lineCount); break;
        case TShape::OneOpenSeries: bench::FillOpenSeries(lines, lineCount); break;
        case TShape::OneEntrySeries: bench::FillOneEntrySeries(lines, lineCount); break;
        case TShape::EmbeddedSeries: bench::FillEmbeddedSeries(lines, lineCount); break;
        case TShape::EmbeddedSeriesWithStrayOwner: bench::FillEmbeddedSeriesWithStrayOwner(lines, lineCount); break;
        case TShape::GroupAndGrandTotals:
            bench::FillSeriesWithTotals(lines, lineCount, {1, 10, std::numeric_limits<int>::max()});
            break;
        }
        document.ShowTape(document.MainTape());
        const TRecordSource source{document.MainTape().Lines(), document.LinkManager().SessionId(), "copy", false, 2,
                                   "DE"};
        tapeRecord_ = WriteTapeRecord(BuildTapeRecord(source));
    }
    ~TMenuBenchDocument() {
        commands_.reset();
        files_.reset();
    }
    TMenuBenchDocument(const TMenuBenchDocument&) = delete;
    TMenuBenchDocument& operator=(const TMenuBenchDocument&) = delete;

    int LineCount() const { return lineCount_; }
    TShape Shape() const { return shape_; }
    TStMediator& Bus() { return bus_; }
    TFileManager& Files() { return *files_; }
    TTlyFile& Document() { return files_->Visible(); }

    // The clipboard, the focus and the visible page of one case.
    void Prepare(TClip clip, TFocus focus, bool tableShown) {
        switch (clip) {
        case TClip::TapeRecord: clipboard_.SetText(tapeRecord_); break;
        case TClip::ForeignText: clipboard_.SetText(std::string(20'000'000, 'x')); break;
        case TClip::Empty: clipboard_.SetText({}); break;
        }
        TCalculator& tape = Document().MainTape();
        switch (focus) {
        case TFocus::MidTape: tape.SetFocusLine(lineCount_ / 2); break;
        case TFocus::LastLine: tape.SetFocusLine(tape.LastLine()); break;
        case TFocus::MidGroupTotal: tape.SetFocusLine(tape.Lines().StructuralLineAtOrAfter(lineCount_ / 2, "]") - 1); break;
        }
        tape.ChooseCurrentSeries();
        if (tableShown) {
            Document().ShowTable(*Document().TableManager().CurrentTable());
        } else {
            Document().ShowTape(tape);
        }
    }

    // An entry typed over on the tape's first line, alternating between two numbers.
    void EditEntry() {
        edits_ = !edits_;
        Document().MainTape().Lines().SetEntries(0, edits_ ? "+12.50" : "+100.25");
    }

private:
    int lineCount_;
    TShape shape_;
    bool edits_ = false;
    TStMediator bus_;
    HeadlessClipboard clipboard_;
    std::unique_ptr<TFileManager> files_;
    std::unique_ptr<TCommandBus> commands_;
    std::string tapeRecord_;
};

// One document at a time, kept while the cases of its size and shape run (benchmarks run in
// the order they are registered).
TMenuBenchDocument& DocumentOf(int lineCount, TShape shape) {
    static std::unique_ptr<TMenuBenchDocument> kept;
    if (!kept || kept->LineCount() != lineCount || kept->Shape() != shape) {
        kept.reset();
        kept = std::make_unique<TMenuBenchDocument>(lineCount, shape);
    }
    return *kept;
}

// Whether the menu belongs to the table: its top menu is shown while the table is.
bool IsTableMenu(const TCommandMenu& menu) {
    const std::string_view top = menu.Path.substr(0, menu.Path.find('/'));
    return std::any_of(CommandMenus().begin(), CommandMenus().end(), [top](const TCommandMenu& m) {
        return m.Path == top && m.ShownWith == TMenuShownWith::Table;
    });
}

// The items of a menu the core answers, as the window refreshes them.
std::vector<const TCommand*> CoreItemsOf(std::string_view menu) {
    std::vector<const TCommand*> items;
    for (const TCommand& command : Commands()) {
        const bool listedByWindow = command.Caption.empty() && command.Value != TValueKind::Choice;
        if (command.Menu == menu && !command.WindowOnly() && !listedByWindow) items.push_back(&command);
    }
    return items;
}

int OpenMenu(const TCommandContext& context, const std::vector<const TCommand*>& items) {
    int answers = 0;
    for (const TCommand* command : items) {
        answers += CanRunCommand(context, *command) ? 1 : 0;
        if (command->Value == TValueKind::Choice) {
            for (const TCommandChoice& choice : command->Choices) {
                answers += IsCommandChecked(context, *command, choice.Value) ? 1 : 0;
            }
        } else if (command->Value == TValueKind::Switch || command->IsOn != nullptr) {
            answers += IsCommandChecked(context, *command) ? 1 : 0;
        }
    }
    return answers;
}

struct TCase {
    TShape Shape = TShape::ClosedSeries;
    TClip Clip = TClip::TapeRecord;
    TFocus Focus = TFocus::MidTape;
    bool AfterEdit = false;
};

TMenuBenchDocument& Prepared(const benchmark::State& state, const TCase& c, bool tableShown) {
    TMenuBenchDocument& document = DocumentOf(static_cast<int>(state.range(0)), c.Shape);
    document.Prepare(c.Clip, c.Focus, tableShown);
    return document;
}

void BM_OpenMenu(benchmark::State& state, const TCommandMenu& menu, TCase c) {
    TMenuBenchDocument& document = Prepared(state, c, IsTableMenu(menu));
    const std::vector<const TCommand*> items = CoreItemsOf(menu.Path);
    const TCommandContext context(document.Files(), &document.Bus());
    // The first opening after the clipboard changed reads it.
    benchmark::DoNotOptimize(OpenMenu(context, items));
    for (auto _ : state) {
        if (c.AfterEdit) document.EditEntry();
        benchmark::DoNotOptimize(OpenMenu(context, items));
    }
    state.counters["items"] = static_cast<double>(items.size());
}

// The first opening of the Edit menu after Copy Tape: the command tells the menus what it
// wrote, so the record is not read back. The copy itself is not timed.
void BM_FirstEditMenuAfterCopyTape(benchmark::State& state) {
    TMenuBenchDocument& document = Prepared(state, TCase{TShape::ClosedSeries, TClip::Empty, TFocus::LastLine}, false);
    const std::vector<const TCommand*> items = CoreItemsOf("Edit");
    TCommandContext context(document.Files(), &document.Bus());
    const TCommand& copyTape = *FindCommand("TapeCopy");
    for (auto _ : state) {
        state.PauseTiming();
        RunCommand(context, copyTape);
        state.ResumeTiming();
        benchmark::DoNotOptimize(OpenMenu(context, items));
    }
    if (!document.Document().LinkManager().ClipboardContents().Block) state.SkipWithError("no tape record copied");
}

void BM_EditTapeMenuRecord(benchmark::State& state, TCase c) {
    TMenuBenchDocument& document = Prepared(state, c, false);
    TMedFileMgr_EditTapeMenuDecisionInfo info;
    document.Bus().Handle(events::FileMgr_GetEditTapeMenuDecisionInfo, nullptr, &info);
    for (auto _ : state) {
        if (c.AfterEdit) document.EditEntry();
        document.Bus().Handle(events::FileMgr_GetEditTapeMenuDecisionInfo, nullptr, &info);
        benchmark::DoNotOptimize(info.CanPasteTape);
    }
}

void BM_CurrentFileState(benchmark::State& state, TCase c) {
    TMenuBenchDocument& document = Prepared(state, c, false);
    TFileStateVariables fileState;
    for (auto _ : state) {
        if (c.AfterEdit) document.EditEntry();
        document.Bus().Handle(events::FileMgr_GetCurrentFileState, nullptr, &fileState);
        benchmark::DoNotOptimize(fileState.SeriesEntriesValid);
    }
}

// Each shape with the focus positions it is measured at and whether every clipboard runs on it;
// the table's menus, which do not look at the tape, run on the usual shape only.
struct TShapeCases {
    TShape Shape;
    std::string_view Name;
    std::vector<std::pair<TFocus, std::string_view>> Focuses;
    bool EveryClip;
};

const TShapeCases kShapes[] = {
    {TShape::ClosedSeries, "ClosedSeries", {{TFocus::MidTape, "MidTape"}, {TFocus::LastLine, "LastLine"}}, true},
    // One open series is measured at its end, where typing goes on.
    {TShape::OneOpenSeries, "OneOpenSeries", {{TFocus::LastLine, "LastLine"}}, true},
    {TShape::OneEntrySeries, "OneEntrySeries", {{TFocus::MidTape, "MidTape"}, {TFocus::LastLine, "LastLine"}}, false},
    {TShape::EmbeddedSeries, "EmbeddedSeries", {{TFocus::MidTape, "MidTape"}, {TFocus::LastLine, "LastLine"}}, false},
    {TShape::EmbeddedSeriesWithStrayOwner,
     "EmbeddedSeriesWithStrayOwner",
     {{TFocus::MidTape, "MidTape"}, {TFocus::LastLine, "LastLine"}},
     false},
    {TShape::GroupAndGrandTotals,
     "GroupAndGrandTotals",
     {{TFocus::MidTape, "MidTape"}, {TFocus::LastLine, "LastLine"}, {TFocus::MidGroupTotal, "MidGroupTotal"}},
     false},
};
constexpr std::pair<TClip, std::string_view> kClips[] = {
    {TClip::TapeRecord, "TapeRecord"}, {TClip::ForeignText, "ForeignText"}, {TClip::Empty, "Empty"}};

template <class Function, class... Args>
void Register(const std::string& name, int size, Function function, Args... args) {
    benchmark::RegisterBenchmark(name.c_str(), function, args...)
        ->Arg(size)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.1);
}

// Registered size by size and shape by shape, so each document is built once.
const bool kRegistered = [] {
    const TCommandMenu& edit = *std::find_if(CommandMenus().begin(), CommandMenus().end(),
                                             [](const TCommandMenu& m) { return m.Path == "Edit"; });
    for (const int size : kTapeSizes) {
        // Each copy takes far longer than the opening it precedes: a few openings are enough. The
        // tape must end with a whole series to be copied: a size one past a multiple of 13.
        benchmark::RegisterBenchmark("BM_FirstEditMenuAfterCopyTape", BM_FirstEditMenuAfterCopyTape)
            ->Arg(size - (size - 1) % bench::kSeriesLength)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(5);
        for (const TShapeCases& shape : kShapes) {
            for (const auto& [focus, focusName] : shape.Focuses) {
                const std::string where = std::string(shape.Name) + "/" + std::string(focusName);
                Register("BM_CurrentFileState/" + where, size, BM_CurrentFileState,
                         TCase{shape.Shape, TClip::Empty, focus});
                Register("BM_CurrentFileState/AfterEdit/" + where, size, BM_CurrentFileState,
                         TCase{shape.Shape, TClip::Empty, focus, true});
                for (const auto& [clip, clipName] : kClips) {
                    if (!shape.EveryClip && clip != TClip::Empty) continue;
                    const std::string cases = std::string(clipName) + "/" + where;
                    const TCase c{shape.Shape, clip, focus};
                    Register("BM_EditTapeMenuRecord/" + cases, size, BM_EditTapeMenuRecord, c);
                    for (const TCommandMenu& menu : CommandMenus()) {
                        if (CoreItemsOf(menu.Path).empty()) continue;
                        if (shape.Shape != TShape::ClosedSeries && IsTableMenu(menu)) continue;
                        Register("BM_OpenMenu/" + std::string(menu.Path) + "/" + cases, size, BM_OpenMenu, menu, c);
                    }
                    Register("BM_OpenMenu/AfterEdit/Edit/" + cases, size, BM_OpenMenu, edit,
                             TCase{shape.Shape, clip, focus, true});
                }
            }
        }
    }
    return true;
}();

}  // namespace
}  // namespace tally
