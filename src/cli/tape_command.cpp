// tallyroll-cli tape: types keys into the tapes of a new or opened headless document (the same
// document the window shows, opened and saved through the same file manager), prints its tapes
// and table, and may save it.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/command_steps.h"
#include "cli/file_manager_actions.h"
#include "cli/key_input.h"
#include "cli/key_press.h"
#include "cli/key_script.h"
#include "cli/tape_print.h"
#include "cli/tape_show.h"
#include "commands/command_bus.h"
#include "commands/command_context.h"
#include "document/file_document.h"
#include "document/posted_requests.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "file_manager/file_manager.h"
#include "foundation/mediator.h"
#include "foundation/notifications/notifier.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/text_encoding.h"
#include "links/link_manager.h"
#include "platform/atomic_file.h"
#include "platform/clipboard.h"
#include "platform/deferred_requests.h"
#include "platform/headless_notification_platform.h"
#include "settings/appl_control_data.h"
#include "settings/settings_storage.h"
#include "table/table_manager.h"
#include "tly/print_setting_lines.h"

namespace tally::cli {

namespace {

// The subcommand's name: the registrar below files the command under it, and every usage error of
// this file is reported with it.
constexpr std::string_view kName = "tape";

// Only the fixed head of the help; Usage() appends the command list from the registry and the two
// lists of print-setting keys, so these lines never name a command or a key themselves.
constexpr std::string_view kUsageHead =
    "usage: tallyroll-cli tape [--keys TEXT] [--option 1..5] [--decimals N]\n"
    "                          [--rounding up|even] [--total-type DE|T2|T3]\n"
    "                          [--columns LIST] [--decimal-separator S] [--thousand-separator S]\n"
    "                          [--show WHAT] [--answer ok|cancel] [--pdf FILE] [--html FILE]\n"
    "                          [--png-pages DIR] [--docx FILE]\n"
    "                          [--tape main|memory|side] [--item-counts LIST]\n"
    "                          [--group-display SL|ST] [--grand-display SL|GT|ST]\n"
    "                          [--open FILE] [--save FILE] [--export-table FILE]\n"
    "                          [--settings FILE] [--page-layout KEY=VALUE]\n"
    "                          [--table-layout KEY=VALUE]\n"
    "\n"
    "Types keys into the tapes of a new document (or of the one --open reads) and prints a tape:\n"
    "a line with the headings of the shown columns, then one line per tape line, cells separated\n"
    "by tabs. Each refused key's explanation (\"beep: ...\") and each message list shown\n"
    "(\"message: ...\") go to standard error, in order.\n"
    "\n"
    "  --keys TEXT              the keys (default: read from standard input). Every character\n"
    "                           is typed as itself and a newline is Enter; {Enter}, {Esc}, {Tab},\n"
    "                           {Backspace}, {Delete}, {Up}, {Down}, {Left}, {Right}, {Home},\n"
    "                           {End}, {PgUp}, {PgDn}, {Divide} (the numeric pad's divide\n"
    "                           key) and {SelectAll} (the whole cell selected) name keys;\n"
    "                           [Name] or [Name=VALUE] runs a command by its name, as its\n"
    "                           menu item runs it (the list below);\n"
    "                           [FileMgr_Event] or [FileMgr_Event=VALUE] sends the window's\n"
    "                           command of that name to the file manager (VALUE a text, a\n"
    "                           number, true|false, ACTION,true|false, or OLD|NEW); its answer\n"
    "                           goes to standard error as \"answer: FileMgr_Event=VALUE\";\n"
    "                           {{ }} [[ ]] type a brace or bracket. A number typed into the\n"
    "                           Table Columns cell ({Tab} reaches it with --columns table)\n"
    "                           assigns the line to that table column once the cell is left.\n"
    "                           A quick link, \"l\" and a line number typed as an entry (l3),\n"
    "                           links the entry to that line. A quick copy, \"c\" and a line\n"
    "                           number (c3), copies that line into the entry through the\n"
    "                           clipboard, where the line stays.\n"
    "  --option 1..5            data entry option: 1 manual start, 2 auto start, 3 Enter key\n"
    "                           starts, 4 auto embed, 5 adding machine (default: the settings'\n"
    "                           default data entry option, 1)\n"
    "  --decimals N             decimal places of the first series, 0 to 15 (default: the\n"
    "                           settings' start-up decimal places, 2)\n"
    "  --rounding up|even       rounding method (default: the settings' start-up rounding\n"
    "                           method, up)\n"
    "  --total-type DE|T2|T3    total type of the first series (default DE)\n"
    "  --columns LIST           comma-separated columns to show besides Entries and the\n"
    "                           indicator: line, links (the lines a line is linked with),\n"
    "                           running-total, table, annotations\n"
    "  --decimal-separator S    decimal separator (default \".\", or \",\" when the thousand\n"
    "                           separator is \".\")\n"
    "  --thousand-separator S   thousand separator (default \",\", or \".\" when the decimal\n"
    "                           separator is \",\")\n"
    "  --show WHAT              what to print: main (the main tape), memory, side, aux:NAME (an\n"
    "                           auxiliary tape by its name or label), table (tab-separated, as\n"
    "                           the table text export writes it; nothing while it has no data),\n"
    "                           all (every tape, then the table, each as a block that starts\n"
    "                           with \"# \" and its name and ends with an empty line), tape (the\n"
    "                           tape --tape names) or tape,table; default: tape\n"
    "  --answer ok|cancel       the answer to every OK/Cancel question (\"confirm: ...\" on\n"
    "                           standard error; default ok, so a script runs as it reads); the\n"
    "                           questions about unsaved changes are always answered Cancel\n"
    "  --pdf FILE               print what --show names (one tape, or the table) into a PDF\n"
    "                           file instead, as File > Print Tape To Printer prints it: with\n"
    "                           the document's page layout (the file's own when opened), on\n"
    "                           the locale's paper size, its footer naming \"Untitled(1)\" or the\n"
    "                           file opened or saved (not available in a build without Qt)\n"
    "  --png-pages DIR          write what --show names as the print preview draws it, zoomed\n"
    "                           (96 dots per inch): DIR/page-1.png, DIR/page-2.png, ... (DIR is\n"
    "                           made when missing; other files in it are left alone), each\n"
    "                           file's name on standard output (not available without Qt)\n"
    "  --html FILE              write the tape --show names (not all nor tape,table), or with\n"
    "                           --show table the table, into an HTML file instead, with the\n"
    "                           document's page layout (an opened file's own); the footer names\n"
    "                           the document's file\n"
    "  --docx FILE              write the tape --show names (not all nor tape,table), or with\n"
    "                           --show table the table, into a Word document (.docx) instead,\n"
    "                           as File > Print To Word Document File writes it: a table of the\n"
    "                           lines with the page heading, page number, notes, title and\n"
    "                           footer, laid out with the document's page layout and report\n"
    "                           settings on the locale's paper size\n"
    "  --item-counts LIST       comma-separated totals that show their item count: series,\n"
    "                           group, grand (default: as the settings say, none)\n"
    "  --group-display SL|ST    how a new group total is shown: single line or itemized by\n"
    "                           series totals (default: as the settings say, single line)\n"
    "  --grand-display SL|GT|ST how a new grand total is shown: single line, itemized by group\n"
    "                           totals or by series totals (default: as the settings say,\n"
    "                           single line)\n"
    "  --tape main|memory|side  the tape typed on (default main), enabled and shown first: the\n"
    "                           memory tape refuses typed entries; the side tape knows only\n"
    "                           the command letters m and e\n"
    "  --clipboard-in FILE      start with the file's text on the clipboard (the copy and paste\n"
    "                           actions use an in-memory clipboard)\n"
    "  --clipboard-out FILE     write the clipboard's text into the file at the end\n"
    "  --open FILE              start from the document in the .tly file instead of a new one;\n"
    "                           --option, --decimals, --rounding, --total-type and --item-counts\n"
    "                           are then ignored (the file has its own), the others apply\n"
    "  --save FILE              save the document into the .tly file after the keys, before\n"
    "                           printing\n"
    "  --export-table FILE      write the results table (enabled from the start) into the text\n"
    "                           file after the keys, before printing: tab-separated, UTF-8, as\n"
    "                           File > Export Table To Text File writes it; a table without data\n"
    "                           writes no file and ends with status 1\n"
    "  --settings FILE          take the application settings (general options: start-up\n"
    "                           decimal places and rounding, automatic decimal places and total\n"
    "                           type, item counts, ...) from FILE, a tallyroll.ini; without it\n"
    "                           the tool works with the settings' defaults. The user's own\n"
    "                           settings file is never read, and no settings file is written\n"
    "  --page-layout KEY=VALUE  set a print setting of the tapes as File > Page Layout sets it,\n"
    "                           by its key in the document file's [ReportParameters] section\n"
    "                           (flags Yes|No, margins in the margin unit, colours 0xBBGGRR as\n"
    "                           a decimal number); \"PrintColNumTapeColNum=N L\" puts the column\n"
    "                           of letter L (E entries, S symbols, R running total, A\n"
    "                           annotations, L line, K links, T table columns) at print column\n"
    "                           N, and these lines together replace the print column order.\n"
    "                           Repeatable; applied after the keys, before saving and printing\n"
    "  --table-layout KEY=VALUE the same for the tables' [AllTablesReportParameters] keys\n"
    "Exit status: 0 typed and printed, 1 the document could not be opened or saved (by --save or\n"
    "by a command such as [FileMgr_SaveCurrentFile]), the PDF, a PNG page, the HTML file, the\n"
    "Word document, a clipboard file, the settings file or the table's text file could not be\n"
    "read or written, the table had nothing to export, the page is too narrow to print on\n"
    "(\"message: The page width is too small ...\") or the document lacks the part to show, 2\n"
    "wrong arguments.\n"
    "\n"
    "Commands (a switch without a value is switched on; a command of the results table enables\n"
    "the table from the start):\n";

// The usage with every command of the registry, made once.
std::string_view Usage() {
    // A function-local static built by an immediately run lambda: the text is assembled on the
    // first call only, and that first call comes from kRegistrar's initializer at the end of this
    // file. Later calls return a view into the same string, which lives until the program ends.
    static const std::string usage = [] {
        std::string text = std::string(kUsageHead) + CommandStepsHelp();
        // Two passes over the same layout code: false appends the tape keys under "--page-layout
        // keys:", then true appends the table keys under "--table-layout keys:".
        for (const bool table : {false, true}) {
            text += table ? "\n--table-layout keys:" : "\n--page-layout keys:";
            // Starting at 80 forces a break before the first key. A 12-character key gives 80 + 12
            // + 1 = 93 > 78, so the list opens on a new line indented by one space, and column
            // becomes 1 + 13 = 14 after the key is written.
            std::size_t column = 80;
            for (const std::string_view key : table ? TablePrintSettingKeys() : TapePrintSettingKeys()) {
                // Each key costs its length plus one leading space, and a line wraps once it would
                // pass 78 characters. A key of 77 characters or more still lands alone on its own
                // line and runs past the limit.
                if (column + key.size() + 1 > 78) {
                    text += "\n ";
                    column = 1;
                }
                text += " ";
                text += key;
                column += key.size() + 1;
            }
            text += "\n";
        }
        return text;
    }();
    return usage;
}

// The parsed command line. Every string_view points into the argument strings, so these options
// are only valid while those arguments live, which holds for the whole of RunTape.
struct TTapeOptions {
    // HaveKeys is set even by an empty --keys "", so an empty script is typed as given and
    // standard input is not read.
    std::string_view Keys;
    bool HaveKeys = false;
    // Unset, these come from the application settings.
    std::optional<int> Option;
    std::optional<int> Decimals;
    std::optional<TRoundingMethod> Rounding;
    // Always sent as SpecifyTapeTotalType to a new document, so without --total-type the first
    // series gets DE. An opened document ignores it.
    std::string_view TotalType = "DE";
    std::vector<TTapeColumn> Columns;
    std::string_view DecimalSep;
    std::string_view ThousandSep;
    // These flags separate a separator given as empty text from one not given at all. Only an
    // absent one is derived in RunTape from the other.
    bool HaveDecimal = false;
    bool HaveThousand = false;
    std::string_view PdfFile;
    // Set whenever --pdf appears. The exclusion checks test this flag; PdfFile itself must be
    // non-empty, or the value is rejected.
    bool HavePdf = false;
    std::string_view PngFolder;
    std::string_view HtmlFile;
    std::string_view DocxFile;
    TShowChoice Show;
    // Ok is the default, so a script's questions are confirmed and it runs as written.
    TMessageBoxAnswer Answer = TMessageBoxAnswer::Ok;
    std::string_view TapeKind = "main";
    // Once --item-counts appears, all three counts are sent explicitly, and the totals it does not
    // name are switched off. Without it the settings decide.
    bool HaveItemCounts = false;
    bool SeriesItemCount = false;
    bool GroupItemCount = false;
    bool GrandItemCount = false;
    std::string_view GroupDisplay;
    std::string_view GrandDisplay;
    std::string_view ClipboardIn;
    std::string_view ClipboardOut;
    std::string_view OpenFile;
    std::string_view SaveFile;
    std::string_view ExportTableFile;
    std::string_view SettingsFile;
    // Kept in command-line order and applied after the keys, so a later line for the same key is
    // applied after an earlier one.
    std::vector<TPrintSettingLine> PrintSettings;
};

// Clipboard files hold one record at most: a whole tape of a million lines stays well below.
constexpr std::size_t kMaxClipboardFileSize = std::size_t{256} << 20;

// Whole-text decimal parsing with an inclusive range. std::from_chars accepts no leading space or
// '+', so "+3", " 3" and "3x" all fail; "16" fails the 0..15 range of --decimals; an out-of-range
// number fails through its error code. On failure value is left as it was.
bool ParseInt(std::string_view text, int low, int high, std::optional<int>& value) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number < low || number > high) return false;
    value = number;
    return true;
}

