// The file manager on the buses: what documents ask upward is relayed to the settings, the
// page layout defaults, the global objects and the window on the application bus; the file
// and document commands are served there.

#include <utility>

#include "events/appl_records.h"
#include "events/event_catalogue.h"
#include "events/file_manager_command_records.h"
#include "events/file_manager_records.h"
#include "file_manager/file_manager.h"
#include "file_manager/file_manager_handlers.h"
#include "foundation/deferred_request_codes.h"
#include "foundation/message_records.h"

namespace tally {

namespace ev = events;

namespace {

// The window recomputes its width once a document's tab strip is gone.
constexpr int kRecomputeWidthAfterTabsHidden = 125;

}  // namespace

void TFileManager::RegisterUpwardRelays() {
    // Without an application bus no relay is registered, so nothing the documents ask upward is
    // forwarded.
    if (applicationBus_ == nullptr) return;
    // Each call registers a handler on the file bus for the first request name and forwards it to
    // the application bus under the second name.
    const auto relay = [this](const auto& upward, const auto& target) {
        upward_.Relay(upward, *applicationBus_, target);
    };
    // From here to the zero-total colour, the requests go to the application control settings.
    relay(ev::FileMgr_ConfirmDeleteTableCol, ev::ApplCtl_ConfirmDeleteTableCol);
    relay(ev::FileMgr_GetAutoIncreaseDecimalPlacesOption, ev::ApplCtl_GetAutoIncreaseDecimalPlacesOption);
    relay(ev::FileMgr_GetAutoSetTotalTypeOption, ev::ApplCtl_GetAutoSetTotalTypeOption);
    relay(ev::FileMgr_GetDefaultDataEntryOption, ev::ApplCtl_GetDefaultDataEntryOption);
    relay(ev::FileMgr_GetEmbeddedSeriesColor, ev::ApplCtl_GetEmbeddedSeriesColor);
    relay(ev::FileMgr_GetGrandTotalColor, ev::ApplCtl_GetGrandTotalColor);
    relay(ev::FileMgr_GetGrandTotalCreationDisplayState, ev::ApplCtl_GetGrandTotalCreationDisplayState);
    relay(ev::FileMgr_GetGroupTotalColor, ev::ApplCtl_GetGroupTotalColor);
    relay(ev::FileMgr_GetGroupTotalCreationDisplayState, ev::ApplCtl_GetGroupTotalCreationDisplayState);
    relay(ev::FileMgr_GetMaxTableDataCols, ev::ApplCtl_GetMaxTableDataCols);
    // The one setter among them, so the maximum number of table data columns can be changed from a
    // document as well as read.
    relay(ev::FileMgr_SetMaxTableDataCols, ev::ApplCtl_SetMaxTableDataCols);
    relay(ev::FileMgr_GetShowGrandTotalItemCount, ev::ApplCtl_GetShowGrandTotalItemCount);
    relay(ev::FileMgr_GetShowGroupTotalItemCount, ev::ApplCtl_GetShowGroupTotalItemCount);
    relay(ev::FileMgr_GetShowSeriesTotalItemCount, ev::ApplCtl_GetShowSeriesTotalItemCount);
    relay(ev::FileMgr_GetStartupDecimalPlaces, ev::ApplCtl_GetStartupDecimalPlaces);
    relay(ev::FileMgr_GetStartupRoundingMethod, ev::ApplCtl_GetStartupRoundingMethod);
    relay(ev::FileMgr_GetTapeFocusHighlightColor, ev::ApplCtl_GetTapeFocusHighlightColor);
    relay(ev::FileMgr_GetTapeScreenFont, ev::ApplCtl_GetTapeScreenFont);
    relay(ev::FileMgr_GetZeroTotalLineColor, ev::ApplCtl_GetZeroTotalLineColor);
    // These five go to the page layout defaults.
    relay(ev::FileMgr_GetDefaultTablePageHeader, ev::PLDefaults_GetDefaultTablePageHeader);
    relay(ev::FileMgr_GetDefaultTableTitle, ev::PLDefaults_GetDefaultTableTitle);
    relay(ev::FileMgr_GetDefaultTapePageHeader, ev::PLDefaults_GetDefaultTapePageHeader);
    relay(ev::FileMgr_GetDefaultTapeTitle, ev::PLDefaults_GetDefaultTapeTitle);
    relay(ev::FileMgr_GetPageLayoutDefaultsObject, ev::PLDefaults_GetPageLayoutDefaultsObject);
    // This one goes to the global objects.
    relay(ev::FileMgr_GetDivideOperCharRulesObj, ev::GloObj_GetDivideOperCharRulesObj);
    // The rest go to the window. A few of the target names carry a gstr prefix, and they are used
    // as they stand.
    relay(ev::FileMgr_PostMainFormWindowsMsg, ev::UI_PostMainFormWindowsMsg);
    relay(ev::FileMgr_ShowAnnotationsState, ev::UI_ShowAnnotationsState);
    relay(ev::FileMgr_ShowLineNumbersState, ev::UI_ShowLineNumbersState);
    relay(ev::FileMgr_ShowLinksState, ev::UI_ShowLinksState);
    relay(ev::FileMgr_ShowMemoryTotal, ev::UI_ShowMemoryTotal);
    relay(ev::FileMgr_ShowMemTapeLineNum, ev::UI_ShowMemTapeLineNum);
    relay(ev::FileMgr_ShowRunningTotalState, ev::UI_ShowRunningTotalState);
    relay(ev::FileMgr_ShowSideTapeTotal, ev::UI_ShowSideTapeTotal);
    relay(ev::FileMgr_ShowTableAnnotationsState, ev::gstrUI_ShowTableAnnotationsState);
    relay(ev::FileMgr_ShowTableColTotalState, ev::gstrUI_ShowTableColTotalState);
    relay(ev::FileMgr_ShowTableColumnsState, ev::UI_ShowTableColumnsState);
    relay(ev::FileMgr_ShowTableDecimalPlacesValue, ev::UI_ShowTableDecimalPlacesValue);
    relay(ev::FileMgr_ShowTableLineNumbersState, ev::gstrUI_ShowTableLineNumbersState);
    relay(ev::FileMgr_ShowTapeDataEntryOptionValue, ev::gstrUI_ShowTapeDataEntryOptionValue);
    relay(ev::FileMgr_ShowTapeDecimalPlacesValue, ev::UI_ShowTapeDecimalPlacesValue);
    relay(ev::FileMgr_ShowTapeLineCount, ev::UI_ShowTapeLineCount);
    relay(ev::FileMgr_ShowTapeLineNum, ev::UI_ShowTapeLineNum);
    relay(ev::FileMgr_ShowTapeTotalType, ev::UI_ShowTapeTotalType);
    relay(ev::FileMgr_ShowThousandSeparatorState, ev::UI_ShowThousandSeparatorState);
    relay(ev::FileMgr_VisibleDocumentChanged, ev::UI_VisibleDocumentChanged);
    // Handled here instead of being relayed: the message is posted only when at most one document
    // is open; with more open, nothing is sent.
    upward_.Add(ev::FileMgr_OnFilesDocTabsNotShowing, [this] {
        if (Count() > 1) return;
        TOsMsgVariables message;
        // The message number is the first user message plus 125.
        message.MessageNumber = requests::kFirstUserMessage + kRecomputeWidthAfterTabsHidden;
        applicationBus_->HandleIfExists(ev::UI_PostMainFormWindowsMsg, &message, nullptr);
    });
}

void TFileManager::RegisterCommands() {
    // Files.
    commands_.Add(ev::FileMgr_CloseCurrentFile, [this] { CloseCurrentFile(); });
    // An unknown name and an untitled document are both ignored silently; a save that did not
    // happen is shown in a notify box.
    commands_.Add(ev::FileMgr_SaveFileByName, WithValue<TMedString>([this](const std::string& name) {
                      TTlyFile* document = FindByName(name);
                      if (document == nullptr || IsUntitled(*document)) return;
                      if (std::string failure = SaveFile(*document); !failure.empty()) ShowSaveRefusal(failure);
                  }));
    // Unlike saving by name, the failure text is not shown but handed back in the answer, empty
    // when the save went through; missing names are ignored.
    commands_.Add(ev::FileMgr_SaveFileByNameAs, [this](const TMedFileMgr_SaveFileAs_DataIn* names, TMedString* answer) {
        if (names == nullptr) return;
        std::string failure = SaveFileByNameAs(names->PresentFileName, names->NewFileName);
        if (answer != nullptr) answer->Value = std::move(failure);
    });
    // Builds one handler for each flag. The answer list is cleared first so that repeated calls
    // never add up; with changedOnly, only documents that NeedsSaveQuestion accepts are listed.
    const auto fillList = [this](bool changedOnly) {
        return [this, changedOnly](TMedStringListPointer* answer) {
            // A null answer or a null list is ignored.
            if (answer == nullptr || answer->List == nullptr) return;
            answer->List->clear();
            for (const TOpenFile& file : files_) {
                if (!changedOnly || NeedsSaveQuestion(*file.Document)) answer->List->push_back(file.Document->FileName());
            }
        };
    };
    commands_.Add(ev::FileMgr_GetListOfOpenFiles, fillList(false));
    commands_.Add(ev::FileMgr_GetListOfModifiedNonEmptyFiles, fillList(true));
    // Both this request and the next answer the visible document's name.
    commands_.Add(ev::FileMgr_GetCurrentFileName, Answering<TMedString>([this] { return Visible().FileName(); }));
    commands_.Add(ev::FileMgr_GetVisibleFileName, Answering<TMedString>([this] { return Visible().FileName(); }));
    commands_.Add(ev::FileMgr_IsCurrentFileEmpty, Answering<TMedBoolean>([this] { return Visible().IsEmpty(); }));
    commands_.Add(ev::FileMgr_IsCurrentFileModified, Answering<TMedBoolean>([this] { return Visible().IsModified(); }));
    commands_.Add(ev::FileMgr_GetFileMenuDecisionInfo, [this](TMedFileMgr_FileMenuDecisionInfo* info) {
        if (info == nullptr) return;
        // HasTable reads the tables bit of the visible document's enabled parts.
        info->HasTable = (Visible().EnabledParts() & DocumentPart::kTables) != 0;
        info->VisibleName = Visible().VisibleName();
        info->VisibleKind = Visible().VisibleKind();
    });

    commands_.Add(ev::FileMgr_GetVisibleDocumentType,
                  Answering<TMedInteger>([this] { return static_cast<std::int32_t>(Visible().VisibleKind()); }));
    // Marks the structure as changed so that the new page layout is asked about on close and
    // written by the next save.
    commands_.Add(ev::FileMgr_PageLayoutSettingsApplied, [this] { Visible().SetStructureModified(); });
    commands_.Add(ev::gstrFileMgr_SetCurrDocPageOrient, WithValue<TMedInteger>([this](std::int32_t orientation) {
                      // Only 1 (Landscape) and 0 (Portrait) are accepted; any other value is
                      // ignored.
                      if (orientation == 0 || orientation == 1) {
                          Visible().SetVisiblePageOrientation(orientation == 1 ? "Landscape" : "Portrait");
                      }
                  }));
    commands_.Add(ev::FileMgr_ApplyGenlOptions, [this](const TGenlOptionsVariables* options) {
        if (options == nullptr) return;
        // General options apply to every open document, not only the visible one.
        for (const TOpenFile& file : files_) file.Document->ApplyGeneralOptions(*options);
    });
    commands_.Add(ev::FileMgr_GetCurrentRoundingMethod,
                  Answering<TMedInteger>([this] { return static_cast<std::int32_t>(Visible().RoundingMethod()); }));
}

}  // namespace tally
