// GameRoomLayout: where the room screen's buttons, title and information
// lines, seat boxes, settings board, opening and chat sit in its 1024 × 768
// area, with their sprites and command ids.
#pragma once

#include <cstdint>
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
    kTeamNone = 7134,
    kTeam1 = 7135,
    kTeam2 = 7136,
    kTeam3 = 7137,
    kStart = 7138,
    kPreviousPicture = 7139,
    kNextPicture = 7140,
    kHint = 7132,
    kReport = 7133,
    kChatInputId = 7150,
};

// The art a room button is drawn from; each sprite holds four images per button.
enum class ButtonArt : uint8_t { Top, Setting, Stage, Eye, Chat };
inline constexpr std::string_view kBackSprite = "GameBack.spr";
inline constexpr int kBackFrame = 0;
inline constexpr std::string_view kTopButtonSprite = "TopButton.spr";
inline constexpr std::string_view kSettingSprite = "Setting.spr";
// The match's buttons: previous and next picture (StageBtn.spr) and the
// hint button (MagicEye.spr).
inline constexpr std::string_view kStageButtonSprite = "StageBtn.spr";
inline constexpr std::string_view kHintButtonSprite = "MagicEye.spr";
// The chat box's report button is its sprite's image set 3.
inline constexpr std::string_view kChatBoxSprite = "ChatBox.spr";
inline constexpr int kImagesPerButton = 4;
constexpr std::string_view buttonSprite(ButtonArt art) {
    switch (art) {
        case ButtonArt::Top:
            return kTopButtonSprite;
        case ButtonArt::Setting:
            return kSettingSprite;
        case ButtonArt::Stage:
            return kStageButtonSprite;
        case ButtonArt::Eye:
            return kHintButtonSprite;
        case ButtonArt::Chat:
            return kChatBoxSprite;
    }
    return {};
}
// Where each button sits and what it does is one table of the room screen
// (CGameDlg::kControls).

// Title line: the super-room mark, then "[N번방] : title" outlined.
inline constexpr Point kSuperMark = {225, 5};
inline constexpr Point kTitle = {277, 5};
inline constexpr Rgb kSuperMarkInk{255, 70, 70};
inline constexpr Rgb kTitleOutline{0, 70, 70};
inline constexpr Rgb kTitleInk{210, 220, 255};
// Room information line on the top bar, right of the title and left of the
// top buttons: head count and the five options.
inline constexpr Point kInfoLine = {560, 5};
inline constexpr Rgb kInfoInk{230, 235, 240};

// Seat boxes (CharBack.spr, 120 × 100), table index 0 (me) first, down the
// left edge between the top bar and the chat box.
inline constexpr std::string_view kSeatSprite = "CharBack.spr";
inline constexpr std::string_view kPlateSprite = "UserBack.spr";
inline constexpr std::string_view kMasterSprite = "RoomMaster.spr";
inline constexpr int kSeatLeft = 6, kSeatTop = 40, kSeatWidth = 120, kSeatHeight = 100, kSeatGap = 4;
constexpr Rect seatBox(int tableIndex) {
    const int top = kSeatTop + tableIndex * (kSeatHeight + kSeatGap);
    return {kSeatLeft, top, kSeatLeft + kSeatWidth, top + kSeatHeight};
}
// CharBack.spr frames: another's seat, mine, empty, teams 1..3 from 3.
inline constexpr int kSeatFrameOther = 0, kSeatFrameMine = 1, kSeatFrameEmpty = 2, kSeatFrameTeam1 = 3;
// UserBack.spr frames: another's plate, mine, the empty seat's.
inline constexpr int kPlateFrameOther = 0, kPlateFrameMine = 1, kPlateFrameEmpty = 5;
// Inside a seat box: the character, the grade, the master's crown, the
// picture count and the name plate (offsets from the box's corner).
inline constexpr Rect kSeatCharacter = {4, 4, 62, 74};
inline constexpr Point kSeatGrade = {66, 6};
inline constexpr Point kSeatMaster = {88, 22};
inline constexpr Point kSeatPictures = {66, 48};
inline constexpr Point kSeatPlate = {5, 78};
inline constexpr Point kSeatName = {10, 81};
inline constexpr Rgb kSeatFace{28, 52, 44};
inline constexpr Rgb kSeatEmpty{18, 32, 28};
inline constexpr Rgb kSeatInk{240, 240, 240};
inline constexpr Rgb kSeatDarkInk{40, 40, 40};
inline constexpr Rgb kMasterInk{255, 210, 80};
// A departed player's box is shaded at this translucency (0..31).
inline constexpr int kDepartedShade = 16;
// Team colours 0 (no team) .. 3, for the strip drawn without the seat art.
inline constexpr Rgb kTeamColours[4] = {{120, 130, 130}, {230, 90, 80}, {80, 150, 230}, {170, 100, 200}};

// The settings board (Setting.spr).
inline constexpr int kBoardFrame = 20, kMarkerFrame = 21;
inline constexpr int kMarkerLevel = 14;  // translucency 0..31 of the marker over its cell
inline constexpr Point kBoard = {248, 219};
inline constexpr Rect kBoardRect = {248, 219, 748, 519};
// Marker positions: pictures 6/8/10, layout 0..2, time 0..3, items (the
// no-item game first), mode 0..1.
inline constexpr int kMarkerColumns[] = {312, 382, 452};
inline constexpr int kTimeMarkerColumns[] = {312, 370, 428, 485};
inline constexpr int kPicturesMarkerY = 289, kLayoutMarkerY = 333, kTimeMarkerY = 377, kItemsMarkerY = 421,
                     kModeMarkerY = 465;

// In a no-item game the item slots are covered (Item.spr frame 28).
inline constexpr std::string_view kItemSprite = "Item.spr";
inline constexpr int kNoItemCoverFrame = 28;
inline constexpr Point kNoItemCover = {128, 615};

// The opening (Opening.spr over the play area): animation 0 once, then 1 held.
inline constexpr std::string_view kOpeningSprite = "Opening.spr";
inline constexpr Point kOpening = {140, 38};
inline constexpr int kOpeningAnimation = 0, kOpeningHeldAnimation = 1;

// The chat box under the seats: the room's chat pane and its input line.
inline constexpr Rect kChatPane = {14, 672, 331, 737};
inline constexpr Rect kChatInput = {14, 742, 302, 762};
inline constexpr Rgb kChatBack{20, 36, 28};
inline constexpr Rgb kInputBack{236, 240, 236};
inline constexpr Rgb kInputInk{32, 32, 32};

}  // namespace zembla::room
