/*
 * Forwards each lobby change to both stores. A user's tick is kept equal in both by setting it
 * through setBoth, which changes every store that holds the serial.
 */
#include "model/lobby/InviteLists.h"

namespace zembla {

void InviteLists::add(const UserListEntry& user) {
    waiting_.add(user);
    all_.add(user);
    // A user already ticked in the other list stays ticked here.
    const InviteEntry* w = waiting_.findBySerial(user.serial);
    const InviteEntry* a = all_.findBySerial(user.serial);
    // Both stores must hold the serial; the waiting store refuses users outside the lobby.
    if (w && a && (w->chosen || a->chosen)) setBoth(user.serial, 1);
}

bool InviteLists::update(const UserListEntry& user) {
    // Only the waiting store's answer counts, because only it drops users on update.
    bool changed = waiting_.update(user);
    all_.update(user);
    return changed;
}

bool InviteLists::removeById(std::string_view id) {
    bool a = waiting_.removeById(id);
    bool b = all_.removeById(id);
    return a || b;
}

void InviteLists::clear() {
    waiting_.clear();
    all_.clear();
}

bool InviteLists::setBoth(int32_t serial, int32_t chosen) {
    bool a = waiting_.setChosen(serial, chosen);
    bool b = all_.setChosen(serial, chosen);
    return a || b;
}

bool InviteLists::pressRow(Which w, int row) {
    InviteUserStore& l = list(w);
    l.select(row);
    const InviteEntry* e = l.screenRow(row);
    if (!e) return false;
    // The flip follows this list's tick; the selection is set before the row is checked, so an
    // empty row still clears it.
    return setBoth(e->user.serial, e->chosen ? 0 : 1);
}

bool InviteLists::inviteSelected(Which w) {
    InviteUserStore& l = list(w);
    int i = l.selectedIndex();
    // selectedIndex counts entries, not screen rows.
    if (i < 0 || i >= static_cast<int>(l.entries().size())) return false;
    return setBoth(l.entries()[i].user.serial, 1);
}

}  // namespace zembla
