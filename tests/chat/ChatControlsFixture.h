// The chat controls in the window tree: a plain dialog holding them, the
// program's flood guard on a clock the test moves, my session, a sink that
// keeps what is sent and helpers that push keys and text through SDL.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/MessageSend.h"
#include "app/ScreenViews.h"
#include "chat/CNoChat.h"
#include "chat/ChatSend.h"
#include "model/core/TickClock.h"
#include "model/session/SessionState.h"
#include "net/MessageHeader.h"
#include "net/MessageReader.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "protocol/Cp949.h"
#include "protocol/MessageCatalogue.h"
#include "support/KeptSink.h"

namespace zembla::test {

class ChatHostDialog : public Window {
  public:
    void onPaint(PaintContext& ctx) override {
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1, 0);
    }
};

// Every message handed to the sink, readable back as its message type.
using ChatSink = KeptSink;

struct PaneLine {
    std::string text;
    Rgb colour;
};

struct RecordingPane : ChatPaneView {
    std::vector<PaneLine> lines;
    void appendChat(std::string_view text, Rgb colour) override {
        lines.push_back({std::string(text), colour});
    }
    void clearChat() override { lines.clear(); }
};

struct RecordingLinks : ChatSendLinks {
    std::vector<std::string> history;
    int32_t serialOfNickname(std::string_view nickname) override { return nickname == "kim" ? 42 : -1; }
    std::string filterChat(std::string_view text) override { return std::string(text); }
    void addChatHistory(std::string_view line) override { history.emplace_back(line); }
};

inline size_t cp949Size(std::string_view utf8) {
    uint8_t out[1024];
    return Cp949::fromUtf8(utf8, out, sizeof out);
}

class ChatControlsTest : public ::testing::Test {
  protected:
    UiHost host;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    ChatHostDialog dialog;
    ManualTickClock clock{1000};
    CNoChat noChat{clock};
    SessionState session;
    ChatSink sink;
    uint64_t timerMs = 1000;

    void SetUp() override {
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_TRUE(host.start({"test", 1, true})) << host.lastError();
        host.loop().setTimerClock([this] { return timerMs; });
        ASSERT_TRUE(dialog.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768)));
        session.gameSlot = 3;
        session.localUser.userId.set("me01");
        session.localUser.nickname.set("나야");
        host.loop().drain();
    }
    void TearDown() override { host.loop().setTimerClock(nullptr); }

    void push(SDL_Event e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        host.loop().drain();
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        push(e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        push(e);
    }
    // Text as the input method commits it: pieces of at most 30 bytes, one batch.
    void type(const std::string& utf8) {
        for (size_t at = 0; at < utf8.size();) {
            size_t n = std::min<size_t>(30, utf8.size() - at);
            while (n > 0 && at + n < utf8.size() && (uint8_t(utf8[at + n]) & 0xC0) == 0x80) --n;
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            std::memcpy(e.text.text, utf8.data() + at, n);
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            at += n;
        }
        host.loop().drain();
    }
};

}  // namespace zembla::test
