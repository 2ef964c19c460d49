// BanishProposal: the rules of proposing a banish vote in a room — who may be
// named (the players of the other seats), what OK refuses and in which
// order, and the MSG_BANISH_VOTE it sends. A vote needs four people in the
// room, checked when the button is pressed and again at OK.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/room/GameRoom.h"
#include "protocol/RoomMessages.h"
#include "protocol/UserInfo.h"

namespace zembla {

class SessionState;

// A player who may be named, as the room holds him (CP949 bytes).
struct BanishTarget {
    std::string id;
    std::string nickname;
};

class BanishProposal {
  public:
    static constexpr int kMinPeople = 4;
    static constexpr size_t kIdMax = 19;      // CP949 bytes sent of an id
    static constexpr size_t kReasonMax = 40;  // CP949 bytes of the reason
    static constexpr std::string_view kTooFew = "4명 이상인 경우만 추방 투표가 가능합니다";
    static constexpr std::string_view kChooseTarget = "강제 추방을 원하는 아이디를 선택하세요";
    static constexpr std::string_view kGiveReason = "추방할 이유를 직접 기입하거나 리스트에서 선택하세요";
    static constexpr std::string_view kGone = "존재하지 않는 사용자입니다";
    static constexpr std::string_view kReasons[] = {"게임진행을 방해합니다", "욕설이 심합니다",
                                                    "비매너적인 행동을 합니다"};

    // The players of seats 1-5 (seat 0 is mine), in seat order.
    static std::vector<BanishTarget> targets(const GameRoom& room);

    // What OK does with the choice.
    enum class Verdict { Refuse, RefuseAndClose, Confirm };
    struct Check {
        Verdict verdict = Verdict::Confirm;
        std::string_view text;  // the refusal
    };
    // `target` is nothing when no target is chosen; `people` the room's count now.
    static Check check(const BanishTarget* target, std::string_view reasonUtf8, const GameRoom& room,
                       int people);

    static MsgBanishVote message(int32_t room, std::string_view myIdCp949, const BanishTarget& target,
                                 std::string_view reasonUtf8);
};

// The vote dialog's countdown: fifteen one-second ticks, after which the
// vote agrees on the user's behalf.
class VoteCountdown {
  public:
    static constexpr int kSeconds = 15;
    static constexpr uint32_t kTickMs = 1000;
    // One tick; true once when the count reaches zero.
    bool tick() { return left_ > 0 && --left_ == 0; }
    int left() const { return left_; }

  private:
    int left_ = kSeconds;
};

}  // namespace zembla
