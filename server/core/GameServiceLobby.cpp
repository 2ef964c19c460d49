// The lobby: user and room lists, chat, whispers, profiles and records, and
// the operator's announcements.
#include <sstream>

#include "core/GameService.h"
#include "core/Peer.h"
#include "core/ServerLog.h"

namespace zembla {

UserListEntry GameService::entryOf(const OnlineUser& user) const {
    UserListEntry e;
    e.serial = user.serial;
    e.userId = user.info.userId;
    e.nickname = user.info.nickname;
    e.sex = user.info.sex;
    e.wins = user.info.wins;
    e.losses = user.info.losses;
    e.points = user.info.points;
    e.place = static_cast<int16_t>(user.place);
    e.room = user.room;
    return e;
}

void GameService::userList(Peer& peer, OnlineUser& user) {
    entries_.clear();
    if (const LiveChannel* c = ctx_.roster.find(user.group, user.channel)) {
        for (int16_t serial : c->members)
            if (const OnlineUser* u = ctx_.users.bySerial(serial)) entries_.push_back(entryOf(*u));
    }
    MsgUserList list;
    list.users = RecordList<UserListEntry>(std::span<const UserListEntry>(entries_));
    peer.send(list);
}

void GameService::roomList(Peer& peer, OnlineUser& user) {
    std::vector<RoomInfo> rooms;
    if (const LiveChannel* c = ctx_.roster.find(user.group, user.channel))
        for (const ChannelRoom& r : c->rooms) rooms.push_back(publicInfo(r));
    MsgRoomList list;
    list.rooms = RecordList<RoomInfo>(std::span<const RoomInfo>(rooms));
    peer.send(list);
}

// Relayed to everyone in the lobby of the sender's channel, the sender too:
// the client prints the echo, not its own line.
void GameService::chat(OnlineUser& user, MessageReader& reader) {
    MsgChat msg;
    if (!readMessage(reader, msg) || user.place != Place::Lobby) return;
    const LiveChannel* c = ctx_.roster.find(user.group, user.channel);
    if (!c) return;
    msg.senderId = user.info.userId;  // the sender is who the connection says
    toChannel(*c, msg, 0, true);
}

void GameService::sendLineNotice(Peer& peer, std::string_view text) {
    MsgNotice notice;
    notice.kind = 0;
    notice.text.set(text);
    peer.send(notice);
}

// The receiver is named by serial when the sender's list held him, else by
// the nickname typed. A receiver who refuses whispers, or who is not online,
// is reported to the sender as a server notice line.
void GameService::whisper(Peer& peer, OnlineUser& user, MessageReader& reader) {
    MsgWhisper msg;
    if (!readMessage(reader, msg)) return;
    OnlineUser* to = msg.receiverSerial > 0 && msg.receiverSerial <= 32767
                         ? ctx_.users.bySerial(static_cast<int16_t>(msg.receiverSerial))
                         : nullptr;
    if (to && !(to->info.nickname == msg.receiverNickname)) to = nullptr;
    if (!to) {
        ctx_.users.forEach([&](OnlineUser& u) {
            if (!to && u.info.nickname == msg.receiverNickname) to = &u;
        });
    }
    std::string name(msg.receiverNickname.text().view());
    Peer* target = to ? ctx_.peerOf(*to) : nullptr;
    if (!target) return sendLineNotice(peer, "[" + name + "]님은 현재 접속중이 아닙니다.");
    if (to->whispersRefused) return sendLineNotice(peer, "[" + name + "]님은 <귓말 거부>중입니다.");
    msg.senderId = user.info.userId;
    msg.senderNickname = user.info.nickname;
    msg.receiverSerial = to->serial;
    target->send(msg);
}

void GameService::profile(Peer& peer, MessageReader& reader) {
    MsgProfileRequest req;
    if (!readMessage(reader, req)) return;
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

void GameService::sendMyRecord(Peer& peer, const OnlineUser& user) {
    MsgMyRecord record;
    record.counter4 = user.info.counter4;
    record.wins = user.info.wins;
    record.losses = user.info.losses;
    record.points = user.info.points;
    peer.send(record);
}

void GameService::placeChanged(const OnlineUser& user) {
    if (const LiveChannel* c = ctx_.roster.find(user.group, user.channel)) {
        MsgUserUpdate update;
        update.user = entryOf(user);
        toChannel(*c, update, 0);
    }
}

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

bool GameService::setPoints(std::string_view userId, int points) {
    if (!ctx_.store.setPoints(std::string(userId), points)) return false;
    OnlineUser* u = ctx_.users.byUserId(userId);
    if (!u) return true;
    u->info.points = points;
    if (Peer* p = ctx_.peerOf(*u)) sendMyRecord(*p, *u);
    placeChanged(*u);
    return true;
}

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
