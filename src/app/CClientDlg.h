// CClientDlg: the client's one main window. It owns the socket window, the
// two status windows (A: loading at start-up, B: closing), the process-wide
// timers, and shows one of the three screens. It loads the shared sprites at
// start, connects to the master server and stays invisible (zero size)
// until the server accepts the log-in; it runs the orderly shutdown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/CSockCmnd.h"
#include "app/ClientServices.h"
#include "app/ScreenViews.h"
#include "app/Settings.h"
#include "app/SharedSprites.h"
#include "app/ShellActions.h"
#include "app/ShellServices.h"
#include "dialogs/CMsgDlg.h"
#include "model/chat/ChatReportLog.h"
#include "model/session/SessionState.h"
#include "platform/EventLoop.h"
#include "platform/Window.h"

namespace zembla {

class Font;
class MessageSink;
class WindowManager;

class CClientDlg : public Window, public ShellActions {
  public:
    static constexpr double kVersion = 1.82;
    static constexpr int kWidth = 1024, kHeight = 768;

    enum TimerId : uint32_t {
        kKeepAliveTimer = 2121,
        kReportCooldownTimer = 2132,
        kHourTimer = 41325,
        kExcessiveUseTimer = 41326,
        kReminderTimer = 41327,
        kTerminateTimer = 41330,
    };
    static constexpr uint32_t kKeepAliveMs = 1140000;
    static constexpr uint32_t kReportCooldownMs = 60000;
    static constexpr uint32_t kHourMs = 3600000;
    static constexpr uint32_t kExcessiveUseMs = 3000;
    static constexpr uint32_t kReminderMs = 1000;
    // How long an ending asked for by the system waits for the server's goodbye.
    static constexpr uint32_t kTerminateWaitMs = 1500;

    // What the program's entry point hands over: the screens (all three or
    // none) and the services (null ones get the main window's defaults).
    struct Wiring {
        ChannelScreenView* channel = nullptr;
        LobbyScreenView* lobby = nullptr;
        GameRoomScreenView* gameRoom = nullptr;
        ClientServices services;
        // The connection table; the process's own when null. Its sink is
        // services.sink (the process's table's sink when that is null).
        CSockMan* sockets = nullptr;
        // The settings file; empty: "config\\config.ini" of the program folder.
        std::string settingsFile;
    };

    CClientDlg(WindowManager& windows, Font& font, SessionState& session, Wiring wiring);
    ~CClientDlg() override;

    // Creates the window, runs the start and then the window's own loop until
    // the window ends; returns the code it ended with.
    int DoModal();
    // The start; false when the client must end (the status window is gone).
    bool OnInitDialog();
    // The quit request (close box, Alt+F4, and every part that closes the client).
    void OnCancel();
    // The system asks the program to end (a signal: the desktop session logs
    // out, a terminal closes): a room is left at once, a match included, the
    // server hears the farewell and the program ends when it closes the
    // connection or after kTerminateWaitMs, whatever screen shows. Nothing is
    // asked and no in-game state is toggled; a second request ends at once.
    void terminate();
    bool terminating() const { return terminating_; }
    void EndDialog(int code);

    void switchScreen(ScreenId screen);
    void enterLobbyAfterLogin();
    void startReportCooldown();
    // The window after the log-in was accepted: back to its place, centred, shown, on top.
    void placeAfterLogin();
    // Starts timer 41325 (the log-in was accepted).
    void startHourTimer();
    // Closes status window A with its OK action (the log-in was accepted).
    void closeLoadingWindow();
    // Cancels status window A: in its connecting mode this ends the client.
    void cancelLoadingWindow();
    void setNoConfirmation() { switchingGame_ = true; }
    // The per-user options, read at log-in and applied.
    Settings& settings() { return settings_; }

    // ShellActions
    void showMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;
    void cancelMainWindow() override { OnCancel(); }
    void switchToChannel() override { switchScreen(ScreenId::Channel); }
    void enableStatusCancel() override;
    void closeStatusWindow() override;
    void postQuit() override;
    bool quitNow() const override { return quitNow_; }
    void setQuitNow() override { quitNow_ = true; }
    bool closing() const override { return closing_; }

    const Wiring& wiring() const { return wiring_; }
    const ClientServices& services() const { return wiring_.services; }
    WindowManager& windows() { return windows_; }
    Font& font() { return font_; }

    // State read by other parts and by tests.
    bool reminderPending() const { return reminderPending_; }
    int playHours() const { return playHours_; }
    uint32_t reportCooldownTimer() const { return reportCooldownTimer_; }
    // The program's chat history kept for reports (the services' one).
    ChatReportLog& reportLog() { return *services_.reportLog; }
    const ChatReportLog& chatHistory() const { return *services_.reportLog; }
    bool switchingGame() const { return switchingGame_; }
    CMsgDlg& loadingWindow() { return statusA_; }
    CMsgDlg& closingWindow() { return statusB_; }
    CSockCmnd& socketWindow() { return sockCmnd_; }
    bool ended() const { return modal_.ended; }
    // Receives every whole message from the socket window (message 1524).
    void setMessageHandler(std::function<void(const struct ReceivedMessage*)> h) {
        onMessage_ = std::move(h);
    }

    // Window
    void onTimer(uint32_t id) override;
    intptr_t onMessage(const WindowMessage& m) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onClose() override { OnCancel(); }
    void onMoved() override;
    void onDestroy() override;
    void onPaint(PaintContext& ctx) override;

  private:
    void readSiteItems();
    void loadSprites();
    void createScreens();
    bool openSocketWindow();
    void startAvatar();
    bool startChatFilter();
    bool startWeb();
    void connectMaster();
    void failStart(std::string_view text, std::string_view caption, MessageIcon icon);
    std::string titleText() const;
    void showTitle();
    void showOnly(ScreenId screen);
    void enterLobbyScreen();
    void enterGameRoomScreen();
    void hourReminder(bool count);
    void showReminderText(std::string_view text);
    void sendKeepAlive();
    void sendFarewell();
    void cleanUp();

    WindowManager& windows_;
    Font& font_;
    SessionState& session_;
    Wiring wiring_;
    ClientServices& services_ = wiring_.services;
    SoundService silentSound_;
    PortalWeb noWeb_;
    std::unique_ptr<SharedSprites> ownSprites_;
    std::unique_ptr<ChatFilter> ownChatFilter_;
    std::unique_ptr<AvatarLibrary> ownAvatar_;
    std::unique_ptr<TickClock> ownClock_;
    std::unique_ptr<ChatReportLog> ownReportLog_;
    std::unique_ptr<SeededRandom> ownRandom_;
    CSockCmnd sockCmnd_;
    CMsgDlg statusA_;
    CMsgDlg statusB_;
    Settings settings_;
    SpriteLoadQueue spriteLoadQueue_;
    ModalState modal_;
    std::function<void(const ReceivedMessage*)> onMessage_;

    uint32_t reportCooldownTimer_ = 0;
    bool closing_ = false;
    bool quitNow_ = false;
    bool terminating_ = false;
    int playHours_ = 0;
    bool reminderPending_ = false;
    bool switchingGame_ = false;
    bool cleanedUp_ = false;
};

}  // namespace zembla
