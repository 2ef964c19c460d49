// GameWorld: what the game logic works on, without sockets — the channels,
// the online users, the rooms, the outbox, the clock, the seeded random
// source, the room pictures, the running matches and the account store. The
// server builds one over its context; a test builds one over its own pieces
// with a RecordingOutbox, a manual clock and a fixed seed.
#pragma once

#include <string_view>

#include "core/ChannelRoster.h"
#include "core/Outbox.h"
#include "core/ServerClock.h"
#include "core/UserDirectory.h"
#include "core/match/MatchTable.h"
#include "core/rooms/RoomPictures.h"
#include "core/rooms/RoomTable.h"
#include "model/core/SeededRandom.h"

namespace zembla {

class AccountRepository;
class BanishVotes;
class ReportLimit;

struct GameWorld {
    ChannelRoster& roster;
    UserDirectory& users;
    RoomTable& rooms;
    Outbox& outbox;
    ServerClock& clock;
    SeededRandom& random;
    // The pictures new rooms draw their catalogue from; without it, or with
    // nothing to serve, rooms have no catalogue and send none.
    const RoomPictures* pictures = nullptr;
    // The running matches; none: no match can start.
    MatchTable* matches = nullptr;
    // Where match records are stored; none: they live only while online.
    AccountRepository* store = nullptr;
    // The banish votes under way, one a room at most; none: no vote can start.
    BanishVotes* votes = nullptr;
    // Who reported whom when, for the reports' rate limit; none: no report is taken.
    ReportLimit* reportLimit = nullptr;

    // The channel the user is in, or null.
    LiveChannel* channelOf(const OnlineUser& user) { return roster.find(user.group, user.channel); }

    // To every member of the channel but `except`; with lobbyOnly only to
    // those in its lobby. How many took it.
    template <class M>
    int toChannel(const LiveChannel& channel, const M& m, int16_t except = 0, bool lobbyOnly = false) {
        return outbox.toEach(channel.members, m, [&](int16_t serial) {
            const OnlineUser* u = serial != except ? users.bySerial(serial) : nullptr;
            return u && (!lobbyOnly || u->place == Place::Lobby);
        });
    }

    template <class M>
    int toRoom(const Room& room, const M& m, int16_t except = 0) {
        return outbox.toEach(room.seated(), m, except);
    }

    // A chat line from the server to one user, shown as "[서버 알림] …".
    void serverLine(int16_t serial, std::string_view text) {
        MsgNotice notice;
        notice.kind = 0;
        notice.text.set(text);
        outbox.toUser(serial, notice);
    }

    // The user's new place (MSG_USER_UPDATE) to his channel.
    void placeChanged(const OnlineUser& user) {
        if (const LiveChannel* c = channelOf(user)) {
            MsgUserUpdate update;
            update.user = listEntryOf(user);
            toChannel(*c, update);
        }
    }
};

}  // namespace zembla
