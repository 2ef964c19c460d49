/*
 * Checks that PathTranslator turns backslash paths below a root into slash paths whose components
 * take the case found on disk, and that it caches folder listings. The fixture builds a small tree
 * in a temporary folder, including two folders that differ only in case. Each test makes a
 * translator on that root, calls translate, and reads directoryReads to see when listings were
 * read.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/PathTranslator.h"

namespace zembla {
namespace {

class PathTranslatorTest : public ::testing::Test {
  protected:
    test::TempFolder folder{"zembla-paths"};
    std::string root = folder.path();
    void SetUp() override {
        ASSERT_FALSE(root.empty());
        mkdir((root + "/Image").c_str(), 0700);
        mkdir((root + "/data").c_str(), 0700);
        mkdir((root + "/Sound").c_str(), 0700);
        mkdir((root + "/sound").c_str(), 0700);  // two folders differing in case only
        touch("/data/Cursor.spr");
        touch("/Image/MsgDlg_Loading.bmp");
    }
    // Writes one byte so the file exists.
    void touch(const std::string& rel) { std::ofstream(root + rel) << "x"; }
};

TEST_F(PathTranslatorTest, BackslashesAndCaseFollowTheDisk) {
    PathTranslator t(root);
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {".\\data\\Cursor.spr", "./data/Cursor.spr"},
        {".\\DATA\\cursor.SPR", "./data/Cursor.spr"},
        {".\\image\\msgdlg_loading.bmp", "./Image/MsgDlg_Loading.bmp"},
        {"Image\\MsgDlg_Loading.bmp", "Image/MsgDlg_Loading.bmp"},
        {".\\Sound", "./Sound"},  // an exact match wins
        {".\\sound", "./sound"},
        {".\\data\\\\Cursor.spr", "./data/Cursor.spr"},  // empty components vanish
    };
    for (const Case& c : cases) EXPECT_EQ(t.translate(c.in), c.out) << c.in;
}

TEST_F(PathTranslatorTest, MissingComponentsAreKeptAsWritten) {
    PathTranslator t(root);
    // DATA matches data on disk, while the missing New.ini is kept as written.
    EXPECT_EQ(t.translate(".\\DATA\\New.ini"), "./data/New.ini");
    // Once a folder is missing, the components after it are copied unchanged.
    EXPECT_EQ(t.translate(".\\Config\\Sub\\config.ini"), "./Config/Sub/config.ini");
}

TEST_F(PathTranslatorTest, ListingsAreCachedAndReadAgainOnlyWhenTheFolderChanged) {
    PathTranslator t(root);
    t.translate(".\\data\\Cursor.spr");
    const uint64_t reads = t.directoryReads();
    t.translate(".\\DATA\\CURSOR.SPR");
    t.translate(".\\data\\missing.spr");  // a miss in an unchanged folder reads nothing
    EXPECT_EQ(t.directoryReads(), reads);

    touch("/data/Later.spr");
    // Setting the folder's times to now makes its modification time differ from the one seen when
    // the listing was cached.
    struct timespec ts[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    utimensat(AT_FDCWD, (root + "/data").c_str(), ts, 0);
    EXPECT_EQ(t.translate(".\\data\\later.spr"), "./data/Later.spr");
    EXPECT_GT(t.directoryReads(), reads);
}

}  // namespace
}  // namespace zembla
