/*
 * Runs the main window's whole life. DoModal creates the window and calls OnInitDialog, which
 * loads the sprites, creates the screens, opens the socket window, starts the chat filter and web
 * module, and connects to the master server. A failing step shows its message and closes status
 * window A, which ends the client through OnCancel. switchScreen shows one screen and runs that
 * screen's entry steps. Timers drive the keep-alive, the play-hour reminders and the report
 * cooldown. OnCancel and terminate run the shutdown, and cleanUp releases the services once.
 */
#include "app/CClientDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "app/AtoiText.h"
#include "app/AvatarLibrary.h"
#include "app/CSockMan.h"
#include "app/ChatFilter.h"
#include "app/MessageSend.h"
#include "app/ReceivedMessage.h"
#include "app/RunParamLibrary.h"
#include "app/SteadyTickClock.h"
#include "controls/MessageBox.h"
#include "model/core/SeededRandom.h"
#include "platform/Clock.h"
#include "platform/PathTranslator.h"
#include "platform/WindowManager.h"
#include "protocol/LoginMessages.h"

namespace zembla {
namespace {

constexpr Rgb kReminderRed{255, 0, 0};

// snprintf returns the length it would have written, so the clamp keeps the string inside the
// written bytes: a 600-character result is cut to 511 characters, and a negative error return
// gives an empty string.
std::string format(const char* fmt, auto... args) {
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, fmt, args...);
    return std::string(buffer, size_t(std::clamp(n, 0, int(sizeof buffer) - 1)));
}

}  // namespace

// The socket window uses the wiring's connection table when one is given, else the process's own.
// The settings path is the wiring's file, or the config path passed through the path translator.
CClientDlg::CClientDlg(WindowManager& windows, Font& font, SessionState& session, Wiring wiring)
    : windows_(windows),
      font_(font),
      session_(session),
      wiring_(std::move(wiring)),
      sockCmnd_(session, wiring_.sockets ? *wiring_.sockets : CSockMan::instance(), *this),
      statusA_(font),
      statusB_(font),
      settings_(!wiring_.settingsFile.empty() ? wiring_.settingsFile
                                              : Settings::configPath([](std::string_view p) {
                                                    return PathTranslator::instance().translate(p);
                                                })) {
    // Each null service gets a default that the window owns, so the rest of the class calls
    // services_ without null checks. Sound and web get member objects; the others get heap objects
    // kept alive by the own* pointers.
    if (!services_.sound) services_.sound = &silentSound_;
    if (!services_.web) services_.web = &noWeb_;
    if (!services_.sink) services_.sink = &socketTableSink();
    if (!services_.sprites) services_.sprites = (ownSprites_ = std::make_unique<SharedSprites>()).get();
    if (!services_.chatFilter) services_.chatFilter = (ownChatFilter_ = std::make_unique<ChatFilter>()).get();
    if (!services_.avatar) services_.avatar = (ownAvatar_ = std::make_unique<AvatarLibrary>()).get();
    if (!services_.clock) services_.clock = (ownClock_ = std::make_unique<SteadyTickClock>()).get();
    if (!services_.random) services_.random = (ownRandom_ = std::make_unique<SeededRandom>()).get();
    if (!services_.reportLog) services_.reportLog = (ownReportLog_ = std::make_unique<ChatReportLog>()).get();
    // Both status windows get the same four actions, in this order: clear the pending request,
    // nothing, set quitNow_, run OnCancel.
    const auto clearRequest = [this] { session_.requestPending = 0; };
    statusA_.setActions({clearRequest, nullptr, [this] { quitNow_ = true; }, [this] { OnCancel(); }});
    statusB_.setActions({clearRequest, nullptr, [this] { quitNow_ = true; }, [this] { OnCancel(); }});
}

CClientDlg::~CClientDlg() {
    destroy();
}

