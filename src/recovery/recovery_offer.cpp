// The start-up offer: each copy a run gone before left is named and restored, discarded or kept
// as the user answers; a damaged copy is explained and never opened.

#include <filesystem>
#include <system_error>

#include "document/file_document.h"
#include "file_manager/file_manager.h"
#include "foundation/notifications/notifier.h"
#include "foundation/text_encoding.h"
#include "recovery/recovery_manager.h"

namespace tally {

namespace {

namespace fs = std::filesystem;

// `"budget.tly" in "/home/ann/accounts"`, or `"Untitled"`.
std::string DocumentText(const TRecoveryCopyHeader& header) {
    // An empty file name in the header stands for an untitled document.
    if (header.DocumentFile.empty()) return "\"Untitled\"";
    const fs::path file(header.DocumentFile);
    return "\"" + FileNameText(file.filename().string()) + "\" in \"" + FileNameText(file.parent_path().string()) + "\"";
}

// The texts break their lines as the program's other questions do.
std::string RestoreQuestion(const TRecoveryCopyHeader& header) {
    const bool untitled = header.DocumentFile.empty();
    // \r\n breaks the lines of the message box text.
    return "Tallyroll was not closed normally, and changes\r\nto " + DocumentText(header) +
           "\r\nwere not saved.  A recovery copy of them was\r\nwritten " + RecoveryTimeText(header.Written) +
           ".\r\n\r\nDo you want to restore the changes?\r\n\r\n" +
           (untitled ? "Yes: open them as a new, changed document.\r\n"
                     : "Yes: open them as a changed document; the file\r\nstays as it is until you save.\r\n") +
           "No: discard the recovery copy.\r\nCancel: keep it for the next start.";
}

std::string DamagedText(const TRecoveryCopyContents& contents, const fs::path& copy, const std::string& damage) {
    std::string text = "The recovery copy\r\n\"" + FileNameText(copy.string()) + "\"\r\n";
    // A damaged copy may have no readable header; then only the copy's own path is named.
    if (contents.Header) {
        text += "of " + DocumentText(*contents.Header) + ",\r\nwritten " + RecoveryTimeText(contents.Header->Written) +
                ",\r\n";
    }
    std::string reason = damage;
    while (reason.ends_with('.')) reason.pop_back();
    return text + "cannot be restored: " + reason +
           ".\r\n\r\nDo you want to discard it?\r\nNo keeps it for the next start.";
}

}  // namespace

void TRecoveryManager::OfferLeftCopies() {
    if (!Active()) return;
    // Each left run's lock is held from TakeLeftRuns until ReleaseLeftRun, so no other starting
    // program offers the same copies while the user answers.
    for (const TRecoveryFolder::TLeftRun& run : folder_.TakeLeftRuns()) {
        for (const fs::path& copy : run.Copies) Offer(copy);
        // Released only after each copy of the run has been answered; a copy kept by Cancel keeps
        // the run's lock file too.
        folder_.ReleaseLeftRun(run);
    }
}

void TRecoveryManager::Offer(const fs::path& copy) {
    const TRecoveryCopyContents contents = ReadRecoveryCopy(copy);
    std::string damage = contents.Damage;
    std::error_code error;
    // With no damage reported, the question reads *contents.Header, so it relies on an undamaged
    // copy always carrying a header.
    if (damage.empty()) {
        const TMessageBoxAnswer answer = Notifier().MessageBox(
            RestoreQuestion(*contents.Header), kRecoveryCaption, TMessageBoxButtons::YesNoCancel, TMessageBoxIcon::Question);
        // Cancel leaves the copy where it is, so it is offered again at the next start.
        if (answer == TMessageBoxAnswer::Cancel) return;
        if (answer == TMessageBoxAnswer::No) {
            fs::remove(copy, error);
            return;
        }
        // A restore that fails returns null with its reason in damage, and falls through to the
        // damaged-copy question below.
        if (const TTlyFile* restored = files_.RestoreDocument(contents.Header->DocumentFile, contents.DocumentText, damage)) {
            // The copy becomes this run's copy of the restored document, until a new one replaces it.
            fs::rename(copy, folder_.CopyFile(restored->Serial()), error);
            if (!error) watched_[restored->Serial()].CopyKept = true;
            return;
        }
    }
    // Reached for a damaged copy or a failed restore; only Yes deletes the file, No keeps it for
    // the next start.
    if (Notifier().MessageBox(DamagedText(contents, copy, damage), kRecoveryCaption, TMessageBoxButtons::YesNo,
                              TMessageBoxIcon::Warning) == TMessageBoxAnswer::Yes) {
        fs::remove(copy, error);
    }
}

}  // namespace tally
