// GameRoom: the room the local user sits in — its record, options, the seat
// table with the master, and the waiting-room rules: who enters and leaves,
// team changes, picture counts, and which requests the local user's buttons
// produce. It sends nothing itself: the request methods return the message to
// send, or nothing when the rule says no.
#pragma once

#include <optional>
#include <string_view>

#include "model/room/DepartedPlayers.h"
#include "model/room/RoomOptions.h"
#include "model/room/SeatTable.h"
#include "protocol/GameMessages.h"
#include "protocol/RoomMessages.h"

namespace zembla {

class GameRoom {
  public:
    const RoomInfo& info() const { return info_; }
    const RoomOptions& options() const { return options_; }
    SeatTable& seats() { return seats_; }
    const SeatTable& seats() const { return seats_; }
    int people() const { return info_.players; }

    bool inGame() const { return inGame_; }
    void setInGame(bool on) { inGame_ = on; }
    bool leaveRequested() const { return leaveRequested_; }
    DepartedPlayers& departed() { return departed_; }
    const DepartedPlayers& departed() const { return departed_; }

    // MSG_ROOM_JOINED. Takes the room when the body holds both the master and
    // me (by id, empty ids skipped) on different seats and no id on two
    // seats: my seat becomes table
    // index 0, the others follow in seat order with their seat states; the
    // maximum is clamped to 2..6. Otherwise nothing changes and false is
    // returned: the caller leaves the room (leaveRequestFor).
    bool enter(const RoomState& state, const UserInfo& me);
    // MSG_ROOM_CREATED: the new room with me alone on server seat 0 as its
    // master; the maximum is clamped to 2..6.
    void created(const RoomInfo& room, const UserInfo& me);
    // Back to the lobby: the room record, seats 1..5 and the flags cleared.
    void reset();

    // MSG_PLAYER_ENTER: the first free table index below the room's maximum
    // (never 0) takes the user with team 0; -1 when the room is full.
    int playerEntered(const UserInfo& user);
    // MSG_PLAYER_LEAVE: the seat 1..5 holding the id is emptied (a copy goes
    // to *leaver first) and the head count drops, never below 0; -1 when no
    // seat holds the id. A participating seat with a team that leaves during
    // a match is kept in the departed table, so its finds still count.
    int playerLeft(std::string_view id, Player* leaver = nullptr);
    // MSG_ROOM_MASTER: the seat holding the id becomes the master's and the
    // record takes id and serial; -1 (nothing changed) for an unknown id.
    int masterChanged(std::string_view id, int32_t serial);
    // MSG_TEAM: the seat's team changes only when the seat is occupied, not
    // in the running match, and the team is 0..3.
    bool teamChanged(int tableIndex, int team);
    // MSG_DOWNLOAD_PROGRESS: the seat's picture count; false for a bad seat.
    bool picturesReady(int serverSeat, int count);
    // MSG_ROOM_OPTIONS: true when the picture set changed (pictures or layout),
    // so the download must restart.
    bool optionsChanged(const MsgRoomOptions& m);

    // The start button of the waiting room.
    bool startButtonShown() const;

    // A team button: only while no match runs and the team differs from mine.
    // My team changes when the server echoes the request.
    std::optional<MsgTeam> teamRequest(int team) const;
    // The start button: only while no match runs, with more than one person,
    // for the master.
    std::optional<MsgGameStartRequest> startRequest() const;
    // A click on the settings board: only for the master while my seat is not
    // playing, and only on a cell that exists. The options change when the
    // server answers.
    std::optional<MsgRoomOptionsRequest> settingsClick(int x, int y) const;
    // The leave button outside a match: the request once; later presses give
    // nothing until the room is left.
    std::optional<MsgRoomLeave> leaveRequest();
    static MsgRoomLeave leaveRequestFor(int32_t room, const UserInfo& me);

  private:
    RoomInfo info_;
    RoomOptions options_;
    SeatTable seats_;
    DepartedPlayers departed_;
    bool inGame_ = false;
    bool leaveRequested_ = false;
};

}  // namespace zembla
