// CLobyDlg: the lobby screen. It draws its background, my grade, record,
// points and nickname, the banner and the leaders badge, holds the chat pane
// and input line, the find box, the buttons, the tabs and the two refusal
// boxes, and turns their clicks into the lobby's commands (LobbyCommands).
// It owns the room and user stores and writes into the program's chat
// history kept for reports;
// the room list and user list windows (LobbyLists) are created over the two
// list rectangles and draw from the same stores.
#pragma once

#include <functional>
#include <memory>

#include "app/CCharacterView.h"
#include "app/ScreenViews.h"
#include "app/SteadyTickClock.h"
#include "chat/CChatViewEdit.h"
#include "chat/CNoChat.h"
#include "chat/CSendEdit.h"
#include "controls/CBmpCheckButton.h"
#include "controls/CEditBox.h"
#include "controls/CMyButton.h"
#include "controls/CSkinVerticleScrollbar.h"
#include "controls/RichEditScrollable.h"
#include "dialogs/CResultFindDlg.h"
#include "gfx/CPage.h"
#include "lobby/CGameGradeDlg.h"
#include "lobby/LobbyCommands.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/LobbyListModels.h"
#include "lobby/LobbyLists.h"
#include "lobby/LobbyView.h"
#include "model/chat/ChatReportLog.h"
#include "model/lobby/RoomListStore.h"
#include "model/lobby/UserListStore.h"
#include "options/OptionsWindow.h"
#include "platform/Window.h"
#include "profile/ProfileWindow.h"
#include "report/BadUserReporting.h"

