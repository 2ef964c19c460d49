// UserListStore: the lobby's user list and the client's directory of lobby
// users. Users are kept in arrival order (user numbers unique); the view shows
// all users (mode 1) or the waiting ones (mode 2); mode 3 shows the members of
// one room instead. The selection follows the selected user's id through every
// rebuild and is cleared when that user leaves the view. The three sort keys
// share one direction byte. Lookups and sorts allocate nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/lobby/ListScroll.h"
#include "protocol/RoomRecords.h"

namespace zembla {

// In the order of the header commands 1227..1229.
enum class UserSortKey : uint8_t { Id, Sex, Room };

class UserListStore {
  public:
    static constexpr int kViewRows = 210;
    static constexpr int kPageRows = 9;
    static constexpr int kAllUsers = 1;
    static constexpr int kWaitingUsers = 2;
    static constexpr int kRoomMembers = 3;
    static constexpr int16_t kInLobby = 1;
    static constexpr int16_t kInRoom = 3;

    UserListStore();

    // False when the user number is already stored.
    bool add(const UserListEntry& user);
    // False for a negative user number; otherwise copies id, place, room,
    // sex and the counters into the stored user of that number (if any).
    bool update(const UserListEntry& user);
    // What an update changes of a stored user: id, place, room, sex and the
    // counters (the nickname and the rest stay). Both user stores use it.
    static void applyUpdate(UserListEntry& stored, const UserListEntry& update);
    void remove(int32_t serial);
    void clear();

    // Exact byte comparison of the stored id or nickname; null when absent.
    const UserListEntry* findBySerial(int32_t serial) const;
    const UserListEntry* findById(std::string_view id) const;
    const UserListEntry* findByNickname(std::string_view nickname) const;
    const std::vector<UserListEntry>& users() const { return users_; }

    // 1 and 2 rebuild the view; anything else shows the room members.
    void setMode(int mode);
    int mode() const { return mode_; }

    // Flips the shared direction, sorts the store, rebuilds modes 1 and 2.
    void sortBy(UserSortKey key);
    uint8_t direction() const { return direction_; }

    int shownCount() const { return shown_; }
    const UserListEntry* viewRow(int index) const;
    const UserListEntry* screenRow(int row) const { return viewRow(scroll_.top() + row); }
    ListScroll& scroll() { return scroll_; }
    const ListScroll& scroll() const { return scroll_; }

    int selectedIndex() const { return selectedIndex_; }
    std::string_view selectedId() const { return selectedId_.view(); }
    // Selects the user with this id when the view holds him and puts him on
    // the top row.
    void selectById(std::string_view id);
    // A press on a screen row: a user with a number >= 0 is selected, an
    // empty row clears the selection.
    void pressRow(int row);
    // The user a menu command acts on: none in mode 3, while a request is
    // pending, or when the selected user's id is empty.
    const UserListEntry* selectedUser(bool requestPending) const;

    // Mode 3: the room and its members with an id, packed to the front.
    void showRoom(const RoomInfo& room, const UserInfo (&members)[kSeats]);
    // The shown room's number in mode 3, else -1.
    int32_t shownRoomNumber() const { return mode_ == kRoomMembers ? shownRoom_.room : -1; }
    const RoomInfo& shownRoom() const { return shownRoom_; }
    int memberCount() const { return memberCount_; }
    const UserInfo* member(int slot) const;
    // A press on member row 0..5: a member is selected, elsewhere cleared.
    void pressMember(int slot);
    const UserInfo* selectedMember() const;

  private:
    void rebuild();
    void clearSelection();
    int indexOf(int32_t serial) const;

    std::vector<UserListEntry> users_;
    std::array<int32_t, kViewRows> view_{};  // store indices; a store may hold more users than int16 counts
    int shown_ = 0;
    int mode_ = kAllUsers;
    uint8_t direction_ = 1;
    ListScroll scroll_{kPageRows};
    int selectedIndex_ = -1;
    RawId<20> selectedId_;
    RoomInfo shownRoom_;
    UserInfo members_[kSeats];
    int memberCount_ = 0;
};

}  // namespace zembla
