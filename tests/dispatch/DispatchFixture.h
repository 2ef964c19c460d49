// What the dispatcher tests share: a host that records every action, a sink
// that records every connection call and keeps each sent message, messages
// built with the catalogue (optionally scrambled as a server sends them), and
// a fixture with its own session state standing at a chosen point of the
// log-in road.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DispatchHost.h"
#include "app/LoginHandlers.h"
#include "app/MessageDispatcher.h"
#include "app/MessageSend.h"
#include "app/NoticeHandlers.h"
#include "app/ReceivedMessage.h"
#include "channel/ChannelView.h"
#include "chat/ChatView.h"
#include "client/ClientFeatures.h"
#include "game/GameRoomView.h"
#include "lobby/LobbyListView.h"
#include "lobby/LobbyView.h"
#include "match/MatchView.h"
#include "model/session/SessionState.h"
#include "net/MessageHeader.h"
#include "net/MessageReader.h"
#include "net/MessageWriter.h"
#include "net/Scrambler.h"
#include "protocol/MessageCatalogue.h"
#include "shop/ShopView.h"

namespace zembla::test {

// Decimal "r,g,b"; for example, {72, 72, 72} gives "72,72,72". It becomes part of a recorded
// action's name.
inline std::string colourText(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Every action of the shell and of the features' views as one line
// "action:argument", in order.
struct RecordingHost : DispatchHost,
                       LoginScreens,
                       AnnouncementPanes,
                       ChannelView,
                       LobbyView,
                       LobbyListView,
                       ChatView,
                       GameRoomView,
                       MatchView,
                       ProfileWindow,
                       BanishVoteView,
                       InviteView,
                       ShopView {
    // Set by the fixture's constructor. enterLobbyAfterLogin checks for null before using it.
    SessionState* state = nullptr;
    std::vector<std::string> calls;
    // What now() returns. The fixture starts it at 1'800'000'000.
    std::time_t clock = 0;
    // Runs inside the modal windows and the intro: a nested dispatch.
    std::function<void()> duringModal;
    // Each added channel entry is kept whole with its label, so tests can inspect the data bytes
    // as well as the text.
    std::vector<std::pair<ChannelEntry, std::string>> channels;

    // With an empty argument only the action name is logged, so an empty label shows up as a bare
    // "addChannel".
    void record(std::string action, std::string_view arg = {}) {
        calls.push_back(arg.empty() ? action : action + ":" + std::string(arg));
    }
    void modal() {
        // std::exchange clears duringModal before the callback runs. It therefore runs once, a
        // modal opened inside it finds nothing to run, and the callback may set a new one for a
        // later modal.
        if (auto inner = std::exchange(duringModal, nullptr)) inner();
    }

    std::time_t now() const override { return clock; }
    void showMessageBox(std::string_view text) override {
        record("messageBox", text);
        modal();
    }
    void setNoConfirmation() override { record("noConfirmation"); }
    void runClosePath() override { record("closePath"); }
    void cancelConnectionProgress() override { record("cancelProgress"); }
    void closeConnectionProgress() override { record("closeProgress"); }
    void startHourlyTimer() override { record("hourlyTimer"); }
    void placeMainWindowAfterLogin() override { record("placeWindow"); }
    void showIntro() override {
        record("showIntro");
        modal();
    }
    void closeIntro() override { record("closeIntro"); }
    void resetGame() override { record("resetGame"); }
    void enterLobbyAfterLogin() override {
        record("enterLobby");
        // The state change the real shell makes, done here so the dispatcher tests can see the
        // state reach Lobby.
        if (state) state->connectionState = ConnectionState::Lobby;
    }
    void loadAndApplyUserSettings(std::string_view userId) override { record("settings", userId); }
    void setRoomBanner(std::string_view url) override { record("roomBanner", url); }
    void setWebProfileBase(std::string_view url) override { record("profileBase", url); }
    void navigateStartPage(std::string_view url) override { record("startPage", url); }
    void enableRefresh() override { record("enableRefresh"); }
    void clearChannelList() override { record("clearChannels"); }
    void addChannel(const ChannelEntry& entry, std::string_view label) override {
        channels.emplace_back(entry, std::string(label));
        record("addChannel", label);
    }
    void finishChannelList() override { record("finishChannels"); }
    void closeDownloadingWindow() override { record("closeDownloading"); }
    void closeConnectingWindow() override { record("closeConnecting"); }
    void enableUserSearch() override { record("enableSearch"); }
    void showFindUserResult(std::string_view text) override { record("findResult", text); }
    void clearNews() override { record("clearNews"); }
    void appendNews(std::string_view text, Rgb colour) override {
        record("news(" + colourText(colour) + ")", text);
    }
    void scrollNewsToTop() override { record("newsTop"); }
    void appendLobbyChat(std::string_view line, Rgb colour) override {
        record("lobbyChat(" + colourText(colour) + ")", line);
    }
    void appendRoomChat(std::string_view line, Rgb colour) override {
        record("roomChat(" + colourText(colour) + ")", line);
    }
    void appendReportLog(std::string_view line) override { record("reportLog", line); }
    // The profile and the vote dialogs: modal, so a nested dispatch may run inside.
    bool profileOpen = false;
    // profileOpen is true only while the modal runs, so a nested dispatch that asks showingProfile
    // sees the profile as open.
    void showProfile(const UserInfo& user, bool viewOnly) override {
        record(viewOnly ? "profile(view)" : "profile", user.userId.view());
        profileOpen = true;
        modal();
        profileOpen = false;
    }
    bool showingProfile() const override { return profileOpen; }
    void showVote(std::string_view nickname, std::string_view reason) override {
        record("vote", std::string(nickname) + "|" + std::string(reason));
        modal();
    }
    void showNoticeDialog(std::string_view text) override {
        record("noticeDialog", text);
        modal();
    }
    void showWhatsNew(std::string_view text) override { record("whatsNew", text); }
    void showEventDialog() override { record("eventDialog"); }
    void showPointGained() override { record("pointGained"); }
    void refreshMyRecord() override { record("myRecord"); }
    void roomsChanged() override { record("rooms"); }
    void usersChanged() override { record("users"); }
    void roomMembersShown() override { record("roomMembers"); }
    void invitationListsReloaded() override { record("invitesReloaded"); }
    void invitationTicksChanged() override { record("inviteTicks"); }
    void myCharacterChanged() override { record("myCharacter"); }
    // ChatView: the lobby's users by id (stored forms), the muted players,
    // and a filter that stars "bad".
    std::vector<std::pair<std::string, std::string>> knownUsers;
    std::vector<std::string> muted;
    // Linear search by exact id. An unknown id gives an empty nickname.
    std::string nicknameForId(std::string_view id) override {
        for (const auto& [uid, nick] : knownUsers)
            if (uid == id) return nick;
        return {};
    }
    // A whisper is muted only when its sender's id matches an entry exactly.
    bool whisperMuted(std::string_view id) override {
        return std::find(muted.begin(), muted.end(), id) != muted.end();
    }
    void playWhisperSound() override { record("whisperSound"); }
    // GameRoomView
    void roomRequestAnswered(bool joined) override {
        record(joined ? "joinWaitClosed" : "joinWaitCancelled");
    }
    void showRoomScreen() override { record("roomScreen"); }
    void showLobbyScreen() override { record("lobbyScreen"); }
    void seatChanged(int tableIndex) override { record("seat", std::to_string(tableIndex)); }
    void refreshRoom() override { record("refreshRoom"); }
    void startPictureDownload(const PictureCatalogue& c, int layout, int pictures) override {
        record("download", std::string(c.baseAddress.view()) + "," + std::to_string(layout) + "," +
                               std::to_string(pictures));
    }
    void restartPictureDownload(int layout, int pictures) override {
        record("redownload", std::to_string(layout) + "," + std::to_string(pictures));
    }
    void stopPictureDownload() override { record("stopDownload"); }
    // MatchView
    void matchStarted() override { record("matchStarted"); }
    // For example, finder 2, marked, with followPicture 3 records "found:2,marked,follow 3". A
    // negative followPicture leaves the follow part out.
    void findApplied(int finder, const FindEffects& fx) override {
        record("found", std::to_string(finder) + (fx.marked ? ",marked" : "") +
                            (fx.playOthersSound ? ",sound" : "") +
                            (fx.followPicture >= 0 ? ",follow " + std::to_string(fx.followPicture) : ""));
    }
    void missAcknowledged() override { record("missAck"); }
    void magicEyeOpened() override { record("magicEye"); }
    void seatFlash(int tableIndex) override { record("flash", std::to_string(tableIndex)); }
    void resultShown(bool won) override { record(won ? "result:win" : "result:lose"); }
    void matchOver() override { record("matchOver"); }
    void itemAppeared() override { record("itemAppeared"); }
    void itemLaunched() override { record("itemLaunched"); }
    void seatItemsChanged(int tableIndex, SeatItemEvent event) override {
        // Indexed by the enum's integer value, so only events 0 to 2 have a name here.
        const char* names[] = {"effects", "shield", "reflect"};
        record("seatItems", std::to_string(tableIndex) + "," + names[int(event)]);
    }
    // InviteView: the received-invitation dialog answers `acceptInvitation`.
    bool refuseInvitations = false;
    bool acceptInvitation = false;
    bool refusesInvitations() override { return refuseInvitations; }
    // The room number and text are recorded, then the modal runs, and the answer is whatever
    // acceptInvitation holds at the end.
    bool askInvitation(const InvitationCard& card) override {
        record("askInvitation", std::to_string(card.room.room) + "," + card.text);
        modal();
        return acceptInvitation;
    }
    void joinInvitedRoom(int32_t room) override { record("joinInvitedRoom", std::to_string(room)); }
    void showRefusal(std::string_view text) override {
        record("refusal", text);
        modal();
    }
    std::string filterChat(std::string_view text) override {
        std::string out(text);
        // Each pass searches from the start again. This ends because "***" contains no "bad"; for
        // example, "badbad" becomes "******".
        for (size_t at = out.find("bad"); at != std::string::npos; at = out.find("bad"))
            out.replace(at, 3, "***");
        return out;
    }

    // The shop window: open while its modal loop runs `duringShop`, which
    // acts as the user in it (using a pass, or a nested message).
    bool shopIsOpen = false;
    bool purchaseRequest = false;
    int shopResult = ShopView::kCancel;
    std::function<void()> duringShop;
    bool shopOpen() const override { return shopIsOpen; }
    void closeShop() override {
        record("closeShop");
        shopIsOpen = false;
    }
    // shopIsOpen is true only while duringShop runs, so nested messages see the shop open. The
    // callback is used once and the preset shopResult is returned.
    int openShopModal(int tab, int value, int32_t itemCode) override {
        record("openShop",
               std::to_string(tab) + "," + std::to_string(value) + "," + std::to_string(itemCode));
        shopIsOpen = true;
        if (auto inner = std::exchange(duringShop, nullptr)) inner();
        shopIsOpen = false;
        return shopResult;
    }
    void setPurchaseRequest(bool pending) override { purchaseRequest = pending; }
    bool purchaseRequestPending() const override { return purchaseRequest; }
    void closeChannelWaitingWindow() override { record("closeChannelWaiting"); }
};

// One message handed to the sink.
struct SentMessage {
    // Holds the slot and an owned copy of the bytes the sink was given.
    SentMessage(int s, std::vector<uint8_t> b) : slot(s), bytes(std::move(b)) {}

    int slot;
    std::vector<uint8_t> bytes;

    int16_t signal() const {
        int16_t s;
        // The signal is copied out from its header offset, so the buffer need not be aligned.
        // bytes must hold at least the header.
        std::memcpy(&s, bytes.data() + offsetof(MessageHeader, signal), sizeof s);
        return s;
    }
    // Reads the sent message back as M; false when it is not one.
    template <class M>
    bool read(M& m) const {
        // Each read copies the bytes again into copy_. Lists and cookies read from it stay valid
        // only until the next read on this object.
        copy_ = bytes;
        MessageReader reader;
        return reader.attach(copy_.data(), static_cast<int>(copy_.size()), static_cast<int>(copy_.size())) &&
               readMessage(reader, m);
    }

  private:
    mutable std::vector<uint8_t> copy_;  // the lists and cookies read point into it
};

struct RecordingSink : MessageSink {
    std::vector<std::string> calls;  // "connect:host:port", "close:slot", "drop:slot", "send:slot:signal"
    std::vector<SentMessage> sent;
    int nextSlot = 5;  // what connect returns
    std::string localAddr = "127.0.0.9";
    int localPortValue = 40001;
    std::string hostAddr = "192.0.2.10";

    int connect(const std::string& host, int port) override {
        calls.push_back("connect:" + host + ":" + std::to_string(port));
        return nextSlot;
    }
    void send(int slot, const uint8_t* bytes, int length) override {
        sent.emplace_back(slot, std::vector<uint8_t>(bytes, bytes + length));
        // The logged signal is taken from the copy just stored, so the log and sent[] always
        // agree.
        calls.push_back("send:" + std::to_string(slot) + ":" + std::to_string(sent.back().signal()));
    }
    void close(int slot) override { calls.push_back("close:" + std::to_string(slot)); }
    void drop(int slot) override { calls.push_back("drop:" + std::to_string(slot)); }
    std::string localAddress(int) const override { return localAddr; }
    int localPort(int) const override { return localPortValue; }
    std::string hostAddress() const override { return hostAddr; }
};

// A whole plain message as the catalogue builds it.
template <class M>
std::vector<uint8_t> plainMessage(const M& m) {
    MessageWriter w;
    // A failed build is reported as a test failure, but whatever was written is still returned.
    EXPECT_TRUE(buildMessage(m, w));
    return std::vector<uint8_t>(w.data(), w.data() + w.length());
}

// The same, scrambled under a key as a server puts it on the wire.
inline std::vector<uint8_t> scrambled(std::vector<uint8_t> bytes, uint16_t keyIndex = 9) {
    // The key index goes into the header before scrambling. Every deliver() uses the default, 9.
    std::memcpy(bytes.data() + offsetof(MessageHeader, keyIndex), &keyIndex, sizeof keyIndex);
    EXPECT_TRUE(Scrambler::scramble(bytes.data(), bytes.size()));
    return bytes;
}

// The message with its body cut to n bytes (the header says so too).
inline std::vector<uint8_t> truncated(const std::vector<uint8_t>& whole, size_t n) {
    // Keeps the header plus the first n body bytes, so n must not exceed the body. For example, n
    // = 4 keeps kHeaderSize + 4 bytes and writes 4 into bodyLength.
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + n));
    const int32_t body = static_cast<int32_t>(n);
    std::memcpy(cut.data() + offsetof(MessageHeader, bodyLength), &body, sizeof body);
    return cut;
}

