// One copy per name: the lock, and a second copy asking the first to come forward.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/SingleInstance.h"

// The process environment, copied into the child's.
extern char** environ;

namespace zembla {
namespace {

class SingleInstanceTest : public ::testing::Test {
  protected:
    test::TempFolder temp{"zembla-instance"};
    std::string folder = temp.path();
    EventLoop loop;
    // The fixture owns this lock, so once acquired it stays held for the whole test.
    SingleInstance first{"BrevikMutex", folder};
    int activations = 0;

    void becomeFirst() {
        // acquire must succeed before listen; the callback counts each activation the first copy
        // hears.
        ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First);
        ASSERT_TRUE(first.listen(loop, [&] { ++activations; }));
    }
    void pumpUntilActivated() {
        // Activation arrives through the loop, so the loop is pumped for up to two seconds.
        const uint64_t end = steadyMilliseconds() + 2000;
        while (activations == 0 && steadyMilliseconds() < end) loop.pumpOnce(10);
    }
};

TEST_F(SingleInstanceTest, TheSecondCopyFindsTheLockAndActivatesTheFirst) {
    becomeFirst();
    SingleInstance second("BrevikMutex", folder);
    EXPECT_EQ(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
    ASSERT_TRUE(second.activateRunning());
    pumpUntilActivated();
    EXPECT_EQ(activations, 1);

    // first still holds its lock, yet a different name takes a different one.
    SingleInstance other("OtherName", folder);  // a different name is a different lock
    EXPECT_EQ(other.acquire(), SingleInstance::Outcome::First);
}

TEST_F(SingleInstanceTest, TheLockIsFreeAgainWhenTheFirstCopyEnds) {
    {
        SingleInstance first("x/../y", folder);  // odd characters stay inside the folder
        ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First);
        // The name's slashes and dots each become an underscore, so the file lands directly in the
        // folder.
        EXPECT_EQ(first.lockPath(), folder + "/zembla-x____y.lock");
    }
    SingleInstance again("x/../y", folder);
    // The first lock went with its object at the end of the block.
    EXPECT_EQ(again.acquire(), SingleInstance::Outcome::First);
    EXPECT_FALSE(again.activateRunning());  // nobody listens
}

TEST_F(SingleInstanceTest, ASecondProcessIsTurnedAwayAndActivatesTheFirst) {
    becomeFirst();
    // This test binary again, running only the child case below.
    std::string filter = "--gtest_filter=SingleInstanceChild.*";
    std::string env = "ZEMBLA_INSTANCE_FOLDER=" + folder;
    // The child runs this same binary with only the child test selected, and the variable tells it
    // which folder to use.
    char* argv[] = {const_cast<char*>("/proc/self/exe"), filter.data(), nullptr};
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(env.data());
    envp.push_back(nullptr);
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()), 0);
    int status = -1;
    const uint64_t end = steadyMilliseconds() + 10000;
    while (waitpid(pid, &status, WNOHANG) == 0 && steadyMilliseconds() < end) loop.pumpOnce(10);
    // One more pump handles anything that arrived around the exit.
    loop.pumpOnce(10);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    pumpUntilActivated();
    EXPECT_EQ(activations, 1);
}

TEST(SingleInstanceChild, RefusedAndActivates) {
    const char* folder = std::getenv("ZEMBLA_INSTANCE_FOLDER");
    // Skipped in an ordinary run, where the variable is unset.
    if (!folder) GTEST_SKIP() << "runs as the second process of the test above";
    SingleInstance second("BrevikMutex", folder);
    ASSERT_EQ(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
    ASSERT_TRUE(second.activateRunning());
}

}  // namespace
}  // namespace zembla
