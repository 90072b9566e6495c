/*
 * Tests that derive from this fixture drive a real table manager and two tapes over one bus. The
 * constructor answers the manager's bus questions about the data-column limit and delete
 * confirmation from plain fields that tests may change at any point, and it records each posted
 * window message. It then points the manager at both tapes, creates the table and turns on the
 * Table Columns and Annotations cells that TypeColumn types into.
 */
#pragma once
// A table manager hand-wired to a main tape and a memory tape on one document bus, with a
// notifier that records beeps and message boxes, a clipboard, and ids drawn from a counter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tape/calculator.h"
#include "engine/tape_fill.h"
#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "platform/clipboard.h"
#include "platform/headless_notification_platform.h"
#include "table/table_manager.h"

namespace tally::test {

class TableManagerTest : public ::testing::Test {
protected:
    // Members start in declaration order, so the platform, clipboard and bus all exist before the
    // tapes and the manager that take their addresses.
    TableManagerTest() : notifier_(platform_) {
        bus_.Add(events::FileObj_GetMaxTableDataCols, [this](TMedInteger* out) {
            out->Value = maxDataColumns_;
        });
        bus_.Add(events::FileObj_ConfirmDeleteTableCol, [this](TMedBoolean* out) {
            out->Value = confirmDelete_;
        });
        // Only the message number and its second parameter are kept, as a Request.
        bus_.Add(events::FileObj_PostMainFormWindowsMsg, [this](const TOsMsgVariables* request) {
            requests_.push_back({request->MessageNumber, request->SecondParam});
        });
        manager_.Tapes().MainTape = [this] { return &tape_; };
        // Returning nullptr while memoryEnabled_ is false makes the memory tape count as gone for
        // the manager.
        manager_.Tapes().MemoryTape = [this] { return memoryEnabled_ ? &memory_ : nullptr; };
        // Each call returns the next hundredth (0.01, 0.02, ...), so the column ids a test sees
        // are the same on every run.
        manager_.SetRandomSource([this] { return static_cast<long double>(++draws_) / 100.0L; });
        manager_.ConnectTape(tape_);
        manager_.ConnectTape(memory_);
        // Both tapes are connected before the table is created, and CreateTable makes the single
        // table the tests use.
        manager_.CreateTable();
        for (TCalculator* tape : {&tape_, &memory_}) {
            tape->SetColumnShown(TTapeColumn::TableColumns, true);
            tape->SetColumnShown(TTapeColumn::Annotations, true);
        }
    }

    TResultsTable& Table() { return *manager_.CurrentTable(); }

    // Types the text into the line's Table Columns cell (replacing what it held) and leaves the
    // cell, which hands the cell to the manager.
    void TypeColumn(TCalculator& tape, LineIndex line, const std::string& text) {
        tape.SetFocusLine(line);
        ASSERT_TRUE(tape.SelectCell(TTapeColumn::TableColumns, line));
        tape.Editor().SelStart = 0;
        // Selecting the whole text makes the typed keys replace it. An empty text instead presses
        // Backspace to delete the selection.
        tape.Editor().SelLength = static_cast<int>(tape.Editor().Text.size());
        if (text.empty()) tape.KeyPress(TapeChar::kBackspace);
        for (const char c : text) tape.KeyPress(c);
        // Moving to the Entries cell leaves the Table Columns cell, which is when the manager
        // applies it.
        tape.SelectCell(TTapeColumn::Entries, line);
    }
    void TypeColumn(LineIndex line, const std::string& text) { TypeColumn(tape_, line, text); }

    std::string Assignment(const TCalculator& tape, LineIndex line) const {
        // The line's stored column number, a bar, then its Table Columns cell. "|" means the line
        // is unassigned.
        return std::string(tape.Lines().Property(line, LineKey::kTableColumnNumber)) + "|" +
               std::string(tape.Lines().TableColumns(line));
    }
    std::string Assignment(LineIndex line) const { return Assignment(tape_, line); }
    std::vector<std::string> Headings() {
        std::vector<std::string> headings;
        for (int column = 1; column < Table().ColumnCount(); ++column) headings.push_back(Table().Heading(column));
        return headings;
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int column = 1; column < Table().ColumnCount(); ++column) cells.push_back(Table().Cell(column, row));
        return cells;
    }
    const std::string& Explanation() { return notifier_.Get().LastBeepExplanation(); }

    struct Request {
        // The posted message number.
        int number;
        // The message's second parameter.
        int line;
    };

    HeadlessNotificationPlatform platform_;
    TInstalledNotifier notifier_;
    HeadlessClipboard clipboard_;
    TStMediator bus_;
    TCalculator tape_{'t', &bus_};
    TCalculator memory_{'m', &bus_};
    TTableManager manager_{&bus_, &clipboard_};
    int maxDataColumns_ = 20;
    bool confirmDelete_ = true;
    bool memoryEnabled_ = true;
    int draws_ = 0;
    std::vector<Request> requests_;
};

// Three entries and a total: lines 0..2 enter 5, +7 and 1:30; line 3 is open.
inline const std::vector<TapeRow> kThreeEntries = {
    {" ", "5", "TT=DE"}, {" ", "+7"}, {" ", "+1:30"}, {" ", ""},
};

}  // namespace tally::test
