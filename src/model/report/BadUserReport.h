// BadUserReport: the rules of a bad-user report — who may open the report
// dialog (three reports a run, none within a minute of the last), what its OK
// accepts (a chosen user with an id, a reason of more than three bytes) and
// the message sent: the chat history joined, its newest 4000 bytes, and from
// a game room the players of the first two other seats.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/chat/ChatReportLog.h"
#include "model/report/ReportCandidates.h"
#include "protocol/LobbyMessages.h"
#include "protocol/UserInfo.h"

namespace zembla {

class SessionState;

// What the report dialog answers with OK.
struct BadUserChoice {
    bool notify = false;
    ReportableUser user;
    std::string reason;  // UTF-8, at most 60 CP949 bytes
};

class BadUserReport {
  public:
    static constexpr int kMaxReports = 3;
    static constexpr size_t kReasonMin = 4;   // CP949 bytes
    static constexpr size_t kReasonMax = 60;  // CP949 bytes
    static constexpr size_t kTextMax = 4000;  // CP949 bytes of chat, the newest kept
    static constexpr size_t kMinLines = 4;
    static constexpr size_t kMinTextBytes = 10;

    static constexpr std::string_view kCoolingDown = "신고 후 1분간은 신고기능을 이용할 수 없습니다.";
    static constexpr std::string_view kTooMany = "접속 후 총 세번 이상 신고할 수 없습니다.";
    static constexpr std::string_view kNobody = "신고할 대상이 없습니다.";
    static constexpr std::string_view kChooseUser = "신고 대상 닉네임을 선택하세요.";
    static constexpr std::string_view kGiveReason = "신고 사유를 기입하세요.";
    static constexpr std::string_view kNoId = "선택된 닉네임의 ID가 검색되지 않습니다. 다시 시도해 주세요";
    static constexpr std::string_view kTooShortLobby = "신고할 내용이 너무 짧습니다";
    static constexpr std::string_view kTooShortRoom = "신고할 대화 내용이 너무 짧습니다";

    // Why the dialog may not open, checked in this order; nothing when it may.
    static std::optional<std::string_view> openRefusal(bool coolingDown, int reportsSent, size_t candidates);
    // Why OK is refused (the dialog stays open): `chosen` is the candidate
    // picked, nothing for the prompt entry or no choice.
    static std::optional<std::string_view> okRefusal(const ReportableUser* chosen, std::string_view reason);

    // Where the report is sent from: the room number and the two players
    // (nothing from the lobby).
    struct Place {
        int32_t room = 0;
        const UserInfo* players[2] = {nullptr, nullptr};
    };
    // The message for the choice over the history, or nothing when the
    // history is too short to report.
    static std::optional<MsgBadUserReport> build(const BadUserChoice& choice, const ChatReportLog& history,
                                                 const UserInfo& me, const Place& place);
    // "nickname(id)" of each player given, joined by ",".
    static std::string playersText(const Place& place);
};

}  // namespace zembla
