// The client program built in this process as its entry point builds it: the
// main window with the lobby, the socket table as its sink and the message
// dispatcher with the main window as its host, on a UI host the caller
// started, in the current folder as the program folder. Nothing reaches into
// the client through a back door: it is driven by its loop, its window timers
// (on a clock the caller moves) and the servers it talks to.
//
// What a person would see is written down instead of shown: the message
// boxes, the intro (which does nothing), the server's announcement windows,
// the lobby's dialogs and its find results, and the channel screen's and
// game room's calls (recording screens). The lobby is the real one. The web component succeeds without a
// browser.
//
// Several clients can share one process when each has a connection table of
// its own (Options::ownSockets); with Options::roomScreen a client has the
// real room screen, which fetches the room's pictures into a folder of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CClientDlg.h"
#include "app/CSockMan.h"
#include "app/ClientDispatchHost.h"
#include "app/MessageDispatcher.h"
#include "app/SharedSprites.h"
#include "client/ClientChatView.h"
#include "client/ClientFeatures.h"
#include "client/ClientInviteView.h"
#include "e2e_login/RecordingSink.h"
#include "game/CGameDlg.h"
#include "game/GameRoomView.h"
#include "lobby/CLobyDlg.h"
#include "lobby/LobbyHost.h"
#include "lobby/LobbyLists.h"
#include "match/MatchView.h"
#include "model/core/TickClock.h"
#include "model/results/MatchResults.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "net/MessageReader.h"
#include "shell/FakeScreens.h"

namespace zembla {
class Font;
class UiHost;
}  // namespace zembla

namespace zembla::e2e {

// The announcement windows, written down.
class RecordedAnnouncements final : public AnnouncementService {
  public:
    void showNotice(std::string_view text) override { notices.emplace_back(text); }
    void showWhatsNew(std::string_view text) override { whatsNew.emplace_back(text); }
    void showEvent() override { ++events; }

    std::vector<std::string> notices;
    std::vector<std::string> whatsNew;
    int events = 0;
};

// The lobby's dialogs and message windows, written down; the room creation
// and password dialogs answer what the test put in (Cancel when nothing), the
// other dialogs of the next screens answer Cancel as in the program.
class RecordedLobbyHost final : public NullLobbyHost, public FindResultView {
  public:
    std::optional<NewRoomChoice> createRoomDialog() override { return newRoom; }
    std::optional<std::string> roomPasswordDialog(const RoomInfo&) override {
        ++passwordDialogs;
        return password;
    }
    void showStatus(std::string_view text) override { statuses.emplace_back(text); }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void showFindResult(std::string_view text) override { findResults.emplace_back(text); }

    std::vector<std::string> statuses;
    std::vector<std::string> messages;
    std::vector<std::string> findResults;
    std::optional<NewRoomChoice> newRoom;  // what the creation dialog's OK gives
    std::optional<std::string> password;   // what the password dialog's OK gives
    int passwordDialogs = 0;
};

class InProcessClient {
  public:
    static constexpr int kDefaultTimeoutMs = 5000;

    // What the launch parameters would have given.
    struct Launch {
        std::string host = "127.0.0.1";
        uint16_t masterPort = 0;
        std::string authCookie;
        std::string dataCookie = "data";
        int32_t group = -1;
    };

    // One message as the socket window handed it to the main window.
    struct Delivered {
        int slot;
        int signal;
        std::vector<uint8_t> bytes;  // as cut from the stream, room for its capacity
        int length;
    };

    struct Options {
        // A connection table of its own instead of the process's, so that
        // several clients run side by side.
        bool ownSockets = false;
        // The real room screen instead of a recording one; it fetches the
        // room's pictures into pictureFolder.
        bool roomScreen = false;
        std::string pictureFolder = "pic";
    };

    // The UI host must have been started; its loop's timers run on this
    // client's clock from now on.
    InProcessClient(UiHost& host, Font& font);
    InProcessClient(UiHost& host, Font& font, Options options);
    ~InProcessClient();
    InProcessClient(const InProcessClient&) = delete;
    InProcessClient& operator=(const InProcessClient&) = delete;

    // Builds the main window and runs its start, which connects to the master
    // server; false when the start ended the client.
    bool start(const Launch& launch);

