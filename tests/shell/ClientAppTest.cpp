// The start of the process: one client at a time, the plain-argument test,
// the launch parameters with every refusal text, and the program folder.
#include "app/CClientApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "../platform/TempFolder.h"
#include "app/RunParamLibrary.h"
#include "platform/EventLoop.h"
#include "platform/SingleInstance.h"

namespace zembla {
namespace {

// Each prompt's text is kept in order. askYesNo records the question and returns answerYes.
class RecordingPrompts : public StartPrompts {
  public:
    std::vector<std::string> dialogs, boxes, questions, opened;
    bool answerYes = false;
    void messageDialog(std::string_view t) override { dialogs.emplace_back(t); }
    void messageBox(std::string_view t) override { boxes.emplace_back(t); }
    bool askYesNo(std::string_view t) override {
        questions.emplace_back(t);
        return answerYes;
    }
    void openAddress(std::string_view a) override { opened.emplace_back(a); }
};

// Each argument ends with a NUL and an extra NUL closes the block: {"a", "b"} becomes "a\0b\0\0".
std::string block(const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& arg : args) out += arg + '\0';
    return out + '\0';
}

class ClientAppTest : public ::testing::Test {
  protected:
    // The lock folder for the single-instance check is private to the test, so other runs do not
    // collide.
    test::TempFolder lockFolder{"zembla-app-lock"};
    // The working folder is saved because a start may change into the program folder. TearDown
    // changes back.
    std::string oldFolder = std::filesystem::current_path().string();
    EventLoop loop;
    RecordingPrompts prompts;
    SessionState session;
    RunParamLibrary library;
    // CpCookie is empty on purpose. SpareParam holds GROUP=7, which becomes session.groupNumber.
    std::vector<std::string> arguments = {"ServIP=127.0.0.1", "ServPort=9100", "AuthCookie=auth",
                                          "DataCookie=data",  "CpCookie=",     "SpareParam=site=x|GROUP=7"};
    int parameterReads = 0;
    int mainWindowRuns = 0;

    // The module is looked up through this variable. The final 1 overwrites a value left by an
    // earlier test.
    void SetUp() override { ::setenv("QVENV_CommonPath", ZEMBLA_BUILD_DIR, 1); }
    void TearDown() override { ASSERT_EQ(chdir(oldFolder.c_str()), 0); }

