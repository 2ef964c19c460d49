/*
 * Writes the lobby's arrival lines into a chat pane as coloured UTF-8 text. Both welcome and
 * returned end with itemTimes. itemTimes walks the owned items, keeps those running on the server
 * clock, and splits their remaining minutes into days, hours and minutes.
 */
#include "lobby/LobbyGreeting.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "model/items/ItemCatalogue.h"
#include "model/items/OwnedItems.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {

constexpr Rgb kWelcomeGrey{72, 72, 72};
constexpr Rgb kReportGreen{12, 135, 0};
constexpr Rgb kSoundFailGreen{0, 200, 50};
constexpr Rgb kGain{0, 180, 0};
constexpr Rgb kLoss{180, 0, 0};
constexpr Rgb kItemRed{200, 0, 0};

// Text longer than 511 bytes is cut to what snprintf wrote. A negative result gives an empty
// string. For example, n = 600 keeps 511 characters.
std::string format(const char* fmt, auto... args) {
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, fmt, args...);
    return std::string(buffer, size_t(std::clamp(n, 0, int(sizeof buffer) - 1)));
}

// Zero counts as a gain and prints "+0" in green. A loss keeps its own minus sign: -15 prints
// "-15", because the loss formats add no sign.
void scoreLine(ChatPaneView& pane, int difference, const char* gained, const char* lost) {
    if (difference >= 0)
        pane.appendChat(format(gained, difference), kGain);
    else
        pane.appendChat(format(lost, difference), kLoss);
}

}  // namespace

void LobbyGreeting::welcome(ChatPaneView& pane, const SessionState& s, bool soundDeviceFailed,
                            std::time_t now) {
    // The display name is looked up by the local user's id and converted from CP949 for the pane.
    const std::string name = Cp949::toUtf8String(s.displayName(s.localUser.userId.view()));
    pane.appendChat(format("## [%s]님의 접속을 환영합니다 ##\n", name.c_str()) +
                        "♤ 귓말 사용법 : /w 닉네임 전할말\n" +
                        "♤ 혹은 접속자 리스트에서 마우스 오른쪽 클릭 -> 귓말하기 선택\n",
                    kWelcomeGrey);
    pane.appendChat("♤ 불량 아이디 신고는 채팅창 우측의 112신고버튼을 클릭하세요.\n", kReportGreen);
    pane.appendChat("※ 장시간의 게임 이용은 건강을 해칠 수 있습니다.\n", kWelcomeGrey);
    if (soundDeviceFailed)
        pane.appendChat(
            std::string("※ 사운드 장치 초기화에 실패하여 효과음과 배경음악이 출력되지 않습니다.\n") +
                "  다른 응용 프로그램에서 사운드 장치를 사용중인지 점검하시고\n" +
                "  사운드 서버(PipeWire 또는 PulseAudio)가 실행중인지 확인하시기 바랍니다.\n",
            kSoundFailGreen);
    itemTimes(pane, s, now);
}

void LobbyGreeting::returned(ChatPaneView& pane, const SessionState& s, std::time_t now) {
    const int score = s.localUser.points;
    // The differences are taken against the points stored at connection and at room entry, both
    // against the current points.
    scoreLine(pane, score - s.scoreAtConnection, "★접속후 총 +%d 점을 획득하셨습니다\n",
              "★접속후 총 %d 점을 잃으셨습니다\n");
    scoreLine(pane, score - s.scoreAtRoomEntry, "★방금 계셨던 방에서 +%d 점을 획득하셨습니다\n",
              "★방금 계셨던 방에서 %d 점을 잃으셨습니다\n");
    itemTimes(pane, s, now);
}

void LobbyGreeting::itemTimes(ChatPaneView& pane, const SessionState& s, std::time_t now) {
    // The items' end times are on the server's clock, so the local time is shifted by the
    // session's offset first.
    const time_t serverTime = serverNow(s, now);
    for (const GameItemInfo& item : ownedItems(s)) {
        const ItemStatus status = ItemState(item, serverTime);
        if (status.state != ItemStateKind::Running) continue;
        const std::string name(ItemName(item.itemCode));
        const int64_t minutes = status.remainingMinutes;
        // Worked example: 1570 minutes gives 1570/1440 = 1 day, 1570%1440 = 130, then 130/60 = 2
        // hours and 1570%60 = 10 minutes.
        const int days = int(minutes / 1440), hours = int(minutes % 1440 / 60), mins = int(minutes % 60);
        // Under a day, the day field is left out of the line.
        pane.appendChat(
            days == 0
                ? format("◆ [%s] 사용중 (남은 시간 : %d시간 %d분)\n", name.c_str(), hours, mins)
                : format("◆ [%s] 사용중 (남은 시간 : %d일 %d시간 %d분)\n", name.c_str(), days, hours, mins),
            kItemRed);
    }
}

}  // namespace zembla
