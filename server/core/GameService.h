// The two game servers: greeting, log-in, channels, the user search, the
// lobby (user and room lists, chat, whispers, profiles), rooms, invitations,
// banish votes and reports, and the operator's announcements. Both servers
// share one directory and one set of channels; a peer's server number says
// which server it talks to.
//
// A logged-in user's messages go through a route table (GameService.cpp):
// one line per signal names its handler, whose message type the route reads
// from the body before the handler runs. Adding a handler: declare
// `void onX(Peer&, OnlineUser&, const MsgX&)` below, define it in the file of
// its theme, and add one line to the table. Room commands live in
// core/rooms and run over the game world; their handlers only read the
// message and run the command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/GameWorld.h"
#include "core/Peer.h"
#include "core/ServerContext.h"
#include "core/bots/LoadRooms.h"
#include "core/bots/ServerBots.h"
#include "core/lobby/LobbyResidents.h"
#include "net/MessageReader.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

class Peer;

class GameService {
  public:
    explicit GameService(ServerContext& ctx) : ctx_(ctx), world_(ctx.world()) {}

    void onConnect(Peer& peer);
    void onMessage(Peer& peer, MessageReader& reader);
    // The connection is gone: the user leaves his channel (the others are
    // told) and the directory, unless a channel move keeps him for his ticket.
    void onDisconnect(Peer& peer);
    // Drops users whose channel ticket ran out and lets the lobby's residents act.
    void sweep();
    // Brings the lobby's residents in (--residents).
    void populateResidents(int count) { residents_.populate(world_, count); }
    // Brings the bots in, all off line until a lone player needs them (--bots).
    void populateBots(int count) { bots_.populate(world_, count); }
    // Fills the load test's rooms and starts their matches (--load-rooms);
    // how many were filled. Call it once the pictures are read.
    int fillLoadRooms(int count) { return loadRooms_.fill(world_, count); }
    // Ends the matches whose time is over and lets the bots, the residents
    // in matches and the load test's rooms act; the loop calls it on every
    // turn.
    void tickMatches() {
        ctx_.matches.tick(world_);
        ctx_.votes.tick(world_);
        residents_.playMatches(world_);
        bots_.tick(world_);
        loadRooms_.tick(world_);
    }

    // Operator commands; each returns how many users it reached.
    int notice(int32_t kind, std::string_view text);
    int event(int16_t kind, std::string_view text);
    int whatsNew(std::string_view text);
    int forceQuit(std::string_view userId);  // "*" = everyone
    // Sets the points in the store and tells the user and his channel.
    bool setPoints(std::string_view userId, int points);
    // Sets the character (0..72) in the store and tells the user.
    bool setCharacter(std::string_view userId, int character);
    // Takes a user out of his room for good (MSG_KICKED); false when he is in none.
    bool kick(std::string_view userId);
    // One line per channel with its members, for the status command.
    std::string status();

    struct Route;

  private:
    template <auto Handler>
    friend struct GameRouteOf;
    static const Route* findRoute(int16_t signal);

    // log-in and connection (GameService.cpp)
    void login(Peer& peer, MessageReader& reader);
    void refuseLogin(Peer& peer, int32_t reason, std::string_view text);
    void sendSiteConfig(Peer& peer);
    void sendLoginOk(Peer& peer, const OnlineUser& user, const LiveChannel& channel);
    void sendItemList(Peer& peer, const OnlineUser& user, int32_t mode);
    void onLogout(Peer& peer, OnlineUser& user, const MsgLogout& m);
    void onKeepalive(Peer& peer, OnlineUser& user, const MsgKeepalive& m);
    void onShopNotify(Peer& peer, OnlineUser& user, const MsgShopNotify& m);

    // channels (GameServiceChannels.cpp)
    void onChannelList(Peer& peer, OnlineUser& user, const MsgChannelListRequest& m);
    void onChannelRequest(Peer& peer, OnlineUser& user, const MsgChannelRequest& m);
    void onFindUser(Peer& peer, OnlineUser& user, const MsgFindUser& m);
    void channelEnter(Peer& peer, MessageReader& reader);
    void sendEnterResult(Peer& peer, int32_t result, int16_t group, int16_t channel, std::string_view name);
    void enterChannel(OnlineUser& user, LiveChannel& channel);
    void leaveChannel(OnlineUser& user);
    void attach(Peer& peer, OnlineUser& user);