    CClientApp::Options options() {
        CClientApp::Options o;
        o.instanceFolder = lockFolder.path();
        o.runMainWindow = [this] { ++mainWindowRuns; };
        // The hook counts its calls and builds the block from arguments when it is called, so a
        // test can edit arguments before a run.
        o.readLaunchParameters = [this](RunParamLibrary& lib, LaunchParameters& out) {
            ++parameterReads;
            const std::string b = block(arguments);
            return lib.readLaunchParameters(out, b.c_str());
        };
        return o;
    }
    // Each run builds a new app that shares the loop, prompts, session and library.
    bool run(std::vector<const char*> argv) {
        CClientApp app(loop, prompts, session, library, options());
        return app.InitInstance(int(argv.size()), const_cast<char**>(argv.data()));
    }
    bool runPlain() { return run({"zembla-client", "ServIP=127.0.0.1"}); }
};

TEST_F(ClientAppTest, ASecondStartBringsTheFirstForwardAndEnds) {
    // Another holder takes the lock first, so the app under test starts as a second instance.
    SingleInstance running(CClientApp::kInstanceName, lockFolder.path());
    ASSERT_EQ(running.acquire(), SingleInstance::Outcome::First);
    int activations = 0;
    ASSERT_TRUE(running.listen(loop, [&] { ++activations; }));

    EXPECT_FALSE(runPlain());
    EXPECT_EQ(prompts.dialogs, std::vector<std::string>{"이미 다른 프로그램이 실행중입니다"});
    EXPECT_EQ(parameterReads, 0);
    EXPECT_EQ(mainWindowRuns, 0);
    // The loop is pumped up to 200 times until the first instance's callback has run.
    for (int i = 0; i < 200 && activations == 0; ++i) loop.pumpOnce(10);
    EXPECT_EQ(activations, 1);
}

TEST_F(ClientAppTest, WithoutAPlainArgumentItOffersTheHomePage) {
    for (bool yes : {false, true}) {
        // Prompts are reset for each answer so the recorded lists hold one run each.
        prompts = {};
        prompts.answerYes = yes;
        // Neither -geometry nor /fullscreen counts as a plain argument.
        EXPECT_FALSE(run({"zembla-client", "-geometry", "/fullscreen"}));
        EXPECT_EQ(
            prompts.questions,
            std::vector<std::string>{"이 프로그램은 Quillon 홈페이지에서\n실행해야만 올바르게 작동합니다.\n"
                                     "지금 홈페이지로 이동하시겠습니까?"});
        EXPECT_EQ(prompts.opened,
                  yes ? std::vector<std::string>{CClientApp::entryPage()} : std::vector<std::string>{});
    }
    EXPECT_EQ(parameterReads, 0);  // the launch-parameter module is not touched
    EXPECT_FALSE(library.loaded());
    EXPECT_EQ(mainWindowRuns, 0);
}

TEST_F(ClientAppTest, RefusedLaunchParameters) {
    const std::string initFail = "프로그램에 필요한 환경을 초기화할 수 없습니다.\r\n\r\n코드 : ";
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> change;
        std::string box;
    } cases[] = {
        {"no common folder", [](auto&) { ::unsetenv("QVENV_CommonPath"); },
         initFail + "LIB_NOTEXIST_ENVVAR_COMMONPATH"},
        {"a key missing", [](auto& a) { a.erase(a.begin() + 3); }, initFail + "LIB_MISSING_PARAM"},
        {"ServIP of 17", [](auto& a) { a[0] = "ServIP=127.000.000.00001"; },
         "프로그램에 필요한 환경이 올바르지 않습니다."},
        {"ServIP empty", [](auto& a) { a[0] = "ServIP="; }, "프로그램에 필요한 환경이 올바르지 않습니다."},
        {"AuthCookie empty", [](auto& a) { a[2] = "AuthCookie="; },
         "인증이 되지 않았습니다. 로그인 하시기 바랍니다."},
        {"DataCookie empty", [](auto& a) { a[3] = "DataCookie="; },
         "인증이 되지 않았습니다. 로그인 하시기 바랍니다."},
    };
    // Each case edits one copy of the good arguments and swaps it into the fixture for the run,
    // then swaps it back. A fresh library keeps a load from an earlier case from carrying over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::setenv("QVENV_CommonPath", ZEMBLA_BUILD_DIR, 1);
        RunParamLibrary fresh;
        std::vector<std::string> args = arguments;
        c.change(args);
        std::swap(args, arguments);
        prompts = {};
        CClientApp app(loop, prompts, session, fresh, options());
        const char* argv[] = {"zembla-client", "ServIP=x"};
        EXPECT_FALSE(app.InitInstance(2, const_cast<char**>(argv)));
        std::swap(args, arguments);
        EXPECT_EQ(prompts.boxes, std::vector<std::string>{c.box});
        EXPECT_EQ(mainWindowRuns, 0);
    }
}

TEST_F(ClientAppTest, ACodeNobodyNamesIsShownByNumber) {
    CClientApp::Options o = options();
    // No text is known for code 77, so the box shows the shared prefix with the code padded to
    // five digits: E00077.
    o.readLaunchParameters = [](RunParamLibrary&, LaunchParameters&) { return 77; };
    CClientApp app(loop, prompts, session, library, o);
    const char* argv[] = {"zembla-client", "ServIP=x"};
    EXPECT_FALSE(app.InitInstance(2, const_cast<char**>(argv)));
    EXPECT_EQ(prompts.boxes, std::vector<std::string>{
                                 "프로그램에 필요한 환경을 초기화할 수 없습니다.\r\n\r\n코드 : E00077"});
}

