// CNoChat: the program's one flood guard, shared by the lobby's and the game
// room's input lines, so a ban survives screen changes. It runs on the
// models' clock the program hands it.
#pragma once

#include "model/chat/FloodGuard.h"

namespace zembla {

class CNoChat {
  public:
    explicit CNoChat(const TickClock& clock) : guard_(clock) {}

    FloodGuard& guard() { return guard_; }
    bool banned() const { return guard_.banned(); }

  private:
    FloodGuard guard_;
};

}  // namespace zembla