    // lobby (GameServiceLobby.cpp)
    void onUserList(Peer& peer, OnlineUser& user, const MsgUserListRequest& m);
    void onRoomList(Peer& peer, OnlineUser& user, const MsgRoomListRequest& m);
    void onChat(Peer& peer, OnlineUser& user, const MsgChat& m);
    void onWhisper(Peer& peer, OnlineUser& user, const MsgWhisper& m);
    void onWhisperRefusalMode(Peer& peer, OnlineUser& user, const MsgWhisperRefusalMode& m);
    void onProfile(Peer& peer, OnlineUser& user, const MsgProfileRequest& m);
    void sendMyRecord(Peer& peer, const OnlineUser& user);
    // The message to every connected user of both servers; how many took it.
    template <class M>
    int toEveryone(const M& m);

    // invitations, banish votes and reports (GameServiceSocial.cpp): each runs
    // its command of core/social
    void onInviteWindow(Peer& peer, OnlineUser& user, const MsgInviteWindow& m);
    void onInvite(Peer& peer, OnlineUser& user, const MsgInvite& m);
    void onInviteRefused(Peer& peer, OnlineUser& user, const MsgInviteRefused& m);
    void onBanishVote(Peer& peer, OnlineUser& user, const MsgBanishVote& m);
    void onBanishVoteAnswer(Peer& peer, OnlineUser& user, const MsgBanishVoteAnswer& m);
    void onBadUserReport(Peer& peer, OnlineUser& user, const MsgBadUserReport& m);

    // rooms (GameServiceRooms.cpp): each runs its room command
    void onRoomCreate(Peer& peer, OnlineUser& user, const MsgRoomCreate& m);
    void onRoomJoin(Peer& peer, OnlineUser& user, const MsgRoomJoin& m);
    void onRoomInfo(Peer& peer, OnlineUser& user, const MsgRoomInfoRequest& m);
    void onRoomLeave(Peer& peer, OnlineUser& user, const MsgRoomLeave& m);
    // Takes the user out of his room, if he is in one.
    void leaveRoom(OnlineUser& user);
    // the waiting room: each runs its command of core/rooms/WaitingRoomCommands.h
    void onRoomOptions(Peer& peer, OnlineUser& user, const MsgRoomOptionsRequest& m);
    void onTeam(Peer& peer, OnlineUser& user, const MsgTeam& m);
    void onRoomChat(Peer& peer, OnlineUser& user, const MsgRoomChat& m);
    void onDownloadProgress(Peer& peer, OnlineUser& user, const MsgDownloadProgress& m);
    void onForceBanish(Peer& peer, OnlineUser& user, const MsgForceBanish& m);
    // matches (GameServiceMatches.cpp): each runs its command of core/match/MatchCommands.h
    // (a throw: core/match/ThrowItem.h)
    void onGameStartRequest(Peer& peer, OnlineUser& user, const MsgGameStartRequest& m);
    void onFound(Peer& peer, OnlineUser& user, const MsgFound& m);
    void onMiss(Peer& peer, OnlineUser& user, const MsgMiss& m);
    void onMagicEye(Peer& peer, OnlineUser& user, const MsgMagicEyeRequest& m);
    void onLeaveReserve(Peer& peer, OnlineUser& user, const MsgGameLeaveReserve& m);
    void onPlayerFinished(Peer& peer, OnlineUser& user, const MsgPlayerFinished& m);
    void onFlyItem(Peer& peer, OnlineUser& user, const MsgFlyItem& m);

    ServerContext& ctx_;
    GameWorld world_;
    LobbyResidents residents_;
    ServerBots bots_;
    LoadRooms loadRooms_;
    std::vector<UserListEntry> entries_;  // reused by every user list
    std::vector<RoomInfo> roomInfos_;     // reused by every room list
};

// One entry of the route table: a signal and the function that reads its
// body and runs the handler.
struct GameService::Route {
    int16_t signal;
    void (*run)(GameService& self, Peer& peer, OnlineUser& user, MessageReader& reader);
};

template <class M>
int GameService::toEveryone(const M& m) {
    MessageWriter w;
    if (!buildMessage(m, w)) return 0;
    int reached = 0;
    ctx_.users.forEach([&](OnlineUser& u) {
        if (ctx_.outbox.deliver(u.serial, w.data(), w.length())) ++reached;
    });
    return reached;
}

}  // namespace zembla
