// LobbyGreeting: the lines the lobby writes into its chat pane when the user
// arrives — the welcome block after the log-in, the points won or lost since
// the connection and in the room just left, and the running items with the
// time they have left. Texts are UTF-8; `now` is the local calendar time
// (the items' ends are counted on the server's clock through the session's
// offset).
#pragma once

#include <ctime>

#include "app/ScreenViews.h"
#include "model/session/SessionState.h"

namespace zembla {

class LobbyGreeting {
  public:
    // After the log-in (or a channel change): the welcome block, the report
    // and health lines, the sound-device lines when it failed, the items.
    static void welcome(ChatPaneView& pane, const SessionState& s, bool soundDeviceFailed, std::time_t now);
    // Back from a room: the two score lines (green "+n", red when points
    // were lost), then the items.
    static void returned(ChatPaneView& pane, const SessionState& s, std::time_t now);
    // One line per running item: "◆ [name] 사용중 (남은 시간 : …)".
    static void itemTimes(ChatPaneView& pane, const SessionState& s, std::time_t now);
};

}  // namespace zembla