int CClientDlg::DoModal() {
    // If the window cannot be created, DoModal returns -1 without running the start.
    if (!create(windows_.desktop(), Rect::ofSize(0, 0, kWidth, kHeight), false)) return -1;
    // The main window is the program's window: its screens' drag strips move it on the screen.
    setHostFrame(true);
    // A failed start that has not ended the dialog itself ends it with code 0. A start ended
    // through failStart has already called EndDialog(2), so the loop is skipped and 2 is returned.
    if (!OnInitDialog() && !modal_.ended) EndDialog(0);
    const int code = modal_.ended ? modal_.code : windows_.loop().runModal(modal_);
    // The destructor calls destroy again; the cleanedUp_ flag keeps cleanUp from releasing the
    // services a second time.
    destroy();
    return code;
}

void CClientDlg::EndDialog(int code) {
    // Only the first code counts: an EndDialog(2) after an earlier EndDialog(0) leaves 0.
    if (modal_.ended) return;
    EventLoop::endModal(modal_, code);
    show(false);
}

// --- The start ----------------------------------------------------------------------

bool CClientDlg::OnInitDialog() {
    showTitle();
    statusA_.ShowStatus(*this, CMsgDlg::kMainStatus, "", CMsgDlg::kLoading);
    startAvatar();
    loadSprites();
    // The window takes full size while the screens are created, and that size is saved in
    // mainWindowRect. It then shrinks to an empty rect and stays invisible until placeAfterLogin
    // brings back the saved size.
    move(Rect::ofSize(0, 0, kWidth, kHeight));
    createScreens();
    session_.mainWindowRect = rect();
    move(Rect{});
    // The socket window opens before sound, chat filter and web. Each failing step has already
    // called failStart when false is returned here.
    if (!openSocketWindow()) return false;
    services_.sound->start();
    // Seeds std::rand from the tick count, so each run differs.
    std::srand(timeGetTime());
    if (!startChatFilter()) return false;
    readSiteItems();
    if (!startWeb()) return false;
    connectMaster();
    // The keep-alive timer starts now but sends nothing until the state is past MasterOnly and
    // LoggingIn.
    setTimer(kKeepAliveTimer, kKeepAliveMs);
    show(false);
    // Hides the screens that createScreens showed; the log-in steps choose which one appears.
    for (ScreenView* s : std::initializer_list<ScreenView*>{wiring_.channel, wiring_.lobby, wiring_.gameRoom})
        if (s && s->window().exists()) s->window().show(false);
    return true;
}

// The partner site of the launch ("site", a code looked up in the partner
// table; 0 when missing or unknown) and the "exclusivekey" item.
void CClientDlg::readSiteItems() {
    session_.siteCode = 0;
    if (auto site = spareParamValue(session_.spareParam, "site")) {
        // Only a positive code found in the partner table is kept. For example, site=17 with no
        // partner 17 leaves siteCode at 0.
        const int32_t code = atoiText(*site);
        for (const PartnerSite& p : session_.partnerSites)
            if (code > 0 && p.siteCode == code) session_.siteCode = code;
    }
    // A missing item gives an empty key.
    session_.exclusiveKey = spareParamValue(session_.spareParam, "exclusivekey").value_or("");
}

void CClientDlg::loadSprites() {
    // Each unreadable file is reported by its bare name and the loading goes on. The percent goes
    // to status window A, which is repainted at once because the event loop is not running yet
    // during the start.
    services_.sprites->queueAll(spriteLoadQueue_);
    spriteLoadQueue_.loadAll(
        [this](std::string_view bare) {
            showMessage(format("%s 파일을 읽을 수 없습니다.", std::string(bare).c_str()), "",
                        MessageIcon::None);
        },
        [this](int percent) {
            statusA_.setProgress(percent);
            if (statusA_.exists()) statusA_.updateNow();
        });
}

