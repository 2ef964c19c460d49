/*
 * Turns the room screen's actions into requests sent on the session's game slot and moves the
 * session between the lobby and room states, updating the view after each change. The room model
 * decides whether a request may be sent; an empty optional sends nothing.
 */
#include "game/GameRoomCommands.h"

namespace zembla {

void GameRoomCommands::entered() {
    exitReserved_ = false;
    banished_ = false;
    session_.connectionState = ConnectionState::GameRoom;
    syncSession();
    view_.showRoomScreen();
    for (int t = 0; t < SeatTable::kSize; ++t) view_.seatChanged(t);
    view_.refreshRoom();
}

void GameRoomCommands::leaveButton() {
    const Player& me = room_.seats().me();
    if (room_.inGame() && me.participating && me.playing) {
        exitReserved_ = !exitReserved_;
        MsgGameLeaveReserve m;
        m.room = room_.info().room;
        m.seat = session_.localUser.serial;
        m.userId = session_.localUser.userId;
        m.value = exitReserved_ ? 1 : 0;
        sendMessage(sink_, session_.gameSlot, m);
        return;
    }
    leaveRoom();
}

void GameRoomCommands::leaveRoom() {
    // Outside the room state a second leave or close does nothing.
    if (session_.connectionState != ConnectionState::GameRoom) return;
    if (std::optional<MsgRoomLeave> m = room_.leaveRequest()) sendMessage(sink_, session_.gameSlot, *m);
    backToLobby();
}

void GameRoomCommands::closedByServer(bool banished) {
    if (session_.connectionState != ConnectionState::GameRoom) return;
    banished_ = banished;
    backToLobby();
}

void GameRoomCommands::backToLobby() {
    session_.connectionState = ConnectionState::Lobby;
    exitReserved_ = false;
    // The room is reset before the seats are refreshed, so the views show it empty.
    room_.reset();
    syncSession();
    view_.stopPictureDownload();
    view_.showLobbyScreen();
    for (int t = 0; t < SeatTable::kSize; ++t) view_.seatChanged(t);
    view_.refreshRoom();
}

void GameRoomCommands::chooseTeam(int team) {
    if (std::optional<MsgTeam> m = room_.teamRequest(team)) sendMessage(sink_, session_.gameSlot, *m);
}

void GameRoomCommands::pressStart() {
    if (std::optional<MsgGameStartRequest> m = room_.startRequest())
        sendMessage(sink_, session_.gameSlot, *m);
}

bool GameRoomCommands::boardClick(int x, int y) {
    std::optional<MsgRoomOptionsRequest> m = room_.settingsClick(x, y);
    if (m) sendMessage(sink_, session_.gameSlot, *m);
    // True only when the settings click produced a request.
    return m.has_value();
}

}  // namespace zembla
