// ProfileHandlers: MSG_PROFILE, the server's answer to a profile request.
// The request is over; a user to show opens the profile view-only, unless a
// profile is open already.
#pragma once

#include "app/MessageDispatcher.h"
#include "model/session/SessionState.h"
#include "profile/ProfileWindow.h"
#include "protocol/LobbyMessages.h"

namespace zembla {

class ProfileHandlers {
  public:
    ProfileHandlers(ProfileWindow& window, SessionState& state) : window_(window), state_(state) {}

    // False when another feature already routes its signal.
    bool registerRoutes(MessageDispatcher& dispatcher);

    void onProfile(const MsgProfile& m);

  private:
    ProfileWindow& window_;
    SessionState& state_;
};

}  // namespace zembla
