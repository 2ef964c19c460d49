// The downloader's passes against a loopback server, and the room's side that
// turns the catalogue into jobs and the notifications into messages.
#include "game/CPicDownMan.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "game/PictureDownload.h"
#include "game/PictureServer.h"
#include "model/match/PictureFile.h"
#include "platform/EventLoop.h"

namespace zembla {
namespace {

namespace fs = std::filesystem;

struct Note {
    uint32_t id;
    uintptr_t w;
    intptr_t l;
    bool operator==(const Note&) const = default;
};

// Records the worker's notifications; tests wait for the one that proves the
// pass ended.
class Recorder {
  public:
    void add(uint32_t id, uintptr_t w, intptr_t l) {
        std::lock_guard lock(mutex_);
        notes_.push_back({id, w, l});
        changed_.notify_all();
    }
    std::vector<Note> waitFor(const Note& last) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !notes_.empty() && notes_.back() == last; });
        return notes_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Note> notes_;
};

constexpr HttpLimits kQuick{500, 500, 3};

class CPicDownManTest : public ::testing::Test {
  protected:
    // Each test gets its own folder under the system temporary directory, named by process id and
    // test name, and clears anything an earlier run left there. The server then offers ten
    // pictures whose names come from pictureFileName(i % 2, 100 + i) and whose lengths come from
    // size(i); for i = 3 that is pictureFileName(1, 103) with 4551 bytes.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("picdown-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        for (int i = 0; i < 10; ++i) {
            names_.push_back(pictureFileName(i % 2, 100 + i));
            server_.serve(names_.back(), test::pictureBytes(names_.back(), size(i)));
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Every picture gets a different length, so a file one byte short is told apart from a whole
    // one; size(1) is 3000 + 517 = 3517.
    static int32_t size(int i) { return 3000 + 517 * i; }
    std::string path(int i) const { return (dir_ / "pic" / names_[i]).string(); }
    // Seeds the download folder with picture i as if an earlier pass had left it; giving fewer
    // bytes than size(i) makes a wrong-sized leftover.
    void place(int i, int32_t bytes) {
        fs::create_directories(dir_ / "pic");
        std::ofstream(path(i), std::ios::binary) << test::pictureBytes(names_[i], bytes);
    }
    CPicDownMan::Config config() const { return {(dir_ / "pic").string(), kQuick, 20}; }
    std::unique_ptr<CPicDownMan> makeDownloader() {
        auto d = std::make_unique<CPicDownMan>(
            config(), [this](uint32_t id, uintptr_t w, intptr_t l) { recorder_.add(id, w, l); });
        d->setBaseAddress(server_.picBase());  // the trailing "/" is dropped
        return d;
    }
    // The reset comes first so the list holds exactly the first count pictures with their served
    // sizes; an ASSERT failing here returns only from this helper.
    void fill(CPicDownMan& d, int count) {
        d.reset();
        for (int i = 0; i < count; ++i) ASSERT_TRUE(d.add(names_[i], size(i)));
    }
    // Compares the whole content with what the server serves, so a truncated file or a foreign one
    // both fail.
    bool whole(int i) const {
        std::ifstream in(path(i), std::ios::binary);
        std::string s((std::istreambuf_iterator<char>(in)), {});
        return s == test::pictureBytes(names_[i], size(i));
    }
    // Sorted so the result compares with expected vectors whatever order the directory yields;
    // directory_iterator throws if the pic folder does not exist.
    std::vector<std::string> folder() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir_ / "pic")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    std::vector<std::string> names_;
    test::PictureServer server_;
    Recorder recorder_;
};

TEST_F(CPicDownManTest, AddRefusesFullListsLongNamesAndNamesOutsideThePattern) {
    CPicDownMan d(config(), {});
    for (const char* bad : {"", "../h0000001.spr", "h0000001.spr/..", "x0000001.spr", "h00a0001.spr",
                            "h0000001.exe", "h0000000000000001.spr", "h0000001.spr\n"})
        EXPECT_FALSE(d.add(bad, 10)) << bad;
    EXPECT_TRUE(d.add("v-000045.spr", 10));
    for (int i = 1; i < CPicDownMan::kMaxEntries; ++i) EXPECT_TRUE(d.add(names_[i], 10));
    EXPECT_FALSE(d.add(names_[0], 10));
    EXPECT_EQ(d.entryCount(), 10);
}

// When every file is already present with its listed size, the pass sends a single done note
// carrying the full count and the job number that start returned, and it makes no request.
TEST_F(CPicDownManTest, AllPresentGivesOneNotificationWithTheFullCount) {
    for (int i = 0; i < 6; ++i) place(i, size(i));
    auto d = makeDownloader();
    fill(*d, 6);
    const int job = d->start();
    // Comparing the whole vector, not just the last note, proves there was exactly one
    // notification.
    EXPECT_EQ(recorder_.waitFor({kMsgPicturesDone, 6, job}), (std::vector<Note>{{kMsgPicturesDone, 6, job}}));
    d->stop();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(server_.requests(names_[i]), 0);
}

