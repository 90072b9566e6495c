#include "ui/frm_calc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

#include "document/file_document.h"
#include "document/posted_requests.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "file_manager/file_manager.h"
#include "foundation/deferred_request_codes.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "links/link_manager.h"
#include "recovery/recovery_manager.h"
#include "settings/appl_control_data.h"
#include "table/table_manager.h"
#include "ui/help_system.h"
#include "ui/qt_deferred_request_pump.h"
#include "ui/qt_document_pages.h"
#include "ui/status_panel.h"
#include "ui/tape_grid.h"

namespace tally {
namespace {

constexpr int kStartHeight = 480;

}  // namespace

TfrmCalc::TfrmCalc(TDeferredRequestQueue& requests, TApplControlData* settings, TStMediator* applicationBus,
                   QWidget* parent)
    : QMainWindow(parent),
      requests_(requests),
      settings_(settings),
      appBus_(applicationBus != nullptr ? *applicationBus : ownBus_),
      windowEvents_(&appBus_),
      fileTabs_(new QTabWidget(this)) {
    new QtDeferredRequestPump(
        requests_, [this](const TDeferredRequest& request) { RunRequest(request); }, this);
    setObjectName(QStringLiteral("frmCalc"));
    ServePostedRequests(appBus_, requests_, events::UI_PostMainFormWindowsMsg);
    windowEvents_.Add(events::UI_VisibleFileChanged, [this] {
        if (files_) ShowVisibleFile();
    });
    // With one document open the window looks as it did with one: no file tabs.
    fileTabs_->setDocumentMode(true);
    fileTabs_->setTabBarAutoHide(true);
    // A tab the user brings forward (a click, Ctrl+Tab) makes its document the visible one. Heard
    // after the event: a tab also goes while the file manager frees a document, and the file
    // manager then shows the tabs its own choice.
    connect(
        fileTabs_, &QTabWidget::currentChanged, this,
        [this] {
            if (!files_) return;
            for (const TOpenFileInfo& file : files_->OpenFiles()) {
                const QWidget* pages = &dynamic_cast<QtDocumentPages&>(files_->DocumentByNumber(file.FileNumber)->Pages());
                if (pages != fileTabs_->currentWidget() || file.Visible) continue;
                RunCommandByName("ViewFile", std::to_string(file.FileNumber), true);
                // A refused change (a side calculation runs) brings the visible document's tab back.
                ShowVisibleFile();
                return;
            }
        },
        Qt::QueuedConnection);
    AddPanels();

    CreateAsker();

    TFileManagerSetup setup;
    setup.ApplicationBus = &appBus_;
    setup.Factory = [this](TTlyFileSetup documentSetup) { return CreateDocument(std::move(documentSetup)); };
    setup.Asker = asker_.get();
    setup.Settings = settings_;
    files_ = std::make_unique<TFileManager>(std::move(setup));
    commandBus_ = std::make_unique<TCommandBus>(appBus_, *files_, settings_);
    AddCommandMenus();
    ServePanelEvents();
    SetCommandLists();
    ApplyLayoutSettings();
    ShowVisibleFile();
    resize(width(), kStartHeight);
    FitWidthToTape();
    qApp->installEventFilter(this);
    // Installed after the window's own filter, so F1 reaches it first.
    help_ = new THelpSystem(this);
}

// The documents go before the window's widgets: their pages let go of their tapes first.
TfrmCalc::~TfrmCalc() {
    recovery_.reset();
    if (settings_ != nullptr) settings_->SetReopenListObserver(nullptr);
    panelEvents_.reset();
    commandBus_.reset();
    files_.reset();
    appBus_.Remove(events::UI_PostMainFormWindowsMsg);
}

std::unique_ptr<TTlyFile> TfrmCalc::CreateDocument(TTlyFileSetup setup) {
    setup.Clipboard = &clipboard_;
    setup.OwnPages = std::make_unique<QtDocumentPages>(setup.Clipboard);
    auto document = std::make_unique<TTlyFile>(std::move(setup));
    auto& pages = dynamic_cast<QtDocumentPages&>(document->Pages());
    TTlyFile* made = document.get();
    pages.SetAfterKey([this, made] {
        made->RemoveBrokenLinksAfterEdit();
        statusPanel_->ShowTapeState();
    });
    pages.SetKeyFilter([this, made](TCalculator& tape, const QKeyEvent& key) { return EndMemoryRecallByKey(*made, tape, key); });
    // The table view's own menu runs the table's commands of the registry.
    pages.SetTableActionRunner([this](std::string_view action) { RunCommandByName("Table:" + std::string(action)); });
    return document;
}

void TfrmCalc::ShowVisibleFile() {
    const std::vector<TOpenFileInfo> files = files_->OpenFiles();
    int visible = 0;
    {
        const QSignalBlocker quiet(fileTabs_);
        // The tabs of closed documents went with their pages; the others are put in order.
        for (int i = 0; i < static_cast<int>(files.size()); ++i) {
            QWidget* pages = &dynamic_cast<QtDocumentPages&>(files_->DocumentByNumber(files[i].FileNumber)->Pages());
            // A file name's "&" is shown, not taken as a mnemonic.
            const QString caption = ShownFileName(files[i].TabCaption).replace(QLatin1Char('&'), QStringLiteral("&&"));
            const int at = fileTabs_->indexOf(pages);
            if (at < 0) {
                fileTabs_->insertTab(i, pages, caption);
            } else {
                if (at != i) fileTabs_->tabBar()->moveTab(at, i);
                fileTabs_->setTabText(i, caption);
            }
            if (files[i].Visible) visible = i;
        }
        fileTabs_->setCurrentIndex(visible);
    }
    ShowCaption();
    Pages().Refresh();
    AfterCommand();
}

TTlyFile& TfrmCalc::Document() const { return files_->Visible(); }

QtDocumentPages& TfrmCalc::Pages() const { return static_cast<QtDocumentPages&>(Document().Pages()); }

TCalculator& TfrmCalc::Tape() const { return Document().CurrentTape(); }

TTapeGrid& TfrmCalc::Grid() const { return *Pages().CurrentGrid(); }

void TfrmCalc::RunRequest(const TDeferredRequest& request) {
    if (closing_) return;
    if (request.Code == requests::RecomputeWindowWidth) {
        FitWidthToTape();
    } else if (request.Code == requests::VisibleDocumentChanged) {
        FocusVisiblePage();
    } else if (request.Code == requests::ApplyGeneralOptions) {
        ApplyGeneralOptions();
    } else {
        Document().RunRequest(request);
    }
    Grid().SyncFromTape();
    ShowPanels();
}

// The grid fills the window from edge to edge, but the window is never narrower than its
// caption and menus need, nor wider than the screen: beyond that the tape scrolls. A window the
// user maximized stays so.
void TfrmCalc::FitWidthToTape() {
    if (isMaximized() || isFullScreen()) return;
    int width = std::max(Grid().RequiredWidth() + PanelsWidth(), MinimumWidth());
    if (const QScreen* shown = screen()) {
        const int frame = frameGeometry().width() - geometry().width();
        width = std::min(width, shown->availableGeometry().width() - frame);
    }
    resize(width, height());
}

int TfrmCalc::MinimumWidth() const {
    // The caption, with room for the title bar's icon and buttons.
    constexpr int kTitleBarControls = 120;
    const int caption = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle());
    return std::max(caption + kTitleBarControls, menuBar()->sizeHint().width());
}

void TfrmCalc::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && files_) Grid().SyncFromTape();
}

void TfrmCalc::closeEvent(QCloseEvent* event) {
    // Changes are saved or dropped as the user answers; Cancel or a failed save keeps it open.
    if (!files_->QueryExit()) {
        event->ignore();
        return;
    }
    // The parts enabled now are the next run's start; the program saves the settings after.
    files_->StoreShutdownState();
    // Ending normally: the changes the user kept or dropped need no recovery copies.
    if (recovery_) recovery_->Leave();
    closing_ = true;
    QMainWindow::closeEvent(event);
}

}  // namespace tally
