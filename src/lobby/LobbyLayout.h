// LobbyLayout: where everything of the lobby sits in its 1024 × 768 area —
// the controls with their ids and pictures, the painted texts with their
// colours, the banner and the two character views. The room list and the
// user list are created by the lists at the two list rectangles.
#pragma once

#include <string_view>

#include "gfx/Geometry.h"
#include "gfx/Rgb.h"

namespace zembla::lobby {

// Control ids (commands).
enum Command : int {
    kChannel = 1032,
    kItem = 1055,
    kRoomList = 2000,
    kAllUsersTab = 1029,
    kWaitingUsersTab = 1033,
    kRoomInfoTab = 1036,
    kUserList = 2001,
    kCreateRoom = 1031,
    kJoin = 1030,
    kQuickStart = 1039,
    kChatPane = 1019,
    kChatInput = 1018,
    kReport = 1037,
    kFindBox = 1012,
    kFind = 1038,
    kRefuseWhispers = 1061,
    kRefuseInvitations = 1060,
    kAvatarView = 2443,
    kNameView = 2445,
    kDetail = 1056,
    kOptions = 1053,
    kMinimise = 1051,
    kFullScreen = 1049,
    kExit = 1054,
    kWhisper = 32778,
};

enum class Kind { Button, Tab, Check, List, Pane, Edit, View };

struct ControlPlace {
    int id;
    Kind kind;
    Rect rect;               // buttons and check boxes take their picture's size
    std::string_view image;  // program path; the check boxes' checked picture
};

constexpr Rect box(int x, int y, int w, int h) {
    return {x, y, x + w, y + h};
}

inline constexpr std::string_view kBackground = ".\\image\\lobbyback.bmp";
inline constexpr std::string_view kUncheckedImage = ".\\image\\unchecked.bmp";
inline constexpr std::string_view kWindowModeImage = "image\\btn_window.bmp";
inline constexpr std::string_view kLeadersImage = ".\\image\\Loby_leaders.bmp";
inline constexpr std::string_view kBannerImage = ".\\image\\MagicEyeBanner.bmp";
inline constexpr Rect kBanner = {481, 47, 673, 111};
inline constexpr Point kLeaders = {841, 604};
inline constexpr Point kGradeBadge = {929, 33};
inline constexpr int kDragStrip = 30;  // the top pixels that drag the window
inline constexpr Rgb kChatBackground{0xED, 0xF3, 0xF4};

inline constexpr ControlPlace kControls[] = {
    {kChannel, Kind::Button, box(20, 63, 0, 0), ".\\image\\LBtn_channel.BMP"},
    {kItem, Kind::Button, box(139, 64, 0, 0), "image\\LBtn_Item.BMP"},
    {kRoomList, Kind::List, box(20, 117, 694, 481), {}},
    {kAllUsersTab, Kind::Tab, box(720, 117, 0, 0), ".\\image\\Loby_AllBtn.bmp"},
    {kWaitingUsersTab, Kind::Tab, box(815, 117, 0, 0), ".\\image\\Loby_WaitingBtn.bmp"},
    {kRoomInfoTab, Kind::Tab, box(910, 117, 0, 0), ".\\image\\Loby_RoomInfoBtn.bmp"},
    {kUserList, Kind::List, box(720, 145, 284, 416), {}},
    {kCreateRoom, Kind::Button, box(551, 694, 0, 0), ".\\image\\LBtn_createroom.BMP"},
    {kQuickStart, Kind::Button, box(551, 621, 0, 0), ".\\image\\btn_Qstart.bmp"},
    {kChatPane, Kind::Pane, box(23, 607, 490, 122), {}},
    {kChatInput, Kind::Edit, box(54, 738, 434, 15), {}},
    {kReport, Kind::Button, box(491, 733, 0, 0), ".\\image\\LBtn_baduser.bmp"},
    {kFindBox, Kind::Edit, box(739, 572, 120, 16), {}},
    {kFind, Kind::Button, box(863, 565, 0, 0), ".\\image\\LBtn_findid.bmp"},
    {kRefuseWhispers, Kind::Check, box(902, 566, 0, 0), ".\\image\\LobyCheck.bmp"},
    {kRefuseInvitations, Kind::Check, box(902, 580, 0, 0), ".\\image\\LobyCheck.bmp"},
    {kAvatarView, Kind::View, box(738, 603, 75, 125), {}},
    {kNameView, Kind::View, box(843, 658, 106, 17), {}},
    {kDetail, Kind::Button, box(977, 731, 0, 0), ".\\image\\LBtn_detail.bmp"},
    {kOptions, Kind::Button, box(860, 8, 0, 0), ".\\image\\tbtn_option.bmp"},
    {kMinimise, Kind::Button, box(905, 5, 0, 0), ".\\image\\btn_minimize.BMP"},
    {kFullScreen, Kind::Button, box(927, 5, 0, 0), ".\\image\\btn_fullscreen.bmp"},
    {kExit, Kind::Button, box(949, 5, 0, 0), ".\\image\\btn_exit.bmp"},
};

constexpr const ControlPlace* controlPlace(int id) {
    for (const ControlPlace& c : kControls)
        if (c.id == id) return &c;
    return nullptr;
}

// The painted texts (font 12 pixels, transparent).
struct TextPlace {
    Rect rect;  // a point when empty
    Rgb colour;
    bool centred;
};
inline constexpr TextPlace kNicknameBold = {{727, 739, 878, 755}, {0xB1, 0xFB, 0x52}, true};
inline constexpr TextPlace kGradeText = {{843, 637, 843, 637}, {0x48, 0x48, 0x48}, false};
inline constexpr TextPlace kRecordText = {{843, 685, 843, 685}, {0x48, 0x48, 0x48}, false};
inline constexpr TextPlace kPointsText = {{843, 709, 843, 709}, {0x48, 0x48, 0x48}, false};
inline constexpr TextPlace kNicknameSmall = {{566, 574, 683, 589}, {0x47, 0x64, 0x21}, true};

}  // namespace zembla::lobby
