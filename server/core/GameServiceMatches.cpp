// Matches: each message runs its match command (core/match), which checks
// it, then applies it or drops it with a log line.
#include "core/GameService.h"
#include "core/match/MatchCommands.h"
#include "core/match/ThrowItem.h"

namespace zembla {

// Each handler passes the sender's serial and, where the command takes one, the message or a value
// from it; the Peer is not used.
void GameService::onGameStartRequest(Peer&, OnlineUser& user, const MsgGameStartRequest&) {
    StartMatch command(user.serial);
    runCommand(command, world_);
}

// ReportFind gets the whole message, while ReportMiss below gets only the serial.
void GameService::onFound(Peer&, OnlineUser& user, const MsgFound& m) {
    ReportFind command(user.serial, m);
    runCommand(command, world_);
}

void GameService::onMiss(Peer&, OnlineUser& user, const MsgMiss&) {
    ReportMiss command(user.serial);
    runCommand(command, world_);
}

void GameService::onMagicEye(Peer&, OnlineUser& user, const MsgMagicEyeRequest&) {
    UseMagicEye command(user.serial);
    runCommand(command, world_);
}

// The message's value goes to the command as it is, with no check here.
void GameService::onLeaveReserve(Peer&, OnlineUser& user, const MsgGameLeaveReserve& m) {
    ReserveLeave command(user.serial, m.value);
    runCommand(command, world_);
}

void GameService::onPlayerFinished(Peer&, OnlineUser& user, const MsgPlayerFinished&) {
    FinishPlay command(user.serial);
    runCommand(command, world_);
}

// The whole message goes to ThrowItem.
void GameService::onFlyItem(Peer&, OnlineUser& user, const MsgFlyItem& m) {
    ThrowItem command(user.serial, m);
    runCommand(command, world_);
}

}  // namespace zembla