// Present files send no note of their own but are counted. File 0 is kept and file 1 is fetched
// again, so the first note already says 2, and the notes then go 3, 4, 5, 6.
TEST_F(CPicDownManTest, MissingAndWrongSizedFilesAreFetchedAndCountedInOrder) {
    place(0, size(0));      // present
    place(1, size(1) - 1);  // wrong size: fetched again over it
    auto d = makeDownloader();
    fill(*d, 6);
    const int job = d->start();
    auto notes = recorder_.waitFor({kMsgPicturesDone, 6, job});
    std::vector<Note> expected;
    for (uintptr_t n = 2; n <= 6; ++n) expected.push_back({kMsgPicturesDone, n, job});
    EXPECT_EQ(notes, expected);
    d->stop();
    EXPECT_EQ(server_.requests(names_[0]), 0);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(whole(i)) << i;
    // Six names and nothing more shows that no partial or temporary file survived the pass.
    EXPECT_EQ(folder().size(), 6u);  // no temporary left
}

// File 0 arrives and sends done with 1. File 1 fails on its first try and on its retry, so the
// failure note carries its index 1. The pass stops there, so file 2 is never requested and only
// file 0 is on disk.
TEST_F(CPicDownManTest, SecondOfSixFailingTwiceEndsThePassThere) {
    server_.failNext(names_[1], 2);
    auto d = makeDownloader();
    fill(*d, 6);
    const int job = d->start();
    auto notes = recorder_.waitFor({kMsgPictureFailed, 1, job});
    EXPECT_EQ(notes, (std::vector<Note>{{kMsgPicturesDone, 1, job}, {kMsgPictureFailed, 1, job}}));
    d->stop();
    EXPECT_EQ(server_.requests(names_[1]), 2);  // tried once more after the delay
    EXPECT_EQ(server_.requests(names_[2]), 0);
    EXPECT_EQ(folder(), std::vector<std::string>{names_[0]});
}

TEST_F(CPicDownManTest, OneFailureIsMendedByTheRetry) {
    server_.failNext(names_[0], 1);
    auto d = makeDownloader();
    fill(*d, 1);
    const int job = d->start();
    recorder_.waitFor({kMsgPicturesDone, 1, job});
    d->stop();
    EXPECT_EQ(server_.requests(names_[0]), 2);
    EXPECT_TRUE(whole(0));
}

// The server holds the response for file 0, and waitForRequest ensures the worker is already
// inside that download before the list is replaced. The new job number is one above the old one.
// The old pass ends after its current file, because file 1 is never requested. The new pass counts
// file 0 as present and fetches file 7, so it reports 2.
TEST_F(CPicDownManTest, StartDuringAPassBeginsAgainWithTheNewListAfterTheCurrentFile) {
    server_.hold(names_[0]);
    auto d = makeDownloader();
    fill(*d, 6);
    const int first = d->start();
    server_.waitForRequest(names_[0]);
    d->reset();
    ASSERT_TRUE(d->add(names_[0], size(0)));
    ASSERT_TRUE(d->add(names_[7], size(7)));
    const int second = d->start();
    EXPECT_EQ(second, first + 1);
    server_.release(names_[0]);
    auto notes = recorder_.waitFor({kMsgPicturesDone, 2, second});
    // The first job's file ends its pass; the new list counts it as present.
    EXPECT_EQ(notes, (std::vector<Note>{{kMsgPicturesDone, 1, first}, {kMsgPicturesDone, 2, second}}));
    d->stop();
    EXPECT_EQ(server_.requests(names_[1]), 0);
    EXPECT_TRUE(whole(7));
}

TEST_F(CPicDownManTest, StopCancelsAStalledDownloadWithoutAFailureOrAFile) {
    server_.hold(names_[0]);
    CPicDownMan::Config c = config();
    // The other limits stay short; only this stall limit is raised.
    c.limits.stallTimeoutMs = 60000;  // only the stop can end it soon
    CPicDownMan d(c, [this](uint32_t id, uintptr_t w, intptr_t l) { recorder_.add(id, w, l); });
    d.setBaseAddress(server_.picBase());
    ASSERT_TRUE(d.add(names_[0], size(0)));
    d.start();
    server_.waitForRequest(names_[0]);
    d.stop();
    EXPECT_FALSE(d.running());
    EXPECT_TRUE(folder().empty());
    // Releasing the held response lets the server finish its side after the client has gone.
    server_.release(names_[0]);
}

TEST_F(CPicDownManTest, BadBaseAddressesFailTheFirstPictureAndWriteNothing) {
    // A file scheme, a blank and a quote in the base each make the first picture fail with index
    // 0, and exactly one note is sent.
    for (std::string base :
         {std::string("file:///etc"), server_.base() + "/pi c", server_.base() + "/\"pic\""}) {
        // A fresh recorder for each base. It is declared before d, so d is destroyed first at the
        // end of each pass and never calls into a dead recorder.
        Recorder rec;
        CPicDownMan d(config(), [&](uint32_t id, uintptr_t w, intptr_t l) { rec.add(id, w, l); });
        d.setBaseAddress(base);
        ASSERT_TRUE(d.add(names_[0], size(0)));
        const int job = d.start();
        EXPECT_EQ(rec.waitFor({kMsgPictureFailed, 0, job}).size(), 1u) << base;
        d.stop();
        EXPECT_TRUE(folder().empty()) << base;
    }
}

