// ForceBanish: the profile dialog's forced removal. The button shows only in
// a game room, for another player, when the profile was not opened from the
// server's answer; pressing it is refused outside a super room and for anyone
// but the super room's master, otherwise the user is asked and a yes sends
// MSG_FORCE_BANISH with the player's id.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/RoomMessages.h"
#include "protocol/UserInfo.h"

namespace zembla {

class SessionState;

class ForceBanish {
  public:
    static constexpr std::string_view kNotSuperRoom =
        "슈퍼방이 아니므로 강제 추방시킬 수 없습니다.\r\n아이템을 구매하거나 사용하셔서 슈퍼방을 개설하시기 "
        "바랍니다.";
    static constexpr std::string_view kNotMaster = "슈퍼방장이 아니므로 강제 추방시킬 수 없습니다.";
    static constexpr std::string_view kCaption = "강제 추방";

    static bool offered(const SessionState& session, const UserInfo& user, bool viewOnly);
    static std::optional<std::string_view> refusal(const SessionState& session);
    // "[nickname] 회원을 '강제 추방'하시겠습니까?" with the display nickname.
    static std::string question(const SessionState& session, const UserInfo& user);
    static MsgForceBanish message(const UserInfo& user);
};

}  // namespace zembla
