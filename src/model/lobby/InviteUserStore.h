// InviteUserStore: one of the invitation window's two user lists, from which
// the room master ticks the users to invite. Each user carries a chosen flag.
// The waiting-users list keeps only users in the lobby; the all-users list
// keeps everyone. Both hold at most 210 users, the rows a view can show.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/lobby/ListScroll.h"
#include "protocol/RoomRecords.h"

namespace zembla {

struct InviteEntry {
    UserListEntry user;
    int32_t chosen = 0;  // 1 when ticked
};

class InviteUserStore {
  public:
    static constexpr int kCapacity = 210;

    // waitingOnly: the list of users in the lobby (5 rows a page), otherwise
    // all users (10 rows a page).
    explicit InviteUserStore(bool waitingOnly);

    bool waitingOnly() const { return waitingOnly_; }
    // False when full, when the number is stored, or (waiting list) when the
    // user is not in the lobby.
    bool add(const UserListEntry& user);
    // Copies the user's fields into the stored user of that number. In the
    // waiting list a user who left the lobby is removed: true then (the
    // ticks changed).
    bool update(const UserListEntry& user);
    // Removes the user with exactly this id; true when one was removed.
    bool removeById(std::string_view id);
    void clear();

    const InviteEntry* findBySerial(int32_t serial) const;
    // Sets the chosen flag of the user with that number; false when absent.
    bool setChosen(int32_t serial, int32_t chosen);
    // Appends the ticked users to out (cleared first).
    void chosenUsers(std::vector<UserListEntry>& out) const;
    const std::vector<InviteEntry>& entries() const { return entries_; }

    ListScroll& scroll() { return scroll_; }
    const ListScroll& scroll() const { return scroll_; }
    // The entry drawn on screen row r, or null.
    const InviteEntry* screenRow(int row) const;
    int serialAtRow(int row) const;
    int selectedIndex() const { return selected_; }
    void select(int row);

  private:
    int indexOf(int32_t serial) const;
    void rebuild();

    bool waitingOnly_;
    std::vector<InviteEntry> entries_;
    ListScroll scroll_;
    int selected_ = -1;
};

}  // namespace zembla
