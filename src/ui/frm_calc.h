#pragma once
// The main window: the open documents, one tab each, held by the file manager (each document's
// tapes and table on pages with tabs at the bottom), the menus made from the command registry
// acting on the visible document, and the runner of the deferred requests the documents post
// for after the current event.

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "commands/command_bus.h"
#include "commands/command_registry.h"
#include "foundation/mediator.h"
#include "platform/deferred_requests.h"
#include "settings/bus_answers.h"
#include "ui/command_menus.h"
#include "ui/file_name_chooser.h"
#include "ui/qt_clipboard.h"

class QAction;
class QKeyEvent;
class QTimer;
class QMenu;
class QLabel;
class QTabWidget;
class QString;

namespace tally {

class IFileManagerAsker;
class QtDocumentPages;
class TButtonPanel;
class TKeypadPanel;
class TStatusPanel;
class TApplControlData;
class TCalculator;
class TCommandMenuBar;
class TFileManager;
class THelpSystem;
class TLinkManager;
class TRecoveryManager;
class TTapeGrid;
class TTlyFile;
class TfrmConvert;
class TfrmGeneralOptions;
struct TTlyFileSetup;

class TfrmCalc : public QMainWindow {
    Q_OBJECT

public:
    // Runs the queue's requests after each event until the window starts closing. The settings
    // (when given) keep the reopen list and the folder file dialogs start in. The application
    // bus (when given) is the one the settings answer on: the file manager serves and relays
    // there, so every document gets the settings' answers; without one the window has its own.
    explicit TfrmCalc(TDeferredRequestQueue& requests, TApplControlData* settings = nullptr,
                      TStMediator* applicationBus = nullptr, QWidget* parent = nullptr);
    ~TfrmCalc() override;
    TfrmCalc(const TfrmCalc&) = delete;
    TfrmCalc& operator=(const TfrmCalc&) = delete;

    // The visible document.
    TTlyFile& Document() const;
    TFileManager& Files() const { return *files_; }
    QTabWidget* FileTabs() const { return fileTabs_; }

    // The tape commands act on, and the grid of the page shown (of the main tape while the
    // table is shown).
    TCalculator& Tape() const;
    TTapeGrid& Grid() const;
    // The menu item of a command of the registry (of one of its choices); null when none.
    QAction* CommandAction(std::string_view name, std::string_view choice = {}) const;
    QMenu* CommandMenu(std::string_view path) const;
    // Runs a command of the registry as its menu item does: a command that needs a value the
    // user has not given asks for it first (a file name, a label); `value` given runs with it.
    void RunCommandByName(std::string_view name, std::string_view value = {}, bool given = false);
    void RunWindowCommand(const TCommand& command, TCommandValue value);
    // The help window, F1 and "What's This?".
    THelpSystem& Help() const { return *help_; }
    // The status panel's memory and side tape totals, shown while their tapes are enabled.
    QLabel* MemoryTotalLabel() const;
    QLabel* SideTotalLabel() const;
    // The bus the file manager answers the window's queries on.
    TStMediator& ApplicationBus() const { return appBus_; }
    // What the decimal key types: 0 the decimal separator, 1 the fraction leader, 2 ":".
    int DecimalKeyMode() const { return decimalKeyMode_; }
    // Ends a memory recall: with the memory tape's focus line's entry (true) or without.
    void EndMemoryRecall(bool recall);

    // ---- The keypad and the panels beside and below the tape (frm_calc_panels.cpp)
    TKeypadPanel& Keypad() const { return *keypad_; }
    TStatusPanel& StatusPanel() const { return *statusPanel_; }
    TButtonPanel& MemoryPanel() const { return *memoryPanel_; }
    TButtonPanel& SidePanel() const { return *sidePanel_; }
    TButtonPanel& TablePanel() const { return *tablePanel_; }
    void SetKeypadVisible(bool visible);
    void SetBottomPanelsVisible(bool visible);
    // The window's layout switches (Hide Keypad, Hide Bottom Panels, Hide Nonessential Menus,
    // Stay On Top), kept in the settings for the next run.
    bool LayoutSwitch(std::string_view name) const;
    void SetLayoutSwitch(std::string_view name, bool on);
    // The dialog Enable New Auxiliary Tape and Label Auxiliary Tape ask the tape's label with;
    // true with the label when the user chose Ok. TfrmLabelAuxTape unless a test replaces it.
    using TAuxTapeLabelAsker = std::function<bool(const std::string& tapeName, std::string& label)>;
    void SetAuxTapeLabelAsker(TAuxTapeLabelAsker asker) { askAuxTapeLabel_ = std::move(asker); }

    // ---- Recovery copies (frm_calc_file.cpp)
    // From now on the open documents' unsaved changes are kept in the folder, and the copies
    // earlier runs left there are offered first. Not started, no copies are kept (tests).
    void StartRecovery(const std::filesystem::path& folder);
    // Null until started.
    TRecoveryManager* Recovery() const { return recovery_.get(); }

    // ---- The File menu (frm_calc_file.cpp)
    // Opens the file as a document of its own (over the only one when that is untitled, empty
    // and unchanged), or shows it when it is open already. A file that cannot be read is
    // explained in the notification window and changes nothing; false then.
    bool OpenFile(const QString& fileName);
    // The file dialogs of Open, Save As and the outputs.
    void SetFileNameChooser(std::unique_ptr<IFileNameChooser> chooser) { chooser_ = std::move(chooser); }

