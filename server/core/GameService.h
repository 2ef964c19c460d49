// The two game servers: greeting, log-in, channels, the user search, the
// lobby (user and room lists, chat, whispers, profiles) and the operator's
// announcements. Both servers share one directory and one set of channels;
// a peer's server number says which server it talks to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Peer.h"
#include "core/ServerContext.h"
#include "net/MessageReader.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

class Peer;

class GameService {
  public:
    explicit GameService(ServerContext& ctx) : ctx_(ctx) {}

    void onConnect(Peer& peer);
    void onMessage(Peer& peer, MessageReader& reader);
    // The connection is gone: the user leaves his channel (the others are
    // told) and the directory, unless a channel move keeps him for his ticket.
    void onDisconnect(Peer& peer);
    // Drops users whose channel ticket ran out.
    void sweep();

    // Operator commands; each returns how many users it reached.
    int notice(int32_t kind, std::string_view text);
    int event(int16_t kind, std::string_view text);
    int whatsNew(std::string_view text);
    int forceQuit(std::string_view userId);  // "*" = everyone
    // Sets the points in the store and tells the user and his channel.
    bool setPoints(std::string_view userId, int points);
    // One line per channel with its members, for the status command.
    std::string status();

  private:
    // log-in and connection (GameService.cpp)
    void login(Peer& peer, MessageReader& reader);
    void refuseLogin(Peer& peer, int32_t reason, std::string_view text);
    void sendSiteConfig(Peer& peer);
    void sendLoginOk(Peer& peer, const OnlineUser& user, const LiveChannel& channel);
    void sendItemList(Peer& peer, const OnlineUser& user, int32_t mode);
    void shopNotify(Peer& peer, OnlineUser& user, MessageReader& reader);
    void dispatchLoggedIn(Peer& peer, OnlineUser& user, MessageReader& reader);

    // channels (GameServiceChannels.cpp)
    void channelList(Peer& peer);
    void channelRequest(Peer& peer, MessageReader& reader);
    void channelEnter(Peer& peer, MessageReader& reader);
    void findUser(Peer& peer, MessageReader& reader);
    void sendEnterResult(Peer& peer, int32_t result, int16_t group, int16_t channel, std::string_view name);
    void enterChannel(OnlineUser& user, LiveChannel& channel);
    void leaveChannel(OnlineUser& user);
    void attach(Peer& peer, OnlineUser& user);

    // lobby (GameServiceLobby.cpp)
    void userList(Peer& peer, OnlineUser& user);
    void roomList(Peer& peer, OnlineUser& user);
    void chat(OnlineUser& user, MessageReader& reader);
    void whisper(Peer& peer, OnlineUser& user, MessageReader& reader);
    void profile(Peer& peer, MessageReader& reader);
    void sendMyRecord(Peer& peer, const OnlineUser& user);
    void placeChanged(const OnlineUser& user);

    // rooms (GameServiceRooms.cpp)
    void roomCreate(Peer& peer, OnlineUser& user, MessageReader& reader);
    void roomJoin(Peer& peer, OnlineUser& user, MessageReader& reader);
    void roomInfo(Peer& peer, OnlineUser& user, MessageReader& reader);
    // Takes the user out of his room: the others are told, the master passes
    // on, an empty room goes.
    void leaveRoom(OnlineUser& user);
    void roomChanged(const LiveChannel& channel, const ChannelRoom& room);
    // The room as others see it: the password never leaves the server.
    static RoomInfo publicInfo(const ChannelRoom& room);
    // The records of the users in the room's seats; free seats stay empty.
    void seatedUsers(const ChannelRoom& room, UserInfo (&users)[kSeats]);
    template <class M>
    void toRoom(const ChannelRoom& room, const M& m, int16_t except);
    void sendLineNotice(Peer& peer, std::string_view text);
    UserListEntry entryOf(const OnlineUser& user) const;
    // The message to every connected member of the channel but `except`.
    template <class M>
    void toChannel(const LiveChannel& channel, const M& m, int16_t except, bool lobbyOnly = false);
    // The message to every connected user of both servers; how many took it.
    template <class M>
    int toEveryone(const M& m);

    ServerContext& ctx_;
    std::vector<UserListEntry> entries_;  // reused by every user list
};

template <class M>
void GameService::toChannel(const LiveChannel& channel, const M& m, int16_t except, bool lobbyOnly) {
    for (int16_t serial : channel.members) {
        if (serial == except) continue;
        OnlineUser* u = ctx_.users.bySerial(serial);
        if (!u || (lobbyOnly && u->place != Place::Lobby)) continue;
        if (Peer* p = ctx_.peerOf(*u)) p->send(m);
    }
}

template <class M>
void GameService::toRoom(const ChannelRoom& room, const M& m, int16_t except) {
    for (int16_t serial : room.seats) {
        if (serial == 0 || serial == except) continue;
        OnlineUser* u = ctx_.users.bySerial(serial);
        if (Peer* p = u ? ctx_.peerOf(*u) : nullptr) p->send(m);
    }
}

template <class M>
int GameService::toEveryone(const M& m) {
    int reached = 0;
    ctx_.users.forEach([&](OnlineUser& u) {
        if (Peer* p = ctx_.peerOf(u); p && p->send(m)) ++reached;
    });
    return reached;
}

}  // namespace zembla
