#pragma once
// The In records of the file manager's commands that carry more than one value.

#include <string>

#include "foundation/mediator.h"

namespace tally {

// The In record of "FileMgr_SaveFileByNameAs".
class TMedFileMgr_SaveFileAs_DataIn : public TMedRecord {
public:
    std::string PresentFileName;
    std::string NewFileName;
};

// The In record of "FileMgr_PerformConfigureTapeAction" and "FileMgr_PerformConfigureTableAction":
// the action and the menu item's new checked state.
class TMedFileMgr_MenuItemToggleAction_DataIn : public TMedRecord {
public:
    std::string Action;
    bool Checked = false;
};

// The In record of "FileMgr_SetTapeLabelByTapeName": an auxiliary tape's name and its label.
class TMedFileMgr_SetTapeLabel_DataIn : public TMedRecord {
public:
    std::string TapeName;
    std::string Label;
};

}  // namespace tally
