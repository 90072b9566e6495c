/*
 * Builds the step tables for the two Word writers. A file run prefixes each label with two lines,
 * the kind of output and the file's shown name, and has new-document, page set-up and save steps.
 * A run into the active document uses a one-line prefix, has no such steps, and ends with Done
 * instead. A step left unset keeps an empty label, which means the run has no such step.
 */
#include "output/word_progress.h"

#include "foundation/text_encoding.h"

namespace tally {

TWordSteps WordFileSteps(TWordPart part, std::string_view fileName) {
    const bool tape = part == TWordPart::Tape;
    const std::string shownName = FileNameText(fileName);
    const std::string prefix =
        std::string(tape ? "Printing tape to Word Document file: " : "Printing table to Word Document file: ") +
        "\r\n" + shownName + "\r\n";
    const auto step = [&prefix](std::string_view text, int bar) { return TWordStep{prefix + std::string(text), bar}; };
    TWordSteps steps;
    steps.Start = step("Starting Word.", 0);
    steps.NewDocument = step("Creating new Word document.", 10);
    steps.PageSetup = step("Setting up page layout.", 15);
    // The table's label names the file on its first line.
    steps.CreateTable = tape ? step("Creating Word table.", 20)
                             : TWordStep{"Printing table to Word Document file " + shownName + "\r\n" +
                                             "Creating Word table.",
                                         20};
    steps.Load = step(tape ? "Loading tape into Word table." : "Loading table into Word table.", 30);
    // The load moves the bar from 30 to 90 for a tape and to 98 for a table. Complete starts where
    // the load ended, so the bar never moves back; for a table, Save stays at 98.
    steps.LoadEnd = tape ? 90 : 98;
    steps.Complete = step("Completing Word table formatting.", steps.LoadEnd);
    steps.Save = step("Saving file.", tape ? 100 : 98);
    return steps;
}

TWordSteps WordActiveSteps(TWordPart part) {
    const bool tape = part == TWordPart::Tape;
    const std::string prefix =
        tape ? "Printing tape to Active Word Document: \r\n" : "Printing table to Active Word Document: \r\n";
    const auto step = [&prefix](std::string_view text, int bar) { return TWordStep{prefix + std::string(text), bar}; };
    TWordSteps steps;
    steps.Start = step("\r\nInitialization.", 0);
    steps.CreateTable = step("Creating Word table.", 5);
    // Load starts at 5, like CreateTable, so the bar stands still until the first line loads, and
    // then moves toward 95.
    steps.Load = step(tape ? "Loading tape into Word table." : "Loading Results Table into Word table.", 5);
    steps.LoadEnd = 95;
    steps.Complete = step("Completing Word table formatting.", 95);
    steps.Done = step("Completed.", 100);
    return steps;
}

}  // namespace tally
