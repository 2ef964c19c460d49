// The client's entry point: starts the user interface, runs the start checks
// and, when they pass, the main window with the screens, the dispatcher and
// the portal's web component until the window closes.
#include <cstdio>

#include <random>

#include "app/AvatarLibrary.h"
#include "app/CClientApp.h"
#include "app/CClientDlg.h"
#include "app/CIntroWnd.h"
#include "app/ChatFilter.h"
#include "app/ClientDispatchHost.h"
#include "app/MessageDispatcher.h"
#include "app/MessageSend.h"
#include "app/RunParamLibrary.h"
#include "app/SharedSprites.h"
#include "app/SteadyTickClock.h"
#include "banish/BanishWindows.h"
#include "channel/CTitleDlg.h"
#include "client/ClientChatView.h"
#include "client/ClientFeatures.h"
#include "client/ClientInviteView.h"
#include "client/ClientItemShop.h"
#include "client/ClientOptions.h"
#include "client/SsoWebPortal.h"
#include "controls/MessageBox.h"
#include "dialogs/CMessageDlg.h"
#include "game/CGameDlg.h"
#include "invite/CInviteDlg.h"
#include "invite/InviteSend.h"
#include "lobby/CLobyDlg.h"
#include "lobby/LobbyLists.h"
#include "model/core/SeededRandom.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "notices/Announcements.h"
#include "options/OptionsLauncher.h"
#include "platform/EndSignals.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "platform/UrlOpener.h"
#include "platform/UserFolders.h"
#include "profile/ProfileWindows.h"
#include "report/BadUserReporter.h"
#include "report/ReportWindows.h"
#include "sound/ClientSound.h"
#include "whisper/CWhisperDlg.h"

namespace zembla {
namespace {

// The start's messages in the program's own dialogs.
class DialogPrompts final : public StartPrompts {
  public:
    DialogPrompts(WindowManager& windows, Font& font) : windows_(windows), font_(font) {}
    void messageDialog(std::string_view text) override { ShowMessage(windows_, text, &font_); }
    void messageBox(std::string_view text) override {
        runMessageBox(windows_, text, "Zembla", MessageBoxButtons::Ok, &font_);
    }
    bool askYesNo(std::string_view text) override {
        return runMessageBox(windows_, text, "Zembla", MessageBoxButtons::YesNo, &font_) ==
               MessageBoxResult::Yes;
    }
    void openAddress(std::string_view address) override { UrlOpener().open(address); }

  private:
    WindowManager& windows_;
    Font& font_;
};

// The report's one-minute cooldown is the main window's timer.
class MainWindowCooldown final : public ReportCooldown {
  public:
    explicit MainWindowCooldown(CClientDlg& main) : main_(main) {}
    bool coolingDown() const override { return main_.reportCooldownTimer() != 0; }
    void startCooldown() override { main_.startReportCooldown(); }

