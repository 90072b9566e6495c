/*
 * Checks where settings live. The config and state folders are worked out from an XDG variable and
 * a home folder, both given as plain strings. ResolveSettingsPaths picks between a writable
 * portable file beside the executable and the per-user folder, here driven by a
 * HeadlessSettingsLocations that is given both folders and told which files are writable.
 * SystemSettingsLocations is then checked against the real file system in a scratch folder that
 * each test gets for itself.
 */
#include "platform/settings_locations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/ordinary_user.h"

namespace tally {
namespace {

namespace fs = std::filesystem;

// The config folder (settings) and the state folder (recovery copies) follow the same rules.
struct UserDirCase {
    // Used as the test's name and as its printed form, so each case needs a distinct name that
    // gtest accepts as an identifier.
    const char* name;
    // Either UserConfigDirFrom or UserStateDirFrom, called with the XDG value first and the home
    // value second; an empty string stands for an unset variable.
    std::optional<fs::path> (*folder)(std::string_view xdgHome, std::string_view home);
    const char* xdgHome;
    const char* home;
    // nullopt where no absolute base folder is left to build on.
    std::optional<fs::path> expected;
};

// Found by argument lookup, so gtest prints the case's name in failure messages rather than the
// struct's bytes.
void PrintTo(const UserDirCase& c, std::ostream* os) { *os << c.name; }

class UserDirTest : public ::testing::TestWithParam<UserDirCase> {};

TEST_P(UserDirTest, FollowsTheXdgRules) {
    const UserDirCase& c = GetParam();
    // An absolute XDG value wins, giving for example /cfg/tallyroll. An empty or relative one
    // falls back to home plus .config or .local/state. An empty or relative home gives no folder.
    EXPECT_EQ(c.folder(c.xdgHome, c.home), c.expected);
}

// The last argument names each instantiation after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDirTest,
    ::testing::Values(
        UserDirCase{"XdgConfigHomeWins", UserConfigDirFrom, "/cfg", "/home/ann", fs::path("/cfg/tallyroll")},
        UserDirCase{"UnsetXdgFallsBackToHome", UserConfigDirFrom, "", "/home/ann",
                    fs::path("/home/ann/.config/tallyroll")},
        UserDirCase{"RelativeXdgIsIgnored", UserConfigDirFrom, "cfg", "/home/ann",
                    fs::path("/home/ann/.config/tallyroll")},
        UserDirCase{"NoHomeNoFolder", UserConfigDirFrom, "", "", std::nullopt},
        UserDirCase{"RelativeHomeNoFolder", UserConfigDirFrom, "", "home/ann", std::nullopt},
        UserDirCase{"XdgStateHomeWins", UserStateDirFrom, "/state", "/home/ann", fs::path("/state/tallyroll")},
        UserDirCase{"UnsetXdgStateFallsBackToHome", UserStateDirFrom, "", "/home/ann",
                    fs::path("/home/ann/.local/state/tallyroll")},
        UserDirCase{"RelativeXdgStateIsIgnored", UserStateDirFrom, "state", "/home/ann",
                    fs::path("/home/ann/.local/state/tallyroll")},
        UserDirCase{"NoHomeNoStateFolder", UserStateDirFrom, "", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is marked writable, so both files go in the per-user folder: /home/ann/.config/tallyroll
// joined with tallyroll.ini and registry.ini.
TEST(ResolveSettingsPathsTest, PerUserFolderWhenNoWritablePortableFile) {
    HeadlessSettingsLocations locations(fs::path("/home/ann/.config/tallyroll"), "/opt/tallyroll");
    const auto paths = ResolveSettingsPaths(locations);
    ASSERT_TRUE(paths);
    EXPECT_FALSE(paths->Portable);
    EXPECT_EQ(paths->SettingsFile, "/home/ann/.config/tallyroll/tallyroll.ini");
    EXPECT_EQ(paths->RegistryFile, "/home/ann/.config/tallyroll/registry.ini");
}

// Only tallyroll.ini is marked writable, yet registry.ini moves beside the executable with it.
TEST(ResolveSettingsPathsTest, WritablePortableFileBesideTheExecutableWins) {
    HeadlessSettingsLocations locations(fs::path("/home/ann/.config/tallyroll"), "/media/usb");
    locations.MarkWritable("/media/usb/tallyroll.ini");
    const auto paths = ResolveSettingsPaths(locations);
    ASSERT_TRUE(paths);
    EXPECT_TRUE(paths->Portable);
    EXPECT_EQ(paths->SettingsFile, "/media/usb/tallyroll.ini");
    EXPECT_EQ(paths->RegistryFile, "/media/usb/registry.ini");
}

// With no per-user folder, a result comes only from a writable portable file.
TEST(ResolveSettingsPathsTest, NoFolderAtAllGivesNone) {
    HeadlessSettingsLocations locations(std::nullopt, "/opt/tallyroll");
    EXPECT_FALSE(ResolveSettingsPaths(locations));
    locations.MarkWritable("/opt/tallyroll/tallyroll.ini");
    EXPECT_TRUE(ResolveSettingsPaths(locations));
}

class SystemSettingsLocationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the test, so tests do not share files; remove_all clears
        // anything left by an earlier run.
        folder = fs::temp_directory_path() /
                 ("tallyroll_locations_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        // Gives the owner full access again before removal, in case a test left the file without
        // it. Errors are swallowed so that teardown never throws.
        fs::permissions(folder / "tallyroll.ini", fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    SystemSettingsLocations system;
};

// The check must neither create a missing file nor truncate an existing one, and a folder never
// counts as a writable file.
TEST_F(SystemSettingsLocationsTest, WritableMeansAnExistingRegularFileThatOpensForUpdate) {
    const fs::path file = folder / "tallyroll.ini";
    EXPECT_FALSE(system.IsWritableFile(file));
    EXPECT_FALSE(fs::exists(file));  // the check creates nothing

    const std::string content = "[Settings]\r\n";
    std::ofstream(file) << content;
    EXPECT_TRUE(system.IsWritableFile(file));
    EXPECT_EQ(fs::file_size(file), content.size());  // nor truncates

    EXPECT_FALSE(system.IsWritableFile(folder));
}

TEST_F(SystemSettingsLocationsTest, ReadOnlyFileIsNotWritable) {
    const fs::path file = folder / "tallyroll.ini";
    std::ofstream(file) << "x";
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Adds execute for others so that a user who is not the owner can reach the file inside the
    // folder.
    fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
    // Run by root, the check is made as an ordinary user, whom permission bits stop.
    for (const bool canWrite : {false, true}) {
        SCOPED_TRACE(canWrite);
        // The bits are set before the switch to the ordinary user, who does not own the file. The
        // first pass sets read bits only and expects false; the second adds write bits for
        // everyone and expects true.
        fs::permissions(file, canWrite ? readable | writable : readable);
        const test::TAsOrdinaryUser ordinary;
        EXPECT_EQ(system.IsWritableFile(file), canWrite);
    }
}

TEST_F(SystemSettingsLocationsTest, ExecutableDirIsTheFolderOfTheRunningProgram) {
    const fs::path dir = system.ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::is_directory(dir));
    // Reads the Linux /proc/self/exe link, so this test is tied to Linux.
    EXPECT_EQ(dir, fs::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace tally
