/*
 * Builds the questions RunCommand asks before a command: each Confirm function reads the
 * confirmation options, the document's defaults when the context has no settings, together with
 * the state of the focused line, series, tape or table, and returns the question text, or an empty
 * string when nothing needs asking. Warnings that table columns holding data will be removed,
 * gated by the DeleteTableColumn option, are checked before the plain per-action confirmations.
 * Line breaks in the texts are written as \r\n for the message box.
 */
#include "commands/confirmations.h"

#include "commands/command.h"
#include "commands/command_context.h"
#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "file_manager/document_states.h"
#include "settings/appl_control_data.h"
#include "table/results_table.h"
#include "table/table_manager.h"
#include "tapes/auxiliary_calculator_manager.h"

namespace tally {
namespace {

// Without settings in the context, the default-constructed options apply.
TConfirmationSettings Settings(const TCommandContext& context) {
    return context.Settings() != nullptr ? ConfirmationSettingsOf(*context.Settings()) : TConfirmationSettings{};
}

// `position` is spliced in before " total" to name the external total line's own adjacent total
// line.
std::string TextA(const std::string& position) {
    return "Confirm delete embedded calculation series that \r\nwill also delete one or more table columns "
           "\r\ncontaining data.  Lines within the embedded \r\ncalculation series and/or its external total line "
           "\r\nand/or the external total line's " +
           position +
           " total \r\nline are assigned to table columns.  Deleting \r\nthis embedded calculation series will "
           "cause \r\nthese table columns to be removed from \r\nthe table if you proceed.";
}

constexpr const char* kTextB =
    "Confirm delete embedded calculation series \r\nthat will also delete one or more table \r\ncolumns containing "
    "data.  The table columns \r\nwill be removed from the table if you proceed.";

// Deleting the external total line of an embedded series deletes the series with it.
std::string DeleteExternalTotalLine(const TConfirmationSettings& settings,
                                    const TMedFileMgr_TapeLineStateVariables& line) {
    // l1 means the embedded series above feeds the table, l2 the line itself, l3 its adjacent
    // total line. With the option on: l3 with l1 or l2 gives TextA; l1 with l2 but not l3 gives
    // kTextB; l3 alone gets its own text; l1 or l2 alone gives kTextB.
    const bool l1 = line.EmbeddedAboveFeedsTable;
    const bool l2 = line.LineFeedsTable;
    const bool l3 = line.AdjacentTotalFeedsTable;
    const std::string& lt = line.AdjacentTotalPosition;
    if (settings.DeleteTableColumn && (l1 || l2 || l3)) {
        if ((l1 && l3) || (l2 && l3)) return TextA(lt);
        if (l1 && l2) return kTextB;
        if (l3) {
            return "Confirm delete of embedded calculation series \r\nwhose external total line's " + lt +
                   " total \r\nline is assigned to a table column that \r\ncontains data.  That " + lt +
                   " total line's table \r\ncolumn will be removed from the table if \r\nyou proceed.";
        }
        return kTextB;
    }
    // Nothing feeding the table, or the option off, leaves only the plain series question, asked
    // when DeleteSeries is set.
    return settings.DeleteSeries ? "Confirm delete embedded calculation series." : "";
}

// The tape whose contents disabling would lose, and its name in the texts.
std::string DisableTape(const TCommandContext& context, const TCalculator* tape, const std::string& tableText,
                        const std::string& emptyText) {
    // No tape means no question; table data takes precedence over blankness; a non-blank tape is
    // asked about with no option gating it, and a blank one is not asked about.
    if (tape == nullptr) return {};
    if (Settings(context).DeleteTableColumn && TableHoldsDataOf(context.Document(), *tape)) return tableText;
    return tape->IsBlank() ? std::string() : emptyText;
}

}  // namespace

// Copies the seven confirmation flags one for one from the application settings.
TConfirmationSettings ConfirmationSettingsOf(const TApplControlData& settings) {
    TConfirmationSettings confirm;
    confirm.DeleteLine = settings.ConfirmDeleteLine;
    confirm.EraseTape = settings.ConfirmEraseTape;
    confirm.DisableAnnot = settings.ConfirmDisableAnnot;
    confirm.DeleteSeries = settings.ConfirmDeleteSeries;
    confirm.DeleteTableLine = settings.ConfirmDeleteTableLine;
    confirm.DeleteTableColumn = settings.ConfirmDeleteTableColumn;
    confirm.EmptyResetTable = settings.ConfirmEmptyResetTable;
    return confirm;
}

std::string ConfirmDeleteLine(const TCommandContext& context, const TCommandValue&) {
    const TConfirmationSettings settings = Settings(context);
    const TMedFileMgr_TapeLineStateVariables line = TapeLineState(context.Document());
    // An external total line's deletion takes the whole series with it, so the series questions
    // apply instead.
    if (line.ExternalTotalLine) return DeleteExternalTotalLine(settings, line);
    const std::string& lt = line.AdjacentTotalPosition;
    // The checks run from most to least specific: both the line and its adjacent total line feed
    // the table, then the line alone, then the adjacent total alone, and finally the plain
    // DeleteLine question.
    if (settings.DeleteTableColumn && line.LineFeedsTable && line.AdjacentTotalFeedsTable) {
        return "Confirm delete tape line assigned to a table \r\ncolumn that contains data, and whose " + lt +
               " \r\ntotal line is assigned to a table column that \r\ncontains data.  Deleting this line will also "
               "\r\ndelete the " +
               lt + " total line. Both table columns \r\nwill be removed from the table if you proceed.";
    }
    if (settings.DeleteTableColumn && line.LineFeedsTable) {
        return "Confirm delete tape line assigned to a table \r\ncolumn that contains data.  The table column "
               "\r\nwill be removed from the table if you proceed.";
    }
    if (settings.DeleteTableColumn && line.AdjacentTotalFeedsTable) {
        return "Confirm delete tape line whose " + lt +
               " total \r\nline is assigned to a table column that \r\ncontains data.  Deleting this line will "
               "delete \r\nthe " +
               lt + " total line. The table column \r\nwill be removed from the table if you proceed.";
    }
    return settings.DeleteLine ? "Confirm delete tape line." : "";
}

std::string ConfirmCutLine(const TCommandContext& context, const TCommandValue&) {
    const TMedFileMgr_TapeLineStateVariables line = TapeLineState(context.Document());
    // A cut asks only when the cut would remove the adjacent total line and that line feeds a
    // table column; a plain cut is never confirmed.
    if (!Settings(context).DeleteTableColumn || !line.AdjacentTotalFeedsTable) return {};
    const std::string& lt = line.AdjacentTotalPosition;
    return "Confirm cut of tape line whose " + lt +
           " total \r\nline is assigned to a table column that \r\ncontains data.  Cutting this line will delete "
           "\r\nthe " +
           lt + " total line. The table column \r\nwill be removed from the table if you proceed.";
}

std::string ConfirmDeleteSeries(const TCommandContext& context, const TCommandValue&) {
    const TConfirmationSettings settings = Settings(context);
    const TMedFileMgr_SeriesStateVariables series = SeriesState(context.Document());
    // Any table column warning, when the option is on, comes first, worded by the series' kind:
    // embedded, then group or grand total, then plain.
    if (settings.DeleteTableColumn && (series.SeriesFeedsTable || series.ExternalTotalFeedsTable)) {
        if (series.InEmbeddedSeries) {
            return "Confirm delete embedded calculation series that \r\nwill also delete one or more table columns "
                   "\r\ncontaining data.  Lines within the embedded \r\ncalculation series and/or its external total "
                   "line \r\nand/or the external total line's leading or \r\ntrailing total line are assigned to table "
                   "columns.\r\nDeleting this embedded calculation series will \r\ncause these table columns to be "
                   "removed from \r\nthe table if you proceed.";
        }
        if (series.InGroupOrGrandTotalSeries) {
            return "Confirm delete group or grand total series that \r\nwill also delete one or more table columns "
                   "\r\ncontaining data.  The table columns will be \r\nremoved from the table if you proceed.";
        }
        return "Confirm delete calculation series that \r\nwill also delete one or more table columns \r\ncontaining "
               "data.  The table columns will be \r\nremoved from the table if you proceed.";
    }
    // Group or grand total series and single-entry series never get the plain question.
    if (series.InGroupOrGrandTotalSeries || series.HasSingleEntry || !settings.DeleteSeries) return {};
    return series.InEmbeddedSeries ? "Confirm delete embedded calculation series." : "Confirm delete calculation series.";
}

std::string ConfirmCutEmbeddedSeries(const TCommandContext& context, const TCommandValue&) {
    const TMedFileMgr_SeriesStateVariables series = SeriesState(context.Document());
    const std::string& st = series.AdjacentTotalText;
    // Without a named adjacent total line there is nothing to warn about.
    if (!Settings(context).DeleteTableColumn || !series.ExternalTotalFeedsTable || st.empty()) return {};
    return "Confirm cut of embedded calculation series \r\nwhose external total line's " + st +
           " total \r\nline is assigned to a table column that \r\ncontains data.  That " + st +
           " total line's table \r\ncolumn will be removed from the table if \r\nyou proceed.";
}

std::string ConfirmEmptyEmbeddedSeries(const TCommandContext& context, const TCommandValue&) {
    const TConfirmationSettings settings = Settings(context);
    const TMedFileMgr_SeriesStateVariables series = SeriesState(context.Document());
    if (settings.DeleteTableColumn && series.SeriesFeedsTable) {
        return "Confirm empty embedded series that will \r\nalso delete one or more table columns \r\ncontaining "
               "data.  The table columns will \r\nbe removed from the table if you proceed.";
    }
    // A single-entry series is emptied without the plain question.
    if (series.HasSingleEntry || !settings.DeleteSeries) return {};
    return "Confirm empty embedded calculation series.";
}

std::string ConfirmEraseTape(const TCommandContext& context, const TCommandValue&) {
    const TConfirmationSettings settings = Settings(context);
    // Table data fed by the current tape is warned about before the plain EraseTape question.
    if (settings.DeleteTableColumn && TableHoldsDataOf(context.Document(), context.Tape())) {
        return "Confirm erase Tape that will also delete \r\none or more table columns containing data.  \r\nThe "
               "table columns will be removed from the \r\ntable if you proceed.";
    }
    return settings.EraseTape ? "Confirm erase tape." : "";
}

std::string ConfirmClearMemory(const TCommandContext& context, const TCommandValue&) {
    const TConfirmationSettings settings = Settings(context);
    const TCalculator* memory = context.Document().MemoryTape();
    // An absent or blank memory tape is cleared without any question, whatever the options; the
    // plain question uses the EraseTape option.
    if (memory == nullptr || memory->IsBlank()) return {};
    if (settings.DeleteTableColumn && TableHoldsDataOf(context.Document(), *memory)) {
        return "Confirm clear Memory that will also delete \r\none or more table columns containing data.  \r\nThe "
               "table columns will be removed from the \r\ntable if you proceed.";
    }
    return settings.EraseTape ? "Confirm clear Memory." : "";
}

std::string ConfirmDisableMemory(const TCommandContext& context, const TCommandValue& value) {
    // On means the part is being enabled, which loses nothing.
    if (value.On) return {};
    return DisableTape(context, context.Document().MemoryTape(),
                       "Confirm disable Memory that will also delete \r\none or more table columns containing data.  "
                       "\r\nThe contents of the Memory Tape will be lost, \r\nand the table columns will be removed "
                       "from the \r\ntable if you proceed.",
                       "Confirm disable Memory.  The \r\nThe contents of the Memory Tape \r\nwill be lost if you "
                       "proceed.");
}

std::string ConfirmDisableSideTape(const TCommandContext& context, const TCommandValue& value) {
    if (value.On) return {};
    return DisableTape(context, context.Document().SideTape(),
                       "Confirm disable Side Tape that will also \r\ndelete one or more table columns containing "
                       "\r\ndata.  The contents of the Side Tape will \r\nbe lost, and the table columns will be "
                       "removed \r\nfrom the table if you proceed.",
                       "Confirm disable Side Tape.  \r\nThe contents of the Side Tape \r\nwill be lost if you proceed.");
}

std::string ConfirmDisableAuxTape(const TCommandContext& context, const TCommandValue& value) {
    // The tape is found by the name in the value text; a tape with no match gets no question,
    // because DisableTape returns empty for null.
    const std::string caption = "\"" + AuxTapeCaption(context, value.Text) + "\"";
    return DisableTape(context, context.Document().AuxManager().FindByName(value.Text),
                       "Confirm disable Auxiliary Tape " + caption +
                           " \r\nthat will also delete one or more table \r\ncolumns containing data.  The contents "
                           "\r\nof the Auxiliary Tape will be lost, and the \r\ntable columns will be removed from "
                           "the \r\ntable if you proceed.",
                       "Confirm disable Auxiliary Tape " + caption +
                           ".  \r\nThe contents of the Auxiliary Tape \r\nwill be lost if you proceed.");
}

std::string ConfirmDisableTable(const TCommandContext& context, const TCommandValue& value) {
    const TResultsTable* table = context.Document().TableManager().CurrentTable();
    // Only a current table holding data is asked about, and no option gates this question.
    if (value.On || table == nullptr || !table->HasData()) return {};
    return "Confirm disable table.  The \r\ncontents of the table will \r\nbe lost if you proceed.";
}

std::string ConfirmDisableTapeAnnotations(const TCommandContext& context, const TCommandValue& value) {
    TTlyFile& document = context.Document();
    if (value.On || !Settings(context).DisableAnnot) return {};
    // Nothing is asked while the main tape hides the annotations column or every annotation is
    // empty.
    if (!document.MainTape().IsColumnShown(TTapeColumn::Annotations) || AllAnnotationsEmpty(document)) return {};
    return "Confirm disable tape annotations.  The \r\ncontents of the annotations columns of \r\nall enabled tapes in "
           "this file will be \r\nlost if you proceed.";
}

std::string ConfirmDisableTableAnnotations(const TCommandContext& context, const TCommandValue& value) {
    const TResultsTable* table = context.Document().TableManager().CurrentTable();
    if (value.On || !Settings(context).DisableAnnot || table == nullptr) return {};
    const int column = table->AnnotationColumn();
    // A column number of 0, or an empty annotation column, gets no question.
    if (column == 0 || table->IsColumnEmpty(column)) return {};
    return "Confirm disable table annotations.  The \r\ncontents of the table annotations column \r\nwill be lost if "
           "you proceed.";
}

std::string ConfirmDeleteTableLine(const TCommandContext& context, const TCommandValue&) {
    // The table line and column questions depend on their option alone, not on the table's
    // contents.
    return Settings(context).DeleteTableLine ? "Confirm delete table line." : "";
}

std::string ConfirmDeleteTableColumn(const TCommandContext& context, const TCommandValue&) {
    return Settings(context).DeleteTableColumn ? "Confirm delete table column." : "";
}

std::string ConfirmEmptyTable(const TCommandContext& context, const TCommandValue&) {
    // Emptying and resetting share the EmptyResetTable option.
    if (!Settings(context).EmptyResetTable) return {};
    return "Confirm empty table.\r\nEmptying the table removes all \r\ndata but leaves the table \r\ncolumns assigned "
           "to tape lines.";
}

std::string ConfirmResetTable(const TCommandContext& context, const TCommandValue&) {
    if (!Settings(context).EmptyResetTable) return {};
    return "Confirm reset table.\r\nResetting the table removes all \r\ndata and column assignments.";
}

std::string AuxTapeCaption(const TCommandContext& context, const std::string& tapeName) {
    const TTlyFile& document = context.Document();
    const TCalculator* tape = document.AuxManager().FindByName(tapeName);
    const std::string label = tape != nullptr ? document.TapeLabel(*tape) : std::string();
    // The name alone is used when the tape is not found, has no label, or its label repeats the
    // name; otherwise a tape "Aux1" labelled "Costs" gives "Aux1 - Costs".
    return label.empty() || label == tapeName ? tapeName : tapeName + " - " + label;
}

}  // namespace tally