namespace zembla {

class AvatarLibrary;
class ChatFilter;
class Font;
class MessageSink;
class SessionState;
class TickClock;

class CLobyDlg final : public Window,
                       public LobbyScreenView,
                       public LobbyView,
                       public ChatSendLinks,
                       public FindResultView {
  public:
    // The program's flood guard and the lobby's host; without them the lobby
    // keeps its own guard (on a steady clock) and its own dialogs.
    CLobyDlg(Font& font, SessionState& session, MessageSink& sink, CNoChat* noChat = nullptr,
             LobbyHost* host = nullptr);
    ~CLobyDlg() override;

    // Switches the display to full screen (true) or back; false when it cannot.
    void setFullScreenSwitch(std::function<bool(bool)> fn) { fullScreen_ = std::move(fn); }
    // The main window's hooks: minimise, exit (its Cancel), the channel screen
    // with its refresh and the refusal options.
    struct MainHooks {
        std::function<void()> minimise;
        std::function<void()> exit;
        std::function<void()> showChannelScreen;
        std::function<void(bool)> refuseInvitations;  // the main window's persisted options
        std::function<void(bool)> refuseWhispers;
    };
    void setMainHooks(MainHooks hooks);
    void setChatFilter(const ChatFilter* filter) { filter_ = filter; }
    // The program's chat history kept for reports (the lobby keeps its own without it).
    void setReportLog(ChatReportLog* log) { history_ = log ? log : &ownHistory_; }
    // The "112" report and the detail button's profile (nothing happens without them).
    void setBadUserReporting(BadUserReporting* r) { reporting_ = r ? r : &nullReporting_; }
    void setProfileWindow(ProfileWindow* w) { profile_ = w ? w : &nullProfile_; }
    // Where the find tells its result (the find-result dialog without it).
    void setFindResultView(FindResultView* v) { findView_ = v; }

    // --- FindResultView ------------------------------------------------------------
    void showFindResult(std::string_view text) override;
    // The program's random source for the lobby's own dialogs.
    void setRandom(SeededRandom* random) {
        if (ownHost_) ownHost_->setRandom(random);
    }
    // The whisper window the user list's "귓말하기" opens, and the options
    // dialog of the options button (shared with the game room).
    void setWhisperWindow(WhisperWindow* window) { commands_.setWhisperWindow(window); }
    void setOptionsWindow(OptionsWindow* window) { options_ = window; }
    // The invitation window reads its lists again or recounts its ticks
    // when the lobby's user handlers change them.
    struct InvitationHooks {
        std::function<void()> reloaded;
        std::function<void()> ticksChanged;
    };
    void setInvitationHooks(InvitationHooks hooks) { invitation_ = std::move(hooks); }
    // The refusal boxes as the options dialog sets them: nothing is sent.
    void setRefusalBoxes(bool invitations, bool whispers);
    // The shared sprites the room and user lists draw from; without them the
    // lists are not made.
    void setSprites(SharedSprites* sprites) { sprites_ = sprites; }
    // The avatar module my character and name plate are drawn by; without
    // it the two views stay empty.
    void setAvatar(const AvatarLibrary* avatar);
    CCharacterView& avatarView() { return avatarView_; }
    CCharacterView& nameView() { return nameView_; }

    // --- LobbyScreenView ---------------------------------------------------------
    Window& window() override { return *this; }
    bool createScreen(Window& mainWindow) override;
    ChatPaneView& chatPane() override { return chat_; }
    void clearChatInput() override { input_.setText(""); }
    void focusChatInput() override;
    void refreshRoomListHover() override { lists_.roomList().refresh(); }
    void showAllUsers() override { selectTab(UserListStore::kAllUsers); }
    void showGradeBadge() override;
    void moveGradeBadge() override {}
    void destroyGradeBadge() override { badge_.destroy(); }
    void requestLists() override;
    void greetAfterLogin(bool soundDeviceFailed) override;
    void greetOnReturn() override;
    void tickRefuseInvitations() override;
    void tickRefuseWhispers() override;
    bool enterFullScreenSilently() override;

    // --- LobbyView ---------------------------------------------------------------
    void refreshMyRecord() override { invalidate(); }

    // --- ChatSendLinks -------------------------------------------------------------
    int32_t serialOfNickname(std::string_view nickname) override;
    std::string filterChat(std::string_view text) override;
    void addChatHistory(std::string_view line) override { history_->add(line); }

    // --- Operations of the lobby -------------------------------------------------
    bool JoinRoom(int32_t room) { return commands_.joinRoom(room); }
    // The stored nickname (CP949) of a user id in this channel; empty when none.
    std::string NicknameForId(std::string_view id) const;
    // The result of a join or create arrived (or the wait was cancelled).
    void clearRoomRequest() { commands_.clearRoomRequest(); }
    // The server answered a join or create: the request is over and the join
    // wait window closes.
    void roomRequestAnswered() {
        commands_.clearRoomRequest();
        if (ownHost_) ownHost_->status().closeStatus();
    }

    bool refusesInvitations() const { return refuseInvitations_; }
    bool refusesWhispers() const { return refuseWhispers_; }
    CChatViewEdit& chatControl() { return chat_; }
    CSendEdit& chatInput() { return input_; }
    CEditBox& findBox() { return findBox_; }
    CGameGradeDlg& gradeBadge() { return badge_; }
    RoomListStore& rooms() { return listModels_.rooms; }
    UserListStore& users() { return listModels_.users; }
    // The lists' stores (changed by the list handlers) and their windows.
    LobbyListModels& listModels() { return listModels_; }
    LobbyLists& lists() { return lists_; }
    const ChatReportLog& chatHistory() const { return *history_; }
    LobbyCommands& commands() { return commands_; }
    LobbyHost& host() { return *host_; }
    // The item shop of the lobby's own dialogs (the item button, the banner,
    // the super-room box).
    void setItemShop(ItemShop* shop) {
        if (ownHost_) ownHost_->setItemShop(shop);
    }
    bool isFullScreen() const { return fullScreenOn_; }

    void onPaint(PaintContext& ctx) override;
    void onCommand(int id, int notifyCode, Window* from) override;
    void onMouseDown(const MouseEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;

  private:
    bool createControls();
    void selectTab(int mode);
    void toggleFullScreen(bool tellFailure);
    void setRefuseWhispers(bool on, bool tellServer);
    void drawTexts(PaintContext& ctx);
    void showMyCharacter();

    Font& font_;
    std::unique_ptr<Font> boldFont_;
    SessionState& session_;
    MessageSink& sink_;
    std::unique_ptr<TickClock> ownClock_;
    std::unique_ptr<CNoChat> ownNoChat_;
    std::unique_ptr<LobbyDialogs> ownHost_;
    LobbyHost* host_;
    const ChatFilter* filter_ = nullptr;
    OptionsWindow* options_ = nullptr;
    InvitationHooks invitation_;
    SharedSprites* sprites_ = nullptr;
    SteadyTickClock listClock_;
    LobbyListModels listModels_;
    LobbyLists lists_;
    ChatReportLog ownHistory_;
    ChatReportLog* history_ = &ownHistory_;
    NullBadUserReporting nullReporting_;
    BadUserReporting* reporting_ = &nullReporting_;
    NullProfileWindow nullProfile_;
    ProfileWindow* profile_ = &nullProfile_;
    FindResultView* findView_ = nullptr;
    LobbyCommands commands_;
    CPage background_;
    CPage banner_;
    CPage leaders_;
    CChatViewEdit chat_;
    RichEditScrollable chatScroll_{chat_};
    CSkinVerticleScrollbar chatBar_;
    CSendEdit input_;
    CEditBox findBox_;
    CMyButton buttons_[16];
    CBmpCheckButton refuseWhispersBox_;
    CBmpCheckButton refuseInvitationsBox_;
    CGameGradeDlg badge_;
    CCharacterView avatarView_{0};
    CCharacterView nameView_{5};
    MainHooks hooks_;
    std::function<bool(bool)> fullScreen_;
    bool fullScreenOn_ = false;
    bool silentToggle_ = false;
    bool refuseInvitations_ = false;
    bool refuseWhispers_ = false;
};

}  // namespace zembla
