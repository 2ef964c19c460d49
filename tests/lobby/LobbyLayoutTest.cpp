// The lobby's control table against the screen's layout: every control with
// its id, its place (and size where the control has no picture to size it)
// and its picture.
#include <gtest/gtest.h>

#include <set>

#include "lobby/LobbyLayout.h"

namespace zembla::lobby {
namespace {

// One control as the screen lays it out.
struct Expected {
    int id;
    int x, y, w, h;  // w and h 0: the picture gives the size
    std::string_view image;
};

// The picture paths are compared exactly, backslashes, leading ".\\" and letter case included.
constexpr Expected kScreen[] = {
    {1032, 20, 63, 0, 0, ".\\image\\LBtn_channel.BMP"},
    {1055, 139, 64, 0, 0, "image\\LBtn_Item.BMP"},
    {2000, 20, 117, 694, 481, ""},
    {1029, 720, 117, 0, 0, ".\\image\\Loby_AllBtn.bmp"},
    {1033, 815, 117, 0, 0, ".\\image\\Loby_WaitingBtn.bmp"},
    {1036, 910, 117, 0, 0, ".\\image\\Loby_RoomInfoBtn.bmp"},
    {2001, 720, 145, 284, 416, ""},
    {1031, 551, 694, 0, 0, ".\\image\\LBtn_createroom.BMP"},
    {1039, 551, 621, 0, 0, ".\\image\\btn_Qstart.bmp"},
    {1019, 23, 607, 490, 122, ""},
    {1018, 54, 738, 434, 15, ""},
    {1037, 491, 733, 0, 0, ".\\image\\LBtn_baduser.bmp"},
    {1012, 739, 572, 120, 16, ""},
    {1038, 863, 565, 0, 0, ".\\image\\LBtn_findid.bmp"},
    {1061, 902, 566, 0, 0, ".\\image\\LobyCheck.bmp"},
    {1060, 902, 580, 0, 0, ".\\image\\LobyCheck.bmp"},
    {2443, 738, 603, 75, 125, ""},
    {2445, 843, 658, 106, 17, ""},
    {1056, 977, 731, 0, 0, ".\\image\\LBtn_detail.bmp"},
    {1053, 860, 8, 0, 0, ".\\image\\tbtn_option.bmp"},
    {1051, 905, 5, 0, 0, ".\\image\\btn_minimize.BMP"},
    {1049, 927, 5, 0, 0, ".\\image\\btn_fullscreen.bmp"},
    {1054, 949, 5, 0, 0, ".\\image\\btn_exit.bmp"},
};

TEST(LobbyLayoutTest, EveryControlHasItsIdPlaceAndPicture) {
    // Equal counts together with the lookups below mean that each control has its row.
    ASSERT_EQ(std::size(kControls), std::size(kScreen));
    std::set<int> ids;
    // Duplicate ids are caught before any lookup by id.
    for (const ControlPlace& c : kControls) EXPECT_TRUE(ids.insert(c.id).second) << "id " << c.id << " twice";
    for (const Expected& e : kScreen) {
        // Failures below are tagged with the id being checked.
        SCOPED_TRACE(e.id);
        const ControlPlace* c = controlPlace(e.id);
        // Ends the test, since the checks below dereference c.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->rect.left, e.x);
        EXPECT_EQ(c->rect.top, e.y);
        // A width and height of 0 mean the rectangle is stored empty and the picture gives the
        // size.
        EXPECT_EQ(c->rect.width(), e.w);
        EXPECT_EQ(c->rect.height(), e.h);
        EXPECT_EQ(c->image, e.image);
        // Controls with a picture are buttons, tabs or check boxes; the others draw themselves.
        const bool pictured = c->kind == Kind::Button || c->kind == Kind::Tab || c->kind == Kind::Check;
        // A control has a picture exactly when it is a button, tab or check box.
        EXPECT_EQ(pictured, !e.image.empty());
    }
    // The named ids must resolve to the kinds their names suggest.
    for (int tab : {kAllUsersTab, kWaitingUsersTab, kRoomInfoTab})
        EXPECT_EQ(controlPlace(tab)->kind, Kind::Tab);
    EXPECT_EQ(controlPlace(kChatInput)->kind, Kind::Edit);
    EXPECT_EQ(controlPlace(kFindBox)->kind, Kind::Edit);
}

TEST(LobbyLayoutTest, ThePaintedPartsSitWhereTheScreenDrawsThem) {
    EXPECT_EQ(kBackground, ".\\image\\lobbyback.bmp");
    EXPECT_EQ(kUncheckedImage, ".\\image\\unchecked.bmp");
    EXPECT_EQ(kWindowModeImage, "image\\btn_window.bmp");
    EXPECT_EQ(kBanner, (Rect{481, 47, 673, 111}));
    EXPECT_EQ(kLeaders, (Point{841, 604}));
    EXPECT_EQ(kGradeBadge, (Point{929, 33}));
    EXPECT_EQ(kChatBackground, (Rgb{0xED, 0xF3, 0xF4}));  // 0xF4F3ED as blue, green, red
    // Holds a reference to each TextPlace constant. The grade, record and points rects have zero
    // width and height, so only their corner is given.
    struct Text {
        const TextPlace& place;
        Rect rect;
        Rgb colour;
        bool centred;
    };
    const Text texts[] = {
        {kNicknameBold, {727, 739, 878, 755}, {0xB1, 0xFB, 0x52}, true},
        {kGradeText, {843, 637, 843, 637}, {0x48, 0x48, 0x48}, false},
        {kRecordText, {843, 685, 843, 685}, {0x48, 0x48, 0x48}, false},
        {kPointsText, {843, 709, 843, 709}, {0x48, 0x48, 0x48}, false},
        {kNicknameSmall, {566, 574, 683, 589}, {0x47, 0x64, 0x21}, true},
    };
    for (const Text& t : texts) {
        EXPECT_EQ(t.place.rect, t.rect);
        EXPECT_EQ(t.place.colour, t.colour);
        EXPECT_EQ(t.place.centred, t.centred);
    }
}

}  // namespace
}  // namespace zembla::lobby
