#pragma once
// The controls of the general options dialog that repeat a pattern, as tables: the dialog
// builds, loads and stores each group from one table, in the table's order.

#include "settings/appl_control_data.h"

namespace tally::general_options {

struct TSwitch {
    const char* Caption;
    bool TApplControlData::*Field;
};

inline constexpr TSwitch kConfirmations[] = {
    {"&1 Confirm Delete Tape Line", &TApplControlData::ConfirmDeleteLine},
    {"&2 Confirm Delete Series", &TApplControlData::ConfirmDeleteSeries},
    {"&3 Confirm Erase Tape, Clear Memory", &TApplControlData::ConfirmEraseTape},
    {"&4 Confirm Disable Annotations", &TApplControlData::ConfirmDisableAnnot},
    {"&5 Confirm Empty Table, Reset Table", &TApplControlData::ConfirmEmptyResetTable},
    {"&6 Confirm Delete Table Column", &TApplControlData::ConfirmDeleteTableColumn},
    {"&7 Confirm Delete Table Line", &TApplControlData::ConfirmDeleteTableLine},
};

inline constexpr TSwitch kItemCounts[] = {
    {"Show Grand Total Item Count", &TApplControlData::ShowGrandTotalItemCount},
    {"Show Group Total Item Count", &TApplControlData::ShowGroupTotalItemCount},
    {"Show Series Total Item Count", &TApplControlData::ShowSeriesTotalItemCount},
};

// How new group and grand totals are shown, by their codes in the settings.
struct TDisplayState {
    const char* Caption;
    const char* Code;
};
inline constexpr TDisplayState kGroupTotalStates[] = {{"Single Line", "SL"}, {"Itemized Series Totals", "ST"}};
inline constexpr TDisplayState kGrandTotalStates[] = {
    {"Single Line", "SL"}, {"Itemized Group Totals", "GT"}, {"Itemized Series Totals", "ST"}};

// The data entry options 1 to 5.
struct TDataEntryChoice {
    const char* Caption;
    const char* Explanation;
};
inline constexpr TDataEntryChoice kDataEntryChoices[] = {
    {"Manually start new calculation -", "when you explicitly zero the calculator total."},
    {"Automatically start new calculation -",
     "when (1) you enter a number without a preceding arithmetic operator into the last tape line, and (2) the "
     "line is preceded by a total line."},
    {"ENTER key starts new calculation -", "when you press the ENTER key in the last tape line's entry cell."},
    {"Automatically embed calculations -",
     "when you enter a number without a preceding arithmetic operator into an entry cell."},
    {"Simulate adding machine -", "accept arithmetic operator keystrokes after the number like an adding machine."},
};

// The colours, in the order of TOptionColor.
inline constexpr const char* kColorCaptions[] = {"Focus Highlight", "Zero Total Line", "Group Total", "Grand Total",
                                                 "Embedded Series"};

// The tabs in order, with the help topic each opens.
struct TTab {
    const char* Caption;
    int HelpTopic;
};
inline constexpr TTab kTabs[] = {{"Miscellaneous", 11700},
                                 {"Tape Screen Font", 11900},
                                 {"Confirmation Messages", 11300},
                                 {"Data Entry", 11500},
                                 {"Colors", 11100}};

}  // namespace tally::general_options