    // Runs the loop until `done` holds (true) or timeoutMs of real time pass
    // (false). The tickers run on every round.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = kDefaultTimeoutMs);
    // Something to run on every round of pumpUntil (a scripted server's socket).
    void addTicker(std::function<void()> tick) { tickers_.push_back(std::move(tick)); }
    // Moves the window timers' clock on and runs every timer that fell due.
    void advanceClock(uint64_t ms);

    // Runs while the intro would play, inside the log-in's handling.
    std::function<void()> duringIntro;

    ConnectionState state() const { return session_.connectionState; }
    bool ended() const { return main_ && main_->ended(); }
    SessionState& session() { return session_; }
    CClientDlg& main() { return *main_; }
    CLobyDlg& lobby() { return lobby_; }
    RecordedLobbyHost& lobbyHost() { return lobbyHost_; }
    LobbyListModels& lobbyLists() { return lobby_.listModels(); }
    test::FakeChannel& channel() { return channel_; }
    test::FakeRoom& room() { return room_; }
    // The room the client sits in, and the room screen (with Options::roomScreen).
    GameRoom& roomModel() { return roomModel_; }
    CGameDlg* roomScreen() { return roomScreen_.get(); }
    GameRoomCommands& roomCommands() { return features_->roomCommands(); }
    RecordingSink& sink() { return sink_; }
    // The match the client plays, its frame clock (moved by the caller, as
    // the play screen's frames would move it), its result and the match's
    // handlers (whose tick the play screen runs).
    Match& match() { return match_; }
    ManualTickClock& matchClock() { return matchClock_; }
    MatchResults& results() { return results_; }
    MatchHandlers& matchHandlers() { return features_->match(); }
    RecordedAnnouncements& announcements() { return announcements_; }
    const std::vector<std::string>& messageBoxes() const { return messageBoxes_; }
    int introRuns() const { return introRuns_; }
    // The lobby's chat pane as plain text.
    std::string lobbyChat();

    int delivered(int signal) const;
    // Every message delivered so far, in order.
    const std::vector<Delivered>& deliveries() const { return delivered_; }
    // Reads the last delivered message of M's signal; false when none came.
    // The lists read point into a copy kept as long as the client.
    template <class M>
    bool lastDelivered(M& m) {
        for (auto it = delivered_.rbegin(); it != delivered_.rend(); ++it) {
            if (it->signal != M::kSignal) continue;
            std::vector<uint8_t>& copy = readCopies_.emplace_back(it->bytes);  // unscrambled in place
            MessageReader reader;
            int length = it->length;
            return reader.attach(copy.data(), length, int(copy.size())) && readMessage(reader, m);
        }
        return false;
    }

  private:
    CClientDlg::Wiring wiring();
    void makeRoomScreen();
    void onDelivered(const ReceivedMessage* m);

    UiHost& host_;
    Font& font_;
    Options options_;
    uint64_t clockMs_ = 1000;
    SessionState session_;
    SharedSprites sprites_;
    SoundService silentSound_;
    std::unique_ptr<CSockMan> ownSockets_;
    std::unique_ptr<MessageSink> ownSink_;
    RecordingSink sink_;
    test::FakeChannel channel_;
    RecordedLobbyHost lobbyHost_;
    CLobyDlg lobby_;
    test::FakeRoom room_;
    test::FakeWeb web_;
    RecordedAnnouncements announcements_;
    std::vector<std::string> messageBoxes_;
    std::vector<Delivered> delivered_;
    std::deque<std::vector<uint8_t>> readCopies_;
    std::vector<std::function<void()>> tickers_;
    int introRuns_ = 0;
    // Built in this order and taken down the other way round.
    std::unique_ptr<CClientDlg> main_;
    std::unique_ptr<ClientDispatchHost> dispatchHost_;
    std::unique_ptr<ClientChatView> chatView_;
    std::unique_ptr<ClientInviteView> inviteView_;
    NullGameRoomView roomView_;  // the room screen is not part of these tests
    GameRoom roomModel_;
    NullMatchView matchView_;  // nor is the match's
    ManualTickClock matchClock_;
    Match match_{matchClock_, 1};
    MatchResults results_;
    std::unique_ptr<CGameDlg> roomScreen_;  // with Options::roomScreen
    std::unique_ptr<ClientFeatures> features_;
    std::unique_ptr<MessageDispatcher> dispatcher_;
};

}  // namespace zembla::e2e
