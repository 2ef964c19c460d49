/*
 * Holds up to kCapacity invite entries in arrival order, each with a tick, plus a scroll position
 * and a selected entry index. Every change to the entry count goes through rebuild, which passes
 * the new count to scroll_ and drops a selection that fell past the end. Screen rows map to
 * entries through the scroll top.
 */
#include "model/lobby/InviteUserStore.h"

#include "model/lobby/UserListStore.h"

namespace zembla {

InviteUserStore::InviteUserStore(bool waitingOnly)
    : waitingOnly_(waitingOnly), scroll_(waitingOnly ? 5 : 10) {
    // add stops at kCapacity, so push_back never reallocates.
    entries_.reserve(kCapacity);
}

bool InviteUserStore::add(const UserListEntry& user) {
    // A serial already present is refused, so each serial appears at most once.
    if (static_cast<int>(entries_.size()) >= kCapacity || indexOf(user.serial) >= 0) return false;
    if (waitingOnly_ && user.place != UserListStore::kInLobby) return false;
    entries_.push_back(InviteEntry{user, 0});
    rebuild();
    return true;
}

bool InviteUserStore::update(const UserListEntry& user) {
    int i = indexOf(user.serial);
    if (i < 0) return false;
    // In the waiting-only store, a user who leaves the lobby is removed and true is returned.
    // Other updates return false even when fields changed.
    if (waitingOnly_ && user.place != UserListStore::kInLobby) {
        entries_.erase(entries_.begin() + i);
        rebuild();
        return true;
    }
    UserListStore::applyUpdate(entries_[i].user, user);
    return false;
}

bool InviteUserStore::removeById(std::string_view id) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Only the first entry with the id is removed.
        if (entries_[i].user.userId.view() != id) continue;
        entries_.erase(entries_.begin() + static_cast<long>(i));
        rebuild();
        return true;
    }
    return false;
}

void InviteUserStore::clear() {
    entries_.clear();
    selected_ = -1;
    rebuild();
}

int InviteUserStore::indexOf(int32_t serial) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].user.serial == serial) return static_cast<int>(i);
    }
    return -1;
}

const InviteEntry* InviteUserStore::findBySerial(int32_t serial) const {
    int i = indexOf(serial);
    return i >= 0 ? &entries_[i] : nullptr;
}

bool InviteUserStore::setChosen(int32_t serial, int32_t chosen) {
    int i = indexOf(serial);
    if (i < 0) return false;
    // Any nonzero value is stored as 1.
    entries_[i].chosen = chosen ? 1 : 0;
    return true;
}

void InviteUserStore::chosenUsers(std::vector<UserListEntry>& out) const {
    // out is emptied first, so it holds only this store's ticked users.
    out.clear();
    for (const InviteEntry& e : entries_) {
        if (e.chosen == 1) out.push_back(e.user);
    }
}

void InviteUserStore::rebuild() {
    int count = static_cast<int>(entries_.size());
    scroll_.setCount(count, count > scroll_.pageRows());
    if (selected_ >= count) selected_ = -1;
}

const InviteEntry* InviteUserStore::screenRow(int row) const {
    if (row < 0 || row >= scroll_.pageRows()) return nullptr;
    // Example: with top 3, row 2 is entry 5; a row past the last entry gives null.
    int i = scroll_.top() + row;
    return i < static_cast<int>(entries_.size()) ? &entries_[i] : nullptr;
}

int InviteUserStore::serialAtRow(int row) const {
    const InviteEntry* e = screenRow(row);
    return e ? e->user.serial : -1;
}

void InviteUserStore::select(int row) {
    const InviteEntry* e = screenRow(row);
    // selected_ keeps the entry index, top + row, so it names the same entry after scrolling.
    selected_ = e ? scroll_.top() + row : -1;
}

}  // namespace zembla
