// The main window's side of the documents: the file manager's questions and save-as dialog,
// the lists of the File and View menus (the files opened last, the visible document's tapes and
// table, the open documents, the auxiliary tapes), and the caption that names the visible file.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

#include <optional>

#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "file_manager/file_manager.h"
#include "foundation/notifications/notifier.h"
#include "foundation/text_encoding.h"
#include "recovery/recovery_manager.h"
#include "settings/appl_control_data.h"
#include "tapes/auxiliary_calculator_manager.h"
#include "ui/command_menus.h"
#include "ui/frm_calc.h"
#include "ui/qt_text.h"

namespace tally {

namespace {

const QString kTallyrollFilter = QStringLiteral("Tallyroll files (*.tly);;All files (*)");

// File names are the system's bytes; the user sees them decoded.
std::string SystemName(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }
QString ShownName(const std::string& fileName) { return QFile::decodeName(QByteArray::fromStdString(fileName)); }
// The file manager's questions as message boxes, and its save-as dialog through the window's
// file name chooser.
class TWindowAsker final : public IFileManagerAsker {
public:
    TWindowAsker(QWidget& window, const std::unique_ptr<IFileNameChooser>& chooser)
        : window_(window), chooser_(chooser) {}

    TMessageBoxAnswer AskYesNoCancel(const std::string& question) override {
        return Notifier().MessageBox(question, CaptionConfirm, TMessageBoxButtons::YesNoCancel,
                                     TMessageBoxIcon::Question);
    }
    std::optional<std::string> AskSaveAsFileName(const std::string& offeredName,
                                                 const std::string& startFolder) override {
        // The dialog offers the document's own name in the last folder; an untitled one offers none.
        QString start = ShownName(startFolder);
        if (!offeredName.empty()) start = start.isEmpty() ? ShownName(offeredName) : start + '/' + ShownName(offeredName);
        const QString chosen = chooser_->SaveFileNameUnconfirmed(&window_, QStringLiteral("Save Tallyroll File As"),
                                                                 start, kTallyrollFilter, QStringLiteral("tly"));
        if (chosen.isEmpty()) return std::nullopt;
        return SystemName(QFileInfo(chosen).absoluteFilePath());
    }
    bool AskYesNo(const std::string& question) override {
        return Notifier().MessageBox(question, CaptionConfirm, TMessageBoxButtons::YesNo, TMessageBoxIcon::Warning) ==
               TMessageBoxAnswer::Yes;
    }

private:
    QWidget& window_;
    const std::unique_ptr<IFileNameChooser>& chooser_;
};

}  // namespace

void TfrmCalc::CreateAsker() { asker_ = std::make_unique<TWindowAsker>(*this, chooser_); }

void TfrmCalc::SetCommandLists() {
    // Each reopen item's mnemonic is the next of these; the list holds at most 35 names.
    static constexpr std::string_view kMnemonics = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    menus_->SetListItems("Reopen", "Open", [this] {
        std::vector<TCommandMenuBar::TListItem> items;
        const std::vector<std::string> none;
        const std::vector<std::string>& names = settings_ != nullptr ? settings_->ReopenList() : none;
        for (std::size_t i = 0; i < names.size() && i < kMnemonics.size(); ++i) {
            // "&&" keeps an ampersand of the name from becoming a mnemonic.
            QString caption = ShownName(names[i]);
            caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
            items.push_back({QStringLiteral("&%1 %2").arg(QLatin1Char(kMnemonics[i])).arg(caption), names[i]});
        }
        return items;
    });
    // The Reopen submenu is greyed while the list is empty; opening the File menu drops the
    // files that have gone since.
    QMenu* reopen = CommandMenu("File/Reopen");
    const auto followList = [this, reopen] {
        menus_->RefreshList("Reopen");
        reopen->setEnabled(settings_ != nullptr && !settings_->ReopenList().empty());
    };
    if (settings_ != nullptr) settings_->SetReopenListObserver(followList);
    connect(CommandMenu("File"), &QMenu::aboutToShow, this, [this, followList] {
        if (settings_ != nullptr) settings_->DropMissingReopenFiles();
        followList();
        ShowPrintCaptions();
    });
    followList();

    menus_->SetListItems("View", "View", [this] {
        std::vector<TCommandMenuBar::TListItem> items;
        TTlyFile& document = Document();
        const std::string visible = document.VisibleName();
        for (const TCalculator* tape : document.EnabledTapes()) {
            const std::string label = document.TapeLabel(*tape);
            const std::string name = tape->TapeName();
            const std::string caption = label.empty() || label == name ? name : name + " - " + label;
            items.push_back({ToQString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), name, name == visible});
        }
        for (const auto& [name, table] : document.Tables()) items.push_back({ToQString(name), name, name == visible});
        return items;
    });
    menus_->SetListItems("ViewFile", "ViewFile", [this] {
        std::vector<TCommandMenuBar::TListItem> items;
        const bool busy = Document().SideCalcActive() || Document().MemoryRecallActive();
        for (const TOpenFileInfo& file : files_->OpenFiles()) {
            items.push_back({ShownName(file.ShortName).replace(QLatin1Char('&'), QStringLiteral("&&")),
                             std::to_string(file.FileNumber), file.Visible, !busy});
        }
        return items;
    });
    // The open documents are listed only when there is more than one.
    QMenu* files = CommandMenu("View/File");
    connect(CommandMenu("View"), &QMenu::aboutToShow, this,
            [this, files] { files->menuAction()->setVisible(files_->OpenFiles().size() > 1); });
    const auto auxTapes = [this] {
        std::vector<TCommandMenuBar::TListItem> items;
        TTlyFile& document = Document();
        for (const std::string& name : document.AuxManager().Names()) {
            const std::string label = document.TapeLabel(*document.TapeByName(name));
            const std::string caption = label.empty() ? name : name + " - " + label;
            items.push_back({ToQString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), name});
        }
        return items;
    };
    menus_->SetListItems("DisableAuxTape", "DisableAuxTape", auxTapes);
    menus_->SetListItems("LabelAuxTape", "LabelAuxTape", auxTapes);
}