// The points of the log-in road a test starts from.
enum class Stage { MasterOnly, LoggingIn, ChannelScreen, Lobby, GameRoom };

class DispatchTest : public ::testing::Test {
  public:
    static constexpr int kMasterSlot = 0;
    static constexpr int kGameSlot = 1;

  protected:
    // Members are constructed in declaration order. state, host, lists, room, match, results and
    // sink all come before features and dispatcher, so every reference passed here is already
    // built.
    DispatchTest()
        : features(host, state, sink,
                   {host, host, host, host, host, lists, host, host, room, host, match, results, host, &host,
                    &host, &host}),
          dispatcher(state) {
        host.state = &state;
        host.clock = 1'800'000'000;
        features.login().setMachineId("test-machine");
        // All routes are registered once per test, and a failed registration is reported.
        EXPECT_TRUE(features.registerRoutes(dispatcher));
    }

    void stand(Stage stage) {
        state.masterSlot = kMasterSlot;
        // The master slot is 0, and the game slot is 1 at every stage except MasterOnly, where it
        // is -1.
        state.gameSlot = stage == Stage::MasterOnly ? -1 : kGameSlot;
        switch (stage) {
            case Stage::MasterOnly:
                state.connectionState = ConnectionState::MasterOnly;
                break;
            case Stage::LoggingIn:
                state.connectionState = ConnectionState::LoggingIn;
                break;
            case Stage::ChannelScreen:
                state.connectionState = ConnectionState::ChannelScreen;
                break;
            case Stage::Lobby:
                state.connectionState = ConnectionState::Lobby;
                break;
            case Stage::GameRoom:
                state.connectionState = ConnectionState::GameRoom;
                break;
        }
        // This relies on the enum's order: from ChannelScreen on, the master connection is gone,
        // so its slot is -1.
        if (stage >= Stage::ChannelScreen) state.masterSlot = -1;
    }

