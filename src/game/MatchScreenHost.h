// MatchScreenHost: what the match screen (RoomMatchScreen) asks of the room
// screen that hosts it — the room and session it reads, the opening it stops
// and holds, the buttons and the whole screen it has drawn again, the focus,
// and leaving the room when a picture cannot be shown. Tests host it with a
// recorder.
#pragma once

#include <string_view>

namespace zembla {

class GameRoom;
class SessionState;

class MatchScreenHost {
  public:
    virtual const GameRoom& room() const = 0;
    virtual const SessionState& session() const = 0;
    // The room screen shows (the connection is in the game room).
    virtual bool inRoom() const = 0;
    // The opening stops when a match starts and shows closed after it.
    virtual void stopOpening() = 0;
    virtual void holdOpening() = 0;
    // The seats, the buttons and the whole screen are drawn again.
    virtual void refreshRoom() = 0;
    // The team, start, previous, next and hint buttons follow the room's state.
    virtual void refreshRoomButtons() = 0;
    // The screen takes the keyboard; unlessChat: not from the chat line.
    virtual void takeFocus(bool unlessChat) = 0;
    virtual void repaint() = 0;
    // A picture of the match cannot be shown: the room is left and the text shown.
    virtual void leaveWithMessage(std::string_view text) = 0;

  protected:
    ~MatchScreenHost() = default;
};

}  // namespace zembla
