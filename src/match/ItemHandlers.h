// ItemHandlers: the item messages of a running item game — a seat threw an
// item (1015), a seat is under an effect (1016) or its effect ended (1017),
// an attack was blocked by a shield (1018) or sent back (1019), and a runaway
// item appears for the local seat (1020). Each acts only in a room while the
// match runs; seats are found by id and a seat not found is ignored.
#pragma once

#include "app/MessageDispatcher.h"
#include "match/MatchView.h"
#include "model/match/Match.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "protocol/GameMessages.h"

namespace zembla {

class ItemHandlers {
  public:
    // A seat's shield or reflect flash runs this many ticks.
    static constexpr int kFlashCount = 31;

    ItemHandlers(MatchView& view, GameRoom& room, Match& match, SessionState& state)
        : view_(view), room_(room), match_(match), state_(state) {}

    bool registerRoutes(MessageDispatcher& dispatcher);

    void onFlyItem(const MsgFlyItem& m);
    void onItemUse(const MsgItemUse& m);
    void onEffectEnd(const MsgEffectEnd& m);
    void onItemBlocked(const MsgItemBlocked& m);
    void onItemReflected(const MsgItemReflected& m);
    void onItemAppear(const MsgItemAppear& m);

  private:
    bool running() const;
    // The table index of the seat with this id when it takes part and plays; -1 otherwise.
    int seatInGame(const RawId<20>& id) const;

    MatchView& view_;
    GameRoom& room_;
    Match& match_;
    SessionState& state_;
};

}  // namespace zembla