// "line,running-total" and the like; false on an unknown name.
bool ParseColumns(std::string_view list, std::vector<TTapeColumn>& columns, std::string& bad) {
    // Splits on commas and appends one column per name, so repeated names and repeated --columns
    // options add duplicates. An empty list adds nothing. A trailing comma ("line,") is accepted
    // because the loop stops on the emptied list, while an empty name in the middle
    // ("line,,links") is reported as unknown with bad set to "".
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "line") {
            columns.push_back(TTapeColumn::Line);
        } else if (name == "links") {
            columns.push_back(TTapeColumn::Links);
        } else if (name == "running-total") {
            columns.push_back(TTapeColumn::RunningTotal);
        } else if (name == "table") {
            columns.push_back(TTapeColumn::TableColumns);
        } else if (name == "annotations") {
            columns.push_back(TTapeColumn::Annotations);
        } else {
            bad = name;
            return false;
        }
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return true;
}

// Returns kExitOk, or the usage error's status.
// "series", "group" and "grand", separated by commas.
bool ParseItemCounts(std::string_view list, TTapeOptions& options) {
    // Marked as given before parsing. A failed parse becomes a usage error anyway, and an empty
    // list is accepted and turns all three counts off.
    options.HaveItemCounts = true;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "series") {
            options.SeriesItemCount = true;
        } else if (name == "group") {
            options.GroupItemCount = true;
        } else if (name == "grand") {
            options.GrandItemCount = true;
        } else {
            return false;
        }
        // The same splitting rule as ParseColumns: a trailing comma ends the loop, and an empty
        // middle name is refused. Flags are only ever set to true, so repeated options add to each
        // other.
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return true;
}

