// tallyroll-cli: the headless face of the core. Subcommands register themselves (see
// cli_command.h); this file only hands the arguments over.

#include <malloc.h>

#include "cli/cli_command.h"

int main(int argc, char** argv) {
    // One job, then the process ends: memory freed during the job is kept for reuse instead of
    // being handed back to the system at once and faulted in again page by page (a PDF job's
    // writer threads free and take again page-sized buffers for every page they write).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    tally::cli::TCliIo io;
    return tally::cli::RunCli(argc, argv, io);
}