void CClientDlg::createScreens() {
    struct Step {
        ScreenView* screen;
        const char* failure;
    } steps[] = {{wiring_.channel, "Create failed on create Title Dialog"},
                 {wiring_.lobby, "Create failed on create Lobby Dialog"},
                 {wiring_.gameRoom, "Create failed on create Game Dialog"}};
    for (const Step& s : steps) {
        if (!s.screen) continue;
        // A screen that fails to create is reported and skipped, so the start still goes on. Only
        // the screens that were created get the full size.
        if (!s.screen->createScreen(*this)) {
            showMessage(s.failure, "", MessageIcon::None);
            continue;
        }
        s.screen->window().move(Rect::ofSize(0, 0, kWidth, kHeight));
    }
    if (wiring_.lobby && wiring_.lobby->window().exists()) wiring_.lobby->window().show(true);
    if (wiring_.channel && wiring_.channel->window().exists()) wiring_.channel->window().show(true);
}

bool CClientDlg::openSocketWindow() {
    if (sockCmnd_.open(*this)) return true;
    failStart("소켓 초기화에 실패하였습니다", "", MessageIcon::None);
    return false;
}

// The avatar module draws the character views; without it they stay empty
// and the start goes on. Only an unknown common folder is reported.
void CClientDlg::startAvatar() {
    const std::string folder = ChatFilter::defaultFolder();
    // Any result other than NoCommonFolder, failures included, passes silently.
    if (services_.avatar->load(folder, ".") == AvatarLibrary::Start::NoCommonFolder)
        showMessage("아바타 모듈을 초기화할 수 없습니다.\n(레지스트리 값을 찾을 수 없습니다.)", "Error",
                    MessageIcon::Warning);
}

bool CClientDlg::startChatFilter() {
    // Without the chat filter's files the client cannot go on, so failStart ends it.
    if (services_.chatFilter->load(ChatFilter::defaultFolder())) return true;
    failStart("프로그램 실행에 필요한 파일을 읽을 수 없습니다.\n프로그램을 재설치하시기 바랍니다.", "",
              MessageIcon::None);
    return false;
}

bool CClientDlg::startWeb() {
    // The web module starts with the session's three cookies; if it fails, the start ends.
    if (services_.web->startUp(windows_.loop(), handle(), "Zembla", session_.authCookie, session_.dataCookie,
                               session_.cpCookie))
        return true;
    failStart("SSO WebBrowser 모듈을 초기화할 수 없습니다.", "Error", MessageIcon::Warning);
    return false;
}

void CClientDlg::connectMaster() {
    // The master connection takes the slot the socket table returns. gameSlot -1 means there is no
    // game connection, which terminate reads as ending at once.
    session_.masterSlot = services_.sink->connect(session_.serverAddress, session_.serverPort);
    session_.gameSlot = -1;
    session_.connectionState = ConnectionState::MasterOnly;
}

// A start step that cannot go on: its message, then status window A closes,
// which ends the client.
void CClientDlg::failStart(std::string_view text, std::string_view caption, MessageIcon icon) {
    showMessage(text, caption, icon);
    // Closing status window A sets quitNow_ and runs OnCancel, which ends the dialog with code 2.
    closeStatusWindow();
}

void CClientDlg::showTitle() {
    if (services_.setWindowTitle) services_.setWindowTitle(titleText());
}

std::string CClientDlg::titleText() const {
    // Prints two decimals: 1.82 gives Ver1.82, and a version of 2.5 would give Ver2.50.
    return format("Quillon Zembla Ver%2.2f", kVersion);
}

// --- Screens ------------------------------------------------------------------------

void CClientDlg::showOnly(ScreenId screen) {
    const std::pair<ScreenView*, ScreenId> all[] = {{wiring_.channel, ScreenId::Channel},
                                                    {wiring_.lobby, ScreenId::Lobby},
                                                    {wiring_.gameRoom, ScreenId::GameRoom}};
    // Each existing screen is shown only if it matches; a screen that is missing or was never
    // created is skipped.
    for (const auto& [view, id] : all)
        if (view && view->window().exists()) view->window().show(id == screen);
}

