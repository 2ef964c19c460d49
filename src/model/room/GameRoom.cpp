/*
 * Keeps the room record, options, seat table and departed list in step with the server's room
 * messages, and turns the local user's button presses into request messages. enter or created fill
 * a fresh room, and reset returns to the lobby. The player and option handlers edit this state in
 * place, while the request builders only read it, apart from leaveRequest, which sets a flag that
 * only reset clears.
 */
#include "model/room/GameRoom.h"

#include <algorithm>

#include "model/room/SettingsBoard.h"
#include "model/room/StartRule.h"

namespace zembla {

namespace {
int findSeat(const RoomState& state, std::string_view id) {
    // An empty id never matches, so an empty master id makes enter refuse the room.
    if (id.empty()) return -1;
    for (int s = 0; s < kSeats; ++s) {
        std::string_view held = state.users[s].userId.view();
        if (!held.empty() && held == id) return s;
    }
    return -1;
}

// Two seats with one id make the seat table ambiguous.
bool hasDuplicateIds(const RoomState& state) {
    for (int a = 0; a < kSeats; ++a) {
        std::string_view id = state.users[a].userId.view();
        if (id.empty()) continue;
        for (int b = a + 1; b < kSeats; ++b)
            if (state.users[b].userId.view() == id) return true;
    }
    return false;
}

// Seat fields come from the room state, while the match counters start at zero for the new room.
void takeSeatState(Player& p, const SeatState& s) {
    p.participating = s.ready;
    p.playing = s.inGame;
    p.seatFlag = s.flag3;
    p.team = s.team < 4 ? s.team : 0;  // a team outside 1..3 is no team
    for (int i = 0; i < Player::kItemSlots; ++i) p.itemSlots[i] = s.items[i];
    p.picturesReady = s.downloaded;
    p.matchScore = 0;
    p.foundTotal = 0;
    p.foundOnPicture = 0;
}
}  // namespace

bool GameRoom::enter(const RoomState& state, const UserInfo& me) {
    int master = findSeat(state, state.room.masterId.view());
    int mine = findSeat(state, me.userId.view());
    // All checks run before reset, so a refused body leaves the current room untouched.
    if (master < 0 || mine < 0 || master == mine || hasDuplicateIds(state)) return false;

    reset();
    seats_.clearAll();
    info_ = state.room;
    // A record maximum of 9 is lowered to kSeats, and a maximum of 0 is raised to 2.
    info_.maxPlayers = static_cast<int16_t>(std::clamp<int>(info_.maxPlayers, 2, kSeats));
    options_ = RoomOptions::fromRoom(info_);
    // Set before the loop converts server seats to table indices, so the local seat maps to index
    // 0.
    seats_.setMySeat(mine);
    for (int s = 0; s < kSeats; ++s) {
        if (state.users[s].userId.empty()) continue;
        Player& p = seats_[seats_.toTableIndex(s)];
        // The local seat keeps the caller's own UserInfo rather than the body's copy.
        p.user = (s == mine) ? me : state.users[s];
        p.seat = static_cast<uint8_t>(s);
        takeSeatState(p, state.seats[s]);
    }
    // Runs after the seats are filled, so the master's id can be found among them.
    seats_.setMaster(state.room.masterId.view());
    return true;
}

void GameRoom::created(const RoomInfo& room, const UserInfo& me) {
    reset();
    seats_.clearAll();
    info_ = room;
    info_.maxPlayers = static_cast<int16_t>(std::clamp<int>(info_.maxPlayers, 2, kSeats));
    info_.players = 1;
    info_.masterId = me.userId;
    info_.masterSerial = me.serial;
    options_ = RoomOptions::fromRoom(info_);
    seats_.setMySeat(0);
    seats_.me().user = me;
    seats_.me().seat = 0;
    seats_.setMaster(me.userId.view());
}

void GameRoom::reset() {
    info_ = RoomInfo{};
    options_ = RoomOptions{};
    // Only the other seats are cleared, so the local user's own seat survives a return to the
    // lobby.
    seats_.clearOthers();
    departed_.clear();
    inGame_ = false;
    leaveRequested_ = false;
}

int GameRoom::playerEntered(const UserInfo& user) {
    // With a maximum of 4, only indices 1..3 are tried, because index 0 belongs to the local user.
    int limit = std::min<int>(info_.maxPlayers, SeatTable::kSize);
    for (int t = 1; t < limit; ++t) {
        if (seats_[t].occupied()) continue;
        Player& p = seats_[t];
        // Clears whatever a previous occupant left in the seat while keeping its table index.
        p.vacate();
        p.user = user;
        p.seat = static_cast<uint8_t>(seats_.toServerSeat(t));
        p.team = 0;
        ++info_.players;
        return t;
    }
    return -1;
}

int GameRoom::playerLeft(std::string_view id, Player* leaver) {
    int t = seats_.findById(id);
    // Rejects both an unknown id (-1) and the local seat (0).
    if (t < 1) return -1;
    const Player& p = seats_[t];
    if (leaver) *leaver = p;
    // Kept before clearSeat, while p still refers to the leaver's data.
    if (inGame_ && p.participating && p.team != 0) departed_.keep(t, p);
    seats_.clearSeat(t);
    if (info_.players > 0) --info_.players;
    return t;
}

int GameRoom::masterChanged(std::string_view id, int32_t serial) {
    int t = seats_.setMaster(id);
    if (t < 0) return -1;
    info_.masterId.setBytes(id);
    info_.masterSerial = serial;
    return t;
}

bool GameRoom::teamChanged(int tableIndex, int team) {
    if (tableIndex < 0 || tableIndex >= SeatTable::kSize || team < 0 || team >= 4) return false;
    Player& p = seats_[tableIndex];
    // A seat in the running match, or an empty one, keeps its team.
    if (p.participating || !p.occupied()) return false;
    p.team = team;
    return true;
}

bool GameRoom::picturesReady(int serverSeat, int count) {
    int t = seats_.toTableIndex(serverSeat);
    if (t < 0) return false;
    seats_[t].picturesReady = count;
    return true;
}

bool GameRoom::optionsChanged(const MsgRoomOptions& m) {
    RoomOptions before = options_;
    options_.apply(m);
    // Written back so the room record shows the same options as options_. superRoom is not
    // written.
    options_.storeInto(info_);
    // A change to time, items or mode alone leaves the picture set as it was.
    return before.pictures != options_.pictures || before.layout != options_.layout;
}

bool GameRoom::startButtonShown() const {
    return StartRule::showStart(seats_, people(), options_.pictures);
}

std::optional<MsgTeam> GameRoom::teamRequest(int team) const {
    if (inGame_ || team < 0 || team >= 4 || team == seats_.me().team) return std::nullopt;
    MsgTeam m;
    m.room = info_.room;
    m.seat = seats_.mySeat();
    m.userId = seats_.me().user.userId;
    m.value = team;
    return m;
}

std::optional<MsgGameStartRequest> GameRoom::startRequest() const {
    if (inGame_ || people() <= 1 || !seats_.iAmMaster()) return std::nullopt;
    MsgGameStartRequest m;
    m.room = info_.room;
    m.seat = seats_.mySeat();
    m.userId = seats_.me().user.userId;
    return m;
}

std::optional<MsgRoomOptionsRequest> GameRoom::settingsClick(int x, int y) const {
    if (!seats_.iAmMaster() || seats_.me().playing) return std::nullopt;
    std::optional<BoardCell> cell = SettingsBoard::cellAt(x, y);
    if (!cell) return std::nullopt;
    // The chosen options go only into the request; options_ changes later, through optionsChanged.
    RoomOptions next = SettingsBoard::choose(options_, *cell);
    MsgRoomOptionsRequest m;
    m.room = info_.room;
    m.seat = seats_.mySeat();
    m.userId = seats_.me().user.userId;
    m.pictures = next.pictures;
    m.itemMode = next.items;
    m.gameMode = next.mode;
    m.timeLimit = next.time;
    m.layout = next.layout;
    return m;
}

std::optional<MsgRoomLeave> GameRoom::leaveRequest() {
    // Only reset clears the flag, so one request goes out per room.
    if (leaveRequested_) return std::nullopt;
    leaveRequested_ = true;
    return leaveRequestFor(info_.room, seats_.me().user);
}

// Static and fed explicit values, so it can build a leave message when enter refused the room and
// no record was taken.
MsgRoomLeave GameRoom::leaveRequestFor(int32_t room, const UserInfo& me) {
    MsgRoomLeave m;
    m.room = room;
    m.seat = me.serial;
    m.userId = me.userId;
    return m;
}

}  // namespace zembla
