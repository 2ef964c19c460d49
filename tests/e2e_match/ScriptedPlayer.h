// ScriptedPlayer: a person at the play screen of one in-process client, as
// far as a match needs one. It shows the pictures the play screen would show
// (loading each file the client downloaded into its own folder), lets the
// clear and perfect banners run out on the client's frame clock, and clicks:
// a difference's centre taken from the picture file's hit records through the
// start's areas, or a point of the picture beside every difference. A click
// goes through the match's own press and is sent on the game connection as
// the play screen sends it, so the wire bytes are the client's own.
#pragma once

#include <string>
#include <vector>

#include "e2e_login/InProcessClient.h"
#include "match/MatchPicture.h"

namespace zembla::e2e {

class ScriptedPlayer {
  public:
    ScriptedPlayer(InProcessClient& client, std::string pictureFolder)
        : client_(client), folder_(std::move(pictureFolder)) {}

    // Shows match picture n; false when its file cannot be loaded.
    bool showPicture(int n);
    // Lets a running clear or perfect banner end, then shows the picture the
    // play screen goes on to: the next one not done after a clear, or the
    // room's picture (competitive) when the shown one is done. False when a
    // picture that should show cannot be loaded.
    bool settle();

    // What a click sent: the signal of MSG_FOUND or MSG_MISS, or 0.
    int pressDifference(int k, bool leftPicture);
    int pressBeside();

    // The first difference of the shown picture not yet found by the local
    // seat (or its team, or the room in a competitive match), or -1.
    int nextUnfound() const;
    int shownPicture() const { return client_.match().shown().index; }

    // ---- items ----
    // Catches the runaway item that appeared for the local seat, as a quick
    // hand does: its appearing animation runs out on the client's clock, a
    // press on it, then its catch animation. The slot item it became, or 0.
    int catchItem();
    // Uses the first slot's item on a server seat as the play screen does
    // (a throw goes out on the game connection): the signal sent, or 0.
    int useFirstItemOn(int serverSeat);
    // Lets every flight in the air arrive on the client's clock; what reached the local seat.
    std::vector<ItemOnMe> landFlights();
    // The local seat's finds as the broadcasts counted them.
    int foundTotal() const;

  private:
    int press(int localX, int localY, bool leftPicture);

    InProcessClient& client_;
    std::string folder_;
    MatchPicture picture_;
};

}  // namespace zembla::e2e
