// GameRoomCommands: what the room screen's buttons do and how the client
// enters and leaves a room — the leave button with its exit reservation
// during a match, the team and start buttons, a click on the settings board,
// and the way back to the lobby. Requests go to the game server; the room
// changes when the server answers.
#pragma once

#include "app/MessageSend.h"
#include "game/GameRoomView.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"

namespace zembla {

class GameRoomCommands {
  public:
    GameRoomCommands(GameRoom& room, SessionState& session, MessageSink& sink, GameRoomView& view)
        : room_(room), session_(session), sink_(sink), view_(view) {}

    // The seat table is filled: the client is in the room and shows it.
    void entered();
    // The leave button: during a match in which I still play it toggles the
    // exit reservation; otherwise the room is left.
    void leaveButton();
    // Sends the leave request once and goes back to the lobby (the server
    // answers a leave with nothing).
    void leaveRoom();
    // The server closed the room or banished me: back to the lobby without
    // a request.
    void closedByServer(bool banished);
    void backToLobby();

    void chooseTeam(int team);
    void pressStart();
    // A left click on the play page's settings board; true when the new
    // options were sent.
    bool boardClick(int x, int y);

    bool exitReserved() const { return exitReserved_; }
    bool banished() const { return banished_; }

  private:
    void syncSession() { session_.currentRoom = room_.info(); }

    GameRoom& room_;
    SessionState& session_;
    MessageSink& sink_;
    GameRoomView& view_;
    bool exitReserved_ = false;
    bool banished_ = false;
};

}  // namespace zembla
