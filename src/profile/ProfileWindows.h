// ProfileWindows: the profile dialog in the program, centred on the main
// window, one at a time.
#pragma once

#include "app/MessageSend.h"
#include "profile/ProfileWindow.h"

namespace zembla {

class AvatarLibrary;
class Font;
class SessionState;
class Window;

class ProfileWindows final : public ProfileWindow {
  public:
    ProfileWindows(Window& owner, Font& font, SessionState& session, MessageSink& sink)
        : owner_(owner), font_(font), session_(session), sink_(sink) {}
    void setAvatar(const AvatarLibrary* avatar) { avatar_ = avatar; }

    void showProfile(const UserInfo& user, bool viewOnly) override;
    bool showingProfile() const override { return showing_; }

  private:
    Window& owner_;
    Font& font_;
    SessionState& session_;
    MessageSink& sink_;
    const AvatarLibrary* avatar_ = nullptr;
    bool showing_ = false;
};

}  // namespace zembla
