/*
 * Keeps lobby users in a vector and, in modes 1 and 2, an index view of at most 210 rows rebuilt
 * after adds, updates, removes and sorts; in mode 3 rebuild leaves the view alone and a packed
 * copy of one room's members is shown instead. The selection is held twice, as a row index and as
 * the user's id, and rebuild uses the id to find the row again. In mode 3 the same index names a
 * member slot.
 */
#include "model/lobby/UserListStore.h"

#include <algorithm>

#include "model/lobby/TextOrder.h"

namespace zembla {

namespace {
int compareKey(UserSortKey key, const UserListEntry& a, const UserListEntry& b) {
    // Ids go through TextOrder, so ASCII case is ignored; sex and room compare as numbers.
    auto diff = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (key) {
        case UserSortKey::Id:
            return TextOrder::compare(a.userId.view(), b.userId.view());
        case UserSortKey::Sex:
            return diff(a.sex, b.sex);
        case UserSortKey::Room:
            return diff(a.room, b.room);
    }
    return 0;
}
}  // namespace

UserListStore::UserListStore() {
    // Reserving the view's capacity keeps the first 210 adds from reallocating.
    users_.reserve(kViewRows);
    clear();
}

bool UserListStore::add(const UserListEntry& user) {
    if (indexOf(user.serial) >= 0) return false;
    users_.push_back(user);
    rebuild();
    return true;
}

void UserListStore::applyUpdate(UserListEntry& u, const UserListEntry& update) {
    u.userId.setBytes(update.userId.view());
    u.place = update.place;
    u.room = update.room;
    u.sex = update.sex;
    u.wins = update.wins;
    u.losses = update.losses;
    u.points = update.points;
}

bool UserListStore::update(const UserListEntry& user) {
    // Any non-negative number returns true, even when no stored user has it; the view is rebuilt
    // either way.
    if (user.serial < 0) return false;
    int i = indexOf(user.serial);
    if (i >= 0) applyUpdate(users_[i], user);
    rebuild();
    return true;
}

void UserListStore::remove(int32_t serial) {
    if (users_.empty()) return;
    int i = indexOf(serial);
    if (i >= 0) users_.erase(users_.begin() + i);
    rebuild();
}

void UserListStore::clear() {
    users_.clear();
    view_.fill(-1);
    shown_ = 0;
    scroll_.setCount(0, false);
    clearSelection();
}

int UserListStore::indexOf(int32_t serial) const {
    for (size_t i = 0; i < users_.size(); ++i) {
        if (users_[i].serial == serial) return static_cast<int>(i);
    }
    return -1;
}

const UserListEntry* UserListStore::findBySerial(int32_t serial) const {
    int i = indexOf(serial);
    return i >= 0 ? &users_[i] : nullptr;
}

const UserListEntry* UserListStore::findById(std::string_view id) const {
    for (const UserListEntry& u : users_) {
        if (u.userId.view() == id) return &u;
    }
    return nullptr;
}

const UserListEntry* UserListStore::findByNickname(std::string_view nickname) const {
    for (const UserListEntry& u : users_) {
        if (u.nickname.view() == nickname) return &u;
    }
    return nullptr;
}

void UserListStore::setMode(int mode) {
    // Any value other than 1 or 2 becomes 3, and mode 3 is not rebuilt here.
    mode_ = (mode == kAllUsers || mode == kWaitingUsers) ? mode : kRoomMembers;
    if (mode_ != kRoomMembers) rebuild();
}

void UserListStore::sortBy(UserSortKey key) {
    // All three keys share this direction, which starts at 1: the first sort is descending, and
    // each later sort on any key reverses the previous one.
    direction_ = direction_ ? 0 : 1;
    bool ascending = direction_ == 1;
    std::sort(users_.begin(), users_.end(), [key, ascending](const UserListEntry& a, const UserListEntry& b) {
        int c = compareKey(key, a, b);
        return ascending ? c < 0 : c > 0;
    });
    if (mode_ != kRoomMembers) rebuild();
}

void UserListStore::rebuild() {
    if (mode_ == kRoomMembers) return;  // rebuilt when mode 1 or 2 comes back
    view_.fill(-1);
    shown_ = 0;
    bool selectionFound = false;
    for (size_t i = 0; i < users_.size() && shown_ < kViewRows; ++i) {
        const UserListEntry& u = users_[i];
        if (mode_ == kWaitingUsers && u.place != kInLobby) continue;
        // The index follows the user: one selected on view row 4 who sorts to the front gets index
        // 0.
        if (!selectedId_.empty() && u.userId == selectedId_) {
            selectedIndex_ = shown_;
            selectionFound = true;
        }
        view_[shown_++] = static_cast<int32_t>(i);
    }
    // The selection is dropped when its user is filtered out, as when a selected user's place is
    // no longer the lobby while mode 2 is shown.
    if (!selectionFound) clearSelection();
    scroll_.setCount(shown_, shown_ > kPageRows);
}

void UserListStore::clearSelection() {
    selectedIndex_ = -1;
    // An empty id also keeps rebuild from matching anyone.
    selectedId_ = RawId<20>{};
}

const UserListEntry* UserListStore::viewRow(int index) const {
    if (index < 0 || index >= shown_) return nullptr;
    return &users_[view_[index]];
}

void UserListStore::selectById(std::string_view id) {
    for (int i = 0; i < shown_; ++i) {
        // An empty id selects nothing.
        if (id.empty() || viewRow(i)->userId.view() != id) continue;
        selectedIndex_ = i;
        selectedId_.setBytes(id);
        // setTop clamps: with 20 rows shown and the user on row 15, the top becomes 11, the
        // largest top for a 9-row page.
        scroll_.setTop(i);
        return;
    }
}

void UserListStore::pressRow(int row) {
    const UserListEntry* u = screenRow(row);
    if (!u || u->serial < 0) {
        clearSelection();
        return;
    }
    // The stored index is the view row, not the screen row: screen row 2 with top 5 gives 7.
    selectedIndex_ = scroll_.top() + row;
    selectedId_ = u->userId;
}

const UserListEntry* UserListStore::selectedUser(bool requestPending) const {
    // Returns null in mode 3, where selectedIndex_ is a member slot, and while a request is
    // pending.
    if (mode_ == kRoomMembers || requestPending) return nullptr;
    const UserListEntry* u = viewRow(selectedIndex_);
    return (u && !u->userId.empty()) ? u : nullptr;
}

void UserListStore::showRoom(const RoomInfo& room, const UserInfo (&members)[kSeats]) {
    shownRoom_ = room;
    memberCount_ = 0;
    for (const UserInfo& m : members) {
        // Members without an id are skipped: seats 0, 2 and 5 filled give slots 0, 1 and 2 and a
        // count of 3.
        if (!m.userId.empty()) members_[memberCount_++] = m;
    }
    // Trailing slots are reset so nothing from an earlier room stays behind.
    for (int i = memberCount_; i < kSeats; ++i) members_[i] = UserInfo{};
    mode_ = kRoomMembers;
    clearSelection();
}

const UserInfo* UserListStore::member(int slot) const {
    if (slot < 0 || slot >= memberCount_) return nullptr;
    return &members_[slot];
}

void UserListStore::pressMember(int slot) {
    const UserInfo* m = member(slot);
    if (!m || m->serial < 0) {
        clearSelection();
        return;
    }
    // The slot shares the index field the view uses, which is why selectedMember reads it only in
    // mode 3.
    selectedIndex_ = slot;
    selectedId_ = m->userId;
}

const UserInfo* UserListStore::selectedMember() const {
    return mode_ == kRoomMembers ? member(selectedIndex_) : nullptr;
}

}  // namespace zembla
