// RoomOptions: the five options the room master sets on the settings board,
// plus the super-room flag, with their display texts. The server's
// MSG_ROOM_OPTIONS sets them; values it should not send are mapped to the
// nearest meaning instead of being stored as they come.
#pragma once

#include <cstdint>
#include <string_view>

#include "protocol/GameMessages.h"
#include "protocol/RoomRecords.h"

namespace zembla {

struct RoomOptions {
    int pictures = 6;  // 6, 8 or 10
    int layout = 0;    // 0 side by side, 1 one above the other, 2 random
    int time = 0;      // 0..3: 3, 5, 7, 10 minutes
    int items = 0;     // 0 item game, 1 no-item game
    int mode = 0;      // 0 normal, 1 competitive
    bool superRoom = false;

    static RoomOptions fromRoom(const RoomInfo& room);
    // Applies the server's options: pictures 6 or 8, anything else 10; items
    // and mode non-zero mean 1; time taken only when 0..3 and layout only when
    // 0..2 (otherwise the old value stays).
    void apply(const MsgRoomOptions& m);
    void storeInto(RoomInfo& room) const;
    bool operator==(const RoomOptions&) const = default;

    // "가로", "세로", "랜덤"; "3분" .. "10분"; "아이템" / "노템"; "일반" / "경쟁".
    // Out-of-range values give an empty text.
    static std::string_view layoutText(int layout);
    static std::string_view timeText(int time);
    static std::string_view itemsText(int items);
    static std::string_view modeText(int mode);
};

}  // namespace zembla
