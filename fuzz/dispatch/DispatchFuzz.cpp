// Random messages handed to the dispatcher as the socket window hands them,
// with every feature's routes registered: the first input bytes choose the
// signal (mostly one a feature routes), the slot, the connection state and the flags, and whether the
// message travels plain or scrambled; the rest is the body. The host and the
// sink do nothing but check that what they are given is sound: texts within
// their bounds and messages that parse as whole messages.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/DispatchHost.h"
#include "app/MessageDispatcher.h"
#include "app/MessageSend.h"
#include "app/ReceivedMessage.h"
#include "banish/BanishVote.h"
#include "client/ClientFeatures.h"
#include "game/GameRoomView.h"
#include "invite/InviteHandlers.h"
#include "model/session/SessionState.h"
#include "net/MessageHeader.h"
#include "net/Scrambler.h"
#include "profile/ProfileWindow.h"
#include "shop/ShopView.h"

namespace {

using namespace zembla;

// Traps instead of returning, so the fuzzer records a crash at the exact condition that failed.
void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Touches every byte so that the sanitizers see a read past the end.
volatile unsigned g_sink;

// Sums every byte into the volatile global so the reads cannot be optimised away, then traps on
// any text of 64 KiB or more.
void touch(std::string_view text) {
    unsigned sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    g_sink = sum;
    check(text.size() < 64 * 1024);
}

// One object stands in for every view the features take, so the fuzz entry can pass the same host
// in many roles to ClientFeatures; each override does nothing, returns a fixed answer or checks
// what it is given.
struct QuietHost final : DispatchHost,
                         LoginScreens,
                         AnnouncementPanes,
                         ChannelView,
                         LobbyView,
                         LobbyListView,
                         ChatView,
                         GameRoomView,
                         InviteView,
                         ProfileWindow,
                         BanishVoteView,
                         ShopView {
    // Set by the fuzz entry before dispatch; enterLobbyAfterLogin writes through it, so it must
    // point at the live session by then.
    SessionState* state = nullptr;
    // DispatchHost
    std::time_t now() const override { return 1'800'000'000; }
    void showMessageBox(std::string_view text) override { touch(text); }
    void setNoConfirmation() override {}
    void runClosePath() override {}
    void cancelConnectionProgress() override {}
    void closeConnectionProgress() override {}
    void startHourlyTimer() override {}
    void placeMainWindowAfterLogin() override {}
    void showIntro() override {}
    void closeIntro() override {}
    // Moves the shared session to Lobby as a real host would, so the rest of the same dispatch
    // sees the new state.
    void enterLobbyAfterLogin() override { state->connectionState = ConnectionState::Lobby; }
    // A user id of up to 20 characters passes; 21 or more traps.
    void loadAndApplyUserSettings(std::string_view userId) override { check(userId.size() < 20 + 1); }
    void appendReportLog(std::string_view line) override { touch(line); }
    void showNoticeDialog(std::string_view text) override { touch(text); }
    void showWhatsNew(std::string_view text) override { touch(text); }
    void showEventDialog() override {}
    // LoginScreens
    void resetGame() override {}
    void setRoomBanner(std::string_view url) override { touch(url); }
    void setWebProfileBase(std::string_view url) override { touch(url); }
    void navigateStartPage(std::string_view url) override { touch(url); }
    // AnnouncementPanes
    void appendLobbyChat(std::string_view line, Rgb) override { touch(line); }
    void appendRoomChat(std::string_view line, Rgb) override { touch(line); }
    void clearNews() override {}
    void appendNews(std::string_view text, Rgb) override { touch(text); }
    void scrollNewsToTop() override {}
    void showPointGained() override {}
    // ChannelView
    void enableRefresh() override {}
    void clearChannelList() override {}
    void addChannel(const ChannelEntry&, std::string_view label) override { touch(label); }
    void finishChannelList() override {}
    void closeDownloadingWindow() override {}
    void closeConnectingWindow() override {}
    void enableUserSearch() override {}
    void showFindUserResult(std::string_view text) override { touch(text); }
    // LobbyView
    void refreshMyRecord() override {}
    // LobbyListView
    void roomsChanged() override {}
    void usersChanged() override {}
    void roomMembersShown() override {}
    void invitationListsReloaded() override {}
    void invitationTicksChanged() override {}
    void myCharacterChanged() override {}
    // ChatView (the panes and the report log are the ones above)
    std::string nicknameForId(std::string_view id) override {
        touch(id);
        // Every id gets the same nickname, so chat paths never depend on a lookup.
        return "nick";
    }
    bool whisperMuted(std::string_view id) override {
        touch(id);
        return false;
    }
    void playWhisperSound() override {}
    std::string filterChat(std::string_view text) override {
        touch(text);
        return std::string(text);
    }
    // GameRoomView
    void roomRequestAnswered(bool) override {}
    void showRoomScreen() override {}
    void showLobbyScreen() override {}
    // The seat index must lie in [0, kSeats); anything else traps.
    void seatChanged(int tableIndex) override { check(tableIndex >= 0 && tableIndex < kSeats); }
    void refreshRoom() override {}
    void startPictureDownload(const PictureCatalogue& c, int, int) override { touch(c.baseAddress.view()); }
    void restartPictureDownload(int, int) override {}
    void stopPictureDownload() override {}
    // InviteView (filterChat and appendRoomChat are the ones above)
    bool refusesInvitations() override { return false; }
    bool askInvitation(const InvitationCard& card) override {
        touch(card.text);
        touch(card.room.title.view());
        // The answer follows the input: a 4-byte invitation text is accepted and a 5-byte one
        // refused, so both the join and the refusal paths are reached.
        return card.text.size() % 2 == 0;
    }
    // Only positive room numbers may be joined.
    void joinInvitedRoom(int32_t room) override { check(room > 0); }
    void showRefusal(std::string_view text) override { touch(text); }
    // ProfileWindow
    void showProfile(const UserInfo& user, bool) override { touch(user.nickname.view()); }
    bool showingProfile() const override { return false; }
    // BanishVoteView
    void showVote(std::string_view nickname, std::string_view reason) override {
        touch(nickname);
        touch(reason);
    }
    // ShopView
    bool shopOpen() const override { return shop; }
    void closeShop() override { shop = false; }
    // Always reports 2 from the modal, whatever is asked.
    int openShopModal(int, int, int32_t) override { return 2; }
    void setPurchaseRequest(bool pending) override { purchase = pending; }
    bool purchaseRequestPending() const override { return purchase; }
    void closeChannelWaitingWindow() override {}
    // Both start false; closeShop and setPurchaseRequest change them during a dispatch, and
    // shopOpen and purchaseRequestPending read them back.
    bool shop = false, purchase = false;
};

struct QuietSink final : MessageSink {
    // The fuzz entry sets this to -1 or 2 before dispatch, so connect can fail or succeed.
    int nextSlot = 1;
    int connect(const std::string& host, int) override {
        touch(host);
        return nextSlot;
    }
    void send(int, const uint8_t* bytes, int length) override {
        // Every outgoing message must hold at least a header, and the bodyLength field inside it
        // must equal the bytes after the header; memcpy reads the field without assuming
        // alignment.
        check(length >= static_cast<int>(kHeaderSize));
        int32_t body;
        std::memcpy(&body, bytes + offsetof(MessageHeader, bodyLength), sizeof body);
        check(body == length - static_cast<int>(kHeaderSize));
    }
    void close(int) override {}
    void drop(int) override {}
    // Local and host addresses are fixed loopback values, and the port is fixed.
    std::string localAddress(int) const override { return "127.0.0.1"; }
    int localPort(int) const override { return 40000; }
    std::string hostAddress() const override { return "127.0.0.1"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first 6 bytes are controls: pick, state bits, flags, a 2-byte signal and the key index;
    // the remainder becomes the body.
    if (size < 6) return 0;
    const uint8_t pick = data[0];
    const uint8_t where = data[1];
    const uint8_t flags = data[2];
    int16_t rawSignal;
    // Copied rather than cast because the input may be unaligned; the bytes are read in the host's
    // byte order.
    std::memcpy(&rawSignal, data + 3, sizeof rawSignal);
    const uint8_t key = data[5];
    data += 6;
    size -= 6;

    SessionState state;
    QuietHost host;
    // The host must point at the session before anything is dispatched.
    host.state = &state;
    QuietSink sink;
    LobbyListModels lists;
    GameRoom room;
    NullMatchView matchView;
    ManualTickClock clock(1000);
    Match match(clock, 7);
    MatchResults results;
    ClientFeatures features(host, state, sink,
                            {host, host, host, host, host, lists, host, host, room, matchView, match, results,
                             host, &host, &host, &host});
    features.login().setMachineId("fuzz");
    MessageDispatcher dispatcher(state);
    // Registration must succeed, and routes must exist for the signal choice below.
    check(features.registerRoutes(dispatcher));

    // Mostly a signal some feature routes, sometimes any signal at all.
    const auto& routes = dispatcher.routes();
    // Pick values 0 to 239 choose a registered route: pick 13 with 5 routes takes routes[3].
    // Values 240 to 255 use the raw signal from bytes 3 and 4, which may match no route.
    const int16_t signal = pick < 240 ? routes[pick % routes.size()].signal : rawSignal;

    // For where = 186: 186 % 5 = 1 gives the second connection state, bit 3 set gives masterSlot
    // 0, bit 4 set gives gameSlot 1, and 186 >> 5 = 5 with 5 % 3 = 2 gives slot 2. The % 5 uses
    // the whole byte, so it overlaps the other bits.
    state.connectionState = static_cast<ConnectionState>(where % 5);
    state.masterSlot = (where >> 3) & 1 ? 0 : -1;
    state.gameSlot = (where >> 4) & 1 ? 1 : -1;
    // Flag bits 0 to 3 set the pending requests, the login busy state and whether a start page
    // base is known; bits 4 and 5 are read below.
    state.requestPending = flags & 1;
    state.channelMovePending = (flags >> 1) & 1;
    state.loginBusy = (flags >> 2) & 1;
    state.startPageBase = (flags >> 3) & 1 ? "http://portal/start" : "";
    const int slot = static_cast<int>((where >> 5) % 3);

    // Flag bit 4 makes every connect fail with -1; otherwise it returns slot 2.
    sink.nextSlot = (flags >> 4) & 1 ? -1 : 2;

    // The header as a server writes it, then the body bytes.
    std::vector<uint8_t> message(kHeaderSize + size);
    // Zero-initialised, so every header field not set below is zero.
    MessageHeader header{};
    header.tag[0] = 'Q';
    header.tag[1] = 'X';
    header.signal = signal;
    // Size already excludes the 6 control bytes, so the header's body length matches the body
    // exactly.
    header.bodyLength = static_cast<int32_t>(size);
    header.state = kStatePlain;
    header.keyIndex = key;
    std::memcpy(message.data(), &header, sizeof header);
    if (size > 0) std::memcpy(message.data() + kHeaderSize, data, size);
    // Flag bit 5 passes the whole message, header included, through the scrambler after the plain
    // header is written.
    if ((flags >> 5) & 1) Scrambler::scramble(message.data(), message.size());

    // Length and capacity are both the full message size, so a reader has no spare room past the
    // body.
    ReceivedMessage received{slot, signal, static_cast<int32_t>(message.size()), message.data(),
                             static_cast<int32_t>(message.size())};
    // Dispatch must return 1 for every message, routed or not.
    check(dispatcher.dispatch(&received) == 1);
    return 0;
}