    // Hands the bytes over as the socket window does (signal already revealed).
    void deliverBytes(int slot, int16_t signal, std::vector<uint8_t> bytes) {
        ReceivedMessage msg{slot, signal, static_cast<int32_t>(bytes.size()), bytes.data(),
                            static_cast<int32_t>(bytes.size())};
        // Dispatch must return 1 for every delivery, including messages the tests expect to be
        // dropped.
        EXPECT_EQ(dispatcher.dispatch(&msg), 1);
    }
    template <class M>
    void deliver(int slot, const M& m) {
        // Bytes are scrambled with key 9, as a server would send them, and M::kSignal is passed as
        // the signal already revealed.
        deliverBytes(slot, M::kSignal, scrambled(plainMessage(m)));
    }
    template <class M>
    void deliverGame(const M& m) {
        deliver(kGameSlot, m);
    }

    // True only when the host and the sink have both logged nothing.
    bool nothingHappened() const { return host.calls.empty() && sink.calls.empty(); }

    SessionState state;
    RecordingHost host;
    LobbyListModels lists;
    GameRoom room;
    ManualTickClock tickClock{1000};
    // Built on tickClock, which is declared just above it, so the clock exists first.
    Match match{tickClock, 7};
    MatchResults results;
    RecordingSink sink;
    ClientFeatures features;
    MessageDispatcher dispatcher;
};

}  // namespace zembla::test