  private:
    CClientDlg& main_;
};

// The services the whole client shares, built once here and handed down.
struct Services {
    SharedSprites sprites;
    ChatFilter chatFilter;
    AvatarLibrary avatar;
    SsoWebPortal web;
    SteadyTickClock clock;
    SeededRandom random{static_cast<uint64_t>(std::random_device{}())};
    ChatReportLog reportLog;  // the one chat history kept for reports
};

void runMainWindow(UiHost& ui, Font& font, SessionState& session, EndSignals& endSignals,
                   const UserFolders& folders) {
    Services services;
    ClientSound sound(ui.windows());
    MessageSink& sink = socketTableSink();
    CTitleDlg channel(font, session, sink,
                      {services.sprites.get("TitleListBack.spr"),
                       services.sprites.get("TitleListBackBtn.spr"), services.sprites.get("StateIcon.spr")});
    // One flood guard for the lobby's and the room's input lines, so a ban survives screen changes.
    CNoChat noChat(services.clock);
    CLobyDlg lobby(font, session, sink, &noChat);
    lobby.setReportLog(&services.reportLog);
    GameRoom roomModel;
    CPicDownMan::Config download;
    download.folder = folders.pictureFolder;
    CGameDlg room(font, session, sink, roomModel, download, {&services.clock, &noChat});
    room.setSprites(&services.sprites);
    room.setAvatar(&services.avatar);
    room.setSound(&sound);
    room.setChatLinks(&lobby);
    lobby.setFullScreenSwitch([&ui](bool on) { return ui.presenter().setFullscreen(on); });

    CClientDlg::Wiring wiring;
    wiring.settingsFile = folders.settingsFile;
    wiring.channel = &channel;
    wiring.lobby = &lobby;
    wiring.gameRoom = &room;
    ClientServices& s = wiring.services;
    s.sprites = &services.sprites;
    s.sound = &sound;
    s.chatFilter = &services.chatFilter;
    s.avatar = &services.avatar;
    s.web = &services.web;
    s.sink = &sink;
    s.clock = &services.clock;
    s.random = &services.random;
    s.reportLog = &services.reportLog;
    // The announcement windows need the main window, made below; they take it once it exists.
    std::unique_ptr<Announcements> announcements;
    struct LateAnnouncements final : AnnouncementService {
        std::unique_ptr<Announcements>* real;
        void showNotice(std::string_view t) override {
            if (*real) (*real)->showNotice(t);
        }
        void showWhatsNew(std::string_view t) override {
            if (*real) (*real)->showWhatsNew(t);
        }
        void showEvent() override {
            if (*real) (*real)->showEvent();
        }
    } lateAnnouncements;
    lateAnnouncements.real = &announcements;
    s.announcements = &lateAnnouncements;
    s.setWindowTitle = [&ui](std::string_view title) { ui.presenter().setTitle(std::string(title).c_str()); };
    s.playIntro = [&ui, &sound](const Rect& over) {
        CIntroWnd::Options o;
        o.over = over;
        o.display = &ui.presenter();
        o.sound = &sound.intro();
        CIntroWnd::run(ui.windows(), o);
    };
    CClientDlg main(ui.windows(), font, session, std::move(wiring));
    announcements = std::make_unique<Announcements>(
        main, font, main.settings(), [&session] { return std::string(session.localUser.userId.view()); },
        [](std::string_view address) { UrlOpener().open(address); });
    lobby.setRandom(&services.random);
    // The windows the lobby and the room share: whisper, options, invitation.
    WhisperSend whisperSend(noChat, session, sink, roomModel, lobby, {lobby.chatPane(), room.chatPane()});
    CWhisperDlg whisper(ui.windows(), font, whisperSend, session);
    whisper.setPlacement([&main] { return main.rect(); });
    lobby.setWhisperWindow(&whisper);
    ClientOptions optionsHost(sound, lobby, main, session);
    OptionsForm optionsForm(optionsHost, session, sink, &roomModel);
    OptionsLauncher options(main, font, optionsForm);
    lobby.setOptionsWindow(&options);
    InviteSend inviteSend(lobby.listModels().invites, session, sink);
    CInviteDlg invitation(font, inviteSend, lobby.listModels().invites, session);
    invitation.create(ui.windows(), &services.sprites, ui.windows().desktop().rect());
    room.setInvitation(&invitation);
    invitation.setHooks({[&room] { room.takeFocus(false); }, {}});
    lobby.setInvitationHooks(
        {[&invitation] { invitation.listsReloaded(); }, [&invitation] { invitation.ticksChanged(); }});
    CTitleDlg::Actions channelActions;
    channelActions.showLobby = [&main] { main.switchScreen(ScreenId::Lobby); };
    channelActions.closeClient = [&main] { main.OnCancel(); };
    channelActions.minimise = [&ui] { ui.presenter().minimise(); };
    channelActions.toggleFullScreen = [&lobby] { lobby.postMessage(kMsgCommand, CTitleDlg::kIdFullScreen); };
    channel.setActions(std::move(channelActions));
    channel.setWebRunning([] { return SsoWebLibrary::instance().started(); });
    // The item shop: one window, modal or modeless, over the main window.
    CNewGameItemDlg shop({ui.windows(),
                          font,
                          session,
                          sink,
                          [&main] { return main.rect(); },
                          [] { return SsoWebLibrary::instance().started(); },
                          {}});
    ClientItemShop itemShop(shop, channel);
    lobby.setItemShop(&itemShop);
    ClientDispatchHost host(main);
    MessageDispatcher dispatcher(session);
    lobby.setChatFilter(&services.chatFilter);
    lobby.setSprites(&services.sprites);
    lobby.setAvatar(&services.avatar);
    CLobyDlg::MainHooks hooks;
    hooks.exit = [&main] { main.OnCancel(); };
    hooks.minimise = [&ui] { ui.presenter().minimise(); };
    hooks.showChannelScreen = [&main, &channel] {
        main.switchToChannel();
        channel.refreshQuietly();
    };
    lobby.setMainHooks(std::move(hooks));
    ClientChatView chatView(host, lobby, sound, roomModel);
    ClientInviteView inviteView(host, lobby, main, font, session);
    // Moderation, shared by the lobby and the room: the report, the profile, the banish vote.
    ReportWindows reportWindows(lobby, font);
    MainWindowCooldown cooldown(main);
    BadUserReporter reporter(session, sink, services.reportLog, roomModel, reportWindows, cooldown);
    ProfileWindows profileWindows(lobby, font, session, sink);
    profileWindows.setAvatar(&services.avatar);
    BanishWindows banishWindows(room, font, session, sink, roomModel, chatView);
    lobby.setBadUserReporting(&reporter);
    lobby.setProfileWindow(&profileWindows);
    room.setBadUserReporting(&reporter);
    room.setProfileWindow(&profileWindows);
    room.setBanishVote(&banishWindows);
    // The match's models on the services' clock and random source; the room
    // screen shows the match with its play screen and result board.
    Match match(services.clock, services.random.next());
    MatchResults results;
    MatchView& matchView = room.attachMatch(match, results);
    ClientFeatures features(
        host, session, sink,
        {host, host, channel, lobby, lobby.lists(), lobby.listModels(), chatView, room, roomModel, matchView,
         match, results, inviteView, &profileWindows, &banishWindows, &itemShop});
    room.setCommands(&features.roomCommands());
    room.setMatchHandlers(&features.match());
    CGameDlg::Hooks roomHooks;
    roomHooks.showRoomScreen = [&main, &sound, &itemShop] {
        itemShop.closeItemWindow();
        main.switchScreen(ScreenId::GameRoom);
        sound.playMusic(Music::Lobby);
    };
    roomHooks.showLobbyScreen = [&main, &lobby] {
        main.switchScreen(ScreenId::Lobby);
        lobby.requestLists();
    };
    roomHooks.roomRequestAnswered = [&lobby](bool) { lobby.roomRequestAnswered(); };
    roomHooks.showMessage = [&host](std::string_view text) { host.showMessageBox(text); };
    roomHooks.minimise = [&ui] { ui.presenter().minimise(); };
    roomHooks.toggleFullScreen = [&lobby] { lobby.postMessage(kMsgCommand, CTitleDlg::kIdFullScreen); };
    roomHooks.openOptions = [&options] { options.openOptions(); };
    room.setHooks(std::move(roomHooks));
    features.registerRoutes(dispatcher);
    main.setMessageHandler([&dispatcher](const ReceivedMessage* m) { dispatcher.dispatch(m); });
    ui.setCloseHandler([&main] { main.OnCancel(); });
    endSignals.setHandler([&main](int) { main.terminate(); });
    main.DoModal();
    endSignals.setHandler([&ui](int) { ui.loop().quit(0); });
    ui.setCloseHandler(nullptr);
}

int run(int argc, char** argv) {
    UiHost ui;
    if (!ui.start({"Quillon Zembla", 0, true})) {
        std::fprintf(stderr, "zembla-client: the display cannot be opened: %s\n", ui.lastError());
        return 1;
    }
    // One window is the whole desktop of the program: the start's messages,
    // the loading window and the screens all show in it.
    ui.presenter().centre();
    ui.presenter().show(true);
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    if (!font) {
        std::fprintf(stderr, "zembla-client: the font \"굴림\" (NanumGothic) is missing\n");
        return 1;
    }
    SessionState session;
    DialogPrompts prompts(ui.windows(), *font);
    CClientApp::Options options;
    // SIGTERM, SIGINT and SIGHUP end the program: before and after the main
    // window by quitting the loop, while it runs through its own ending.
    EndSignals endSignals(ui.loop());
    endSignals.start([&ui](int) { ui.loop().quit(0); });
    const CClientApp* started = nullptr;
    // Each user's own files: in the program folder the start has entered, or
    // in the user's folders when that is an installation's.
    options.runMainWindow = [&] {
        runMainWindow(ui, *font, session, endSignals,
                      UserFolders::choose(".", started && started->installed()));
    };
    options.activate = [&ui] { ui.presenter().raise(); };
    CClientApp app(ui.loop(), prompts, session, RunParamLibrary::instance(), std::move(options));
    started = &app;
    app.InitInstance(argc, argv);
    return 0;
}

}  // namespace
}  // namespace zembla

int main(int argc, char** argv) {
    return zembla::run(argc, argv);
}
