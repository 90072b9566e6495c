/*
 * Builds the manual folder from the source folder and the command notes. It checks the notes
 * first, requiring a section for every command that WindowOnly marks, and writes nothing when any
 * check fails. It then copies the hand-written files and gathers their defined terms, rewrites
 * commands/ from the registry and the situations' availability, writes the term index from the
 * gathered terms plus one entry per command, and writes the CLI man page when a path is given.
 * TWriter turns each failed read or write into a message in the shared error list, so one bad file
 * does not stop the others.
 */
#include "tools/docgen/manual_build.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>

#include "commands/command_registry.h"
#include "platform/atomic_file.h"
#include "tools/docgen/cli_man_page.h"
#include "tools/docgen/command_notes.h"
#include "tools/docgen/command_pages.h"
#include "tools/docgen/command_situations.h"
#include "tools/docgen/term_index.h"

namespace tally::docgen {
namespace {

namespace fs = std::filesystem;

// Pictures are the largest files of the manual.
constexpr std::size_t kMaxManualFile = std::size_t{16} << 20;

class TWriter {
public:
    explicit TWriter(std::vector<std::string>& errors) : errors_(errors) {}
    void Write(const fs::path& file, std::string_view text) {
        if (const TFileResult written = WriteFileAtomically(file, text); !written) {
            errors_.push_back("cannot write " + file.string() + ": " + written.Reason);
        }
    }
    std::optional<std::string> Read(const fs::path& file) {
        TFileText read = ReadWholeFile(file, kMaxManualFile);
        if (!read.Exists || !read.Result) {
            // A missing file gives "cannot read X" alone; a failed read adds the reason the read
            // reports.
            errors_.push_back("cannot read " + file.string() + (read.Result ? "" : ": " + read.Result.Reason));
            return std::nullopt;
        }
        return std::move(read.Text);
    }

private:
    std::vector<std::string>& errors_;
};

bool IsManualFile(const fs::path& file) {
    const std::string extension = file.extension().string();
    // Only these four kinds are copied from the source; any other file there stays out of the
    // manual.
    return extension == ".html" || extension == ".css" || extension == ".png" || extension == ".svg";
}

// Copies the hand-written files and reads their terms; removes copies whose source is gone.
std::vector<TTerm> CopyHandWritten(const TManualBuild& build, TWriter& writer, std::vector<std::string>& errors) {
    std::vector<TTerm> terms;
    std::set<fs::path> copied;
    std::error_code error;
    // Iteration stops at the first folder error; the rest of the folder is not copied, and the
    // error is reported after the loop.
    for (fs::recursive_directory_iterator it(build.Source, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file() || !IsManualFile(it->path())) continue;
        const fs::path relative = fs::relative(it->path(), build.Source);
        const std::optional<std::string> text = writer.Read(it->path());
        if (!text) continue;
        writer.Write(build.Output / relative, *text);
        copied.insert(relative);
        // Terms are read only from pages at the top of the source, not from its subfolders.
        if (relative.extension() == ".html" && relative.parent_path().empty()) {
            const std::vector<TTerm> found = DefinedTerms({relative.string(), *text}, errors);
            terms.insert(terms.end(), found.begin(), found.end());
        }
    }
    if (error) errors.push_back("cannot read the folder " + build.Source.string() + ": " + error.message());
    // If reading the source failed, error is still set, so this clean-up does not run and no copy
    // is removed after a partial read.
    for (fs::recursive_directory_iterator it(build.Output, error), end; !error && it != end; it.increment(error)) {
        const fs::path relative = fs::relative(it->path(), build.Output);
        // terms.html and everything under commands/ are written by this program, so they are never
        // taken for stale copies; any other file, of any extension, that was not copied in this
        // run is removed.
        const bool generated = relative == "terms.html" || *relative.begin() == "commands";
        if (it->is_regular_file() && !generated && !copied.contains(relative)) fs::remove(it->path(), error);
    }
    return terms;
}

void WriteCommandPages(const TManualBuild& build, const TCommandNotes& notes, TWriter& writer) {
    const fs::path folder = build.Output / "commands";
    std::error_code error;
    // Removing the folder drops the pages of commands no longer in the registry; a failed removal
    // is ignored, and the writes below report their own failures.
    fs::remove_all(folder, error);
    // All situations are evaluated once here; entry i of every row is command i, the same index
    // the pages are written with.
    const auto availability = EvaluateSituations(ManualSituations());
    const TCommandPagesInput input{&notes, ManualSituations(), &availability};
    for (std::size_t i = 0; i < Commands().size(); ++i) {
        writer.Write(folder / CommandPageFile(Commands()[i]), CommandPage(input, i));
    }
    writer.Write(folder / "index.html", CommandIndexPage());
}

}  // namespace

std::vector<std::string> BuildManual(const TManualBuild& build) {
    std::vector<std::string> errors;
    // weakly_canonical makes "out" and "./out/../out" compare equal, so another spelling of the
    // source's path is refused too.
    if (fs::weakly_canonical(build.Output) == fs::weakly_canonical(build.Source)) {
        return {"the manual is built into a folder of its own, not into its source"};
    }
    TWriter writer(errors);
    const std::optional<std::string> notesText = writer.Read(build.Notes);
    // Without the notes no page can be made, so the build stops with the read's message.
    if (!notesText) return errors;
    const TCommandNotes notes = ParseCommandNotes(*notesText);
    for (const std::string& error : notes.Errors) errors.push_back(build.Notes.string() + ": " + error);
    // Only the manual can say when the window's own commands can be used.
    for (const TCommand& command : Commands()) {
        if (command.WindowOnly() && !notes.ByName.contains(command.Name)) {
            errors.push_back(build.Notes.string() + ": the window's command \"" + std::string(command.Name) +
                             "\" has no section");
        }
    }
    // Any error in the notes stops the build before a file of the output is touched.
    if (!errors.empty()) return errors;
    std::vector<TTerm> terms = CopyHandWritten(build, writer, errors);
    WriteCommandPages(build, notes, writer);
    writer.Write(build.Output / "terms.html", TermIndexPage(std::move(terms)));
    // An empty CliManPage path skips the man page; a failed write of it goes to the same error
    // list.
    if (!build.CliManPage.empty()) writer.Write(build.CliManPage, CliManPage(build.Version, build.InstalledManual));
    return errors;
}

}  // namespace tally::docgen
