// Rooms of a channel: each message runs its room command (core/rooms), which
// checks it, then applies it or sends the refusal.
#include "core/GameService.h"
#include "core/ServerLog.h"
#include "core/rooms/RoomCommands.h"
#include "core/rooms/WaitingRoomCommands.h"

namespace zembla {

// Only the message's room field reaches CreateRoom; JoinRoom and SetRoomOptions take the whole
// message.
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

// Delegates to leaveRoom, which needs no message and so can also be run without one.
void GameService::onRoomLeave(Peer&, OnlineUser& user, const MsgRoomLeave&) {
    leaveRoom(user);
}

void GameService::leaveRoom(OnlineUser& user) {
    LeaveRoom command(user.serial);
    runCommand(command, world_);
}

void GameService::onRoomOptions(Peer&, OnlineUser& user, const MsgRoomOptionsRequest& m) {
    SetRoomOptions command(user.serial, m);
    runCommand(command, world_);
}

void GameService::onTeam(Peer&, OnlineUser& user, const MsgTeam& m) {
    ChooseTeam command(user.serial, m.value);
    runCommand(command, world_);
}

void GameService::onRoomChat(Peer&, OnlineUser& user, const MsgRoomChat& m) {
    SendRoomChat command(user.serial, m.text.view());
    runCommand(command, world_);
}

void GameService::onDownloadProgress(Peer&, OnlineUser& user, const MsgDownloadProgress& m) {
    // The client's downloaded count becomes the argument of ReportPictures.
    ReportPictures command(user.serial, m.downloaded);
    runCommand(command, world_);
}

// The one handler here that reads the command's result: a refusal is logged with its reason code
// and the server counted from 1.
void GameService::onForceBanish(Peer&, OnlineUser& user, const MsgForceBanish& m) {
    ForceBanish command(user.serial, m.userId.view());
    if (CommandResult r = runCommand(command, world_); !r.ok)
        serverLog("game %d: force banish by %s refused (%d)", user.server + 1, user.userId.c_str(), r.reason);
}

// The operator names the user by id, not by serial; true only when the command succeeds.
bool GameService::kick(std::string_view userId) {
    KickPlayer command(userId);
    return runCommand(command, world_).ok;
}

}  // namespace zembla
