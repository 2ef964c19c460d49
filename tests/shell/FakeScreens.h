// Screens that write down what the main window and the dispatcher ask of
// them, for driving the shell without the real screens.
#pragma once

#include <string>
#include <vector>

#include "app/ScreenViews.h"
#include "app/ShellServices.h"
#include "channel/ChannelView.h"
#include "game/RoomHelp.h"
#include "lobby/LobbyGreeting.h"
#include "lobby/LobbyView.h"
#include "platform/Window.h"

namespace zembla::test {

// One line written to a fake pane; the defaulted == lets tests compare whole vectors of lines.
struct ChatLine {
    std::string text;
    zembla::Rgb colour;
    bool operator==(const ChatLine&) const = default;
};

// A chat pane that keeps each appended line with its colour; clearChat empties the lines and
// counts how often it was called.
class FakePane : public ChatPaneView {
  public:
    std::vector<ChatLine> lines;
    int clears = 0;
    void appendChat(std::string_view text, zembla::Rgb colour) override {
        lines.push_back({std::string(text), colour});
    }
    void clearChat() override { lines.clear(), ++clears; }
    // All texts joined with no separator, for checks that look at the whole pane.
    std::string all() const {
        std::string s;
        for (const auto& l : lines) s += l.text;
        return s;
    }
};

// The calls a screen heard, in order.
class CallLog {
  public:
    // Each call is a short string such as "leave room" or "banner <arg>", kept in the order it
    // arrived.
    std::vector<std::string> calls;
    void note(std::string call) { calls.push_back(std::move(call)); }
    // Counts exact matches only, so "leave room" does not count "leave room now".
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

class FakeScreenWindow : public Window {};

// A screen's dialog under the main window, or a creation that fails.
template <class View>
class FakeScreen : public View, public CallLog {
  public:
    FakeScreenWindow win;
    bool failCreate = false;
    Window& window() override { return win; }
    // Fails when failCreate is set, otherwise creates a hidden 10x10 child of the main window. The
    // shell later resizes it: the start tests expect 1024x768.
    bool createScreen(Window& main) override {
        return !failCreate && win.create(main, Rect::ofSize(0, 0, 10, 10), false);
    }
};

// Each channel call is written down by name, with its text argument appended where it has one.
class FakeChannel : public FakeScreen<ChannelScreenView>, public ChannelView {
  public:
    FakePane news;
    void setTitleText(std::string_view t) override { note("title " + std::string(t)); }
    void refreshScreen() override { note("refresh"); }
    void releaseWebView() override { note("release web"); }
    void showBanner(std::string_view a) override { note("banner " + std::string(a)); }
    void navigateStartPage(std::string_view a) override { note("start page " + std::string(a)); }
    void enableRefresh() override { note("enable refresh"); }
    void clearChannelList() override { note("clear list"); }
    void addChannel(const ChannelEntry&, std::string_view label) override {
        note("add " + std::string(label));
    }
    void finishChannelList() override { note("finish list"); }
    void closeDownloadingWindow() override { note("close downloading"); }
    void closeConnectingWindow() override { note("close connecting"); }
    void enableUserSearch() override { note("enable search"); }
    void showFindUserResult(std::string_view t) override { note("find " + std::string(t)); }
    ChatPaneView& newsPane() override { return news; }
    void scrollNewsToTop() override { note("news top"); }
};

class FakeLobby : public FakeScreen<LobbyScreenView>, public LobbyView {
  public:
    FakePane pane;
    ChatPaneView& chatPane() override { return pane; }
    void clearChatInput() override { note("clear input"); }
    void focusChatInput() override { note("focus input"); }
    void refreshRoomListHover() override { note("hover"); }
    void showAllUsers() override { note("all users"); }
    void showGradeBadge() override { note("badge"); }
    // Records nothing, so badge moves never show in the call log.
    void moveGradeBadge() override {}
    void destroyGradeBadge() override { note("destroy badge"); }
    void requestLists() override { note("request lists"); }
    void tickRefuseInvitations() override { note("refuse invitations"); }
    void tickRefuseWhispers() override { note("refuse whispers"); }
    void refreshMyRecord() override { note("my record"); }
    // The lobby's own greeting, for the session and the time the test sets.
    const SessionState* session = nullptr;
    // Time passed to the greeting; the fixture sets it to the current time.
    std::time_t now = 0;
    // Greets only when a session is set; with none the pane stays empty.
    void greetAfterLogin(bool soundDeviceFailed) override {
        if (session) LobbyGreeting::welcome(pane, *session, soundDeviceFailed, now);
    }
    void greetOnReturn() override {
        if (session) LobbyGreeting::returned(pane, *session, now);
    }
    // Always reports success and records the attempt.
    bool enterFullScreenSilently() override {
        note("full screen");
        return true;
    }
};

class FakeRoom : public FakeScreen<GameRoomScreenView> {
  public:
    FakePane pane;
    ChatPaneView& chatPane() override { return pane; }
    // Clearing and then writing the help line is why a room's pane starts with the help text each
    // time the room is entered.
    void resetChatPane() override {
        pane.clearChat();
        pane.appendChat(kRoomHelpLine, kRoomHelpColour);
    }
    void clearChatInput() override { note("clear input"); }
    void focusChatInput() override { note("focus input"); }
    void leaveRoom() override { note("leave room"); }
    void leaveRoomNow() override { note("leave room now"); }
    void freeBanner() override { note("free banner"); }
    void setBanner(std::string_view a) override { note("banner " + std::string(a)); }
    void resetGame() override { note("reset game"); }
    void showPointGained() override { note("point gained"); }
};

// Counts starts and shut-downs; startUp counts the attempt even when fail makes it report failure.
class FakeWeb : public PortalWeb {
  public:
    bool fail = false;
    int started = 0, stopped = 0;
    bool startUp(EventLoop&, WindowHandle, std::string_view, const std::string&, const std::string&,
                 const std::string&) override {
        ++started;
        return !fail;
    }
    void shutDown() override { ++stopped; }
};

}  // namespace zembla::test