void CClientDlg::switchScreen(ScreenId screen) {
    session_.currentScreen = screen;
    showOnly(screen);
    // The channel's web view is released on every switch, even one back to the channel, before the
    // new screen's steps run.
    if (wiring_.channel) wiring_.channel->releaseWebView();
    switch (screen) {
        case ScreenId::Channel:
            showTitle();
            // Resetting this makes the next lobby entry record the score at connection again.
            session_.firstLobbyEntry = 1;
            if (wiring_.channel) {
                wiring_.channel->setTitleText(titleText());
                wiring_.channel->refreshScreen();
                if (!session_.channelPage.empty()) wiring_.channel->showBanner(session_.channelPage);
            }
            break;
        case ScreenId::Lobby:
            showTitle();
            enterLobbyScreen();
            break;
        case ScreenId::GameRoom:
            enterGameRoomScreen();
            break;
    }
}

void CClientDlg::enterLobbyScreen() {
    const int score = session_.localUser.points;
    // The first lobby entry after the channel records the score. Later returns, such as from a
    // room, refresh the room-list hover and greet instead.
    if (session_.firstLobbyEntry) {
        session_.scoreAtConnection = score;
        session_.firstLobbyEntry = 0;
    } else {
        if (wiring_.lobby) {
            wiring_.lobby->refreshRoomListHover();
            wiring_.lobby->greetOnReturn();
        }
    }
    if (wiring_.lobby) {
        wiring_.lobby->showAllUsers();
        wiring_.lobby->focusChatInput();
        wiring_.lobby->showGradeBadge();
    }
    // The report log is cleared on each lobby or room entry, so a report holds only the current
    // screen's chat.
    reportLog().clear();
    // A reminder that found no chat to show in comes back 1000 ms after the lobby entry.
    // kReminderTimer then calls hourReminder(false), which shows the current hour count without
    // adding one.
    if (reminderPending_) {
        reminderPending_ = false;
        setTimer(kReminderTimer, kReminderMs);
    }
}

void CClientDlg::enterGameRoomScreen() {
    // The score is recorded even when there is no room view.
    session_.scoreAtRoomEntry = session_.localUser.points;
    if (!wiring_.gameRoom) return;
    wiring_.gameRoom->clearChatInput();
    wiring_.gameRoom->focusChatInput();
    wiring_.gameRoom->resetChatPane();
    reportLog().clear();
}

void CClientDlg::enterLobbyAfterLogin() {
    // The state becomes Lobby before the switch, so a reminder that fires from now on goes to the
    // lobby chat.
    session_.connectionState = ConnectionState::Lobby;
    switchScreen(ScreenId::Lobby);
    if (!wiring_.lobby) return;
    ChatPaneView& pane = wiring_.lobby->chatPane();
    pane.clearChat();
    wiring_.lobby->clearChatInput();
    wiring_.lobby->focusChatInput();
    wiring_.lobby->greetAfterLogin(services_.sound->deviceFailed());
    wiring_.lobby->requestLists();
}

void CClientDlg::startReportCooldown() {
    // Restarting kills the running cooldown first. reportCooldownTimer_ is non-zero while a
    // cooldown runs, and the timer resets it after 60000 ms.
    if (reportCooldownTimer_) killTimer(reportCooldownTimer_);
    setTimer(kReportCooldownTimer, kReportCooldownMs);
    reportCooldownTimer_ = kReportCooldownTimer;
}

// --- After the log-in ---------------------------------------------------------------

void CClientDlg::placeAfterLogin() {
    show(false);
    const Rect saved = session_.mainWindowRect;
    const Rect desk = windows_.desktop().rect();
    // Centres the saved size: a 1024x768 window on a 1920x1080 desktop lands at (448,156).
    move(Rect::ofSize((desk.width() - saved.width()) / 2, (desk.height() - saved.height()) / 2, saved.width(),
                      saved.height()));
    show(true);
    bringToTop();
}

void CClientDlg::startHourTimer() {
    setTimer(kHourTimer, kHourMs);
}

void CClientDlg::closeLoadingWindow() {
    statusA_.closeStatus();
}

void CClientDlg::cancelLoadingWindow() {
    if (statusA_.exists()) statusA_.closeStatus();
    // The request is cleared after status A closes and before OnCancel runs.
    session_.requestPending = 0;
    OnCancel();
}

