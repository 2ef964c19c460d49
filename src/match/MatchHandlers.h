// MatchHandlers: the messages of a running match — the start, the find
// broadcast, the miss acknowledgement, the magic eye's answer, a seat's box
// flash, the result and the end. Each handler acts only while the client is
// in a room; it updates the room's seats, the match and the result, then
// tells the view. The result waits for the play screen's tick (onTick).
//
// The last four bytes of a find broadcast (the hit point) are not read: a
// server may send zeros there or echo the point the client sent.
#pragma once

#include <cstdint>

#include "app/DispatchHost.h"
#include "app/MessageDispatcher.h"
#include "match/MatchView.h"
#include "model/match/FindTally.h"
#include "model/match/Match.h"
#include "model/results/MatchResults.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "protocol/GameMessages.h"

namespace zembla {

class MatchHandlers {
  public:
    static constexpr std::string_view kBadStartText = "잘못된 게임 시작정보로 인하여 퇴장합니다";

    struct Models {
        GameRoom& room;
        Match& match;
        MatchResults& results;
    };

    MatchHandlers(DispatchHost& host, MatchView& view, RoomExit& exit, Models models, SessionState& state)
        : host_(host),
          view_(view),
          exit_(exit),
          room_(models.room),
          match_(models.match),
          results_(models.results),
          state_(state) {}

    bool registerRoutes(MessageDispatcher& dispatcher);

    void onGameStart(const MsgGameStart& m);
    void onMagicEye(const MsgMagicEye& m);
    void onFound(const MsgFound& m);
    void onMissAck(const MsgMissAck& m);
    void onGameEnd(const MsgGameEnd& m);
    void onGameResult(const MsgGameResult& m);
    void onGameEvent(const MsgGameEvent& m);

    // Once per logic tick of the play screen: a waiting result is applied
    // unless a clear or perfect banner still runs. True when it was.
    bool onTick();

    const FindTally& tally() const { return tally_; }

  private:
    bool inRoom() const { return state_.connectionState == ConnectionState::GameRoom; }
    void startMatch(const GameStart& start);
    void applyResult();
    void resetMatchState();

    DispatchHost& host_;
    MatchView& view_;
    RoomExit& exit_;
    GameRoom& room_;
    Match& match_;
    MatchResults& results_;
    SessionState& state_;
    FindTally tally_;
    bool startInHand_ = false;
};

}  // namespace zembla
