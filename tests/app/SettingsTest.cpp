/*
 * Tests Settings, the per-user INI store at config/config.ini: typed reads and writes, and loading
 * and saving the SettingsBlock under one section per user. It also covers tolerance of garbled,
 * unreadable and oversized files and refusal of names or values that would break the file format.
 * A write that fails leaves the old file and no temporary file behind. The file also covers
 * renewal of the stored shortcut version, the translated config path, and applySettings, which
 * drives a recording host and keeps a full-screen failure mark on disk.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/IniFile.h"
#include "platform/TempFolder.h"

namespace zembla {
namespace {

// Binary mode, so the CRLF line ends are compared exactly as written.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsTest : public ::testing::Test {
  protected:
    // Each fixture test gets its own empty folder, and its config subfolder does not exist until
    // the first write creates it.
    test::TempFolder folder{"zembla-settings"};
    std::string path = folder.path() + "/config/config.ini";
    // Declared after path, so it is built from the path's final value.
    Settings settings{path};
};

TEST_F(SettingsTest, ValuesRoundTripAndTheConfigFolderIsCreated) {
    EXPECT_TRUE(settings.writeInt("kim01", "NoInvit", -42));
    EXPECT_TRUE(settings.writeFloat("kim01", "Volume", 0.5));
    EXPECT_TRUE(settings.writeText("kim01", "Nick", "탐정 kim"));
    EXPECT_EQ(settings.readInt("kim01", "NoInvit", 7), -42);
    EXPECT_DOUBLE_EQ(settings.readFloat("kim01", "Volume", 9.0), 0.5);
    EXPECT_EQ(settings.readText("kim01", "Nick", ""), "탐정 kim");
    // Floats are written with six decimals.
    EXPECT_NE(readAll(path).find("Volume=0.500000"), std::string::npos);
    // Section and key names are found without regard to case: the files are written by hand too.
    EXPECT_EQ(settings.readInt("KIM01", "noinvit", 7), -42);
    // A missing key, or a missing section, gives the caller's default.
    EXPECT_EQ(settings.readInt("kim01", "Missing", 7), 7);
    EXPECT_EQ(settings.readInt("lee02", "NoInvit", 7), 7);
}

TEST_F(SettingsTest, ANewUserGetsTheDefaultsAndTheBlockIsWrittenInOrder) {
    settings.loadSettings("newbie");
    SettingsBlock expected;
    // A new user gets all zeros except ScreenMode 1.
    expected.screenMode = 1;
    EXPECT_EQ(settings.block(), expected);

    settings.block().offMusic = 1;
    settings.block().dlgShowDate = 20261213;
    ASSERT_TRUE(settings.saveSettings("newbie"));
    // The block is written as one section with its keys in a fixed order and CRLF line ends.
    EXPECT_EQ(readAll(path),
              "[newbie]\r\nScreenMode=1\r\nOffSndFX=0\r\nOffMusic=1\r\nNoInvit=0\r\nNoWhisper=0\r\n"
              "FailToFullScreen=0\r\nDlgShowDate=20261213\r\n");
    Settings again(path);
    again.loadSettings("newbie");
    EXPECT_EQ(again.block(), settings.block());
}

TEST_F(SettingsTest, EmptySectionLoadsNothing) {
    settings.block().noWhisper = 5;
    // An empty section name loads nothing, so the block keeps its current values.
    settings.loadSettings("");
    EXPECT_EQ(settings.block().noWhisper, 5);
}

TEST_F(SettingsTest, TwoUsersKeepTheirOwnSections) {
    settings.loadSettings("kim01");
    settings.block().screenMode = 0;
    settings.block().noWhisper = 1;
    ASSERT_TRUE(settings.saveSettings("kim01"));
    settings.loadSettings("lee02");
    settings.block().offSoundFx = 1;
    ASSERT_TRUE(settings.saveSettings("lee02"));
    // A single write into one section leaves the other sections as they are.
    ASSERT_TRUE(settings.writeInt("kim01", Settings::kWhatsNewDayKey, 5));

    Settings reread(path);
    reread.loadSettings("kim01");
    EXPECT_EQ(reread.block().screenMode, 0);
    EXPECT_EQ(reread.block().noWhisper, 1);
    EXPECT_EQ(reread.block().offSoundFx, 0);
    reread.loadSettings("lee02");
    // Loading lee02, which had only the one key changed, gives ScreenMode 1 again, so loading
    // starts from the defaults and not from the previous user's block.
    EXPECT_EQ(reread.block().screenMode, 1);
    EXPECT_EQ(reread.block().noWhisper, 0);
    EXPECT_EQ(reread.block().offSoundFx, 1);
    EXPECT_EQ(reread.readInt("kim01", Settings::kWhatsNewDayKey, 0), 5);
    EXPECT_EQ(reread.readInt("lee02", Settings::kWhatsNewDayKey, 0), 0);
}

TEST_F(SettingsTest, ValuesAreReadWithAtoiSemantics) {
    // Leading spaces, a sign and trailing text are handled as atoi does; text without digits gives
    // 0, and overflow clamps either way.
    const std::pair<const char*, int32_t> cases[] = {
        {"12", 12},
        {"  -3", -3},
        {"+4", 4},
        {"7abc", 7},
        {"abc", 0},
        {"", 0},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (auto [text, value] : cases) {
        ASSERT_TRUE(settings.writeText("u", "V", text));
        EXPECT_EQ(settings.readInt("u", "V", 1), value) << text;
    }
}

TEST_F(SettingsTest, MalformedOrUnreadableFilesGiveTheDefaults) {
    std::filesystem::create_directories(folder.path() + "/config");
    // Garbage around a readable entry: the entry still counts, the rest is kept.
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL. "[kim01" without ']' opens no section, so NoInvit=1
    // under it does not count, and "=5" has no key.
    writeFile(path, "\xff\xfe garbage\0\n[kim01\nNoInvit=1\n=5\n[kim01]\nOffMusic=1\n"s);
    settings.loadSettings("kim01");
    EXPECT_EQ(settings.block().offMusic, 1);
    EXPECT_EQ(settings.block().noInvitation, 0);
    ASSERT_TRUE(settings.writeInt("kim01", "NoWhisper", 1));
    // Rewriting the file keeps the unreadable bytes at its start.
    EXPECT_EQ(readAll(path).rfind("\xff\xfe garbage", 0), 0u);

    // A folder where the file should be: defaults on reading, false on writing.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    settings.loadSettings("kim01");
    // A folder in place of the file counts as unreadable, so the block is back to the defaults.
    EXPECT_EQ(settings.block().offMusic, 0);
    EXPECT_EQ(settings.block().screenMode, 1);
    EXPECT_FALSE(settings.writeInt("kim01", "NoInvit", 1));
    EXPECT_FALSE(settings.saveSettings("kim01"));
}

TEST_F(SettingsTest, TooLargeFilesAreNotRead) {
    std::filesystem::create_directories(folder.path() + "/config");
    // Header bytes plus kMaxFileBytes push the file past the limit, so it is neither read nor
    // rewritten.
    writeFile(path, "[u]\nV=3\n" + std::string(IniFile::kMaxFileBytes, ';'));
    EXPECT_EQ(settings.readInt("u", "V", 9), 9);
    EXPECT_FALSE(settings.writeInt("u", "V", 1));
}

TEST_F(SettingsTest, NamesAndValuesThatWouldBreakTheFileAreRefused) {
    // Refused: an empty section or key, ']' or a newline in a section, '=' in a key, a key
    // starting with '[', a section starting with a space, and an embedded NUL.
    const std::pair<std::string, std::string> names[] = {
        {"", "Key"},     {"a]b", "Key"}, {"a\nb", "Key"},  {"user", ""},
        {"user", "a=b"}, {"user", "[x"}, {" user", "Key"}, {std::string("a\0b", 3), "Key"},
    };
    for (const auto& [section, key] : names)
        EXPECT_FALSE(settings.writeInt(section, key, 1)) << section << key;
    EXPECT_FALSE(settings.writeText("user", "Key", "two\nlines"));
    // None of the refused calls created the file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SettingsTest, AFailingWriteLeavesTheOldFile) {
    ASSERT_TRUE(settings.writeInt("kim01", "NoInvit", 1));
    std::string before = readAll(path);

    // No file may grow past a few bytes: the temporary file's write fails.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the size limit raises SIGXFSZ, which would end the process; ignored, the write
    // fails with an error instead.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = settings.writeText("kim01", "Long", std::string(200, 'x'));
    // Both limit and handler are restored before any check, so the test framework's output is not
    // cut short.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readAll(path), before);
    // No temporary file is left behind.
    size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder.path() + "/config"))
        files += entry.is_regular_file();
    // Only config.ini remains as a regular file in the folder.
    EXPECT_EQ(files, 1u);
}

TEST_F(SettingsTest, TheShortcutIsRenewedOnlyForAnOldStoredVersion) {
    // Without a stored value nothing is renewed, and no file is created.
    EXPECT_FALSE(settings.renewShortcutVersion());  // no value: nothing to do
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(settings.writeText(Settings::kProductSection, Settings::kShortcutVersionKey, "181"));
    // "181" counts as old and is rewritten to "182", which is not renewed again.
    EXPECT_TRUE(settings.renewShortcutVersion());
    EXPECT_EQ(settings.readText(Settings::kProductSection, Settings::kShortcutVersionKey, ""), "182");
    EXPECT_FALSE(settings.renewShortcutVersion());
}

TEST(SettingsPathTest, TheFileNameGoesThroughTheTranslator) {
    auto translate = [](std::string_view p) {
        std::string s(p);
        for (char& c : s)
            if (c == '\\') c = '/';
        return "/game/" + s;
    };
    // configPath builds its path only through the translator it is given, so the prefix added here
    // shows in the result.
    EXPECT_EQ(Settings::configPath(translate), "/game/config/config.ini");
    EXPECT_EQ(Settings::partnerPopUpDayKey("abc"), "DoNotShowPopUpThisDay_abc");
}

// Records what applySettings asks of the sound manager, the window and the lobby.
class RecordingHost : public SettingsHost {
  public:
    // Appends one token per call to log, in call order.
    explicit RecordingHost(Settings& settings) : settings_(settings) {}
    bool soundEffectsOn() const override { return effects; }
    void setSoundEffectsOn(bool on) override { effects = on, log += on ? "fx+ " : "fx- "; }
    bool musicOn() const override { return music; }
    void setMusicOn(bool on) override { music = on, log += on ? "music+ " : "music- "; }
    void showNotice(std::string_view text, std::string_view caption) override {
        log += "notice ";
        notice = std::string(caption) + ":" + std::string(text);
    }
    void enterFullScreenSilently() override {
        // The mark is on the disk while the switch is made.
        log += "full(" + std::to_string(settings_.readInt("kim01", "FailToFullScreen", -1)) + ") ";
    }
    void tickRefuseInvitations() override { log += "noinvit "; }
    void tickRefuseWhispers() override { log += "nowhisper "; }

    bool effects = true;
    bool music = true;
    std::string log;
    std::string notice;

  private:
    // A reference: the Settings must outlive the host.
    Settings& settings_;
};

TEST_F(SettingsTest, ApplyingSwitchesToFullScreenWithTheFailureMarkSetMeanwhile) {
    settings.loadSettings("kim01");
    settings.block().offMusic = 1;
    settings.block().noInvitation = 1;
    settings.block().noWhisper = 1;
    RecordingHost host(settings);
    settings.applySettings("kim01", host);
    // Effects are already on, so no effects call is logged: only settings that differ from the
    // host's state are set. full(1) shows the mark stored while the switch is made.
    EXPECT_EQ(host.log, "music- full(1) noinvit nowhisper ");
    // The mark is cleared again after the switch, and ScreenMode 1 is stored.
    EXPECT_EQ(settings.readInt("kim01", "FailToFullScreen", -1), 0);
    EXPECT_EQ(settings.readInt("kim01", "ScreenMode", -1), 1);
}

TEST_F(SettingsTest, AFailedFullScreenSwitchIsRecoveredOnceInAWindow) {
    ASSERT_TRUE(settings.writeInt("kim01", "FailToFullScreen", 1));
    ASSERT_TRUE(settings.writeInt("kim01", "OffSndFX", 1));
    settings.loadSettings("kim01");
    RecordingHost host(settings);
    settings.applySettings("kim01", host);
    // With the mark left at 1 there is no full-screen switch; a notice is shown instead.
    EXPECT_EQ(host.log, "fx- notice ");
    EXPECT_EQ(host.notice, std::string("알림:") + Settings::kRecoveryNotice);

    Settings next(path);
    next.loadSettings("kim01");
    // Recovery stored window mode and cleared the mark, so the next start does not repeat it.
    EXPECT_EQ(next.block().screenMode, 0);
    EXPECT_EQ(next.block().failToFullScreen, 0);
    RecordingHost quiet(next);
    quiet.effects = false;
    next.applySettings("kim01", quiet);
    // Effects are already off and the mode is windowed, so nothing is asked of the host.
    EXPECT_EQ(quiet.log, "");
}

}  // namespace
}  // namespace zembla
