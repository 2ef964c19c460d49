// InviteLists: the invitation window's two lists kept in step. A tick in one
// list ticks the same user in the other; every change of the ticks is
// reported so that the window can recount its invitations.
#pragma once

#include "model/lobby/InviteUserStore.h"

namespace zembla {

class InviteLists {
  public:
    enum class Which { Waiting, All };

    InviteUserStore& list(Which w) { return w == Which::Waiting ? waiting_ : all_; }
    const InviteUserStore& list(Which w) const { return w == Which::Waiting ? waiting_ : all_; }

    // The lobby's user changes, applied to both lists. update returns true
    // when a user left the waiting list (its ticks changed); removeById when
    // a user was removed.
    void add(const UserListEntry& user);
    bool update(const UserListEntry& user);
    bool removeById(std::string_view id);
    void clear();

    // A left press on a row: the user's tick flips in both lists; true when
    // the ticks changed. A press on an empty row clears the selection.
    bool pressRow(Which w, int row);
    // The menu's "invite": the selected user is ticked in both lists.
    bool inviteSelected(Which w);

  private:
    bool setBoth(int32_t serial, int32_t chosen);

    InviteUserStore waiting_{true};
    InviteUserStore all_{false};
};

}  // namespace zembla
