// CGameDlg: the game room screen. It shows the room's seats, buttons, the
// settings board, the opening and the chat, fetches the room's pictures in
// the background and reports how many it holds, and turns clicks and keys
// into the room's commands. A 25 ms logic tick on the models' clock advances
// the opening and repaints the screen (40 frames a second). What the room's
// handlers ask of it comes through GameRoomView; what only the main window
// and the lobby can do (switching screens, the lobby's join wait) goes
// through its hooks.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/CCharacterView.h"
#include "app/ChatPane.h"
#include "app/ScreenViews.h"
#include "banish/BanishVote.h"
#include "chat/CNoChat.h"
#include "chat/CSendEdit.h"
#include "controls/CGraphButton.h"
#include "game/CPicDownMan.h"
#include "game/GameRoomLayout.h"
#include "game/GameRoomView.h"
#include "game/MatchScreenHost.h"
#include "game/PictureDownload.h"
#include "game/RoomMatchScreen.h"
#include "game/RoomOpening.h"
#include "invite/RoomInvitation.h"
#include "model/match/TickSchedule.h"
#include "platform/Window.h"
#include "profile/ProfileWindow.h"
#include "report/BadUserReporting.h"

namespace zembla {

class AvatarLibrary;
class Font;
class GameRoom;
class GameRoomCommands;
class Match;
class MatchHandlers;
class MatchResults;
class MessageSink;
class SessionState;
class SharedSprites;
class SoundService;
class TickClock;

// The program's models' clock and flood guard for the room screen; without
// them the screen keeps its own (a steady clock, a guard on it).
struct RoomScreenShared {
    const TickClock* clock = nullptr;
    CNoChat* noChat = nullptr;
};

class CGameDlg final : public Window,
                       public GameRoomScreenView,
                       public GameRoomView,
                       public ChatSendLinks,
                       public MatchScreenHost {
  public:
    // The window timer of the logic tick.
    static constexpr uint32_t kTickTimer = 10;

    struct Hooks {
        std::function<void()> showRoomScreen;  // the main window's switch, with the lobby music
        std::function<void()> showLobbyScreen;
        std::function<void(bool joined)> roomRequestAnswered;
        std::function<void(std::string_view text)> showMessage;
        std::function<void()> minimise;
        std::function<void()> toggleFullScreen;
        std::function<void()> openOptions;  // the options dialog, shared with the lobby
    };

    CGameDlg(Font& font, SessionState& session, MessageSink& sink, GameRoom& room,
             CPicDownMan::Config download = {}, RoomScreenShared shared = {});
    ~CGameDlg() override;

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void setCommands(GameRoomCommands* commands) { commands_ = commands; }
    // The start-up sprites: the background, the seats, the board and the
    // buttons are drawn from them.
    void setSprites(SharedSprites* sprites);
    // The avatar module the seats' characters are drawn by.
    void setAvatar(const AvatarLibrary* avatar);
    // The opening's sound; without it the opening is silent.
    void setSound(SoundService* sound) { sound_ = sound; }
    // Whispers and the chat filter of the room's input line (the lobby's).
    void setChatLinks(ChatSendLinks* links) { chatLinks_ = links; }
    void setInvitation(RoomInvitation* invitation) {
        invitation_ = invitation ? invitation : &nullInvitation_;
    }
    void setBanishVote(BanishVote* vote) { banishVote_ = vote ? vote : &nullBanishVote_; }
    // The chat box's report button and the seat boxes' profile.
    void setBadUserReporting(BadUserReporting* r) { reporting_ = r ? r : &nullReporting_; }
    void setProfileWindow(ProfileWindow* w) { profile_ = w ? w : &nullProfile_; }
    // The match on this screen: the play screen and the result board over
    // the program's match models, drawn from the sprites set before. Its
    // view goes to the match's handlers, whose tick it runs once they are set.
    MatchView& attachMatch(Match& match, MatchResults& results);
    void setMatchHandlers(MatchHandlers* handlers);
    RoomMatchScreen* matchScreen() { return match_.get(); }

    // --- GameRoomScreenView ---------------------------------------------------
    Window& window() override { return *this; }
    bool createScreen(Window& mainWindow) override;
    ChatPaneView& chatPane() override { return chat_; }
    void resetChatPane() override;
    void clearChatInput() override { input_.setText(""); }
    void focusChatInput() override;
    void leaveRoom() override;
    void leaveRoomNow() override;
    void freeBanner() override { banner_.clear(); }
    void setBanner(std::string_view address) override { banner_ = address; }
    // After a log-in the match starts afresh, as after leaving a room.
    void resetGame() override;
    void showPointGained() override;

    // --- GameRoomView ---------------------------------------------------------
    void roomRequestAnswered(bool joined) override;
    void showRoomScreen() override;
    void showLobbyScreen() override;
    void seatChanged(int) override { refreshRoom(); }
    void refreshRoom() override;
    void startPictureDownload(const PictureCatalogue& catalogue, int layout, int pictures) override;
    void restartPictureDownload(int layout, int pictures) override;
    void stopPictureDownload() override { download_.onReturnToLobby(); }

    // --- ChatSendLinks (the lobby's when set) --------------------------------
    int32_t serialOfNickname(std::string_view nickname) override;
    std::string filterChat(std::string_view text) override;
    void addChatHistory(std::string_view line) override;

    // --- MatchScreenHost ------------------------------------------------------
    // Shows or hides the team and start buttons as the room's state asks:
    // team buttons while my seat waits and the opening has ended, the start
    // button for the master when the start rule allows.
    void refreshRoomButtons() override;
    void holdOpening() override { opening_.hold(); }
    void stopOpening() override { opening_.stop(); }
    void takeFocus(bool unlessChat) override;
    void leaveWithMessage(std::string_view text) override;
    bool inRoom() const override;
    const SessionState& session() const override { return session_; }
    const GameRoom& room() const override { return room_; }
    void repaint() override { invalidate(); }
    // One logic tick, as the 25 ms timer runs it.
    void tick();

    const std::string& banner() const { return banner_; }
    const RoomOpening& opening() const { return opening_; }
    bool boardShown() const;
    int downloadJob() const { return download_.currentJob(); }
    // The button with this command id, or nullptr.
    const CGraphButton* button(int id) const;
    const CGraphButton* topButton(int id) const { return button(id); }
    CSendEdit& chatInput() { return input_; }
    const CCharacterView& character(int tableIndex) const { return characters_[size_t(tableIndex)]; }

    void onPaint(PaintContext& ctx) override;
    intptr_t onMessage(const WindowMessage& m) override;
    void onDestroy() override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onTimer(uint32_t id) override;
    void onCommand(int id, int notifyCode, Window* from) override;

  private:
    // A sprite button drawn on the page the screen paints.
    class PageButton : public CGraphButton {
      public:
        void drawOn(CPage& page) {
            page_ = &page;
            draw();
        }
        bool takesMouse() const { return visible_ && enabled_; }
    };
    // Where a button is drawn in the screen's order: with the top bar, or
    // over the play area and the boards.
    enum class Layer : uint8_t { TopBar, Over };
    // One button of the screen: its place, its art and what a click on it does.
    struct Control {
        int id;
        room::ButtonArt art;
        int imageSet;
        Point at;
        Layer layer;
        bool clickSound;  // previous, next and the hint button play their own
        void (CGameDlg::*action)(int id);
    };
    static const Control kControls[];
    static constexpr size_t kButtons = 15;

    // The row of kControls with this id; kButtons when none has it.
    static size_t controlIndex(int id);
    PageButton& buttonById(int id);
    // The buttons' actions.
    void leaveButton(int);
    void inviteButton(int);
    void fullScreenButton(int);
    void optionsButton(int);
    void banishButton(int);
    void reportButton(int);
    void minimiseButton(int);
    void teamButton(int id);
    void startButton(int);
    void previousButton(int);
    void nextButton(int);
    void hintButton(int);

    void createButtons();
    void createSeatViews();
    void startOpening();
    void boardClick(int x, int y);
    // A press on an occupied seat box opens its player's profile (between matches).
    bool seatClick(Point at);
    void paintTitle(CPage& page);
    void paintInfoLine(CPage& page);
    void paintSeat(CPage& page, int tableIndex);
    void paintBoard(CPage& page);
    void paintOpening(CPage& page);
    void paintDeparted(CPage& page, int tableIndex);
    void refreshMatchButtons(bool waiting);
    void picturesDone(uintptr_t done, intptr_t job);
    void pictureFailed(uintptr_t index, intptr_t job);
    void showMessage(std::string_view text);

    Font& font_;
    SessionState& session_;
    MessageSink& sink_;
    GameRoom& room_;
    std::unique_ptr<TickClock> ownClock_;
    const TickClock& clock_;
    std::unique_ptr<CNoChat> ownNoChat_;
    GameRoomCommands* commands_ = nullptr;
    SharedSprites* sprites_ = nullptr;
    SoundService* sound_ = nullptr;
    ChatSendLinks* chatLinks_ = nullptr;
    NullRoomInvitation nullInvitation_;
    NullBanishVote nullBanishVote_;
    RoomInvitation* invitation_ = &nullInvitation_;
    BanishVote* banishVote_ = &nullBanishVote_;
    NullBadUserReporting nullReporting_;
    BadUserReporting* reporting_ = &nullReporting_;
    NullProfileWindow nullProfile_;
    ProfileWindow* profile_ = &nullProfile_;
    std::array<PageButton, kButtons> buttons_;  // in the order of kControls
    std::array<CCharacterView, 6> characters_{{CCharacterView(0), CCharacterView(1), CCharacterView(1),
                                               CCharacterView(1), CCharacterView(1), CCharacterView(1)}};
    Hooks hooks_;
    ChatPane chat_;
    CSendEdit input_;
    RoomOpening opening_;
    TickSchedule ticks_;
    std::string banner_;
    std::string pictureFolder_;
    CPicDownMan downloader_;
    PictureDownload download_{downloader_};
    SoundService nullSound_;
    std::unique_ptr<SharedSprites> ownSprites_;
    std::unique_ptr<RoomMatchScreen> match_;
};

}  // namespace zembla
