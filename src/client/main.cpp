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
#include "channel/CTitleDlg.h"
#include "client/ClientChatView.h"
#include "client/ClientFeatures.h"
#include "client/ClientItemShop.h"
#include "client/SsoWebPortal.h"
#include "controls/MessageBox.h"
#include "dialogs/CMessageDlg.h"
#include "game/CGameDlg.h"
#include "lobby/CLobyDlg.h"
#include "lobby/LobbyLists.h"
#include "model/core/SeededRandom.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "platform/EndSignals.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "platform/UrlOpener.h"
#include "platform/UserFolders.h"
#include "sound/ClientSound.h"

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

// The services the whole client shares, built once here and handed down.
struct Services {
    SharedSprites sprites;
    ChatFilter chatFilter;
    AvatarLibrary avatar;
    SsoWebPortal web;
    SteadyTickClock clock;
    SeededRandom random{static_cast<uint64_t>(std::random_device{}())};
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
    s.setWindowTitle = [&ui](std::string_view title) { ui.presenter().setTitle(std::string(title).c_str()); };
    s.playIntro = [&ui, &sound](const Rect& over) {
        CIntroWnd::Options o;
        o.over = over;
        o.display = &ui.presenter();
        o.sound = &sound.intro();
        CIntroWnd::run(ui.windows(), o);
    };
    CClientDlg main(ui.windows(), font, session, std::move(wiring));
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
    hooks.appendChatHistory = [&main](std::string_view line) { main.appendChatHistory(line); };
    hooks.startReportCooldown = [&main] { main.startReportCooldown(); };
    hooks.showChannelScreen = [&main, &channel] {
        main.switchToChannel();
        channel.refreshQuietly();
    };
    lobby.setMainHooks(std::move(hooks));
    ClientChatView chatView(host, lobby, sound);
    // The match's models on the services' clock and random source; the room
    // screen shows the match with its play screen and result board.
    Match match(services.clock, services.random.next());
    MatchResults results;
    MatchView& matchView = room.attachMatch(match, results);
    ClientFeatures features(host, session, sink,
                            {host, host, channel, lobby, lobby.lists(), lobby.listModels(), chatView, room,
                             roomModel, matchView, match, results, &itemShop});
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
