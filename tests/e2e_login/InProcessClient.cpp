/*
 * Builds the client program inside the test process and lets a test drive it. The constructor
 * chooses where outgoing messages go: the client's own connection table when Options::ownSockets
 * is set, otherwise the process's socket table. start() copies the launch values into the session
 * and builds the windows, views, features and dispatcher in dependency order. It then registers
 * routes, creates the main window and runs its start. Each delivered message is recorded and then
 * dispatched. pumpUntil and advanceClock move the client forward in real and timer time, and the
 * destructor takes the parts down in reverse order.
 */
#include "e2e_login/InProcessClient.h"

#include <chrono>

#include "app/ReceivedMessage.h"
#include "platform/Font.h"
#include "platform/UiHost.h"

namespace zembla::e2e {

namespace {

// A null result leaves the process's socket table in use.
std::unique_ptr<CSockMan> tableIf(bool own) {
    return own ? std::make_unique<CSockMan>() : nullptr;
}

}  // namespace

InProcessClient::InProcessClient(UiHost& host, Font& font) : InProcessClient(host, font, Options()) {}

// These initializers depend on one another: ownSink_ exists only with an own table, and sink_
// wraps that sink or else the process's one, so the members must stay declared in this order.
InProcessClient::InProcessClient(UiHost& host, Font& font, Options options)
    : host_(host),
      font_(font),
      options_(std::move(options)),
      ownSockets_(tableIf(options_.ownSockets)),
      ownSink_(ownSockets_ ? socketTableSinkOf(*ownSockets_) : nullptr),
      sink_(ownSink_ ? *ownSink_ : socketTableSink()),
      lobby_(font, session_, sink_, nullptr, &lobbyHost_) {
    lobby_.setFindResultView(&lobbyHost_);
    lobby_.setSprites(&sprites_);
    // Timers read clockMs_, which starts at 1000, so they fire only when advanceClock moves it.
    // The destructor unhooks this clock before the object goes.
    host_.loop().setTimerClock([this] { return clockMs_; });
}

InProcessClient::~InProcessClient() {
    // The dispatcher and features hold references into the dispatch host and main window, so they
    // go first.
    dispatcher_.reset();
    features_.reset();
    dispatchHost_.reset();
    main_.reset();  // its socket window takes every connection with it
    roomScreen_.reset();
    host_.loop().setTimerClock(nullptr);
}

CClientDlg::Wiring InProcessClient::wiring() {
    CClientDlg::Wiring w;
    w.channel = &channel_;
    w.lobby = &lobby_;
    // start() builds roomScreen_ before it calls wiring(), so the real screen is chosen whenever
    // Options::roomScreen is set.
    w.gameRoom = roomScreen_ ? static_cast<GameRoomScreenView*>(roomScreen_.get()) : &room_;
    w.sockets = ownSockets_.get();
    ClientServices& p = w.services;
    p.sprites = &sprites_;
    p.web = &web_;
    p.sink = &sink_;
    p.announcements = &announcements_;
    p.playIntro = [this](const Rect&) {
        ++introRuns_;
        if (duringIntro) duringIntro();
    };
    // The title and icon are dropped; only the text is recorded.
    p.messageBox = [this](std::string_view text, std::string_view, MessageIcon) {
        messageBoxes_.emplace_back(text);
    };
    return w;
}

bool InProcessClient::start(const Launch& launch) {
    session_.serverAddress = launch.host;
    session_.serverPort = launch.masterPort;
    session_.authCookie = launch.authCookie;
    session_.dataCookie = launch.dataCookie;
    session_.groupNumber = launch.group;
    if (options_.roomScreen) {
        CPicDownMan::Config download;
        download.folder = options_.pictureFolder;
        roomScreen_ = std::make_unique<CGameDlg>(font_, session_, sink_, roomModel_, download);
        roomScreen_->setSprites(&sprites_);
    }
    main_ = std::make_unique<CClientDlg>(host_.windows(), font_, session_, wiring());
    lobby_.setReportLog(&main_->reportLog());  // one history, as in the program
    dispatchHost_ = std::make_unique<ClientDispatchHost>(*main_);
    chatView_ = std::make_unique<ClientChatView>(*dispatchHost_, lobby_, silentSound_, roomModel_);
    inviteView_ = std::make_unique<ClientInviteView>(*dispatchHost_, lobby_, *main_, font_, session_);
    GameRoomView& roomView = roomScreen_ ? static_cast<GameRoomView&>(*roomScreen_) : roomView_;
    features_ = std::make_unique<ClientFeatures>(
        *dispatchHost_, session_, sink_,
        ClientFeatures::Views{*dispatchHost_, *dispatchHost_, channel_, lobby_, lobby_.lists(),
                              lobby_.listModels(), *chatView_, roomView, roomModel_, matchView_, match_,
                              results_, *inviteView_});
    // This must follow features_, because the room screen takes its commands from it.
    if (roomScreen_) makeRoomScreen();
    dispatcher_ = std::make_unique<MessageDispatcher>(session_);
    // Routes exist before the window is created and started, so messages delivered during its
    // start find their handlers.
    if (!features_->registerRoutes(*dispatcher_)) return false;
    main_->setMessageHandler([this](const ReceivedMessage* m) { onDelivered(m); });
    if (!main_->create(host_.windows().desktop(), Rect::ofSize(0, 0, CClientDlg::kWidth, CClientDlg::kHeight),
                       false))
        return false;
    return main_->OnInitDialog();
}

// The room screen's hooks as the program sets them.
void InProcessClient::makeRoomScreen() {
    roomScreen_->setCommands(&features_->roomCommands());
    roomScreen_->setChatLinks(&lobby_);
    CGameDlg::Hooks hooks;
    hooks.showRoomScreen = [this] { main_->switchScreen(ScreenId::GameRoom); };
    hooks.showLobbyScreen = [this] {
        main_->switchScreen(ScreenId::Lobby);
        lobby_.requestLists();
    };
    hooks.roomRequestAnswered = [this](bool) { lobby_.roomRequestAnswered(); };
    hooks.showMessage = [this](std::string_view text) { messageBoxes_.emplace_back(text); };
    roomScreen_->setHooks(std::move(hooks));
}

void InProcessClient::onDelivered(const ReceivedMessage* m) {
    // The copy covers the full capacity, not just the length, so lastDelivered can attach a reader
    // with the same room.
    Delivered d{m->slot, m->signal, std::vector<uint8_t>(m->data, m->data + m->capacity), m->length};
    delivered_.push_back(std::move(d));
    dispatcher_->dispatch(m);
}

bool InProcessClient::pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // An index is used instead of iterators, so a ticker that calls addTicker does not
        // invalidate the loop. The new ticker also runs in the same round.
        for (size_t i = 0; i < tickers_.size(); ++i) tickers_[i]();
        // The condition is checked before the deadline, so one that already holds returns true
        // even with a zero timeout.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        host_.loop().pumpOnce(2);
    }
}

void InProcessClient::advanceClock(uint64_t ms) {
    // The clock only moves forward. For example, at 1000, advanceClock(500) runs every timer due
    // by 1500.
    clockMs_ += ms;
    host_.loop().drain();
}

std::string InProcessClient::lobbyChat() {
    return lobby_.chatControl().plainText();
}

int InProcessClient::delivered(int signal) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const Delivered& d : delivered_) n += d.signal == signal;
    return n;
}

}  // namespace zembla::e2e
