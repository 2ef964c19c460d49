// The lobby: user and room lists, chat, whispers, profiles and records, and
// the operator's announcements.
#include <algorithm>
#include <sstream>

#include "core/GameService.h"
#include "core/Peer.h"
#include "core/ServerLog.h"
#include "core/lobby/LobbyCommands.h"

namespace zembla {

// Lists the members of the requester's own channel; a serial the directory no longer resolves is
// skipped, and a user in no channel gets an empty list. entries_ is cleared first because it still
// holds the last request's entries.
void GameService::onUserList(Peer& peer, OnlineUser& user, const MsgUserListRequest&) {
    entries_.clear();
    if (const LiveChannel* c = ctx_.roster.find(user.group, user.channel)) {
        for (int16_t serial : c->members)
            if (const OnlineUser* u = ctx_.users.bySerial(serial)) entries_.push_back(listEntryOf(*u));
    }
    MsgUserList list;
    list.users = RecordList<UserListEntry>(std::span<const UserListEntry>(entries_));
    peer.send(list);
}

// Only the rooms of the requester's channel, in a cleared roomInfos_. The partition keeps each
// part's own order: rooms A, B, C, D with B and D super go out as B, D, A, C.
void GameService::onRoomList(Peer& peer, OnlineUser& user, const MsgRoomListRequest&) {
    roomInfos_.clear();
    ctx_.rooms.forChannel(user.group, user.channel,
                          [&](const Room& r) { roomInfos_.push_back(r.publicInfo()); });
    // Super rooms first; the clients keep the list in arrival order.
    std::stable_partition(roomInfos_.begin(), roomInfos_.end(),
                          [](const RoomInfo& r) { return r.superRoom != 0; });
    MsgRoomList list;
    list.rooms = RecordList<RoomInfo>(std::span<const RoomInfo>(roomInfos_));
    peer.send(list);
}

void GameService::onChat(Peer&, OnlineUser& user, const MsgChat& received) {
    SendChat command(user.serial, received.text.view());
    runCommand(command, world_);
}

void GameService::onWhisper(Peer&, OnlineUser& user, const MsgWhisper& received) {
    SendWhisper command(user.serial, received);
    runCommand(command, world_);
}

// Any nonzero value refuses whispers, and 0 accepts them again; nothing is answered.
void GameService::onWhisperRefusalMode(Peer&, OnlineUser& user, const MsgWhisperRefusalMode& m) {
    user.whispersRefused = m.value != 0;
}

// An online user is answered from his live info, anyone else from the store; an empty or unknown
// id gets the message with its user left as default-constructed.
void GameService::onProfile(Peer& peer, OnlineUser&, const MsgProfileRequest& req) {
    MsgProfile answer;
    std::string id(req.userId.view());
    if (const OnlineUser* u = ctx_.users.byUserId(id)) {
        answer.user = u->info;
    } else if (Account a; !id.empty() && ctx_.store.find(id, a)) {
        answer.user.userId.setBytes(a.userId);
        answer.user.nickname.set(a.nickname);
        answer.user.sex = static_cast<uint8_t>(a.sex);
        answer.user.character = a.character;
        answer.user.wins = a.wins;
        answer.user.losses = a.losses;
        answer.user.points = a.points;
        answer.user.counter4 = a.counter4;
    }
    peer.send(answer);
}

// Taken from the online info, not the store, so it shows what this session holds.
void GameService::sendMyRecord(Peer& peer, const OnlineUser& user) {
    MsgMyRecord record;
    record.counter4 = user.info.counter4;
    record.wins = user.info.wins;
    record.losses = user.info.losses;
    record.points = user.info.points;
    peer.send(record);
}

// Each of the three announcements fills one message and returns how many users toEveryone
// delivered it to.
int GameService::notice(int32_t kind, std::string_view text) {
    MsgNotice msg;
    msg.kind = kind;
    msg.text.set(text);
    return toEveryone(msg);
}

int GameService::event(int16_t kind, std::string_view text) {
    MsgEvent msg;
    msg.kind = kind;
    msg.text.set(text);
    msg.colour = 0x0000FF;  // RGB(255,0,0) as a Windows value
    return toEveryone(msg);
}

int GameService::whatsNew(std::string_view text) {
    MsgWhatsNew msg;
    msg.text.set(text);
    return toEveryone(msg);
}

// "*" matches every user, any other text only an exact id. A user counts only when his peer takes
// the message; that peer is set to close after flushing and is flushed at once, so the quit notice
// leaves before the connection ends.
int GameService::forceQuit(std::string_view userId) {
    int reached = 0;
    ctx_.users.forEach([&](OnlineUser& u) {
        if (userId != "*" && u.userId != userId) return;
        if (Peer* p = ctx_.peerOf(u); p && p->send(MsgForceQuit{})) {
            p->closeAfterFlush();
            p->flush();
            ++reached;
        }
    });
    return reached;
}

// The store decides first: when it refuses, nothing else happens. An online user then gets a
// ChangeRecord with his wins and losses unchanged and the new points.
bool GameService::setPoints(std::string_view userId, int points) {
    if (!ctx_.store.setPoints(std::string(userId), points)) return false;
    if (const OnlineUser* u = ctx_.users.byUserId(userId)) {
        ChangeRecord command(u->serial, u->info.wins, u->info.losses, points);
        runCommand(command, world_);
    }
    return true;
}

bool GameService::setCharacter(std::string_view userId, int character) {
    // Refused before the store is touched unless 0 ≤ character < ChangeCharacter::kCharacters.
    if (character < 0 || character >= ChangeCharacter::kCharacters) return false;
    if (!ctx_.store.setCharacter(std::string(userId), character)) return false;
    if (const OnlineUser* u = ctx_.users.byUserId(userId)) {
        ChangeCharacter command(u->serial, character);
        runCommand(command, world_);
    }
    return true;
}

// Example output: "status online=2", then one line per channel such as "channel 1-3 server=1
// users=2: u1 u2", with the server counted from 1, and a closing "status end".
std::string GameService::status() {
    std::ostringstream out;
    out << "status online=" << ctx_.users.size() << "\n";
    for (const LiveChannel& c : ctx_.roster.channels()) {
        out << "channel " << c.config.group << "-" << c.config.number << " server=" << c.server + 1
            << " users=" << c.members.size() << ":";
        for (int16_t serial : c.members)
            if (const OnlineUser* u = ctx_.users.bySerial(serial)) out << " " << u->userId;
        out << "\n";
    }
    out << "status end";
    return out.str();
}

}  // namespace zembla