// --- Timers -------------------------------------------------------------------------

void CClientDlg::onTimer(uint32_t id) {
    switch (id) {
        case kKeepAliveTimer:
            // No keep-alive is sent before log-in or during shutdown.
            if (!closing_ && !quitNow_ && session_.connectionState != ConnectionState::MasterOnly &&
                session_.connectionState != ConnectionState::LoggingIn)
                sendKeepAlive();
            break;
        case kTerminateTimer:
            // The server did not close the connection within kTerminateWaitMs, so the program ends
            // anyway.
            killTimer(kTerminateTimer);
            quitNow_ = true;
            EndDialog(2);
            break;
        case kReportCooldownTimer:
            killTimer(kReportCooldownTimer);
            reportCooldownTimer_ = 0;
            break;
        case kHourTimer:
            // This timer is never killed here, so it repeats every hour and each tick counts one
            // hour.
            hourReminder(true);
            break;
        case kReminderTimer:
            killTimer(kReminderTimer);
            hourReminder(false);
            break;
        case kExcessiveUseTimer:
            killTimer(kExcessiveUseTimer);
            showReminderText("과도한 게임이용은 정상적인 일상생활에 지장을 줄 수 있습니다.\r\n");
            break;
        default:
            break;
    }
}

void CClientDlg::hourReminder(bool count) {
    if (count) ++playHours_;
    // Below three hours a plain notice is shown. The third tick makes playHours_ 3, and from then
    // on the longer text asks for a break.
    const std::string text =
        playHours_ < 3
            ? format("게임 접속 후 %d시간이 경과하였습니다.\n", playHours_)
            : format("게임 접속 후 %d시간이 경과했습니다. 잠시 쉬었다 하시기 바랍니다.\n", playHours_);
    // Every reminder arms the excessive-use notice to follow 3000 ms later.
    setTimer(kExcessiveUseTimer, kExcessiveUseMs);
    showReminderText(text);
}

void CClientDlg::showReminderText(std::string_view text) {
    // The text goes to the chat of the lobby or room that is showing. Otherwise only the flag is
    // set: the text itself is dropped and rebuilt from playHours_ at the next lobby entry.
    if (session_.connectionState == ConnectionState::Lobby && wiring_.lobby)
        wiring_.lobby->chatPane().appendChat(text, kReminderRed);
    else if (session_.connectionState == ConnectionState::GameRoom && wiring_.gameRoom)
        wiring_.gameRoom->chatPane().appendChat(text, kReminderRed);
    else
        reminderPending_ = true;
}

void CClientDlg::sendKeepAlive() {
    // Both the keep-alive and the farewell go to the game slot, not to the master slot.
    zembla::sendMessage(*services_.sink, session_.gameSlot, MsgKeepalive{});
}

void CClientDlg::sendFarewell() {
    MsgLogout farewell;
    farewell.serial = session_.localUser.serial;
    farewell.userId = session_.localUser.userId;
    zembla::sendMessage(*services_.sink, session_.gameSlot, farewell);
}

// --- Quitting -----------------------------------------------------------------------

void CClientDlg::OnCancel() {
    const ConnectionState state = session_.connectionState;
    // In a room the quit request leaves the room, unless the program must end now.
    if (state == ConnectionState::GameRoom && !quitNow_) {
        if (wiring_.gameRoom) wiring_.gameRoom->leaveRoom();
        return;
    }
    // Before log-in there is no one to say goodbye to, so the client ends directly.
    if (state == ConnectionState::MasterOnly || state == ConnectionState::LoggingIn) quitNow_ = true;
    // On the first quit from the lobby the window hides, status B shows and the farewell is sent.
    // A later OnCancel while closing_ and not quitNow_ does nothing, until a status action,
    // closeStatusWindow or the terminate timer sets quitNow_.
    if (!closing_ && !quitNow_) {
        // The portal's exit banner would be asked here unless switching games;
        // without that module the user never chooses to stay.
        show(false);
        closing_ = true;
        statusB_.ShowStatus(*this, CMsgDlg::kClosing, "프로그램을 종료하는 중입니다.", CMsgDlg::kPlain);
        sendFarewell();
        return;
    }
    if (quitNow_) {
        // Stops the repeating timers before ending with code 2.
        killTimer(kKeepAliveTimer);
        killTimer(kHourTimer);
        EndDialog(2);
    }
}

