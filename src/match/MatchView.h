// MatchView: what the match's handlers ask of the room screen. The room
// screen implements it over its play screen; tests record the calls. Each
// method says what must happen on screen.
#pragma once

#include "model/match/Match.h"

namespace zembla {

class MatchView {
  public:
    // A match began: picture 0 shows with its reveal, the score gauges, hint
    // gauge, timer and result board start afresh, the room buttons are
    // refreshed, the match music replaces the lobby music, the play screen
    // takes the keyboard focus, and the "start" banner runs with start.wav.
    virtual void matchStarted() = 0;
    // A find the server broadcast was applied to the model: the finder's
    // seat box and the score bars are drawn again; with playOthersSound,
    // 46.wav plays; with followPicture >= 0 that picture is shown (the whole
    // room plays one picture); a clear or perfect banner starts with its
    // sound when the find finished the shown picture.
    virtual void findApplied(int finderTableIndex, const FindEffects& effects) = 0;
    // The server took a wrong click: the cursor's wrong-click state ends.
    virtual void missAcknowledged() = 0;
    // The magic eye opened (the model runs its slide, blink and slide back):
    // the title animation starts with magiceye.wav.
    virtual void magicEyeOpened() = 0;
    // The seat's box flashes: its player cleared a picture.
    virtual void seatFlash(int tableIndex) = 0;
    // The result was applied: the music stops, the "win" banner with win.wav
    // or the "lose" banner with lose.wav runs, the timer rewinds, the item
    // slots, cursor and hint are reset, the result board shows, and the play
    // screen takes the focus unless the chat line has it.
    virtual void resultShown(bool won) = 0;
    // The match is over and the room waits again: the banner stops, the
    // lobby music plays, the seats and buttons are drawn again and the
    // closed opening picture shows.
    virtual void matchOver() = 0;

    // ---- items (an item game) ----
    // A runaway item appeared over the pictures: dog1.wav plays.
    virtual void itemAppeared() = 0;
    // A thrown or reflected item took off from a seat box: flyingitem.wav plays.
    virtual void itemLaunched() = 0;
    // A seat's item effects changed (its box is drawn again), or its shield
    // blocked an attack or it sent one back (its box flashes).
    enum class SeatItemEvent : uint8_t { Effects, Shield, Reflect };
    virtual void seatItemsChanged(int tableIndex, SeatItemEvent event) = 0;

  protected:
    ~MatchView() = default;
};

// A client without a play screen: nothing is shown.
class NullMatchView final : public MatchView {
  public:
    void matchStarted() override {}
    void findApplied(int, const FindEffects&) override {}
    void missAcknowledged() override {}
    void magicEyeOpened() override {}
    void seatFlash(int) override {}
    void resultShown(bool) override {}
    void matchOver() override {}
    void itemAppeared() override {}
    void itemLaunched() override {}
    void seatItemsChanged(int, SeatItemEvent) override {}
};

// How the match leaves the room: the room's own leave step (request once,
// back to the lobby) and the exit reservation the leave button keeps.
class RoomExit {
  public:
    virtual bool exitReserved() const = 0;
    virtual void leaveRoom() = 0;

  protected:
    ~RoomExit() = default;
};

}  // namespace zembla