// The loop has no increment of its own. Each recognised option moves on through TakeOption, and an
// unknown argument returns, so every branch must go through a TakeOption match.
int ParseArguments(TCommandArgs args, TCliIo& io, TTapeOptions& options) {
    for (std::size_t i = 0; i < args.size();) {
        const std::string_view arg = args[i];
        std::string_view value;
        // missing means the option came without its value. Both flags are judged after the branch,
        // and a missing value is reported before an invalid one.
        bool missing = false;
        bool valid = true;
        if (TakeOption(args, i, "--keys", value, missing)) {
            options.Keys = value;
            options.HaveKeys = true;
        } else if (TakeOption(args, i, "--option", value, missing)) {
            // The accepted range is the data entry option constants, the first and the last; the
            // usage text gives them as 1..5.
            valid = missing || ParseInt(value, DataEntryOption::kManualStart, DataEntryOption::kAddingMachine,
                                        options.Option);
        } else if (TakeOption(args, i, "--decimals", value, missing)) {
            valid = missing || ParseInt(value, 0, 15, options.Decimals);
        } else if (TakeOption(args, i, "--rounding", value, missing)) {
            valid = missing || value == "up" || value == "even";
            // Assigned only for "up" or "even", so an invalid value leaves Rounding unset before
            // the usage error returns.
            if (valid) options.Rounding = value == "even" ? TRoundingMethod::Even : TRoundingMethod::Up;
        } else if (TakeOption(args, i, "--total-type", value, missing)) {
            valid = missing || value == "DE" || value == "T2" || value == "T3";
            // The value is stored before it is judged. An invalid one never reaches SetUpTapes,
            // because the usage error below returns first.
            options.TotalType = value;
        } else if (TakeOption(args, i, "--columns", value, missing)) {
            std::string bad;
            // Appends to the columns already collected, so several --columns options add up. A
            // missing value skips parsing and is reported below.
            if (!missing && !ParseColumns(value, options.Columns, bad)) {
                return UsageError(io, kName, "unknown column '" + bad + "'");
            }
        } else if (TakeOption(args, i, "--show", value, missing)) {
            valid = missing || ParseShowChoice(value, options.Show);
        } else if (TakeOption(args, i, "--answer", value, missing)) {
            valid = missing || value == "ok" || value == "cancel";
            // With a missing value the empty text maps to Cancel, but the missing-value error
            // returns before it could matter.
            options.Answer = value == "ok" ? TMessageBoxAnswer::Ok : TMessageBoxAnswer::Cancel;
        } else if (TakeOption(args, i, "--item-counts", value, missing)) {
            valid = missing || ParseItemCounts(value, options);
        } else if (TakeOption(args, i, "--group-display", value, missing)) {
            valid = missing || value == "SL" || value == "ST";
            options.GroupDisplay = value;
        } else if (TakeOption(args, i, "--grand-display", value, missing)) {
            valid = missing || value == "SL" || value == "GT" || value == "ST";
            options.GrandDisplay = value;
        } else if (TakeOption(args, i, "--tape", value, missing)) {
            valid = missing || value == "main" || value == "memory" || value == "side";
            options.TapeKind = value;
        } else if (TakeOption(args, i, "--decimal-separator", value, missing)) {
            // Any text is taken here. Whether the pair can be used is decided in RunTape by
            // SetFormatSeparatorsUtf8.
            options.DecimalSep = value;
            options.HaveDecimal = true;
        } else if (TakeOption(args, i, "--pdf", value, missing)) {
            options.PdfFile = value;
            options.HavePdf = true;
            // A file option needs a non-empty name. The same rule repeats for each option below
            // that names a file or folder.
            valid = missing || !value.empty();
        } else if (TakeOption(args, i, "--png-pages", value, missing)) {
            options.PngFolder = value;
            valid = missing || !value.empty();
        } else if (TakeOption(args, i, "--html", value, missing)) {
            options.HtmlFile = value;
            valid = missing || !value.empty();
        } else if (TakeOption(args, i, "--docx", value, missing)) {
            options.DocxFile = value;
            valid = missing || !value.empty();
        } else if (TakeOption(args, i, "--clipboard-in", value, missing)) {
            options.ClipboardIn = value;
            valid = missing || !value.empty();
        } else if (TakeOption(args, i, "--clipboard-out", value, missing)) {
            options.ClipboardOut = value;
            valid = missing || !value.empty();
        } else if (TakeOption(args, i, "--open", value, missing)) {
            options.OpenFile = value;
            valid = missing || !value.empty();
        } else if (TakeOption(args, i, "--save", value, missing)) {
            options.SaveFile = value;
            valid = missing || !value.empty();
        } else if (TakeOption(args, i, "--export-table", value, missing)) {
            options.ExportTableFile = value;
            valid = missing || !value.empty();
        } else if (TakeOption(args, i, "--page-layout", value, missing) ||
                   TakeOption(args, i, "--table-layout", value, missing)) {
            // One branch serves both options. The table flag comes from the argument's own
            // spelling, and the line is checked at once, so a bad KEY=VALUE stops parsing before
            // anything runs.
            TPrintSettingLine line{arg.starts_with("--table-layout"), std::string(value)};
            const std::string error = missing ? std::string() : CheckPrintSettingLine(line);
            if (!error.empty()) return UsageError(io, kName, error);
            // Only a present value is stored; a missing one falls through to the missing-value
            // error below.
            if (!missing) options.PrintSettings.push_back(std::move(line));
        } else if (TakeOption(args, i, "--settings", value, missing)) {
            options.SettingsFile = value;
            valid = missing || !value.empty();
        } else if (TakeOption(args, i, "--thousand-separator", value, missing)) {
            options.ThousandSep = value;
            options.HaveThousand = true;
        } else {
            return UsageError(io, kName, "unknown argument '" + std::string(arg) + "'");
        }
        // Reported after whichever branch took the option, so the message quotes the option as
        // typed.
        if (missing) return UsageError(io, kName, "option '" + std::string(arg) + "' needs a value");
        if (!valid) return UsageError(io, kName, "invalid value for '" + std::string(arg) + "'");
    }
    // The cross-option rules run after all arguments are read, so they hold whatever order the
    // options came in.
    if (!options.HtmlFile.empty() && options.HavePdf) return UsageError(io, kName, "--html and --pdf exclude each other");
    // HTML, Word and the printed files each take one part only. NamesOnePart judges the --show
    // choice, which rules out all and tape,table.
    if (!options.HtmlFile.empty() && !NamesOnePart(options.Show)) {
        return UsageError(io, kName, "--html writes one tape or the table, not --show all nor tape,table");
    }
    if (!options.DocxFile.empty()) {
        if (!options.HtmlFile.empty() || options.HavePdf || !options.PngFolder.empty()) {
            return UsageError(io, kName, "--docx excludes --html, --pdf and --png-pages");
        }
        if (!NamesOnePart(options.Show)) {
            return UsageError(io, kName, "--docx writes one tape or the table, not --show all nor tape,table");
        }
    }
    // --pdf and --png-pages may be given together; both reach PrintToFiles in one call in RunTape.
    if ((options.HavePdf || !options.PngFolder.empty()) && !NamesOnePart(options.Show)) {
        return UsageError(io, kName, "--pdf and --png-pages print one tape or the table, not --show all nor tape,table");
    }
    // kExitOk means go on. Any other value is the status UsageError returned, which RunTape passes
    // back unchanged.
    return kExitOk;
}

