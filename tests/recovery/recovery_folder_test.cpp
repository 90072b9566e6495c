// The recovery folder's runs: a run holds its lock while it lives, so its copies are never
// taken by another; the copies of a run that is gone are taken by exactly one.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/temp_folder.h"
#include "recovery/recovery_folder.h"

namespace tally {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) { test::WriteBytes(file.string(), "x"); }

TEST(RecoveryFolder, FileNamesTellTheirRun) {
    const struct {
        const char* Name;
        const char* Run;
        bool Copy;
    } cases[] = {
        {"12-1702490000123-3.recovery", "12-1702490000123", true},
        {"12-1702490000123.lock", "12-1702490000123", false},
        {"12-1702490000123.recovery", "", false},
        {"12-x-3.recovery", "", false},
        {"-12-3.recovery", "", false},
        {".12-1702490000123-3.recovery.tallyroll-save-0123456789abcdef-AbCdEf", "", false},
        {"notes.txt", "", false},
    };
    for (const auto& c : cases) {
        const TRecoveryFolder::TFileOfRun file = TRecoveryFolder::RunOfFile(c.Name);
        EXPECT_EQ(file.Run, c.Run) << c.Name;
        EXPECT_EQ(file.Copy, c.Copy) << c.Name;
    }
}

TEST(RecoveryFolder, ARunsCopiesAreTakenOnlyOnceItIsGoneAndByOneOnly) {
    test::TTempFolder temp;
    const fs::path folder = temp.Path() / "state" / "recovery";
    auto gone = std::make_unique<TRecoveryFolder>(folder);
    ASSERT_EQ(gone->Claim("100-1"), "");
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "only the user may look into the folder";
    Touch(gone->CopyFile(1));
    Touch(gone->CopyFile(2));
    TRecoveryFolder running(folder);
    ASSERT_EQ(running.Claim("200-1"), "");
    Touch(running.CopyFile(1));

    TRecoveryFolder first(folder);
    ASSERT_EQ(first.Claim("300-1"), "");
    EXPECT_TRUE(first.TakeLeftRuns().empty()) << "both runs are alive";

    // The system lets go of a run's lock when its process ends, whatever ends it.
    gone.reset();
    TRecoveryFolder second(folder);
    ASSERT_EQ(second.Claim("400-1"), "");
    const std::vector<TRecoveryFolder::TLeftRun> left = first.TakeLeftRuns();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().Run, "100-1");
    EXPECT_EQ(left.front().Copies, (std::vector<fs::path>{folder / "100-1-1.recovery", folder / "100-1-2.recovery"}));
    EXPECT_TRUE(second.TakeLeftRuns().empty()) << "the first holds the gone run's lock";

    // Copies left are offered again later; once none is left the lock file goes too.
    first.ReleaseLeftRun(left.front());
    EXPECT_TRUE(fs::exists(folder / "100-1.lock"));
    const std::vector<TRecoveryFolder::TLeftRun> again = second.TakeLeftRuns();
    ASSERT_EQ(again.size(), 1u);
    for (const fs::path& copy : again.front().Copies) fs::remove(copy);
    second.ReleaseLeftRun(again.front());
    EXPECT_FALSE(fs::exists(folder / "100-1.lock"));
}

TEST(RecoveryFolder, LeavingRemovesTheRunsLockFileAndTheLockFilesOfGoneRunsWithoutCopiesGo) {
    test::TTempFolder temp;
    {
        TRecoveryFolder crashed(temp.Path());
        ASSERT_EQ(crashed.Claim("100-1"), "");
    }
    TRecoveryFolder run(temp.Path());
    ASSERT_EQ(run.Claim("200-1"), "");
    EXPECT_NE(TRecoveryFolder(temp.Path()).Claim("200-1"), "") << "a run's lock file is its own";
    EXPECT_TRUE(run.TakeLeftRuns().empty());
    EXPECT_FALSE(fs::exists(temp.Path() / "100-1.lock"));
    EXPECT_TRUE(fs::exists(temp.Path() / "200-1.lock"));
    run.Leave();
    EXPECT_FALSE(fs::exists(temp.Path() / "200-1.lock"));
}

}  // namespace
}  // namespace tally
