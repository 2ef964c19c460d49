// RoomListStore: the channel's rooms as the lobby's room list shows them. The
// rooms are kept in arrival order (room numbers unique) and re-ordered only by
// a sort; the view holds the rooms of the current filter (all rooms, or
// waiting rooms that are not full), with its scrolling, hovered row and
// selected room. Nine sort keys keep a direction each; a sort flips the key's
// direction first, so a header's first click sorts descending.
// The list repaints every 50 ms: lookups and sorts allocate nothing, and the
// store's room is reserved up front.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/lobby/ListScroll.h"
#include "protocol/RoomMessages.h"

namespace zembla {

// In the order of the header commands 1127..1135.
enum class RoomSortKey : uint8_t {
    Number,
    Pictures,
    NoItem,
    Competition,
    Title,
    Host,
    Players,
    Private,
    Playing
};

class RoomListStore {
  public:
    static constexpr int kViewRows = 80;  // the server numbers rooms 1..79
    static constexpr int kPageRows = 12;
    static constexpr int kSortKeys = 9;

    RoomListStore();

    // False when the number is already stored (that room stays unchanged).
    bool add(const RoomInfo& room);
    // Copies item mode, master id, head count, maximum, game mode, pictures
    // and playing from the change; the title, master nickname, secret and
    // super-room flags stay. An unknown number changes nothing.
    void update(const MsgRoomUpdate& change);
    void remove(int32_t room);
    // Empties the store and the view; top 0, no hover, no selection.
    void clear();

    const RoomInfo* find(int32_t room) const;
    // The rooms in store order (the quick start walks them).
    const std::vector<RoomInfo>& rooms() const { return rooms_; }

    // 0 all rooms, 1 waiting rooms only.
    void setWaitingOnly(bool waitingOnly);
    bool waitingOnly() const { return waitingOnly_; }

    // Flips the key's direction, sorts the whole store, rebuilds the view.
    void sortBy(RoomSortKey key);
    // 1 ascending, 0 descending.
    uint8_t direction(RoomSortKey key) const { return directions_[static_cast<int>(key)]; }

    int shownCount() const { return shown_; }
    // The room of a view row, or null.
    const RoomInfo* viewRow(int index) const;
    // The room drawn on screen row 0..11, or null.
    const RoomInfo* screenRow(int row) const { return viewRow(scroll_.top() + row); }
    ListScroll& scroll() { return scroll_; }
    const ListScroll& scroll() const { return scroll_; }

    // The screen row under a point of the list, or -1.
    static int rowAt(int x, int y);
    int hoveredRow() const { return hovered_; }
    void setHoveredRow(int row) { hovered_ = (row >= 0 && row < kPageRows) ? row : -1; }

    int selectedRoom() const { return selected_; }
    // A left press on a screen row: a room with a number above 0 toggles the
    // selection.
    void pressRow(int row);
    // The button's release asks for the selected room's members.
    std::optional<MsgRoomInfoRequest> releaseRequest() const;
    // A double click on a row selects its room and gives the number to join
    // (a non-negative number), else -1.
    int doubleClickRow(int row);
    // A right press on a row with a room above 0 selects it for the menu.
    bool contextRow(int row);

  private:
    void rebuild();
    int indexOf(int32_t room) const;

    std::vector<RoomInfo> rooms_;
    std::array<int32_t, kViewRows> view_{};  // store indices; a store may hold more rooms than int16 counts
    int shown_ = 0;
    bool waitingOnly_ = false;
    uint8_t directions_[kSortKeys];
    ListScroll scroll_{kPageRows};
    int hovered_ = -1;
    int selected_ = -1;
};

}  // namespace zembla
