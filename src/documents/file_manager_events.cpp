// The file manager on the buses: what documents ask upward is relayed to the settings, the
// page layout defaults, the global objects and the window on the application bus; the file
// and document commands are served there.

#include <utility>

#include "documents/file_manager.h"
#include "documents/file_manager_handlers.h"
#include "events/appl_records.h"
#include "events/event_catalogue.h"
#include "events/file_manager_command_records.h"
#include "events/file_manager_records.h"
#include "foundation/deferred_request_codes.h"
#include "foundation/message_records.h"

namespace tally {

namespace ev = events;

namespace {

// The window recomputes its width once a document's tab strip is gone.
constexpr int kRecomputeWidthAfterTabsHidden = 125;

// Each pair maps a request the documents raise on the file manager's upward bus to the request
// that answers it on the application bus. RegisterUpwardRelays turns every pair into one handler
// of its own, so relaying one more request takes only one more pair here.
constexpr std::pair<std::string_view, std::string_view> kUpwardRelays[] = {
    {ev::FileMgr_ConfirmDeleteTableCol, ev::ApplCtl_ConfirmDeleteTableCol},
    {ev::FileMgr_GetAutoIncreaseDecimalPlacesOption, ev::ApplCtl_GetAutoIncreaseDecimalPlacesOption},
    {ev::FileMgr_GetAutoSetTotalTypeOption, ev::ApplCtl_GetAutoSetTotalTypeOption},
    {ev::FileMgr_GetDefaultDataEntryOption, ev::ApplCtl_GetDefaultDataEntryOption},
    {ev::FileMgr_GetEmbeddedSeriesColor, ev::ApplCtl_GetEmbeddedSeriesColor},
    {ev::FileMgr_GetGrandTotalColor, ev::ApplCtl_GetGrandTotalColor},
    {ev::FileMgr_GetGrandTotalCreationDisplayState, ev::ApplCtl_GetGrandTotalCreationDisplayState},
    {ev::FileMgr_GetGroupTotalColor, ev::ApplCtl_GetGroupTotalColor},
    {ev::FileMgr_GetGroupTotalCreationDisplayState, ev::ApplCtl_GetGroupTotalCreationDisplayState},
    {ev::FileMgr_GetMaxTableDataCols, ev::ApplCtl_GetMaxTableDataCols},
    {ev::FileMgr_SetMaxTableDataCols, ev::ApplCtl_SetMaxTableDataCols},
    {ev::FileMgr_GetShowGrandTotalItemCount, ev::ApplCtl_GetShowGrandTotalItemCount},
    {ev::FileMgr_GetShowGroupTotalItemCount, ev::ApplCtl_GetShowGroupTotalItemCount},
    {ev::FileMgr_GetShowSeriesTotalItemCount, ev::ApplCtl_GetShowSeriesTotalItemCount},
    {ev::FileMgr_GetStartupDecimalPlaces, ev::ApplCtl_GetStartupDecimalPlaces},
    {ev::FileMgr_GetStartupRoundingMethod, ev::ApplCtl_GetStartupRoundingMethod},
    {ev::FileMgr_GetTapeFocusHighlightColor, ev::ApplCtl_GetTapeFocusHighlightColor},
    {ev::FileMgr_GetTapeScreenFont, ev::ApplCtl_GetTapeScreenFont},
    {ev::FileMgr_GetZeroTotalLineColor, ev::ApplCtl_GetZeroTotalLineColor},
    {ev::FileMgr_GetDefaultTablePageHeader, ev::PLDefaults_GetDefaultTablePageHeader},
    {ev::FileMgr_GetDefaultTableTitle, ev::PLDefaults_GetDefaultTableTitle},
    {ev::FileMgr_GetDefaultTapePageHeader, ev::PLDefaults_GetDefaultTapePageHeader},
    {ev::FileMgr_GetDefaultTapeTitle, ev::PLDefaults_GetDefaultTapeTitle},
    {ev::FileMgr_GetPageLayoutDefaultsObject, ev::PLDefaults_GetPageLayoutDefaultsObject},
    {ev::FileMgr_GetDivideOperCharRulesObj, ev::GloObj_GetDivideOperCharRulesObj},
    {ev::FileMgr_PostMainFormWindowsMsg, ev::UI_PostMainFormWindowsMsg},
    {ev::FileMgr_ShowAnnotationsState, ev::UI_ShowAnnotationsState},
    {ev::FileMgr_ShowLineNumbersState, ev::UI_ShowLineNumbersState},
    {ev::FileMgr_ShowLinksState, ev::UI_ShowLinksState},
    {ev::FileMgr_ShowMemoryTotal, ev::UI_ShowMemoryTotal},
    {ev::FileMgr_ShowMemTapeLineNum, ev::UI_ShowMemTapeLineNum},
    {ev::FileMgr_ShowRunningTotalState, ev::UI_ShowRunningTotalState},
    {ev::FileMgr_ShowSideTapeTotal, ev::UI_ShowSideTapeTotal},
    {ev::FileMgr_ShowTableAnnotationsState, ev::gstrUI_ShowTableAnnotationsState},
    {ev::FileMgr_ShowTableColTotalState, ev::gstrUI_ShowTableColTotalState},
    {ev::FileMgr_ShowTableColumnsState, ev::UI_ShowTableColumnsState},
    {ev::FileMgr_ShowTableDecimalPlacesValue, ev::UI_ShowTableDecimalPlacesValue},
    {ev::FileMgr_ShowTableLineNumbersState, ev::gstrUI_ShowTableLineNumbersState},
    {ev::FileMgr_ShowTapeDataEntryOptionValue, ev::gstrUI_ShowTapeDataEntryOptionValue},
    {ev::FileMgr_ShowTapeDecimalPlacesValue, ev::UI_ShowTapeDecimalPlacesValue},
    {ev::FileMgr_ShowTapeLineCount, ev::UI_ShowTapeLineCount},
    {ev::FileMgr_ShowTapeLineNum, ev::UI_ShowTapeLineNum},
    {ev::FileMgr_ShowTapeTotalType, ev::UI_ShowTapeTotalType},
    {ev::FileMgr_ShowThousandSeparatorState, ev::UI_ShowThousandSeparatorState},
    {ev::FileMgr_VisibleDocumentChanged, ev::UI_VisibleDocumentChanged},
};

}  // namespace

void TFileManager::RegisterUpwardRelays() {
    // Without an application bus none of the handlers below is added, not even the tab-strip one,
    // which is why the handlers themselves never test the bus for null.
    if (applicationBus_ == nullptr) return;
    for (const auto& relay : kUpwardRelays) {
        // The document's own in and out records are passed on as they came, so whatever the
        // application handler writes into out is the document's answer.
        upward_.Add(relay.first, [this, target = relay.second](TMedRecord* in, TMedRecord* out) {
            applicationBus_->HandleIfExists(target, in, out);
        });
    }
    // Once the tab strip is gone the window is asked to recompute its width, but only while at
    // most one document is open; with two or more the handler returns at once. The request is
    // posted as a window message numbered from the first user message plus the offset above.
    upward_.Add(ev::FileMgr_OnFilesDocTabsNotShowing, [this] {
        if (Count() > 1) return;
        TOsMsgVariables message;
        message.MessageNumber = requests::kFirstUserMessage + kRecomputeWidthAfterTabsHidden;
        applicationBus_->HandleIfExists(ev::UI_PostMainFormWindowsMsg, &message, nullptr);
    });
}

void TFileManager::RegisterCommands() {
    // Files.
    commands_.Add(ev::FileMgr_CloseCurrentFile, [this] { CloseCurrentFile(); });
    // An unknown name or an untitled document is skipped without a word; SaveFile returns an empty
    // text on success and otherwise the reason, which is shown to the user.
    commands_.Add(ev::FileMgr_SaveFileByName, WithValue<TMedString>([this](const std::string& name) {
                      TTlyFile* document = FindByName(name);
                      if (document == nullptr || IsUntitled(*document)) return;
                      if (std::string failure = SaveFile(*document); !failure.empty()) ShowSaveRefusal(failure);
                  }));
    // The answer carries SaveFileByNameAs's failure text, empty when the save went through;
    // without input nothing is tried, and without an answer record the outcome is dropped.
    commands_.Add(ev::FileMgr_SaveFileByNameAs, [this](const TMedFileMgr_SaveFileAs_DataIn* names, TMedString* answer) {
        if (names == nullptr) return;
        std::string failure = SaveFileByNameAs(names->PresentFileName, names->NewFileName);
        if (answer != nullptr) answer->Value = std::move(failure);
    });
    // Builds the handler for both file-name lists: with changedOnly false every open file is
    // listed, with true only those NeedsSaveQuestion holds for. The list is cleared first so none
    // of the caller's earlier content stays, names follow the order of files_, and a missing out
    // record or list is left alone.
    const auto fillList = [this](bool changedOnly) {
        return [this, changedOnly](TMedRecord*, TMedRecord* out) {
            auto* answer = RecordAs<TMedStringListPointer>(out);
            if (answer == nullptr || answer->List == nullptr) return;
            answer->List->clear();
            for (const TOpenFile& file : files_) {
                if (!changedOnly || NeedsSaveQuestion(*file.Document)) answer->List->push_back(file.Document->FileName());
            }
        };
    };
    commands_.Add(ev::FileMgr_GetListOfOpenFiles, fillList(false));
    commands_.Add(ev::FileMgr_GetListOfModifiedNonEmptyFiles, fillList(true));
    // The current and the visible file name are both answered from the visible document, so the
    // two requests always agree.
    commands_.Add(ev::FileMgr_GetCurrentFileName, Answering<TMedString>([this] { return Visible().FileName(); }));
    commands_.Add(ev::FileMgr_GetVisibleFileName, Answering<TMedString>([this] { return Visible().FileName(); }));
    commands_.Add(ev::FileMgr_IsCurrentFileEmpty, Answering<TMedBoolean>([this] { return Visible().IsEmpty(); }));
    commands_.Add(ev::FileMgr_IsCurrentFileModified, Answering<TMedBoolean>([this] { return Visible().IsModified(); }));
    // HasTable is true when the kTables bit is set among the visible document's enabled parts,
    // whatever other parts are enabled.
    commands_.Add(ev::FileMgr_GetFileMenuDecisionInfo, [this](TMedFileMgr_FileMenuDecisionInfo* info) {
        if (info == nullptr) return;
        info->HasTable = (Visible().EnabledParts() & DocumentPart::kTables) != 0;
        info->VisibleName = Visible().VisibleName();
        info->VisibleKind = Visible().VisibleKind();
    });

    commands_.Add(ev::FileMgr_GetVisibleDocumentType,
                  Answering<TMedInteger>([this] { return static_cast<std::int32_t>(Visible().VisibleKind()); }));
    // Only the visible document's structure is marked modified; the other open documents are left
    // as they are.
    commands_.Add(ev::FileMgr_PageLayoutSettingsApplied,
                  [this] { Visible().SetStructureModified(); });
    // Only 0 and 1 are accepted: 1 sets "Landscape" and 0 "Portrait" on the visible page, and any
    // other number, such as 2 or -1, changes nothing.
    commands_.Add(ev::gstrFileMgr_SetCurrDocPageOrient, WithValue<TMedInteger>([this](std::int32_t orientation) {
                      if (orientation == 0 || orientation == 1) {
                          Visible().SetVisiblePageOrientation(orientation == 1 ? "Landscape" : "Portrait");
                      }
                  }));
    // General options reach every open document, not only the visible one; a null options record
    // is ignored.
    commands_.Add(ev::FileMgr_ApplyGenlOptions, [this](const TGenlOptionsVariables* options) {
        if (options == nullptr) return;
        for (const TOpenFile& file : files_) file.Document->ApplyGeneralOptions(*options);
    });
    // The rounding method is answered as its integer value, as the visible document type is above.
    commands_.Add(ev::FileMgr_GetCurrentRoundingMethod,
                  Answering<TMedInteger>([this] { return static_cast<std::int32_t>(Visible().RoundingMethod()); }));
}

}  // namespace tally
