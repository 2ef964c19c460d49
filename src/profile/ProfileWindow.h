// ProfileWindow: the profile dialog as the lobby's detail button, the room's
// seat boxes and the server's answer to a profile request open it.
#pragma once

#include "protocol/UserInfo.h"

namespace zembla {

class ProfileWindow {
  public:
    // The profile of the user (modal). View-only hides the force-banish button.
    virtual void showProfile(const UserInfo& user, bool viewOnly) = 0;
    // A profile dialog is open now.
    virtual bool showingProfile() const = 0;

  protected:
    ~ProfileWindow() = default;
};

class NullProfileWindow final : public ProfileWindow {
  public:
    void showProfile(const UserInfo&, bool) override {}
    bool showingProfile() const override { return false; }
};

}  // namespace zembla