QString TfrmCalc::ShownFileName(const std::string& fileName) { return ShownName(fileName); }

// The print items name what they print: "Print Table", or "Print " and the visible tape's name.
void TfrmCalc::ShowPrintCaptions() {
    const bool table = Document().VisibleKind() == TVisibleKind::Table;
    const QString shown = table ? QStringLiteral("Table") : ToQString(Document().VisibleName()).replace('&', "&&");
    CommandMenu("File/Print")->menuAction()->setText(QStringLiteral("&Print ") + shown);
    CommandAction("PrintPreview")->setText(QStringLiteral("Print Pre&view ") + shown + QStringLiteral("..."));
}

bool TfrmCalc::OpenFile(const QString& fileName) {
    const std::string name = SystemName(QFileInfo(fileName).absoluteFilePath());
    RunCommandByName("Open", name, true);
    return files_->FindFile(name) == &Document();
}

void TfrmCalc::ShowCaption() { setWindowTitle(ShownName(files_->WindowCaption())); }

void TfrmCalc::StartRecovery(const std::filesystem::path& folder) {
    TRecoverySetup setup;
    setup.Folder = folder;
    recovery_ = std::make_unique<TRecoveryManager>(*files_, std::move(setup));
    if (!recovery_->Active()) {
        Notifier().ExplainAndBeep("Unsaved changes cannot be kept for recovery after a crash: the folder \"" +
                                  FileNameText(folder.string()) + "\" cannot be used (" + recovery_->Failure() + ").");
        Notifier().ShowLastExplanation();
        return;
    }
    recovery_->OfferLeftCopies();
    ShowVisibleFile();
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setInterval(TRecoveryManager::kTickInterval);
    // A dialog's own event loop may run in the middle of a command: the documents are looked
    // at between commands only.
    connect(recoveryTimer_, &QTimer::timeout, this, [this] {
        if (QApplication::activeModalWidget() == nullptr && !closing_) recovery_->Tick();
    });
    recoveryTimer_->start();
}

}  // namespace tally
