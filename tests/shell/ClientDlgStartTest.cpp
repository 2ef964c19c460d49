// The main window's start: the loading window and its progress, missing
// sprites reported by their bare names, the screens, the master connection,
// and the steps that end the client with their texts.
#include "ShellFixture.h"

namespace zembla {
namespace {

constexpr uint16_t kBarRed = 0x7C00;

class ClientDlgStartTest : public test::ShellFixture {
  protected:
    // Red pixels on the row through the middle of the loading bar.
    int barPixels() {
        host.paintNow();
        const Rect w = main->loadingWindow().screenRect();
        int n = 0;
        for (int x = w.left; x < w.right; ++x)
            n += host.page().pixel(x, w.top + CMsgDlg::kBarY + 6) == kBarRed;
        return n;
    }
};

TEST_F(ClientDlgStartTest, LoadsTheSpritesUnderTheLoadingBarThenWaitsInvisible) {
    // The 26th of 51 files is missing: its message comes with 25 files done, 49 %.
    missingSprites = {"Item.spr"};
    int barAtMessage = -1;
    onMessageBox = [&](std::string_view) { barAtMessage = barPixels(); };
    ASSERT_TRUE(start());

    EXPECT_EQ(messages, std::vector<std::string>{"Item.spr 파일을 읽을 수 없습니다."});
    EXPECT_EQ(barAtMessage, 272 * 49 / 100);
    EXPECT_EQ(main->loadingWindow().progress(), 100);
    EXPECT_EQ(barPixels(), 272);
    EXPECT_TRUE(main->loadingWindow().isVisible());

    // The window waits for the log-in hidden and without size; its place is kept.
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(main->rect().empty());
    EXPECT_EQ(session.mainWindowRect, Rect::ofSize(0, 0, 1024, 768));
    for (Window* screen : {&channel.window(), &lobby.window(), &room.window()}) {
        EXPECT_TRUE(screen->exists());
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(screen->rect(), Rect::ofSize(0, 0, 1024, 768));
    }
    EXPECT_EQ(sink.connects, (std::vector<std::pair<std::string, int>>{{"127.0.0.1", 9100}}));
    EXPECT_EQ(session.masterSlot, 0);
    EXPECT_EQ(session.gameSlot, -1);
    EXPECT_EQ(session.connectionState, ConnectionState::MasterOnly);
    EXPECT_EQ(web.started, 1);
    EXPECT_EQ(title, "Quillon Zembla Ver1.82");
    EXPECT_FALSE(main->ended());
    ASSERT_NE(sprites.get("Level.spr"), nullptr);
    EXPECT_EQ(sprites.get("Level.spr")->frameCount(), 1);
}

TEST_F(ClientDlgStartTest, AScreenThatCannotBeCreatedIsReportedAndTheStartGoesOn) {
    lobby.failCreate = true;
    ASSERT_TRUE(start());
    EXPECT_EQ(messages, std::vector<std::string>{"Create failed on create Lobby Dialog"});
    EXPECT_EQ(sink.connects.size(), 1u);
    EXPECT_TRUE(channel.window().exists());
}

TEST_F(ClientDlgStartTest, AnUnknownCommonFolderIsReportedForTheAvatarModuleBeforeTheSprites) {
    // The avatar module's message comes first and the start goes on to the
    // sprites; the chat filter, which needs the same folder, then ends it.
    ::unsetenv("QVENV_CommonPath");
    missingSprites = {"Item.spr"};
    EXPECT_FALSE(start());
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "아바타 모듈을 초기화할 수 없습니다.\n(레지스트리 값을 찾을 수 없습니다.)",
                  "Item.spr 파일을 읽을 수 없습니다.",
                  "프로그램 실행에 필요한 파일을 읽을 수 없습니다.\n프로그램을 재설치하시기 바랍니다."}));
    EXPECT_EQ(captions.front(), "Error");
}

TEST_F(ClientDlgStartTest, StepsThatEndTheClient) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* text;
        const char* caption;
    } cases[] = {
        {"no chat filter", [this] { ::setenv("QVENV_CommonPath", folder.path().c_str(), 1); },
         "프로그램 실행에 필요한 파일을 읽을 수 없습니다.\n프로그램을 재설치하시기 바랍니다.", ""},
        {"web component fails", [this] { web.fail = true; }, "SSO WebBrowser 모듈을 초기화할 수 없습니다.",
         "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear(), captions.clear(), sink.connects.clear();
        ::setenv("QVENV_CommonPath", ZEMBLA_BUILD_DIR, 1);
        web.fail = false;
        c.spoil();
        main.reset();
        EXPECT_FALSE(start());
        EXPECT_EQ(messages, std::vector<std::string>{c.text});
        EXPECT_EQ(captions, std::vector<std::string>{c.caption});
        EXPECT_TRUE(main->ended());
        EXPECT_FALSE(main->loadingWindow().exists());
        EXPECT_TRUE(sink.connects.empty());
    }
}

}  // namespace
}  // namespace zembla
