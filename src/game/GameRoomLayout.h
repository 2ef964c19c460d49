// GameRoomLayout: where the room screen's top buttons, title line and seat
// boxes sit in its 1024 × 768 area, with their sprites and command ids.
#pragma once

#include <string_view>

#include "gfx/Geometry.h"
#include "gfx/Rgb.h"

namespace zembla::room {

// Command ids of the room screen's buttons.
enum Command : int {
    kLeave = 7125,
    kInvite = 7126,
    kFullScreen = 7127,
    kOptions = 7128,
    kBanish = 7129,
    kMinimise = 7130,
};

struct SpriteButtonPlace {
    int id;
    int imageSet;  // TopButton.spr holds four images per button
    Point at;
};

inline constexpr std::string_view kBackSprite = "GameBack.spr";
inline constexpr int kBackFrame = 0;
inline constexpr std::string_view kTopButtonSprite = "TopButton.spr";
inline constexpr int kTopImagesPerButton = 4;

inline constexpr SpriteButtonPlace kTopButtons[] = {
    {kLeave, 1, {996, 0}},   {kInvite, 5, {859, 0}}, {kFullScreen, 7, {971, 0}},
    {kOptions, 3, {901, 0}}, {kBanish, 6, {817, 0}}, {kMinimise, 0, {946, 0}},
};

// Title line: the super-room mark, then "[N번방] : title" outlined.
inline constexpr Point kSuperMark = {225, 5};
inline constexpr Point kTitle = {277, 5};
inline constexpr Rgb kSuperMarkInk{255, 70, 70};
inline constexpr Rgb kTitleOutline{0, 70, 70};
inline constexpr Rgb kTitleInk{210, 220, 255};
// Room information line under the title: options and head count.
inline constexpr Point kInfoLine = {277, 22};
inline constexpr Rgb kInfoInk{230, 235, 240};

// Seat boxes, table index 0 (me) first, down the left edge.
inline constexpr int kSeatLeft = 4, kSeatTop = 40, kSeatWidth = 124, kSeatHeight = 84, kSeatGap = 4;
constexpr Rect seatBox(int tableIndex) {
    const int top = kSeatTop + tableIndex * (kSeatHeight + kSeatGap);
    return {kSeatLeft, top, kSeatLeft + kSeatWidth, top + kSeatHeight};
}
inline constexpr Rgb kSeatFace{28, 52, 44};
inline constexpr Rgb kSeatEmpty{18, 32, 28};
inline constexpr Rgb kSeatInk{240, 240, 240};
inline constexpr Rgb kMasterInk{255, 210, 80};
// Team colours 0 (no team) .. 3.
inline constexpr Rgb kTeamColours[4] = {{120, 130, 130}, {230, 90, 80}, {80, 150, 230}, {170, 100, 200}};

}  // namespace zembla::room
