// Where a built and an installed client find their files, and where each
// user's own files go.
#include "platform/InstallLayout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "TempFolder.h"
#include "platform/UserFolders.h"

namespace zembla {
namespace {

namespace fs = std::filesystem;

// The folder is the argument with its last component dropped, so a program at the root gives "/".
TEST(InstallLayoutTest, ProgramFolderOfTheFirstArgumentOrOfTheRunningProgram) {
    EXPECT_EQ(InstallLayout::programFolder("/opt/zembla/zembla-client"), "/opt/zembla");
    EXPECT_EQ(InstallLayout::programFolder("/zembla-client"), "/");
    // Started through PATH: the first argument has no folder, the running file has.
    const std::string running = InstallLayout::programFolder("zembla-client");
    ASSERT_FALSE(running.empty());
    // The running program's folder is the test binary's own, where platform_tests is found.
    EXPECT_TRUE(fs::exists(fs::path(running) / "platform_tests")) << running;
}

TEST(InstallLayoutTest, GameAndModuleFoldersOfABuildAndOfAnInstallation) {
    test::TempFolder root{"zembla-layout"};
    const std::string build = root.path() + "/build/game";
    const std::string bin = root.path() + "/usr/bin";
    // A build is a folder with data beside the program; an installation is bin with
    // share/zembla/data reached through its parent.
    fs::create_directories(build + "/data");
    fs::create_directories(bin);
    fs::create_directories(root.path() + "/usr/share/zembla/data");

    EXPECT_EQ(InstallLayout::gameFolder(build), build);
    EXPECT_EQ(InstallLayout::moduleFolder(build), "");
    // Installed paths are joined with ".." and not normalised.
    EXPECT_EQ(InstallLayout::gameFolder(bin), bin + "/../share/zembla");
    EXPECT_EQ(InstallLayout::moduleFolder(bin), "");
    // An installation's module folder is reported only once lib/zembla/Module exists; before that
    // it is empty, as for a build.
    fs::create_directories(root.path() + "/usr/lib/zembla/Module");
    EXPECT_EQ(InstallLayout::moduleFolder(bin), bin + "/../lib/zembla");
    // Neither: the program's own folder.
    const std::string bare = root.path() + "/bare";
    fs::create_directories(bare);
    EXPECT_EQ(InstallLayout::gameFolder(bare), bare);
}

class UserFoldersTest : public ::testing::Test {
  protected:
    UserFolders choose(const std::string& game, bool installed) {
        // Variables are looked up in the env map, not the process environment, so each test sets
        // exactly which exist; an absent one reads as null.
        return UserFolders::choose(game, installed, [this](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        });
    }
    test::TempFolder root{"zembla-user-folders"};
    std::map<std::string, std::string> env;
};

TEST_F(UserFoldersTest, AWritableBuildKeepsTheProgramFolder) {
    env["HOME"] = root.path();
    // A build whose folder can be written keeps settings and pictures relative to it, and creates
    // nothing under HOME.
    const UserFolders f = choose(root.path(), false);
    EXPECT_TRUE(f.inProgramFolder);
    EXPECT_EQ(f.settingsFile, "");
    EXPECT_EQ(f.pictureFolder, "pic");
    EXPECT_FALSE(fs::exists(root.path() + "/.config"));
}

TEST_F(UserFoldersTest, AnInstallationUsesTheUsersFoldersAndCreatesThem) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> vars;
        std::string config, cache;
    };
    const std::string home = root.path() + "/home";
    // Absolute XDG values win; unset, relative or empty ones fall back to .config and .cache under
    // HOME.
    const Case cases[] = {
        {"the variables",
         {{"HOME", home},
          {"XDG_CONFIG_HOME", root.path() + "/cfg"},
          {"XDG_CACHE_HOME", root.path() + "/cch"}},
         root.path() + "/cfg",
         root.path() + "/cch"},
        {"unset: under HOME", {{"HOME", home}}, home + "/.config", home + "/.cache"},
        {"relative values are ignored",
         {{"HOME", home}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_CACHE_HOME", ""}},
         home + "/.config",
         home + "/.cache"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env = c.vars;
        const UserFolders f = choose(root.path(), true);
        EXPECT_FALSE(f.inProgramFolder);
        EXPECT_EQ(f.settingsFile, c.config + "/zembla/config.ini");
        EXPECT_EQ(f.pictureFolder, c.cache + "/zembla/pic");
        // choose creates both folders, not just names them.
        EXPECT_TRUE(fs::is_directory(c.config + "/zembla"));
        EXPECT_TRUE(fs::is_directory(c.cache + "/zembla/pic"));
    }
}

TEST_F(UserFoldersTest, WithoutAHomeTheFilesStayWhereTheProgramPutsThem) {
    // With no HOME at all an installation still reports not being in the program folder but keeps
    // the relative defaults.
    const UserFolders f = choose(root.path(), true);
    EXPECT_FALSE(f.inProgramFolder);
    EXPECT_EQ(f.settingsFile, "");
    EXPECT_EQ(f.pictureFolder, "pic");
}

TEST_F(UserFoldersTest, AReadOnlyProgramFolderUsesTheUsersFolders) {
    // Root's writes ignore mode bits, so the read-only case cannot be set up.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only folder";
    const std::string game = root.path() + "/game";
    fs::create_directories(game);
    ::chmod(game.c_str(), 0555);
    env["HOME"] = root.path();
    const UserFolders f = choose(game, false);
    ::chmod(game.c_str(), 0755);
    EXPECT_FALSE(f.inProgramFolder);
    EXPECT_EQ(f.pictureFolder, root.path() + "/.cache/zembla/pic");
}

}  // namespace
}  // namespace zembla