// Writes each refusal's explanation and each message list shown, in the order they happen.
class TCliNotificationPlatform : public HeadlessNotificationPlatform {
public:
    // The error stream and the answer to questions are fixed for the platform's life; RunTape
    // creates it once for the run.
    TCliNotificationPlatform(std::FILE* err, TMessageBoxAnswer answer) : err_(err), answer_(answer) {}

    // The base platform records the beep first; its explanation is then read back from the
    // installed notifier.
    void Beep() override {
        HeadlessNotificationPlatform::Beep();
        // The beep that ends showing a message list belongs to that list.
        if (listShown_) {
            listShown_ = false;
            return;
        }
        WriteLine(err_, "beep: " + Notifier().LastBeepExplanation());
    }
    void SetNotificationWindowLines(const std::vector<std::string>& lines) override {
        HeadlessNotificationPlatform::SetNotificationWindowLines(lines);
        // Kept until the window is shown. Setting new lines before that replaces the unprinted
        // ones, and only the lines shown are written.
        pendingLines_ = lines;
    }
    void ShowNotificationWindowAt(TPoint topLeft) override {
        HeadlessNotificationPlatform::ShowNotificationWindowAt(topLeft);
        // Writing at show time, not at set time, keeps the messages in the same order on standard
        // error as the beeps around them.
        for (const std::string& line : pendingLines_) WriteLine(err_, "message: " + line);
        pendingLines_.clear();
        listShown_ = true;
    }
    TMessageBoxAnswer AskMessageBox(const std::string& text, const std::string& caption, TMessageBoxButtons buttons,
                                    TMessageBoxIcon icon) override {
        std::string shown;
        // Carriage returns and line feeds are dropped so each box fits one standard error line,
        // which also joins wrapped words: "Save?\r\nNow" becomes "Save?Now".
        for (const char c : text) {
            if (c != '\r' && c != '\n') shown += c;
        }
        // A box with one button only informs; the others ask, and get the --answer given.
        if (buttons == TMessageBoxButtons::Ok) {
            WriteLine(err_, "message: " + shown);
        } else {
            WriteLine(err_, "confirm: " + shown);
            // The given answer is queued only when the box's buttons offer it, and it is queued
            // before the base class's AskMessageBox runs; whatever that call returns becomes the
            // result.
            if (ButtonsAllow(buttons, answer_)) QueueAnswer(answer_);
        }
        return HeadlessNotificationPlatform::AskMessageBox(text, caption, buttons, icon);
    }

private:
    std::FILE* err_;
    TMessageBoxAnswer answer_;
    std::vector<std::string> pendingLines_;
    bool listShown_ = false;
};

