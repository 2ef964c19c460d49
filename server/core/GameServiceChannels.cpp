// Channels: the list, entering a channel on this server, a move to the other
// server with a ticket, and the user search.
#include <cstring>

#include "core/GameService.h"
#include "core/Peer.h"
#include "core/ServerLog.h"
#include "core/lobby/LobbyCommands.h"
#include "core/shop/JumpPass.h"

namespace zembla {

// Built fresh on each request: one record per configured group and one entry per live channel, in
// the order the layout and the roster give them.
void GameService::onChannelList(Peer& peer, OnlineUser&, const MsgChannelListRequest&) {
    std::vector<ChannelGroup> groups;
    for (const GroupConfig& g : ctx_.layout.groups()) {
        ChannelGroup rec;
        rec.groupId = g.id;
        rec.name.set(g.name);
        groups.push_back(rec);
    }
    std::vector<ChannelEntry> entries;
    for (const LiveChannel& c : ctx_.roster.channels()) {
        ChannelEntry e;
        e.groupId = c.config.group;
        e.channel = c.config.number;
        // Users, capacity and the closed mark, as the channel list draws them.
        int16_t users = static_cast<int16_t>(c.members.size());
        // The capacity is clamped to 32767, the largest int16_t, before the cast, so a configured
        // 40000 goes out as 32767 instead of wrapping to a negative number.
        int16_t capacity = static_cast<int16_t>(std::min(c.config.capacity, 32767));
        // Bytes 0–1 hold the member count and bytes 2–3 the capacity, each copied in the host's
        // byte order; byte 4 is 1 for a channel under maintenance, else 0.
        std::memcpy(e.data.bytes, &users, 2);
        std::memcpy(e.data.bytes + 2, &capacity, 2);
        e.data.bytes[4] = c.config.maintenance ? 1 : 0;
        entries.push_back(e);
    }
    MsgChannelList list;
    list.groups = RecordList<ChannelGroup>(std::span<const ChannelGroup>(groups));
    list.channels = RecordList<ChannelEntry>(std::span<const ChannelEntry>(entries));
    peer.send(list);
}

void GameService::sendEnterResult(Peer& peer, int32_t result, int16_t group, int16_t channel,
                                  std::string_view name) {
    MsgChannelEnterResult msg;
    msg.result = result;
    msg.group = group;
    msg.channel = channel;
    msg.channelName.set(name);
    peer.send(msg);
}

void GameService::onChannelRequest(Peer& peer, OnlineUser& me, const MsgChannelRequest& req) {
    OnlineUser* user = &me;
    int16_t group = static_cast<int16_t>(req.group);
    int16_t number = static_cast<int16_t>(req.channel);
    // A user whose move to the other server is under way gets kEntryOther, and nothing else
    // changes.
    if (user->moving) return sendEnterResult(peer, kEntryOther, group, number, "");
    // The roster is searched only when narrowing to int16_t kept both numbers: a requested channel
    // of 70000 becomes 4464, compares unequal, and JumpPass::admit then sees a null channel.
    LiveChannel* channel =
        (req.group == group && req.channel == number) ? ctx_.roster.find(group, number) : nullptr;
    int32_t result = JumpPass::admit(world_, *user, channel);
    if (result != kEntryOk) return sendEnterResult(peer, result, group, number, "");
    // A channel of this server is entered at once; the enter result follows, then the user's
    // record.
    if (channel->server == peer.server()) {
        enterChannel(*user, *channel);
        sendEnterResult(peer, kEntryOk, group, number, channel->name);
        sendMyRecord(peer, *user);
        return;
    }
    // A channel of the other server is not entered here: the client gets that server's public host
    // and game port with a ticket stamped by the steady clock, which channelEnter on that server
    // redeems.
    MsgChannelMove move;
    move.host.set(ctx_.publicHost);
    move.port = ctx_.gamePorts[channel->server];
    move.ticket = ctx_.users.issueTicket(*user, group, number, ctx_.clock.steadyNow(), ctx_.random);
    serverLog("game %d: %s moves to %s on game server %d", peer.server() + 1, user->userId.c_str(),
              channel->name.c_str(), channel->server + 1);
    peer.send(move);
}

// Takes the raw reader, not a user, because the connection carries no user until the ticket is
// redeemed; a body that does not parse is dropped with no answer.
void GameService::channelEnter(Peer& peer, MessageReader& reader) {
    MsgChannelEnter msg;
    if (!readMessage(reader, msg)) return;
    OnlineUser* user = ctx_.users.redeem(msg.ticket, ctx_.clock.steadyNow());
    // When redeem finds no user for the ticket, the answer carries group and channel 0.
    if (!user) return sendEnterResult(peer, kEntryBadUser, 0, 0, "");
    LiveChannel* channel = ctx_.roster.find(user->moveGroup, user->moveChannel);
    if (!channel || channel->server != peer.server())
        return sendEnterResult(peer, kEntryBadChannel, user->moveGroup, user->moveChannel, "");
    // Attach comes before admission, so even a refused user is bound to this connection and out of
    // his old channel.
    attach(peer, *user);
    int32_t result = ChannelRoster::admission(channel, JumpPass::entryLevel(*user, *channel), user->serial);
    if (result != kEntryOk)
        return sendEnterResult(peer, result, channel->config.group, channel->config.number, "");
    enterChannel(*user, *channel);
    sendEnterResult(peer, kEntryOk, channel->config.group, channel->config.number, channel->name);
    sendMyRecord(peer, *user);
}

// The user now talks to this connection; the old one, if the client has not
// closed it yet, no longer carries him.
void GameService::attach(Peer& peer, OnlineUser& user) {
    // The old connection's serial is cleared before it closes, so that connection no longer names
    // this user when it goes.
    if (Peer* old = ctx_.peerOf(user); old && old != &peer) {
        old->serial = 0;
        old->close("moved to another server");
    }
    leaveChannel(user);
    user.moving = false;
    user.peerId = peer.id();
    user.server = peer.server();
    peer.serial = user.serial;
    serverLog("game %d: %s arrived with a channel ticket", peer.server() + 1, user.userId.c_str());
}

void GameService::enterChannel(OnlineUser& user, LiveChannel& channel) {
    EnterChannel command(user.serial, channel.config.group, channel.config.number);
    runCommand(command, world_);
}

void GameService::leaveChannel(OnlineUser& user) {
    LeaveChannel command(user.serial);
    runCommand(command, world_);
}

void GameService::onFindUser(Peer&, OnlineUser& user, const MsgFindUser& req) {
    FindUser command(user.serial, req.search.view());
    runCommand(command, world_);
}

}  // namespace zembla
