/*
 * Handles the server's profile answer: clears the pending request, then opens the profile
 * view-only for a user with an id, unless one is showing.
 */
#include "profile/ProfileHandlers.h"

#include "app/MessageRoutes.h"

namespace zembla {

bool ProfileHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = ProfileHandlers;
    return dispatcher.add({
        routeTo<&H::onProfile>(*this, From::Any),
    });
}

void ProfileHandlers::onProfile(const MsgProfile& m) {
    state_.requestPending = 0;
    if (m.user.userId.empty() || window_.showingProfile()) return;
    window_.showProfile(m.user, true);
}

}  // namespace zembla
