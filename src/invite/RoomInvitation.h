// RoomInvitation: the room's invitation window as the room screen's
// invitation button sees it.
#pragma once

namespace zembla {

class RoomInvitation {
  public:
    // The invitation button: the window shows, or hides when it is shown.
    virtual void toggleInvitation() = 0;

  protected:
    ~RoomInvitation() = default;
};

// A room screen made without an invitation window (tests) does nothing.
class NullRoomInvitation final : public RoomInvitation {
  public:
    void toggleInvitation() override {}
};

}  // namespace zembla
