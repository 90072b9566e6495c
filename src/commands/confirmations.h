#pragma once
// The questions asked before commands that throw data away: each rule reads the confirmation
// settings and what the command would take (the table columns holding data, the tape's lines,
// the embedded series at the focus) and answers the question to ask, or nothing. RunCommand asks
// it in a box captioned "Tallyroll - Confirm" with OK and Cancel; Cancel runs nothing.

#include <string>

namespace tally {

class TApplControlData;
class TCommandContext;
struct TCommandValue;

// The "Confirmation Options" of the settings, with their defaults when there are none.
struct TConfirmationSettings {
    bool DeleteLine = false;
    // Erasing a tape and clearing memory.
    bool EraseTape = true;
    bool DisableAnnot = true;
    bool DeleteSeries = true;
    bool DeleteTableLine = false;
    // Also every text that warns that table columns holding data will be removed.
    bool DeleteTableColumn = true;
    bool EmptyResetTable = true;
};
TConfirmationSettings ConfirmationSettingsOf(const TApplControlData& settings);

// The rules, one per kind of command; each answers the question, empty for none.
std::string ConfirmDeleteLine(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmCutLine(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmDeleteSeries(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmCutEmbeddedSeries(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmEmptyEmbeddedSeries(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmEraseTape(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmClearMemory(const TCommandContext& context, const TCommandValue& value);
// Switching memory, the side tape or the table off (a switch's "off"), and removing an
// auxiliary tape (its name is the value).
std::string ConfirmDisableMemory(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmDisableSideTape(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmDisableAuxTape(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmDisableTable(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmDisableTapeAnnotations(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmDisableTableAnnotations(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmDeleteTableLine(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmDeleteTableColumn(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmEmptyTable(const TCommandContext& context, const TCommandValue& value);
std::string ConfirmResetTable(const TCommandContext& context, const TCommandValue& value);

// The caption the user knows an auxiliary tape by: its name, and its label after " - ".
std::string AuxTapeCaption(const TCommandContext& context, const std::string& tapeName);

}  // namespace tally
