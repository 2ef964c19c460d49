// BanishHandlers: MSG_BANISH_VOTE, a banish vote started in my room. The
// room's chat and the report history hear of it; every player but the
// proposer and the target gets the vote dialog, one at a time. A vote on
// someone who is not in the room is dropped.
#pragma once

#include "app/MessageDispatcher.h"
#include "banish/BanishVote.h"
#include "chat/ChatView.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "protocol/RoomMessages.h"

namespace zembla {

class BanishHandlers {
  public:
    static constexpr Rgb kVoteColour{255, 156, 156};

    BanishHandlers(BanishVoteView& view, ChatView& chat, const GameRoom& room, SessionState& state)
        : view_(view), chat_(chat), room_(room), state_(state) {}

    // False when another feature already routes its signal.
    bool registerRoutes(MessageDispatcher& dispatcher);

    void onBanishVote(const MsgBanishVote& m);
    bool voteShowing() const { return voteShowing_; }

  private:
    // The target's seat 0..5, or -1.
    int seatOf(std::string_view id) const;

    BanishVoteView& view_;
    ChatView& chat_;
    const GameRoom& room_;
    SessionState& state_;
    bool voteShowing_ = false;
};

}  // namespace zembla
