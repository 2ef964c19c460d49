// Rooms of a channel: each message runs its room command (core/rooms), which
// checks it, then applies it or sends the refusal.
#include "core/GameService.h"
#include "core/rooms/RoomCommands.h"

namespace zembla {

void GameService::onRoomCreate(Peer&, OnlineUser& user, const MsgRoomCreate& m) {
    CreateRoom command(user.serial, m.room);
    runCommand(command, world_);
}

void GameService::onRoomJoin(Peer&, OnlineUser& user, const MsgRoomJoin& m) {
    JoinRoom command(user.serial, m);
    runCommand(command, world_);
}

void GameService::onRoomInfo(Peer&, OnlineUser& user, const MsgRoomInfoRequest& m) {
    ShowRoom command(user.serial, m.room);
    runCommand(command, world_);
}

void GameService::onRoomLeave(Peer&, OnlineUser& user, const MsgRoomLeave&) {
    leaveRoom(user);
}

void GameService::leaveRoom(OnlineUser& user) {
    LeaveRoom command(user.serial);
    runCommand(command, world_);
}

}  // namespace zembla