// The whole script checked before anything runs: its notation, then every action, as the run
// would send or run it. Also whether it runs a command of the results table.
struct TScriptCheck {
    // Empty when the whole script passed both the notation and the action checks.
    std::string Error;
    bool UsesTable = false;
};

// Reads only whole actions through NextAction. Characters and named keys need no check here, since
// the run will type them as they come.
TScriptCheck CheckKeyScript(TKeyTextSource keys) {
    TScriptCheck check;
    TKeyScriptReader reader(std::move(keys));
    TKeyStep step;
    std::string actionError;
    while (reader.NextAction(step)) {
        // Only the first action error is kept, but the loop still reads to the end, so a notation
        // fault later in the script is found and UsesTable covers every action.
        if (actionError.empty()) {
            actionError =
                IsFileManagerAction(step.Action) ? CheckFileManagerAction(step.Action) : CheckCommandStep(step.Action);
        }
        check.UsesTable = check.UsesTable || IsTableCommandStep(step.Action);
    }
    // A fault of the notation anywhere is told before a wrong action.
    check.Error = reader.Error().empty() ? actionError : reader.Error();
    return check;
}

// The options reach the typed tape through the commands the window has for them; the shown
// columns reach every tape of the document, as given (the document's own choice would add line
// numbers to links). An opened document keeps its file's own settings.
void SetUpTapes(TCommandContext& context, const TTapeOptions& options) {
    // Runs after RunTape has enabled the memory, side tape or table, so every enabled tape, the
    // newly enabled ones included, gets the given columns. Columns are only switched on, never
    // off.
    TTlyFile& document = context.Document();
    for (TCalculator* each : document.EnabledTapes()) {
        for (const TTapeColumn column : options.Columns) each->SetColumnShown(column, true);
    }
    // Run after the columns change, so the links column shows the link text of the columns just
    // chosen.
    document.LinkManager().UpdateLinksDisplay();
    // An opened document keeps its own settings: only the shown columns above reach it, not the
    // calculation options nor the group and grand displays below.
    if (!options.OpenFile.empty()) return;
    // Each option goes through its menu command, as the window would run it, on the context's
    // current tape.
    if (options.Rounding) RunCommandStep(context, *options.Rounding == TRoundingMethod::Even ? "SetRoundingMethod=even" : "SetRoundingMethod=up");
    if (options.Option) RunCommandStep(context, "SetDataEntryOption=" + std::to_string(*options.Option));
    if (options.Decimals) RunCommandStep(context, "SpecifyTapeDecimalPlaces=" + std::to_string(*options.Decimals));
    // Sent even without --total-type, so a new document's first series always starts as DE unless
    // another type was given.
    RunCommandStep(context, "SpecifyTapeTotalType=" + std::string(options.TotalType));
    if (options.HaveItemCounts) {
        // Returns a C string appended to the command name, giving steps such as
        // "ShowGroupTotalItemCount=off".
        const auto onOff = [](bool on) { return on ? "=on" : "=off"; };
        RunCommandStep(context, std::string("ShowSeriesTotalItemCount") + onOff(options.SeriesItemCount));
        RunCommandStep(context, std::string("ShowGroupTotalItemCount") + onOff(options.GroupItemCount));
        RunCommandStep(context, std::string("ShowGrandTotalItemCount") + onOff(options.GrandItemCount));
    }
    TCalculator& tape = context.Tape();
    // The display states are set on the tape directly, not through a command, and only when the
    // option was given.
    if (!options.GroupDisplay.empty()) tape.SetGroupTotalCreationDisplayState(options.GroupDisplay);
    if (!options.GrandDisplay.empty()) tape.SetGrandTotalCreationDisplayState(options.GrandDisplay);
    // Called after every setting above has been applied to the tape.
    tape.ChooseCurrentSeries();
}

