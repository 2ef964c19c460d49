// RoomCreationForm: the values of the room creation dialog and its rules,
// without a window — the defaults and the random default title, the choices
// of the five combo boxes, the checks of OK with their texts, and the
// super-room box, which stays ticked only for a user with the right to it.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "lobby/LobbyHost.h"

namespace zembla {

class SeededRandom;
class SessionState;

// Who may open a super room, at one server time.
struct SuperRoomRights {
    static constexpr int32_t kSuperRoomItem = 401;

    bool itemRunning = false;    // a super-room item in its period
    bool itemUsable = false;     // one bought and not started yet
    bool premiumMember = false;  // membership 1, 4 or 15, not expired
    bool premiumRight = false;   // the account's premium room right

    static SuperRoomRights of(const SessionState& session, std::time_t serverNow);
    bool allowed() const { return itemRunning || premiumMember || premiumRight; }
    // The item shop opens on "my items" when an unstarted item waits there,
    // else on the items to buy.
    int shopTab() const { return itemUsable ? 2 : 1; }
};

class RoomCreationForm {
  public:
    static constexpr std::array<std::string_view, 10> kTitles = {"아무나 들어오세요",
                                                                 "멋진 한판 승부!",
                                                                 "매너 게임.. *^^*",
                                                                 "눈 크게 뜨자구욧!!!",
                                                                 "Zembla 짱~☆",
                                                                 "스피드 게임합시다.",
                                                                 "대기실에서 놀지말구 한겜해요",
                                                                 "페어 플레이합시다",
                                                                 "★ Zembla의 진수 ★",
                                                                 "Zembla 한판!"};
    static constexpr std::array<std::string_view, 2> kAccess = {"공개", "비공개"};
    static constexpr std::array<std::string_view, 3> kMaxPlayers = {"2", "4", "6"};
    static constexpr std::array<std::string_view, 3> kPictures = {"6장", "8장", "10장"};
    static constexpr std::array<std::string_view, 2> kItemModes = {"아이템", "노템전"};
    static constexpr std::array<std::string_view, 2> kGameModes = {"일반", "경쟁"};

    static constexpr std::string_view kNoTitle = "제목을 입력하세요";
    static constexpr std::string_view kNoPassword = "비밀번호를 입력하세요";
    static constexpr std::string_view kPasswordTooLong = "비밀번호가 너무 깁니다";
    static constexpr size_t kTitleMax = 30;    // CP949 bytes
    static constexpr size_t kPasswordMax = 4;  // CP949 bytes

    // The combo indices a new dialog shows: public, 6, 8 pictures, no items, normal.
    static constexpr int kDefaultAccess = 0, kDefaultMaxPlayers = 2, kDefaultPictures = 1,
                         kDefaultItemMode = 1, kDefaultGameMode = 0;

    // The title of a random number (modulo 10).
    static std::string_view defaultTitle(uint32_t value) { return kTitles[value % kTitles.size()]; }

    // A fresh dialog: the defaults, a random title, and the super room ticked
    // when a super-room item is running.
    void open(SeededRandom& random, const SuperRoomRights& rights);

    const std::string& title() const { return title_; }
    bool secret() const { return secret_ != 0; }
    int maxPlayers() const { return maxPlayers_; }
    int pictures() const { return pictures_; }
    bool superRoom() const { return superRoom_ != 0; }

    // The access combo: the second entry makes the room secret (the password
    // edit shows exactly then).
    void chooseAccess(int index) { secret_ = index == 1 ? 1 : 0; }
    void chooseMaxPlayers(int index);
    void choosePictures(int index) { pictures_ = picturesOf(index); }
    void chooseGameMode(int index) { gameMode_ = index == 1 ? 1 : 0; }
    // The super-room box ticked or unticked; true when it stays as asked.
    // A tick without the right leaves the value 0 (the caller unticks the box
    // and hands the user to the item shop).
    bool tickSuperRoom(bool ticked, const SuperRoomRights& rights);

    // The values of OK. Nothing when they are taken; else the text that says
    // what is missing (the dialog stays open with its values).
    struct OkFields {
        std::string title;
        std::string password;
        int picturesIndex = kDefaultPictures;
        int itemModeIndex = kDefaultItemMode;
        int gameModeIndex = kDefaultGameMode;
    };
    std::optional<std::string_view> accept(const OkFields& fields);

    // What the lobby turns into the room's request.
    NewRoomChoice choice() const;

  private:
    static int picturesOf(int index) { return index == 0 ? 6 : index == 1 ? 8 : 10; }

    std::string title_;
    std::string password_;
    uint8_t secret_ = 0;
    int maxPlayers_ = 6;
    int pictures_ = 8;
    uint8_t itemMode_ = 1;
    uint8_t gameMode_ = 0;
    uint8_t superRoom_ = 0;
};

}  // namespace zembla
