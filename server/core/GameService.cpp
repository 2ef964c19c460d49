/*
 * Runs the game-server side of a connection. onConnect either redirects a server-1 connection to
 * the second game port or greets it. onMessage lets a connection with no serial only log in or
 * enter a channel, and passes the other signals through a compile-time route table built from the
 * handlers' own parameter types. login turns cookies into an account and a channel, registers the
 * user and sends his opening messages. peer.serial ties a connection to its OnlineUser and is 0
 * until log-in. onDisconnect and sweep remove users, and a moving user stays until his ticket runs
 * out.
 */
#include "core/GameService.h"

#include <algorithm>
#include <cstring>

#include "core/CookieIdentity.h"
#include "core/Peer.h"
#include "core/ServerLog.h"
#include "core/SiteClock.h"
#include "core/shop/OwnedItems.h"
#include "model/results/LevelRule.h"

namespace zembla {

void GameService::onConnect(Peer& peer) {
    // closeAfterFlush is set before flush so the connection ends as soon as the redirect is
    // written.
    if (peer.server() == 0 && ctx_.options.redirect) {
        MsgRedirect redirect;
        redirect.result = 0;
        redirect.host.set(ctx_.publicHost);
        redirect.port = ctx_.gamePorts[1];
        peer.send(redirect);
        peer.closeAfterFlush();
        peer.flush();
        return;
    }
    MsgHello hello;
    hello.version = ctx_.options.gameVersion;
    peer.send(hello);
}

void GameService::onMessage(Peer& peer, MessageReader& reader) {
    int16_t signal = reader.signal();
    if (peer.serial == 0) {
        // Before a log-in or a channel entry nothing else is taken.
        if (signal == MsgLogin::kSignal) login(peer, reader);
        if (signal == MsgChannelEnter::kSignal) channelEnter(peer, reader);
        return;
    }
    OnlineUser* user = ctx_.users.bySerial(peer.serial);
    // A serial whose record is gone or is tied to another connection is treated as broken, and
    // this connection is closed.
    if (!user || user->peerId != peer.id()) {
        peer.close("user record lost");
        return;
    }
    // Unrouted signals are dropped; they are logged only in verbose mode.
    const Route* route = findRoute(reader.signal());
    if (route) {
        route->run(*this, peer, *user, reader);
    } else if (ctx_.options.verbose) {
        serverLog("game: signal %d from %s not handled", reader.signal(), user->userId.c_str());
    }
}

namespace {

// Only the signature (Peer&, OnlineUser&, const M&) has a specialization, so a handler of any
// other shape fails to compile in the table below.
template <class T>
struct HandlerTraits;
template <class M>
struct HandlerTraits<void (GameService::*)(Peer&, OnlineUser&, const M&)> {
    using Msg = M;
};

}  // namespace

// The route of one handler: its message type comes from the handler's
// parameter, its signal from the message type. A body that does not hold the
// message's fields is dropped.
template <auto Handler>
struct GameRouteOf {
    using Msg = typename HandlerTraits<decltype(Handler)>::Msg;