// A [Table:...] action, the Table Columns column, a --show naming the table or --export-table
// wants the table from the start.
bool WantsTable(const TScriptCheck& script, const TTapeOptions& options) {
    using Kind = TShowChoice::Kind;
    // Both show choices that print the table need it enabled.
    if (options.Show.What == Kind::Table || options.Show.What == Kind::TypedAndTable) return true;
    if (!options.ExportTableFile.empty()) return true;
    // The Table Columns column needs a table to assign lines to.
    if (std::find(options.Columns.begin(), options.Columns.end(), TTapeColumn::TableColumns) != options.Columns.end()) {
        return true;
    }
    return script.UsesTable;
}

// The tape --tape names in the document; its main tape when the document lacks that part.
TCalculator& TypedTape(TTlyFile& document, const TTapeOptions& options) {
    // Falls back to the main tape when the document lacks the named part. RunTape enables memory
    // or the side tape before it asks, so the fallback matters only if enabling did not happen.
    if (options.TapeKind == "memory" && document.MemoryTape() != nullptr) return *document.MemoryTape();
    if (options.TapeKind == "side" && document.SideTape() != nullptr) return *document.SideTape();
    return document.MainTape();
}

// Writes the current table's text file; false (and the reason on standard error) when it
// cannot be written or there is nothing to export.
bool ExportTable(TTlyFile& document, std::string_view fileName, std::FILE* err) {
    // The table pointer is used only after TableExportRefusal returns an empty refusal, which also
    // covers a table without data.
    const TResultsTable* table = document.TableManager().CurrentTable();
    if (const std::string refusal = TableExportRefusal(table); !refusal.empty()) {
        WriteLine(err, "tallyroll-cli tape: " + refusal);
        return false;
    }
    const TFileResult written = table->ExportAsTextFile(std::string(fileName));
    // A failed write reports its reason on standard error; the success flag is returned either
    // way.
    if (!written) WriteLine(err, CannotExportTableMessage(fileName, written.Reason));
    return written.Ok;
}