void CClientDlg::terminate() {
    // A second terminate, or one after the dialog has ended, ends at once.
    if (std::exchange(terminating_, true) || modal_.ended) {
        quitNow_ = true;
        EndDialog(2);
        return;
    }
    const ConnectionState state = session_.connectionState;
    if (state == ConnectionState::GameRoom && wiring_.gameRoom) wiring_.gameRoom->leaveRoomNow();
    // Before log-in, or with no game connection, no farewell can be sent, so the client ends now.
    if (state == ConnectionState::MasterOnly || state == ConnectionState::LoggingIn ||
        session_.gameSlot < 0) {
        quitNow_ = true;
        EndDialog(2);
        return;
    }
    // The farewell goes out only once: if OnCancel already sent it, terminate just arms the wait.
    if (!closing_) {
        closing_ = true;
        show(false);
        sendFarewell();
    }
    setTimer(kTerminateTimer, kTerminateWaitMs);
}

void CClientDlg::enableStatusCancel() {
    if (statusA_.exists()) statusA_.cancel().enable(true);
}

void CClientDlg::closeStatusWindow() {
    statusA_.closeStatus();
    // quitNow_ is set before OnCancel, so OnCancel skips both the room leave and the closing stage
    // and ends with 2.
    quitNow_ = true;
    OnCancel();
}

void CClientDlg::postQuit() {
    // The close message is posted, so it is handled later from the event loop and not inside the
    // caller.
    windows_.loop().postMessage(handle(), kMsgClose);
}

void CClientDlg::showMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
    // An injected message box replaces the dialog; only the injected one receives the icon.
    if (services_.messageBox) {
        services_.messageBox(text, caption, icon);
        return;
    }
    (void)icon;
    runMessageBox(windows_, text, caption, MessageBoxButtons::Ok, &font_);
}

// --- Window -------------------------------------------------------------------------

intptr_t CClientDlg::onMessage(const WindowMessage& m) {
    if (m.id == kMsgReceived) {
        // The wparam carries the record's address. The handler runs only when both the record and
        // the handler are set, yet the message always counts as handled.
        const auto* record = reinterpret_cast<const ReceivedMessage*>(m.wparam);
        if (record && onMessage_) onMessage_(record);
        return 1;
    }
    return 0;
}

bool CClientDlg::onKeyDown(const KeyEvent& e) {
    if (e.key == kKeyEscape) {
        OnCancel();
        return true;
    }
    // Escape quits, and Return is swallowed so that it never reaches the default close.
    return e.key == kKeyReturn;  // Enter never closes the window
}

void CClientDlg::onMoved() {
    if (wiring_.lobby && wiring_.lobby->window().exists()) wiring_.lobby->moveGradeBadge();
}

void CClientDlg::onPaint(PaintContext& ctx) {
    // The bounds' right and bottom lie outside the area, so fillRect gets right-1 and bottom-1 as
    // the last pixels it fills.
    ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1, 0);
}

void CClientDlg::onDestroy() {
    cleanUp();
}

void CClientDlg::cleanUp() {
    // Runs once; later calls find cleanedUp_ set.
    if (cleanedUp_) return;
    cleanedUp_ = true;
    if (reportCooldownTimer_) killTimer(reportCooldownTimer_);
    services_.sound->stop();
    if (wiring_.channel) wiring_.channel->releaseWebView();
    if (wiring_.gameRoom) wiring_.gameRoom->freeBanner();
    if (wiring_.lobby) wiring_.lobby->destroyGradeBadge();
    services_.web->shutDown();
    statusA_.destroy();
    statusB_.destroy();
}

}  // namespace zembla
