// The help line the game room's chat pane starts with on every entry.
#pragma once

#include <string_view>

#include "gfx/Rgb.h"

namespace zembla {

inline constexpr std::string_view kRoomHelpLine = "☆도움말☆\n- 모니터에서 50cm이상 떨어져서 게임을 하세요.\n";
inline constexpr Rgb kRoomHelpColour{255, 246, 110};

}  // namespace zembla