// Order of the run: parse, set separators, read and check the whole script, build the headless
// application (notifier, settings, clipboard, file manager), set up the document, type the keys,
// then apply print settings, write the clipboard, save, export and finally print one kind of
// output.
int RunTape(TCommandArgs args, TCliIo& io) {
    TTapeOptions options;
    if (const int status = ParseArguments(args, io, options); status != kExitOk) return status;
    std::string_view decimalSep = options.DecimalSep;
    std::string_view thousandSep = options.ThousandSep;
    // Defaults depend on each other. "--thousand-separator ." alone gives decimal ",";
    // "--decimal-separator ," alone gives thousand "."; neither gives "." and ",". Both given are
    // kept as given.
    if (!options.HaveDecimal) decimalSep = (options.HaveThousand && thousandSep == ".") ? "," : ".";
    if (!options.HaveThousand) thousandSep = (decimalSep == ",") ? "." : ",";
    // Unusable separators only warn, and the run goes on.
    if (!SetFormatSeparatorsUtf8(decimalSep, thousandSep)) {
        std::fputs("tallyroll-cli tape: unusable separators; using \".\" and \",\"\n", io.Err);
    }

    // The source is read twice, once to check and once to run. For standard input TKeyInput has to
    // hand back the same text on the second Read.
    TKeyInput keys = options.HaveKeys ? TKeyInput::FromText(options.Keys) : TKeyInput::FromStream(stdin);
    const TScriptCheck script = CheckKeyScript(keys.Read());
    // A read failure ends with status 1, while a fault in the script is a usage error with status
    // 2.
    if (!keys.Failure().empty()) {
        WriteLine(io.Err, "tallyroll-cli tape: " + keys.Failure());
        return kExitFailure;
    }
    if (!script.Error.empty()) return UsageError(io, kName, script.Error);

    // Declared before the notifier, so it outlives the installed notifier that refers to it.
    TCliNotificationPlatform platform(io.Err, options.Answer);
    TInstalledNotifier notifier(platform);
    // Requests documents post for later land here and are drained after each typed step.
    TDeferredRequestQueue queue;
    // The application bus, served as the window serves it as far as the tool needs: the
    // documents' deferred requests.
    TStMediator applicationBus;
    // The bus passes the documents' posted requests into the queue, as the window's main form
    // would receive them.
    ServePostedRequests(applicationBus, queue, events::UI_PostMainFormWindowsMsg);
    // The application settings, as the window serves them: their defaults, or the --settings file.
    std::optional<TSettingsPaths> settingsPaths;
    if (!options.SettingsFile.empty()) {
        const TFileText in = ReadWholeFile(std::string(options.SettingsFile));
        // A missing file and a read error both stop the run. The reason is appended only when the
        // read itself failed.
        if (!in.Exists || !in.Result) {
            WriteLine(io.Err, "cannot read settings file '" + FileNameText(options.SettingsFile) + "'" +
                                  (in.Result ? std::string() : ": " + in.Result.Reason));
            return kExitFailure;
        }
        // The paths are made only with --settings. Without them the storage gets none, Load is
        // skipped and the settings keep their defaults.
        settingsPaths.emplace();
        settingsPaths->SettingsFile = std::string(options.SettingsFile);
    }
    const TSettingsStorage settingsStorage(settingsPaths);
    TApplControlData settings(&applicationBus, settingsStorage);
    if (settingsPaths) settings.Load();
    HeadlessClipboard clipboard;
    if (!options.ClipboardIn.empty()) {
        // The size limit caps what --clipboard-in may load.
        const TFileText in = ReadWholeFile(std::string(options.ClipboardIn), kMaxClipboardFileSize);
        if (!in.Exists || !in.Result) {
            WriteLine(io.Err, "cannot read clipboard file '" + FileNameText(options.ClipboardIn) + "'" +
                                  (in.Result ? std::string() : ": " + in.Result.Reason));
            return kExitFailure;
        }
        clipboard.SetText(in.Text);
    }
    TFileManagerSetup managerSetup;
    managerSetup.ApplicationBus = &applicationBus;
    // Every document the file manager makes, whether opened, new or switched to, shares this one
    // clipboard. It is captured by reference and declared before the file manager, so it outlives
    // every document.
    managerSetup.Factory = [&clipboard](TTlyFileSetup setup) {
        setup.Clipboard = &clipboard;
        return std::make_unique<TTlyFile>(std::move(setup));
    };
    TFileManager files(std::move(managerSetup));
    // The commands the window sends as bus events run through the command registry too.
    const TCommandBus commandBus(applicationBus, files, &settings);
    TCommandContext commandContext(files, &applicationBus, &settings);
    // Opened before any part is enabled or any option applied, so those act on the opened
    // document, not on a new one.
    if (!options.OpenFile.empty()) {
        if (const std::string failure = files.OpenFileQuietly(std::string(options.OpenFile)); !failure.empty()) {
            WriteLine(io.Err, failure);
            return kExitFailure;
        }
    }
    // The part is enabled before ShowTape, so TypedTape finds it instead of falling back to the
    // main tape.
    if (options.TapeKind == "memory") RunCommandStep(commandContext, "EnableMemory");
    if (options.TapeKind == "side") RunCommandStep(commandContext, "EnableSideTape");
    files.Visible().ShowTape(TypedTape(files.Visible(), options));
    // Enabled before SetUpTapes and the keys, so a table command in the script or --export-table
    // finds the table there.
    if (WantsTable(script, options)) RunCommandStep(commandContext, "EnableTable");
    SetUpTapes(commandContext, options);
    // The window's own requests (its width, ...) have nothing to do here. The file manager's
    // commands may open, switch and close documents: each step acts on the visible one.
    const std::function<void(const TDeferredRequest&)> run = [&files](const TDeferredRequest& request) {
        files.Visible().RunRequest(request);
    };
    TKeyScriptReader reader(keys.Read());
    TKeyStep step;
    while (reader.Next(step)) {
        // Fetched anew at each step, because an action may switch the visible document or its
        // current tape.
        TCalculator& tape = files.Visible().CurrentTape();
        switch (step.StepKind) {
            case TKeyStep::Kind::Character: tape.KeyPress(step.Character); break;
            case TKeyStep::Kind::Key: PressKey(tape, step.Key); break;
            case TKeyStep::Kind::Action:
                if (IsFileManagerAction(step.Action)) {
                    RunFileManagerAction(applicationBus, step.Action, io.Err);
                } else {
                    RunCommandStep(commandContext, step.Action);
                }
                break;
        }
        // Requests are drained after every step, not at the end, so the next key already sees
        // their effects; broken links are then pruned after each edit.
        queue.Drain(run);
        files.Visible().RemoveBrokenLinksAfterEdit();
    }
    // The keys read for the run are those checked, unless their file changed in between.
    if (!reader.Error().empty() || !keys.Failure().empty()) {
        WriteLine(io.Err, "tallyroll-cli tape: the keys could not be read again as checked: " +
                              (keys.Failure().empty() ? reader.Error() : keys.Failure()));
        return kExitFailure;
    }
    TTlyFile& document = files.Visible();
    // Applied to the visible document after the keys and marked as a structure change before the
    // clipboard, save, export and printing below.
    if (!options.PrintSettings.empty()) {
        ApplyPrintSettingLines(document, options.PrintSettings);
        document.SetStructureModified();
    }
    if (!options.ClipboardOut.empty()) {
        // Written atomically, even when the clipboard is empty.
        const TFileResult written = WriteFileAtomically(std::string(options.ClipboardOut), clipboard.GetText());
        if (!written) {
            WriteLine(io.Err, "cannot write clipboard file '" + FileNameText(options.ClipboardOut) + "': " +
                                  written.Reason);
            return kExitFailure;
        }
    }
    if (!options.SaveFile.empty()) {
        // Saves whichever document is visible at the end, which need not be the one opened or
        // first created.
        if (const std::string failure = files.SaveFileAs(document, std::string(options.SaveFile)); !failure.empty()) {
            WriteLine(io.Err, failure);
            return kExitFailure;
        }
    }
    if (!options.ExportTableFile.empty() && !ExportTable(document, options.ExportTableFile, io.Err)) {
        return kExitFailure;
    }
    // A save or export that a command asked for and that did not happen fails the run, once
    // the rest has been done.
    const int status = files.WritesNotDone() == 0 ? kExitOk : kExitFailure;
    // At most one output branch runs: the argument checks exclude HTML together with PDF or Word,
    // and Word together with PDF or PNG.
    if (!options.HtmlFile.empty()) {
        return WriteShownHtml(document, options.Show, TypedTape(document, options), applicationBus,
                              std::string(options.HtmlFile), io.Err)
                   ? status
                   : kExitFailure;
    }
    if (!options.DocxFile.empty()) {
        const int written = WriteWordFile(applicationBus, document, options.Show, TypedTape(document, options),
                                          std::string(options.DocxFile), io.Err);
        // A failing writer's own status wins over the status above.
        return written == kExitOk ? status : written;
    }
    if (options.HavePdf || !options.PngFolder.empty()) {
        const int printed = PrintToFiles(applicationBus, document, options.Show, TypedTape(document, options),
                                         {options.PdfFile, options.PngFolder}, io.Out, io.Err);
        return printed == kExitOk ? status : printed;
    }
    // Without any file output the text goes to standard output; a printing failure gives status 1.
    return PrintShown(document, options.Show, TypedTape(document, options), io.Out, io.Err) ? status : kExitFailure;
}

// Registered during static initialization of this file, which also builds the full usage text at
// that time.
const TCommandRegistrar kRegistrar{{kName, Usage(), "type keys into a new document's tapes and print them", &RunTape}};

}  // namespace

}  // namespace tally::cli