TEST_F(ClientAppTest, GoodParametersAreStoredAndTheMainWindowRunsInTheProgramFolder) {
    test::TempFolder program{"zembla-app-program"};
    // The value after "ServIP=" has 15 characters. The refused case in RefusedLaunchParameters has
    // 17.
    arguments[0] = "ServIP=123.123.123.123";  // 15 characters; 16 below
    const std::string argv0 = program.path() + "/zembla-client";
    // InitInstance returns false here even though the main window ran.
    EXPECT_FALSE(run({argv0.c_str(), "ServIP=x"}));
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_EQ(mainWindowRuns, 1);
    EXPECT_EQ(session.serverAddress, "123.123.123.123");
    EXPECT_EQ(session.serverPort, 9100);
    EXPECT_EQ(session.authCookie, "auth");
    EXPECT_EQ(session.cpCookie, "");
    EXPECT_EQ(session.groupNumber, 7);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(program.path()));

    // Sixteen characters pass; a folder that cannot be entered does not stop the start.
    arguments[0] = "ServIP=123.123.123.1234";
    // The argument has 23 characters; minus the 7 of "ServIP=", that leaves 16.
    ASSERT_EQ(arguments[0].size() - 7, 16u);
    EXPECT_FALSE(run({"/no/such/folder/zembla-client", "ServIP=x"}));
    EXPECT_EQ(mainWindowRuns, 2);
    EXPECT_EQ(session.serverAddress, "123.123.123.1234");
}

TEST_F(ClientAppTest, AnInstalledProgramRunsInItsShareFolderAndFindsItsModules) {
    test::TempFolder prefix{"zembla-app-prefix"};
    const std::filesystem::path root(prefix.path());
    // This builds the installed layout the app looks for: bin beside share/zembla/data and
    // lib/zembla/Module.
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "share/zembla/data");
    std::filesystem::create_directories(root / "lib/zembla/Module");
    const std::string argv0 = (root / "bin/zembla-client").string();
    ::unsetenv(RunParamLibrary::kEnvironmentVariable);
    CClientApp::Options o = options();
    // The hook returns 77, so this first start stops right after the variable is checked.
    o.readLaunchParameters = [&](RunParamLibrary&, LaunchParameters&) {
        // The module is read with the variable already naming the installation's folder.
        const char* common = std::getenv(RunParamLibrary::kEnvironmentVariable);
        EXPECT_STREQ(common, (prefix.path() + "/bin/../lib/zembla").c_str());
        return 77;
    };
    {
        CClientApp app(loop, prompts, session, library, o);
        const char* argv[] = {argv0.c_str(), "ServIP=x"};
        EXPECT_FALSE(app.InitInstance(2, const_cast<char**>(argv)));
    }
    prompts = {};
    // A set variable is kept; the start goes on into the share folder.
    ::setenv(RunParamLibrary::kEnvironmentVariable, ZEMBLA_BUILD_DIR, 1);
    o = options();
    // The init-capture copies the default reader out of o before the assignment replaces
    // o.readLaunchParameters.
    o.readLaunchParameters = [read = o.readLaunchParameters](RunParamLibrary& lib, LaunchParameters& p) {
        EXPECT_STREQ(std::getenv(RunParamLibrary::kEnvironmentVariable), ZEMBLA_BUILD_DIR);
        return read(lib, p);
    };
    CClientApp app(loop, prompts, session, library, o);
    const char* argv[] = {argv0.c_str(), "ServIP=x"};
    EXPECT_FALSE(app.InitInstance(2, const_cast<char**>(argv)));
    EXPECT_EQ(prompts.boxes, std::vector<std::string>{});
    EXPECT_TRUE(app.installed());
    EXPECT_EQ(mainWindowRuns, 1);
    // canonical resolves the temporary prefix, so both sides name the same folder.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(root / "share/zembla"));
}

}  // namespace
}  // namespace zembla
