/*
 * Converts room options between the room record, the server's options message and display texts.
 * Each conversion into the option fields brings its input into the ranges those fields use.
 */
#include "model/room/RoomOptions.h"

namespace zembla {

namespace {
std::string_view pick(int index, std::initializer_list<std::string_view> texts) {
    // An index past the list, such as timeText(4), gives an empty view instead of reading outside
    // the list.
    if (index < 0 || index >= static_cast<int>(texts.size())) return {};
    return texts.begin()[index];
}
}  // namespace

RoomOptions RoomOptions::fromRoom(const RoomInfo& room) {
    RoomOptions o;
    o.pictures = room.pictures;
    o.layout = room.layout;
    o.time = room.timeLimit;
    o.items = room.itemMode ? 1 : 0;
    o.mode = room.gameMode ? 1 : 0;
    o.superRoom = room.superRoom != 0;
    return o;
}

void RoomOptions::apply(const MsgRoomOptions& m) {
    // A count of 7 or of 0 pictures both become 10.
    pictures = (m.pictures == 6 || m.pictures == 8) ? m.pictures : 10;
    items = m.itemMode ? 1 : 0;
    mode = m.gameMode ? 1 : 0;
    // A time of 5 leaves the previous time in place.
    if (m.timeLimit >= 0 && m.timeLimit <= 3) time = m.timeLimit;
    if (m.layout >= 0 && m.layout <= 2) layout = m.layout;
}

void RoomOptions::storeInto(RoomInfo& room) const {
    // superRoom is not written here; it comes only from the record, through fromRoom.
    room.pictures = static_cast<uint8_t>(pictures);
    room.layout = static_cast<uint8_t>(layout);
    room.timeLimit = static_cast<uint8_t>(time);
    room.itemMode = static_cast<uint8_t>(items);
    room.gameMode = static_cast<uint8_t>(mode);
}

std::string_view RoomOptions::layoutText(int layout) {
    return pick(layout, {"가로", "세로", "랜덤"});
}
std::string_view RoomOptions::timeText(int time) {
    return pick(time, {"3분", "5분", "7분", "10분"});
}
std::string_view RoomOptions::itemsText(int items) {
    return pick(items, {"아이템", "노템"});
}
std::string_view RoomOptions::modeText(int mode) {
    return pick(mode, {"일반", "경쟁"});
}

}  // namespace zembla
