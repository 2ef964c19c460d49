// The options' OK: the whisper refusal reaches the server once and only when
// it changed, the sound switches follow the boxes, the mute list copies back
// to the seats by id, and the options are stored.
#include <gtest/gtest.h>

#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "options/OptionsForm.h"
#include "protocol/LobbyMessages.h"
#include "support/KeptSink.h"

namespace zembla::test {
namespace {

// Records what the form does to the host: the two sound switches, both lobby refusals and the
// stored options, counting each store.
struct FakeOptionsHost final : OptionsHost {
    bool effects = true, music = true, lobbyWhispers = false, lobbyInvitations = false;
    OptionValues stored;
    int stores = 0;
    bool effectsOn() const override { return effects; }
    void setEffectsOn(bool on) override { effects = on; }
    bool musicOn() const override { return music; }
    void setMusicOn(bool on) override { music = on; }
    bool lobbyRefusesWhispers() const override { return lobbyWhispers; }
    void setLobbyRefusals(bool invitations, bool whispers) override {
        lobbyInvitations = invitations;
        lobbyWhispers = whispers;
    }
    OptionValues storedOptions() const override { return stored; }
    void storeOptions(const OptionValues& v) override {
        stored = v;
        ++stores;
    }
};

class OptionsFormTest : public ::testing::Test {
  protected:
    FakeOptionsHost host;
    SessionState session;
    KeptSink sink;
    GameRoom room;
    // The room pointer gives the form the seats it builds the mute list from.
    OptionsForm form{host, session, sink, &room};

    void SetUp() override {
        session.gameSlot = 1;
        // Each test starts in the lobby, where the mute list is empty.
        session.connectionState = ConnectionState::Lobby;
    }
    void seat(int index, const char* id, const char* nickname) {
        room.seats()[index].user.userId.set(id);
        room.seats()[index].user.nickname.set(nickname);
    }
};

TEST_F(OptionsFormTest, TheWhisperRefusalIsSentOnceAndOnlyWhenItChanged) {
    struct Case {
        bool lobbyBox, chosen;
        int sent;
    };
    // lobbyBox is the refusal the host already has and chosen the new one; only the two cases
    // where they differ send a message.
    for (const Case c :
         {Case{false, false, 0}, Case{true, true, 0}, Case{false, true, 1}, Case{true, false, 1}}) {
        sink.sent.clear();
        host.lobbyWhispers = c.lobbyBox;
        OptionValues v = form.initialValues();
        v.refuseWhispers = c.chosen;
        // Turning invitation refusal on reaches the host without any message, so every message
        // counted is the whisper one.
        v.refuseInvitations = true;  // a change that sends nothing
        form.accept(v, {});
        ASSERT_EQ(static_cast<int>(sink.sent.size()), c.sent) << c.lobbyBox << " -> " << c.chosen;
        if (c.sent) {
            MsgWhisperRefusalMode m;
            ASSERT_TRUE(sink.read(0, m));
            // The message carries 1 for refusing whispers and 0 otherwise.
            EXPECT_EQ(m.value, c.chosen ? 1 : 0);
        }
        // The host takes both refusals in every case, whether a message went out or not.
        EXPECT_EQ(host.lobbyWhispers, c.chosen);
        EXPECT_TRUE(host.lobbyInvitations);
    }
}

TEST_F(OptionsFormTest, TheSoundFollowsTheBoxesAndTheOptionsAreStored) {
    OptionValues v = form.initialValues();
    EXPECT_FALSE(v.effectsOff);
    v.effectsOff = true;
    v.fullScreen = true;
    form.accept(v, {});
    // effectsOff is inverted into the host's effects switch; the untouched music box leaves music
    // on.
    EXPECT_FALSE(host.effects);
    EXPECT_TRUE(host.music);
    EXPECT_EQ(host.stores, 1);
    // Stored once, with every value as accepted, fullScreen included.
    EXPECT_EQ(host.stored, v);
}

TEST_F(OptionsFormTest, InARoomTheMuteListHoldsTheOtherPlayersAndCopiesBackBySeat) {
    seat(0, "me", "나");
    seat(2, "kim01", "김탐정");
    seat(4, "lee02", "이탐정");
    EXPECT_TRUE(form.initialMuteRows().empty()) << "the lobby shows an empty list";

    session.connectionState = ConnectionState::GameRoom;
    // Seats 2 and 4 give the rows, in seat order; seat 0's player is not listed.
    std::vector<MuteRow> rows = form.initialMuteRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].nickname, "김탐정");
    EXPECT_EQ(rows[1].nickname, "이탐정");
    rows[1].muted = true;
    // The player on seat 2 left and another took seat 4's place meanwhile: ids decide.
    room.seats()[2].vacate();
    form.accept(form.initialValues(), rows);
    // The muted row carries id lee02, found on seat 4, so only that seat is marked; the vacated
    // seat 2 and seat 0 stay at 0.
    EXPECT_EQ(room.seats()[4].whisperMuted, 1);
    EXPECT_EQ(room.seats()[2].whisperMuted, 0);
    EXPECT_EQ(room.seats()[0].whisperMuted, 0);
}

}  // namespace
}  // namespace zembla::test
