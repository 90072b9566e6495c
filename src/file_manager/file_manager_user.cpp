// Saving and closing as the user asks for it: Save, Save As, Close and leaving the program,
// with the save questions. A save that did not happen stops whatever waited on it.

#include <filesystem>

#include "file_manager/file_manager.h"
#include "foundation/notifications/notifier.h"
#include "foundation/text_encoding.h"

namespace tally {

namespace {

// The question asked before closing one changed document, or before leaving with just one changed
// document.
std::string ChangedQuestion(const std::string& shortName) {
    return "File \"" + FileNameText(shortName) + "\" changed.  \r\nDo you want to save the changes?";
}

std::string ReplaceQuestion(const std::string& fileName) {
    return "File \"" + FileNameText(fileName) + "\" already exists.  \r\nDo you want to replace it?";
}

// Trace with "a" and "b": names grows to "a and then to "a", "b, and the fixed text supplies the
// closing quote before " changed.".
std::string ChangedFilesQuestion(const std::vector<std::string>& shortNames) {
    std::string names;
    for (const std::string& name : shortNames) names += (names.empty() ? "\"" : "\", \"") + FileNameText(name);
    return "Files \r\n" + names + "\" changed.  \r\nDo you want to save one or more of the changed files?";
}

}  // namespace

// A modified document gets the question unless it is untitled and empty, so a new document that
// was touched but holds nothing closes without asking.
bool TFileManager::NeedsSaveQuestion(const TTlyFile& document) const {
    return document.IsModified() && !(IsUntitled(document) && document.IsEmpty());
}

// With no asker every question answers Cancel, so closing and leaving stop instead of dropping
// changes.
TMessageBoxAnswer TFileManager::Ask(const std::string& question) {
    if (asker_ == nullptr) return TMessageBoxAnswer::Cancel;
    Notifier().Platform().Beep();
    return asker_->AskYesNoCancel(question);
}

// An untitled document has no name to save under, so it goes through Save As. SaveFile returns an
// empty text on success and the refusal text otherwise.
bool TFileManager::SaveVisible() {
    if (IsUntitled(Visible())) return SaveVisibleAs();
    const std::string failure = SaveFile(Visible());
    if (!failure.empty()) ShowSaveRefusal(failure);
    return failure.empty();
}

// Each refusal or cancel returns false, so a Close or exit that waited on this save stops.
bool TFileManager::SaveVisibleAs() {
    // Without a save-as dialog (the command-line tool) nobody can give the name.
    if (asker_ == nullptr) {
        ShowSaveRefusal(NotDone(std::string(kNoNameSaveRefusal)));
        return false;
    }
    const TOpenFileInfo shown = VisibleFile();
    const std::optional<std::string> chosen =
        asker_->AskSaveAsFileName(shown.Untitled ? std::string() : shown.ShortName, lastFolder_);
    if (!chosen) return false;
    // A name another open document has is refused before anything is asked about the file.
    const TTlyFile* holder = FindFile(*chosen);
    if (holder != nullptr && holder != &Visible()) {
        ShowSaveRefusal(std::string(kSameNameRefusal));
        return false;
    }
    std::error_code error;
    // The error_code overload does not throw; when the check fails the path counts as absent and
    // no replace question is asked.
    if (std::filesystem::exists(*chosen, error) && !asker_->AskYesNo(ReplaceQuestion(*chosen))) return false;
    const std::string failure = SaveFileAs(Visible(), *chosen);
    if (!failure.empty()) ShowSaveRefusal(failure);
    return failure.empty();
}

// With the name given, none of the same-name or replace checks of the asking overload run.
bool TFileManager::SaveVisibleAs(const std::string& fileName) {
    const std::string failure = SaveFileAs(Visible(), fileName);
    if (!failure.empty()) ShowSaveRefusal(failure);
    return failure.empty();
}

// Returns whether the document closed. Yes closes only after a save that worked, No closes without
// saving, and Cancel or any other answer keeps it open.
bool TFileManager::CloseVisible() {
    if (NeedsSaveQuestion(Visible())) {
        switch (Ask(ChangedQuestion(VisibleFile().ShortName))) {
            case TMessageBoxAnswer::Yes:
                if (!SaveVisible()) return false;
                break;
            case TMessageBoxAnswer::No: break;
            default: return false;
        }
    }
    CloseCurrentFile();
    return true;
}

// True means the caller may go on: the document was saved, or the user answered No.
bool TFileManager::AskAndSave(int index) {
    // The document asked about is the one shown, and the one Save As names.
    if (index != visible_) MakeVisible(index);
    switch (Ask(ChangedQuestion(VisibleFile().ShortName))) {
        case TMessageBoxAnswer::Yes: return SaveVisible();
        case TMessageBoxAnswer::No: return true;
        default: return false;
    }
}

// One changed document is asked about directly. Several get one joint question first, and Yes then
// asks about each in turn, where any Cancel or failed save stops the exit.
bool TFileManager::QueryExit() {
    std::vector<int> changed;
    std::vector<std::string> names;
    for (int i = 0; i < Count(); ++i) {
        if (!NeedsSaveQuestion(*files_[i].Document)) continue;
        changed.push_back(i);
        names.push_back(Info(i).ShortName);
    }
    if (changed.empty()) return true;
    if (changed.size() == 1) return AskAndSave(changed.front());
    switch (Ask(ChangedFilesQuestion(names))) {
        case TMessageBoxAnswer::Yes:
            for (const int index : changed) {
                if (!AskAndSave(index)) return false;
            }
            return true;
        case TMessageBoxAnswer::No: return true;
        default: return false;
    }
}

}  // namespace tally
