#include "banish/BanishHandlers.h"

#include "app/MessageRoutes.h"
#include "chat/ChatForms.h"

namespace zembla {

bool BanishHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = BanishHandlers;
    return dispatcher.add({
        routeTo<&H::onBanishVote>(*this, From::Any),
    });
}

int BanishHandlers::seatOf(std::string_view id) const {
    // Rejecting an empty id first stops it from matching a seat whose user id is empty.
    if (id.empty()) return -1;
    for (int t = 0; t < SeatTable::kSize; ++t)
        if (room_.seats()[t].user.userId.view() == id) return t;
    return -1;
}

void BanishHandlers::onBanishVote(const MsgBanishVote& m) {
    if (state_.connectionState != ConnectionState::GameRoom) return;
    const int target = seatOf(m.targetId.view());
    if (target < 0) return;
    const std::string name =
        ChatForms::utf8Of(state_.displayName(room_.seats()[target].user.nickname.view()));
    const std::string id = ChatForms::utf8Of(m.targetId.view());
    chat_.appendRoomChat("[" + name + "]님에대한 추방 투표가 진행중입니다\n", kVoteColour);
    chat_.appendReportLog("## [ID: " + id + "(" + name + ")]님에대한 추방 투표가 진행중입니다##\n");
    const std::string_view me = state_.localUser.userId.view();
    // The flag is true only while showVote runs, so a vote handled during that modal dialog gets
    // only the chat lines.
    if (me == m.proposerId.view() || me == m.targetId.view() || voteShowing_) return;
    voteShowing_ = true;
    view_.showVote(name, m.reason.view());
    voteShowing_ = false;
}

}  // namespace zembla