// The worker's notifications are synchronous window messages; a stop on the
// UI thread while the worker waits in one still ends, delivering it.
TEST_F(CPicDownManTest, StopOnTheUiThreadDeliversTheMessageTheWorkerWaitsIn) {
    // The dispatcher stands in for the window procedure and records each message that is
    // delivered.
    EventLoop loop;
    std::vector<Note> handled;
    loop.setDispatcher([&](WindowHandle, const WindowMessage& m) {
        handled.push_back({m.id, m.wparam, m.lparam});
        return intptr_t{0};
    });
    std::mutex m;
    std::condition_variable cv;
    bool sending = false;
    // The notify callback raises sending before it blocks in sendMessage, so stop is called only
    // once the worker is about to wait. The third argument gives the downloader a way to run sent
    // messages on this thread; the expectation after stop shows the note was handled by then.
    CPicDownMan d(
        config(),
        [&](uint32_t id, uintptr_t w, intptr_t l) {
            {
                std::lock_guard lock(m);
                sending = true;
            }
            cv.notify_all();
            loop.sendMessage(1, id, w, l);
        },
        [&] { loop.runSentMessages(); });
    d.setBaseAddress(server_.picBase());
    ASSERT_TRUE(d.add(names_[0], size(0)));
    const int job = d.start();
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return sending; });
    }
    d.stop();
    // The cast is needed because the note's third field is intptr_t and start returns int.
    EXPECT_EQ(handled, (std::vector<Note>{{kMsgPicturesDone, 1, static_cast<intptr_t>(job)}}));
}

// Builds entries {i % 2, 100 + i, 3000 + 517 * i}, which mirror the fixture's names and size(i),
// so layout 0 matches what the server offers. The names argument is not used.
PictureCatalogue catalogueFor(const std::vector<std::string>&, const std::string& base) {
    PictureCatalogue c{};
    c.baseAddress.setBytes(base);
    for (int layout = 0; layout < kLayouts; ++layout)
        for (int i = 0; i < kMaxPictures; ++i) c.lists[layout][i] = {i % 2, 100 + i, 3000 + 517 * i};
    c.lists[1][0] = {0, 999, 5};  // layout 1 starts with a picture the server lacks
    return c;
}

// Layout 0 with 6 pictures gives a job of six entries that are all fetched. onPicturesDone turns
// the matching note into progress for room 42, seat 3.
TEST_F(CPicDownManTest, RoomSideStartsJobsAndIgnoresOlderOnes) {
    auto d = makeDownloader();
    PictureDownload room(*d);
    room.onCatalogue(catalogueFor(names_, server_.picBase()), 0, 6);
    const int job = room.currentJob();
    EXPECT_EQ(d->entryCount(), 6);
    EXPECT_EQ(d->entryName(5), names_[5]);
    recorder_.waitFor({kMsgPicturesDone, 6, job});

    auto progress = room.onPicturesDone(6, job, 42, 3);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->room, 42);
    EXPECT_EQ(progress->seat, 3);
    EXPECT_EQ(progress->downloaded, 6);

    // The options change starts job + 1 with 8 entries, and notes still carrying the old job
    // number are then dropped as stale.
    room.onOptionsChanged(0, 8);
    EXPECT_EQ(room.currentJob(), job + 1);
    EXPECT_FALSE(room.onPicturesDone(6, job, 42, 3));
    EXPECT_FALSE(room.onPictureFailed(0, job, 0, false, false));
    recorder_.waitFor({kMsgPicturesDone, 8, job + 1});

    room.onOptionsChanged(7, 8);  // no such layout: nothing starts
    EXPECT_EQ(room.currentJob(), job + 1);
    // An unknown layout still empties the list, even though no job starts.
    EXPECT_EQ(d->entryCount(), 0);
    d->stop();
}

// Layout 1's first picture is missing on the server, so the pass fails at index 0.
TEST_F(CPicDownManTest, RoomSideFailureNamesThePictureAndLeavesOnlyOutsideAMatch) {
    auto d = makeDownloader();
    PictureDownload room(*d);
    room.onCatalogue(catalogueFor(names_, server_.picBase()), 1, 6);
    const int job = room.currentJob();
    recorder_.waitFor({kMsgPictureFailed, 0, job});
    d->stop();

    struct Case {
        bool matchRunning, returning, leaves;
    };
    // The downloader may leave the room only when no match is running and it is not returning.
    // Each case adds an entry again to show that handling the failure empties the list. The text
    // ends with the missing file's name on its own line after a CRLF.
    for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        ASSERT_TRUE(d->add(names_[0], 1));
        auto failure = room.onPictureFailed(0, job, 1, c.matchRunning, c.returning);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->text, "그림 다운로드가 실패하였습니다.\r\n(h0000999.spr)");
        EXPECT_EQ(failure->leaveRoom, c.leaves);
        EXPECT_EQ(d->entryCount(), 0);
    }
}

}  // namespace
}  // namespace zembla
