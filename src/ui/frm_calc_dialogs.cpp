// The main window's toolbox and general options dialogs.

#include "events/event_catalogue.h"
#include "file_manager/file_manager.h"
#include "foundation/deferred_request_codes.h"
#include "foundation/message_records.h"
#include "foundation/numbers/number_conversion.h"
#include "settings/appl_control_data.h"
#include "ui/desktop_settings.h"
#include "ui/frm_calc.h"
#include "ui/frm_convert.h"
#include "ui/frm_general_options.h"
#include "ui/help_system.h"

namespace tally {

// Reads the focus entry and the rounding method over the bus. HandleIfExists reports whether
// anyone answered, so with no answer halfEven stays false.
TfrmConvert* TfrmCalc::CreateConvertDialog() {
    TMedString entry;
    appBus_.HandleIfExists(events::FileMgr_GetCurrentEntryValue, nullptr, &entry);
    TMedInteger rounding;
    const bool halfEven =
        appBus_.HandleIfExists(events::FileMgr_GetCurrentRoundingMethod, nullptr, &rounding) && rounding.Value == 1;
    auto* dialog = new TfrmConvert(ToolboxStartNumber(entry.Value), {}, halfEven,
                                   [this](int topic) { help_->ShowTopic(topic); }, this);
    // The dialog frees itself once closed, so a caller must not use the returned pointer after
    // that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

TfrmGeneralOptions* TfrmCalc::CreateGeneralOptionsDialog() {
    // Without settings there is nothing to edit; ShowDialog then shows nothing.
    if (settings_ == nullptr) return nullptr;
    TMedInteger columnsInUse;
    appBus_.HandleIfExists(events::FileMgr_GetMaxNumOfEnabledTableDataCols, nullptr, &columnsInUse);
    auto* dialog = new TfrmGeneralOptions(
        *settings_, columnsInUse.Value,
        [this] {
            SaveApplicationSettings(*settings_);
            requests_.Post({.Code = requests::ApplyGeneralOptions});
        },
        [this](int topic) { help_->ShowTopic(topic); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

void TfrmCalc::ApplyGeneralOptions() {
    if (settings_ == nullptr) return;
    TGenlOptionsVariables options = settings_->GenlOptionsVariables();
    // The file manager takes the options over the bus and hands them to the open documents.
    appBus_.Handle(events::FileMgr_ApplyGenlOptions, &options, nullptr);
    // The tape font measures the columns anew.
    FitWidthToTape();
}

void TfrmCalc::ShowDialog(std::string_view commandName) {
    QDialog* dialog = commandName == "ConvertNumbers" ? static_cast<QDialog*>(CreateConvertDialog())
                                                      : CreateGeneralOptionsDialog();
    if (dialog == nullptr) return;
    // Requests stay held while exec runs the dialog's own event loop, so an Apply's request runs
    // only after the dialog closes.
    const TDeferredRequestHold hold(requests_);
    dialog->exec();
}

}  // namespace tally
