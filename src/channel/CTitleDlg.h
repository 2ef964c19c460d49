// CTitleDlg: the channel screen. The channel list, the buttons to go back to
// the lobby, refresh the list, find a user, open the options, switch the
// display, minimise and leave; the channel web page and the hidden
// start-page view (only while the portal's web component runs), and the
// news pane with its skinned scroll bar.
//
// One request at a time: refresh and enter wait for the server's answer in
// the message window and are ignored while another request is pending.
// Entering the channel I am already in goes straight back to the lobby and
// sends nothing.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/ChatPane.h"
#include "app/ScreenViews.h"
#include "channel/CTitleListView.h"
#include "channel/ChannelView.h"
#include "controls/CEditBox.h"
#include "controls/CMyButton.h"
#include "controls/CSkinVerticleScrollbar.h"
#include "controls/RichEditScrollable.h"
#include "dialogs/CMsgDlg.h"
#include "gfx/CPage.h"
#include "model/channel/ChannelList.h"
#include "platform/Window.h"

namespace zembla {

class CWebWindow;
class Font;
class MessageSink;
class SessionState;

class CTitleDlg final : public Window, public ChannelScreenView, public ChannelView {
  public:
    enum ControlId : int {
        kIdClose = 1008,
        kIdSearch = 1012,
        kIdEnter = CTitleListView::kCmdEnter,
        kIdRefresh = 1018,
        kIdFind = 1022,
        kIdExit = 1023,
        kIdNews = 1024,
        kIdFullScreen = 1049,
        kIdOptions = 1053,
        kIdMinimise = 1054,
        kIdReturn = 1058,
        kIdWebPage = 1321,
        kIdStartPage = 1322,
    };
    static constexpr Rect kNewsRect = {548, 536, 548 + 421, 536 + 112};
    static constexpr Rect kNewsBarRect = {969, 536, 969 + 14, 536 + 112};
    static constexpr Rect kSearchRect = {558, 689, 558 + 120, 689 + 16};
    static constexpr Rect kWebRect = {545, 129, 545 + 450, 129 + 400};
    static constexpr int kSearchMaxBytes = 16;
    static constexpr const char* kDownloadingText = "전체 채널 목록을 내려받는 중입니다";
    static constexpr const char* kConnectingText = "요청한 채널에 연결중입니다";

    // What the screen asks of the main window.
    struct Actions {
        std::function<void()> showLobby;         // the lobby screen (the state is already set)
        std::function<void()> closeClient;       // the main window's close path
        std::function<void()> minimise;          // the main window minimised
        std::function<void()> toggleFullScreen;  // the lobby's full-screen command
        std::function<void()> openOptions;       // the options dialog, modal
    };
    // Whether the portal's web component runs (the web views exist only then).
    using WebRunning = std::function<bool()>;

    CTitleDlg(Font& font, SessionState& session, MessageSink& sink, CTitleListView::Sprites sprites);
    ~CTitleDlg() override;

    void setActions(Actions actions) { actions_ = std::move(actions); }
    void setWebRunning(WebRunning running) { webRunning_ = std::move(running); }

    // Coming from the lobby: the next refresh plays no click, and the list is
    // asked for again.
    void refreshQuietly();

    // --- ChannelScreenView ----------------------------------------------------
    Window& window() override { return *this; }
    bool createScreen(Window& mainWindow) override;
    void setTitleText(std::string_view title) override;
    void refreshScreen() override { invalidate(); }
    void releaseWebView() override;
    void showBanner(std::string_view address) override;
    void navigateStartPage(std::string_view address) override;
    ChatPaneView& newsPane() override { return news_; }
    void scrollNewsToTop() override;

    // --- ChannelView ------------------------------------------------------------
    void enableRefresh() override { button(kIdRefresh).enableButton(true); }
    void clearChannelList() override;
    void addChannel(const ChannelEntry& entry, std::string_view label) override;
    void finishChannelList() override { list_.refresh(); }
    void closeDownloadingWindow() override { closeWaitWindow(); }
    void closeConnectingWindow() override { closeWaitWindow(); }
    void enableUserSearch() override;
    void showFindUserResult(std::string_view text) override;

    // --- Commands -----------------------------------------------------------------
    void refresh();
    void enterChosenChannel();
    void returnToLobby();
    void findUser();

    ChannelList& channels() { return channels_; }
    CTitleListView& listView() { return list_; }
    CMyButton& button(int id);
    CEditBox& searchField() { return search_; }
    ChatPane& newsControl() { return news_; }
    CSkinVerticleScrollbar& newsBar() { return newsBar_; }
    CMsgDlg& waitWindow() { return wait_; }
    bool silentRefresh() const { return silentRefresh_; }
    bool webPageOpen() const { return webPage_ != nullptr; }
    bool startPageOpen() const { return startPage_ != nullptr; }
    const std::string& startPageAddress() const { return startPageAddress_; }

    void onPaint(PaintContext& ctx) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onMouseDown(const MouseEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onDestroy() override;

  private:
    struct ButtonSpec {
        int id;
        const char* image;
        int x, y;
        const char* label;
    };
    static const std::array<ButtonSpec, 8> kButtons;

    bool webUp() const { return webRunning_ && webRunning_(); }
    void createButtons();
    void createNews();
    void showWait(const char* text);
    void closeWaitWindow();
    void closeStartPage();
    static void run(const std::function<void()>& f) {
        if (f) f();
    }

    Font& font_;
    SessionState& session_;
    MessageSink& sink_;
    ChannelList channels_;
    CTitleListView list_;
    std::array<CMyButton, 8> buttons_;
    CEditBox search_;
    ChatPane news_;
    RichEditScrollable newsScroll_{news_};
    CSkinVerticleScrollbar newsBar_;
    CMsgDlg wait_;
    std::unique_ptr<CWebWindow> webPage_;
    std::unique_ptr<CWebWindow> startPage_;
    std::string startPageAddress_;
    CPage background_;
    std::string title_;
    Actions actions_;
    WebRunning webRunning_;
    bool silentRefresh_ = false;
};

}  // namespace zembla