    // ---- The toolbox and the general options (frm_calc_dialogs.cpp). Each dialog is made
    // unshown; it frees itself once closed.
    // The conversion toolbox, starting with the focus entry's number, rounding as the document.
    TfrmConvert* CreateConvertDialog();
    // The general options over the settings (null without settings): Apply stores them, saves the
    // settings file and posts the request that applies them to every open document.
    TfrmGeneralOptions* CreateGeneralOptionsDialog();

    void RunRequest(const TDeferredRequest& request);
    // Fits the window to the tape's columns, within its caption's and menus' needs and the screen.
    void FitWidthToTape();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Maximized or restored: the tape's Entries column takes or gives back the room on screen.
    void changeEvent(QEvent* event) override;
    // The window's own keys (frm_calc_keys.cpp), seen before the focused control's.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // In the tape, the decimal separator key in fraction leader or time separator mode
    // types that character instead; true when it did.
    bool TypeDecimalKeyOfMode(QObject* watched, const QKeyEvent& key);

private:
    // What the caption and the menus need.
    int MinimumWidth() const;
    // The file manager's documents: on pages of their own in a tab of the window.
    std::unique_ptr<TTlyFile> CreateDocument(TTlyFileSetup setup);
    // After the file manager changed the open documents or the visible one: the tabs, the
    // caption, the menus and the focus follow.
    void ShowVisibleFile();
    // frm_calc_commands.cpp: the menus from the registry, commands run from them, and the
    // window's own commands.
    void AddCommandMenus();
    // The value a command needs from the user (a file name, a label); nothing when cancelled.
    std::optional<std::string> AskCommandValue(const TCommand& command, const std::string& given);
    // The window's own commands: printing, the preview, leaving, the decimal key's mode, About.
    void RunOwnCommand(const TCommand& command, const TCommandValue& value);
    TCommandMenuBar::TWindowItemState WindowCommandState(const TCommand& command, std::string_view choice) const;
    // After a command: the parts, the menus shown, the grid and the focus.
    void AfterCommand();
    // Request 109: every open document takes the general options of the settings.
    void ApplyGeneralOptions();
    // The toolbox or the general options, by their command's name, modal; the deferred
    // requests are held meanwhile.
    void ShowDialog(std::string_view commandName);
    // frm_calc_file.cpp
    void CreateAsker();
    // The lists of the File and View menus: the reopen list, the visible document's parts, the
    // open documents, the auxiliary tapes.
    void SetCommandLists();
    void ShowPrintCaptions();
    void ShowCaption();
    // File names are the system's bytes; the user sees them decoded.
    static QString ShownFileName(const std::string& fileName);
    // While a memory entry is recalled, Enter on a memory line carries the recall out and
    // Escape cancels it; true when the key did either (frm_calc_parts.cpp).
    bool EndMemoryRecallByKey(TTlyFile& document, const TCalculator& tape, const QKeyEvent& key);
    // frm_calc_panels.cpp: the tape beside the keypad and the button panels, the status panel
    // below them; the panels show the visible document's state.
    void AddPanels();
    // The layout switches as the settings left them.
    void ApplyLayoutSettings();
    void SetStayOnTop(bool on);
    void ServePanelEvents();
    void ShowPanels();
    // The width the keypad and the panels take beside the tape.
    int PanelsWidth() const;
    // The focus goes back to the tape, or to the line-number box of a memory recall.
    void FocusVisiblePage();
    QtDocumentPages& Pages() const;

    TDeferredRequestQueue& requests_;
    TApplControlData* settings_;
    // The application bus: the file manager serves its commands here and relays the documents'
    // requests; the window serves posting deferred requests and hears of visible file changes
    // and totals. Its own one unless the program gives the settings' bus.
    TStMediator ownBus_;
    TStMediator& appBus_;
    // The window's events, taken off the bus with the window.
    TBusAnswers windowEvents_;
    QtClipboard clipboard_;
    // A tab per open document, holding its pages.
    QTabWidget* fileTabs_;
    std::unique_ptr<IFileNameChooser> chooser_ = std::make_unique<QtFileNameChooser>();
    // The save questions and the save-as dialog, for the file manager.
    std::unique_ptr<IFileManagerAsker> asker_;
    TAuxTapeLabelAsker askAuxTapeLabel_;
    // Freed first: its documents' pages are the tabs' widgets.
    std::unique_ptr<TFileManager> files_;
    // The registry's commands on the application bus, as long as the file manager lives.
    std::unique_ptr<TCommandBus> commandBus_;
    // Freed before the file manager, whose documents it looks at; its timer ticks it.
    std::unique_ptr<TRecoveryManager> recovery_;
    QTimer* recoveryTimer_ = nullptr;
    TCommandMenuBar* menus_ = nullptr;
    THelpSystem* help_ = nullptr;
    QWidget* panelsColumn_ = nullptr;
    TKeypadPanel* keypad_ = nullptr;
    TStatusPanel* statusPanel_ = nullptr;
    TButtonPanel* memoryPanel_ = nullptr;
    TButtonPanel* sidePanel_ = nullptr;
    TButtonPanel* tablePanel_ = nullptr;
    bool keypadHidden_ = false;
    bool nonessentialMenusHidden_ = false;
    // The status panel's events, taken off the bus before the documents go.
    std::unique_ptr<TBusAnswers> panelEvents_;
    // What the decimal key types: 0 the decimal separator, 1 the fraction leader, 2 ":".
    int decimalKeyMode_ = 0;
    bool closing_ = false;
};

}  // namespace tally
