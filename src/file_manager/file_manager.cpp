/*
 * Keeps the open documents in a vector in opening order, each owning its TTlyFile with an untitled
 * flag, plus the index of the visible one. New documents are made through the factory when one is
 * set, else directly, with the file bus as their parent bus and a number one above the highest
 * open. Opening checks the file, reads it through ReadDocument, and then either takes the place of
 * an untitled, empty, unchanged only document or is appended. Each change of the visible document
 * reaches the application bus through MakeVisible or VisibleFileChanged. Saved files are matched
 * by canonical path, so two spellings of one file find the same document.
 */
#include "file_manager/file_manager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "foundation/text_encoding.h"
#include "settings/appl_control_data.h"
#include "tly/tly_file.h"
#include "tly/tly_file_format.h"

namespace tally {

namespace ev = events;
namespace fs = std::filesystem;

namespace {

// The number goes in brackets, so 3 gives "Untitled(3)". This text is also the FileName of an
// untitled document, which is why FindByName can match it exactly.
std::string UntitledCaption(int fileNumber) { return "Untitled(" + std::to_string(fileNumber) + ")"; }

// Opens every refusal that CheckFileToOpen answers, with the name passed through FileNameText and
// put in quotes.
std::string QuotedName(const std::string& fileName) { return "File \"" + FileNameText(fileName) + "\""; }

}  // namespace

std::string CanonicalFileName(const std::string& fileName) {
    // An empty name answers empty text without touching the file system.
    if (fileName.empty()) return {};
    std::error_code error;
    fs::path path = fs::absolute(fs::path(fileName), error);
    // When the absolute form cannot be had, only the given name's lexical normal form is returned,
    // with no links resolved.
    if (error) return fs::path(fileName).lexically_normal().string();
    fs::path canonical = fs::weakly_canonical(path, error);
    // When weakly_canonical fails, the absolute path is still normalised lexically, so "." and
    // ".." are removed even then.
    return (error ? path.lexically_normal() : canonical).string();
}

// For example, "/work/budget.tly" gives "budget.tly".
std::string ShortFileName(const std::string& fileName) { return fs::path(fileName).filename().string(); }

// A 30-character name keeps its first 25 characters and gains "...", making 28 in all; names of 25
// characters or fewer pass unchanged.
std::string FileTabCaption(const std::string& shortName) {
    if (shortName.size() <= TFileManager::kTabCaptionLength) return shortName;
    return shortName.substr(0, TFileManager::kTabCaptionLength) + "...";
}

TFileManager::TFileManager(TFileManagerSetup setup)
    : applicationBus_(setup.ApplicationBus),
      factory_(std::move(setup.Factory)),
      asker_(setup.Asker),
      settings_(setup.Settings),
      fileCalls_(setup.FileCalls != nullptr ? *setup.FileCalls : SystemFileCalls()),
      commands_(setup.ApplicationBus) {
    // Without settings the last folder stays empty until Remember fills it.
    if (settings_ != nullptr) lastFolder_ = settings_->MostRecentFolder();
    // All relays and commands are registered before the first document exists, so whatever that
    // document asks on the file bus can already be answered.
    RegisterUpwardRelays();
    RegisterCommands();
    RegisterTapeCommands();
    RegisterDocumentFunctions();
    RegisterSnapshots();
    RegisterTableCommands();
    RegisterSeriesState();
    RegisterPrintCommands();
    RegisterViewCommands();
    RegisterEditMenu();

    std::error_code error;
    // A start file counts only when it is an existing regular file; an error from the check counts
    // as no file.
    const bool haveStartFile =
        !setup.StartFileName.empty() && fs::is_regular_file(fs::path(setup.StartFileName), error);
    // The list is never empty: document 1 is made even when a start file follows, so OpenFile can
    // then put the file in its place through ReplacesOnlyDocument.
    files_.push_back({CreateDocument(UntitledCaption(1), 1), true});
    visible_ = 0;
    // The start configuration is skipped when a start file will open over this document.
    if (!haveStartFile) ApplyStartConfig(*files_.front().Document);
    VisibleFileChanged();
    // This runs after the window has heard of the untitled document; a failed open is reported and
    // the untitled document stays.
    if (haveStartFile) OpenFile(setup.StartFileName);
}

TFileManager::~TFileManager() {
    // The documents go before the buses they send on.
    files_.clear();
}

// ---- The list

std::unique_ptr<TTlyFile> TFileManager::CreateDocument(std::string fileName, int fileNumber) {
    TTlyFileSetup setup;
    // The documents send their upward requests on the file bus, where the upward relays answer
    // them.
    setup.ParentBus = &fileBus_;
    setup.FileName = std::move(fileName);
    setup.FileNumber = fileNumber;
    return factory_ ? factory_(std::move(setup)) : std::make_unique<TTlyFile>(std::move(setup));
}

// Numbers are not reused while a higher one is open: with 1 and 3 open the next is 4, and once
// only 1 is left it is 2.
int TFileManager::NextFileNumber() const {
    int highest = 0;
    for (const TOpenFile& file : files_) highest = std::max(highest, file.Document->FileNumber());
    return highest + 1;
}

// Answers -1 for a document not in the list; the callers here pass only documents they found in
// files_.
int TFileManager::IndexOf(const TTlyFile& document) const {
    for (int i = 0; i < Count(); ++i) {
        if (files_[i].Document.get() == &document) return i;
    }
    return -1;
}

TTlyFile* TFileManager::DocumentByNumber(int fileNumber) const {
    for (const TOpenFile& file : files_) {
        if (file.Document->FileNumber() == fileNumber) return file.Document.get();
    }
    return nullptr;
}

// The exact match comes first so that untitled captions such as "Untitled(2)" are found, which the
// canonical comparison would turn into paths.
TTlyFile* TFileManager::FindByName(const std::string& fileName) const {
    if (fileName.empty()) return nullptr;
    for (const TOpenFile& file : files_) {
        if (file.Document->FileName() == fileName) return file.Document.get();
    }
    return FindFile(fileName);
}

TTlyFile* TFileManager::FindFile(const std::string& fileName) const {
    const std::string canonical = CanonicalFileName(fileName);
    for (const TOpenFile& file : files_) {
        // Untitled documents are skipped, so a file whose path equals an untitled caption never
        // matches one.
        if (!file.Untitled && file.Document->FileName() == canonical) return file.Document.get();
    }
    return nullptr;
}

bool TFileManager::IsUntitled(const TTlyFile& document) const {
    const int index = IndexOf(document);
    // A document that is not in the list counts as untitled.
    return index < 0 || files_[index].Untitled;
}

TOpenFileInfo TFileManager::Info(int index) const {
    const TOpenFile& file = files_[index];
    TOpenFileInfo info;
    info.FileNumber = file.Document->FileNumber();
    info.FileName = file.Document->FileName();
    // An untitled document shows its caption unchanged as both its short name and its tab caption.
    info.ShortName = file.Untitled ? info.FileName : ShortFileName(info.FileName);
    info.TabCaption = file.Untitled ? info.FileName : FileTabCaption(info.ShortName);
    info.Untitled = file.Untitled;
    info.Modified = file.Document->IsModified();
    info.Empty = file.Document->IsEmpty();
    info.Visible = index == visible_;
    return info;
}

std::vector<TOpenFileInfo> TFileManager::OpenFiles() const {
    std::vector<TOpenFileInfo> infos;
    for (int i = 0; i < Count(); ++i) infos.push_back(Info(i));
    return infos;
}

TOpenFileInfo TFileManager::VisibleFile() const { return Info(visible_); }

// For example, "Tallyroll - budget.tly".
std::string TFileManager::WindowCaption() const { return std::string(kWindowCaptionPrefix) + VisibleFile().ShortName; }

void TFileManager::MakeVisible(int index) {
    visible_ = index;
    VisibleFileChanged();
}

void TFileManager::VisibleFileChanged() {
    if (applicationBus_ != nullptr) applicationBus_->HandleIfExists(ev::UI_VisibleFileChanged, nullptr, nullptr);
}

void TFileManager::Remember(const std::string& fileName) {
    lastFolder_ = fs::path(fileName).parent_path().string();
    if (settings_ != nullptr) settings_->AddToReopenList(fileName);
}

// ---- Operations

TTlyFile& TFileManager::NewFile() {
    const int number = NextFileNumber();
    // Always appends, even when the only document is empty; only opening and restoring take the
    // place of one.
    files_.push_back({CreateDocument(UntitledCaption(number), number), true});
    MakeVisible(Count() - 1);
    return Visible();
}

bool TFileManager::OpenFile(const std::string& fileName) {
    if (fileName.empty()) return false;
    std::string failure;
    // The checks run only for a file not already open; an open one is simply shown by
    // OpenFileQuietly.
    if (FindFile(fileName) == nullptr) failure = CheckFileToOpen(fileName);
    if (failure.empty()) failure = OpenFileQuietly(fileName);
    if (failure.empty()) return true;
    ReportFailure(std::move(failure));
    return false;
}

std::string TFileManager::CheckFileToOpen(const std::string& fileName) {
    int version = 0;
    std::error_code error;
    // An error from the existence check is reported as a missing file.
    if (!fs::exists(fs::path(fileName), error)) return QuotedName(fileName) + " does not exist.";
    if (!IsFileOfThisProgram(fileName, version)) return QuotedName(fileName) + " is not a Tallyroll file.";
    // IsFileOfThisProgram fills in the version; anything above the version this program writes is
    // refused before it is read.
    if (version > tly::kWrittenVersion) {
        return QuotedName(fileName) + " was created by a later version of Tallyroll.  This version of " +
               "Tallyroll cannot open it.  To use this file, download and install the latest version of " +
               "Tallyroll.";
    }
    return {};
}

std::string TFileManager::OpenFileQuietly(const std::string& fileName) {
    if (fileName.empty()) return CannotOpenFileMessage(fileName, {});
    // A file that is already open is shown and not read again.
    if (const TTlyFile* open = FindFile(fileName); open != nullptr) {
        MakeVisible(IndexOf(*open));
        return {};
    }
    const bool replaceOnly = ReplacesOnlyDocument();
    // The replacement keeps the number of the document it replaces, so a file opened over
    // "Untitled(1)" gets number 1.
    const int number = replaceOnly ? files_.front().Document->FileNumber() : NextFileNumber();
    std::string failure;
    std::unique_ptr<TTlyFile> document = ReadDocument(fileName, number, failure);
    // When reading fails, nothing in the list changes.
    if (!document) return failure;
    AddDocument(std::move(document), false, replaceOnly);
    Remember(Visible().FileName());
    return {};
}

bool TFileManager::ReplacesOnlyDocument() const {
    return Count() == 1 && files_.front().Untitled && files_.front().Document->IsEmpty() &&
           !files_.front().Document->IsModified();
}

void TFileManager::AddDocument(std::unique_ptr<TTlyFile> document, bool untitled, bool replaceOnly) {
    if (replaceOnly) {
        // Assigning over the front entry destroys the document that was there.
        files_.front() = {std::move(document), untitled};
        MakeVisible(0);
    } else {
        files_.push_back({std::move(document), untitled});
        MakeVisible(Count() - 1);
    }
}

TTlyFile* TFileManager::RestoreDocument(const std::string& fileName, std::string_view text, std::string& failure) {
    // An untitled document is made when another document already holds the file, so no two
    // documents share one file name.
    const bool untitled = fileName.empty() || FindFile(fileName) != nullptr;
    const bool replaceOnly = ReplacesOnlyDocument();
    const int number = replaceOnly ? files_.front().Document->FileNumber() : NextFileNumber();
    TOpenedTlyFile restored =
        LoadTlyTextInto(CreateDocument(untitled ? UntitledCaption(number) : CanonicalFileName(fileName), number), text);
    if (!restored.Document) {
        failure = std::move(restored.Reason);
        return nullptr;
    }
    // Marked as changed and not saved, so closing asks about it and its file is only written by a
    // save.
    restored.Document->SetStructureModified();
    restored.Document->History().MarkNotSaved();
    AddDocument(std::move(restored.Document), untitled, replaceOnly);
    return &Visible();
}

void TFileManager::CloseCurrentFile() {
    TOpenFile& closing = files_[visible_];
    if (!closing.Untitled) Remember(closing.Document->FileName());
    // The last document is reset rather than removed, so the list never empties and index 0 stays
    // valid.
    if (Count() == 1) {
        closing.Document->Reset(UntitledCaption(closing.Document->FileNumber()));
        closing.Untitled = true;
        VisibleFileChanged();
        return;
    }
    const int closed = visible_;
    // The neighbour takes its place: the next one when the first closes, else the previous one.
    const int shown = closed == 0 ? 1 : closed - 1;
    // Closing index 2 of 4 shows index 1, which keeps its index after the erase; closing index 0
    // picks index 1, which becomes index 0.
    visible_ = shown > closed ? shown - 1 : shown;
    files_.erase(files_.begin() + closed);
    VisibleFileChanged();
}

bool TFileManager::ViewFile(int fileNumber) {
    const TTlyFile* document = DocumentByNumber(fileNumber);
    // An unknown number leaves the visible document as it is.
    if (document == nullptr) return false;
    MakeVisible(IndexOf(*document));
    return true;
}

void TFileManager::ToggleOpenFiles(bool forward) {
    if (Count() < 2) return;
    // With 3 documents, going backward from 0 adds 2 and gives 2; going forward from 2 gives
    // (2+1)%3 = 0.
    MakeVisible((visible_ + (forward ? 1 : Count() - 1)) % Count());
}

}  // namespace tally