    // A fresh message is read for each call; a body that cannot be read never reaches the handler.
    static void run(GameService& self, Peer& peer, OnlineUser& user, MessageReader& reader) {
        Msg m;
        if (readBody(reader, m)) (self.*Handler)(peer, user, m);
    }
    static constexpr GameService::Route route() { return {Msg::kSignal, &run}; }
};

const GameService::Route* GameService::findRoute(int16_t signal) {
    using G = GameService;
    // Built at compile time and searched linearly in table order; if two handlers took messages
    // with the same signal, the first would win.
    static constexpr Route kRoutes[] = {
        // connection
        GameRouteOf<&G::onLogout>::route(),
        GameRouteOf<&G::onKeepalive>::route(),
        // channels and user search
        GameRouteOf<&G::onChannelList>::route(),
        GameRouteOf<&G::onChannelRequest>::route(),
        GameRouteOf<&G::onFindUser>::route(),
        // lobby
        GameRouteOf<&G::onUserList>::route(),
        GameRouteOf<&G::onRoomList>::route(),
        GameRouteOf<&G::onChat>::route(),
        GameRouteOf<&G::onWhisper>::route(),
        GameRouteOf<&G::onWhisperRefusalMode>::route(),
        GameRouteOf<&G::onProfile>::route(),
        GameRouteOf<&G::onShopNotify>::route(),
        // rooms
        GameRouteOf<&G::onRoomCreate>::route(),
        GameRouteOf<&G::onRoomJoin>::route(),
        GameRouteOf<&G::onRoomInfo>::route(),
        GameRouteOf<&G::onRoomLeave>::route(),
        GameRouteOf<&G::onRoomOptions>::route(),
        GameRouteOf<&G::onTeam>::route(),
        GameRouteOf<&G::onForceBanish>::route(),
        GameRouteOf<&G::onRoomChat>::route(),
        GameRouteOf<&G::onDownloadProgress>::route(),
        // invitations, banish votes and reports
        GameRouteOf<&G::onInviteWindow>::route(),
        GameRouteOf<&G::onInvite>::route(),
        GameRouteOf<&G::onInviteRefused>::route(),
        GameRouteOf<&G::onBanishVote>::route(),
        GameRouteOf<&G::onBanishVoteAnswer>::route(),
        GameRouteOf<&G::onBadUserReport>::route(),
        // matches
        GameRouteOf<&G::onGameStartRequest>::route(),
        GameRouteOf<&G::onFound>::route(),
        GameRouteOf<&G::onMiss>::route(),
        GameRouteOf<&G::onMagicEye>::route(),
        GameRouteOf<&G::onLeaveReserve>::route(),
        GameRouteOf<&G::onPlayerFinished>::route(),
        GameRouteOf<&G::onFlyItem>::route(),
    };
    for (const Route& route : kRoutes)
        if (route.signal == signal) return &route;
    return nullptr;
}

void GameService::onLogout(Peer& peer, OnlineUser&, const MsgLogout&) {
    peer.close("logout");
}

// Nothing to answer; the message only has to arrive.
void GameService::onKeepalive(Peer&, OnlineUser&, const MsgKeepalive&) {}

// Sends the refusal code and text, then ends the connection once they are written; login returns
// its void result.
void GameService::refuseLogin(Peer& peer, int32_t reason, std::string_view text) {
    MsgLoginRefused refused;
    refused.reason = reason;
    refused.text.set(text);
    peer.send(refused);
    peer.closeAfterFlush();
    peer.flush();
}

void GameService::login(Peer& peer, MessageReader& reader) {
    MsgLogin msg;
    // An unreadable log-in message is dropped without an answer, and the connection stays open.
    if (!readMessage(reader, msg)) return;
    // A cookie with null data becomes an empty view, which fromCookies refuses.
    auto bytes = [](const SecretBytes& s) {
        return std::string_view(reinterpret_cast<const char*>(s.data),
                                s.data ? static_cast<size_t>(s.size) : 0);
    };
    CookieIdentity id;
    if (!CookieIdentity::fromCookies(bytes(msg.authCookie), bytes(msg.dataCookie), id)) {
        serverLog("game %d: log-in refused: unusable cookies", peer.server() + 1);
        // Refusal codes 1 to 5 follow the order of the checks: cookies, duplicate id, account,
        // channel, capacity.
        return refuseLogin(peer, 1, "인증 정보가 올바르지 않습니다. 다시 로그인 해 주세요.");
    }
    if (ctx_.users.byUserId(id.userId)) {
        serverLog("game %d: second log-in of %s refused", peer.server() + 1, id.userId.c_str());
        return refuseLogin(peer, 2, "이미 접속중인 아이디입니다. 잠시 후 다시 접속해 주세요.");
    }
    Account account;
    if (!ctx_.store.findOrCreate(id, account)) {
        serverLog("game %d: no account for %s", peer.server() + 1, id.userId.c_str());
        return refuseLogin(peer, 3, "계정 정보를 읽을 수 없습니다.");
    }
    // The channel is sought before the user is added, so a refusal here leaves no user record to
    // clean up. Only channels on this connection's own server are considered.
    LiveChannel* channel = ctx_.roster.firstOpen(peer.server(), LevelRule::levelOf(account.points));
    if (!channel) return refuseLogin(peer, 4, "입장 가능한 채널이 없습니다.");
    OnlineUser* user = ctx_.users.add(account.number, account.userId, peer.server(), peer.id());
    // users.add yields null when no place is left.
    if (!user) return refuseLogin(peer, 5, "서버의 수용 인원을 초과하였습니다.");

    UserInfo& info = user->info;
    // A negative or zero site code from the client is stored as 0.
    info.siteCode = msg.info.siteCode > 0 ? msg.info.siteCode : 0;
    info.serial = user->serial;
    info.userId.setBytes(account.userId);
    info.nickname.set(account.nickname);
    info.sex = static_cast<uint8_t>(account.sex);
    info.character = account.character;
    info.wins = account.wins;
    info.losses = account.losses;
    info.points = account.points;
    info.counter4 = account.counter4;
    // From here on, this connection's messages go through the route table.
    peer.serial = user->serial;
    serverLog("game %d: %s logged in, serial %d, channel %s", peer.server() + 1, user->userId.c_str(),
              user->serial, channel->name.c_str());

    // The client gets site settings, log-in answer, item table and news before the channel entry
    // is sent.
    sendSiteConfig(peer);
    sendLoginOk(peer, *user, *channel);
    sendItemList(peer, *user, ctx_.options.loginItemMode);
    if (!ctx_.options.whatsNew.empty()) {
        MsgWhatsNew news;
        news.text.set(ctx_.options.whatsNew);
        peer.send(news);
    }
    enterChannel(*user, *channel);
}

void GameService::sendSiteConfig(Peer& peer) {
    MsgSiteConfig msg;
    SiteConfig& c = msg.config;
    c.gameCode = 11;
    c.serverTime = systemTimeOf(ctx_.clock.wallMs());
    // With no HTTP port, every web address stays empty.
    if (ctx_.httpPort != 0) {
        std::string base = "http://" + ctx_.publicHost + ":" + std::to_string(ctx_.httpPort);
        c.channelPage.set(base + "/channel");
        c.unusedAddress.set(base + "/");
        c.roomBanner.set(base + "/banner");
        c.profileBase.set(base + "/profile?user_id=");
        c.startPageBase.set(base + "/start");
        // With a query already, so the shop window's "&default=CODE" lands in it.
        c.shopBase.set(base + "/shop?gamecode=11");
        c.shopTab2Base.set(base + "/shop2?gamecode=11");
        c.cashCharge.set(base + "/cash");
    }
    peer.send(msg);
}

void GameService::sendLoginOk(Peer& peer, const OnlineUser& user, const LiveChannel& channel) {
    MsgLoginOk ok;
    ok.me = user.info;
    // The account number travels as decimal text; account 42 is sent as "42".
    ok.accountNumber.setBytes(std::to_string(user.account));
    ok.group = channel.config.group;
    ok.channel = channel.config.number;
    ok.channelName.set(channel.name);
    peer.send(ok);
}

void GameService::sendItemList(Peer& peer, const OnlineUser& user, int32_t mode) {
    std::vector<OwnedItem> owned = ctx_.store.items(user.account);
    std::vector<GameItemInfo> records;
    records.reserve(owned.size());
    for (const OwnedItem& item : owned) records.push_back(gameItemInfoOf(item));
    MsgItemList list;
    list.mode = mode;
    list.result = 0;
    // The list points into records, which lives until the send below.
    list.items = RecordList<GameItemInfo>(std::span<const GameItemInfo>(records));
    list.serverTime = systemTimeOf(ctx_.clock.wallMs());
    peer.send(list);
}

// The shop's pages have bought or used the item already (one transaction
// each, on the page's own request); the report only asks for the new table,
// so it changes nothing that a replayed or forged report could repeat. A
// report of his jump pass completes a channel request that waited for one.
void GameService::onShopNotify(Peer& peer, OnlineUser& user, const MsgShopNotify& msg) {
    sendItemList(peer, user, 0);
    // With no item number, or no jump waiting, the reply is only the refreshed table.
    if (msg.itemNumber == 0 || user.wantedJumpGroup == 0) return;
    const std::vector<OwnedItem> owned = ctx_.store.items(user.account);
    auto reported = std::find_if(owned.begin(), owned.end(),
                                 [&](const OwnedItem& item) { return item.number == msg.itemNumber; });
    // Only the reported item is tested for a jump pass with uses left, so a report about some
    // other item does not retry the jump.
    if (reported == owned.end() || firstWithUseLeft({*reported}, kJumpPassItem) == nullptr) return;
    // Repeats the user's stored channel request, now that the pass can be found.
    MsgChannelRequest again;
    again.group = user.wantedJumpGroup;
    again.channel = user.wantedJumpChannel;
    onChannelRequest(peer, user, again);
}

void GameService::onDisconnect(Peer& peer) {
    // A connection that never logged in has no user to remove.
    if (peer.serial == 0) return;
    OnlineUser* user = ctx_.users.bySerial(peer.serial);
    // The serial is cleared first, so a second call for the same connection returns at once.
    peer.serial = 0;
    // A stale connection must not remove the user who now holds this serial.
    if (!user || user->peerId != peer.id()) return;
    leaveChannel(*user);
    // The record now has no connection.
    user->peerId = -1;
    if (user->moving) return;  // kept for his ticket
    serverLog("game %d: %s left (%s)", peer.server() + 1, user->userId.c_str(), peer.closeReason().c_str());
    ctx_.users.remove(user->serial);
}

void GameService::sweep() {
    // Removes users whose channel ticket has expired; the log line is written only if the record
    // still exists.
    for (int16_t serial : ctx_.users.expired(ctx_.clock.steadyNow())) {
        if (OnlineUser* u = ctx_.users.bySerial(serial))
            serverLog("game: channel ticket of %s ran out", u->userId.c_str());
        ctx_.users.remove(serial);
    }
    residents_.tick(world_);
}

}  // namespace zembla
