// A game world of one channel for match tests: users arrive in the lobby, a
// room of six seats opens with a catalogue of known pictures whose areas are
// in the match table, the seats report every picture, and the master starts.
// Recording outbox, manual clock and a fixed seed; the account store is an
// SQLite database in memory.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "RecordingOutbox.h"
#include "core/CookieIdentity.h"
#include "core/GameWorld.h"
#include "core/SqliteAccountRepository.h"
#include "core/match/MatchCommands.h"
#include "core/rooms/RoomCommands.h"
#include "core/rooms/WaitingRoomCommands.h"

namespace zembla::test {

class MatchWorld {
  public:
    static constexpr int kAreaSize = 20;  // area a spans (20a, 10)..(20a + 20, 30)

    explicit MatchWorld(uint64_t seed = 7) : random_(seed) {
        std::string error;
        ChannelLayout::parse("group 1 1 1 50 자유\nchannel 1 1 100\n", layout_, error);
        roster_.emplace(layout_);
        world_.emplace(GameWorld{*roster_, users_, rooms_, out, clock, random_, nullptr, &matches, &store});
        EXPECT_TRUE(store.open(":memory:", error)) << error;
        PictureAreas areas;
        areas.width = 366;
        areas.height = 556;
        for (int a = 0; a < kPictureAreas; ++a)
            areas.areas[a] =
                HitRect{true, int16_t(kAreaSize * a), 10, int16_t(kAreaSize * a + kAreaSize), 30};
        for (int n = 1; n <= kMaxPictures; ++n) matches.pictures().add(1, n, areas);
    }

    GameWorld& world() { return *world_; }

    int16_t arrive(const std::string& id, int points = 0) {
        CookieIdentity identity;
        identity.userId = id;
        identity.nickname = id;
        Account account;
        EXPECT_TRUE(store.findOrCreate(identity, account));
        store.setPoints(id, points);
        OnlineUser* u = users_.add(account.number, id, 0, static_cast<int>(account.number));
        u->info.serial = u->serial;
        u->info.userId.setBytes(id);
        u->info.nickname.set(id);
        u->info.points = points;
        roster_->join(*roster_->find(1, 1), u->serial);
        u->group = 1;
        u->channel = 1;
        u->place = Place::Lobby;
        return u->serial;
    }
    OnlineUser& user(int16_t serial) { return *users_.bySerial(serial); }
    Room& room() { return *rooms_.byNumber(1, 1, 1); }
    RoomMatch* match() { return matches.find(room().id); }

    template <class C>
    CommandResult run(C command) {
        return runCommand(command, *world_);
    }

    // Room 1 (the first serial its master) with the given options (items 0:
    // an item game, 1: without items); every seat has reported all pictures;
    // the catalogue's lists hold the ten known pictures 1..10.
    void openRoom(std::initializer_list<int16_t> players, int pictures = 6, int mode = 0, int time = 0,
                  int items = 0) {
        RoomInfo r;
        r.title.set("한판");
        r.maxPlayers = 6;
        r.pictures = static_cast<uint8_t>(pictures);
        r.gameMode = static_cast<uint8_t>(mode);
        r.timeLimit = static_cast<uint8_t>(time);
        r.itemMode = static_cast<uint8_t>(items);
        auto it = players.begin();
        ASSERT_TRUE(run(CreateRoom(*it, r)).ok);
        for (++it; it != players.end(); ++it) ASSERT_TRUE(join(*it).ok);
        for (auto& list : room().catalogue.lists)
            for (int i = 0; i < kMaxPictures; ++i) list[i] = PictureRef{1, i + 1, 1000};
        for (int16_t s : players) ASSERT_TRUE(run(ReportPictures(s, 10)).ok);
        out.sent.clear();
    }
    void team(int16_t serial, int t) { ASSERT_TRUE(run(ChooseTeam(serial, t)).ok); }
    // The player joins room 1, as his client asks.
    CommandResult join(int16_t serial) {
        MsgRoomJoin j;
        j.room = 1;
        j.serial = serial;
        j.userId = user(serial).info.userId;
        return run(JoinRoom(serial, j));
    }

    // The start the room got (as its first player read it).
    GameStart started(int16_t serial) {
        MsgGameStart m;
        EXPECT_TRUE(out.only(serial, m));
        return m.start;
    }

    // A find of difference k of picture p at the middle of its area.
    MsgFound findAt(int picture, int k) {
        MsgFound f;
        if (!match()) return f;
        const HitRect& r = match()->areas[picture % kMaxPictures][k % kDifferences];
        f.picture = static_cast<uint8_t>(picture);
        f.difference = static_cast<uint8_t>(k);
        f.x = static_cast<int16_t>(r.centreX());
        f.y = static_cast<int16_t>(r.centreY());
        return f;
    }
    CommandResult find(int16_t serial, int picture, int k) {
        return run(ReportFind(serial, findAt(picture, k)));
    }
    // Every difference of every picture, as long as the match runs.
    void clearAll(int16_t serial) {
        for (int p = 0; match() && p < match()->pictureCount; ++p)
            for (int k = 0; k < kDifferences; ++k) find(serial, p, k);
    }

    RecordingOutbox out;
    ManualServerClock clock;
    MatchTable matches;
    SqliteAccountRepository store;

  private:
    ChannelLayout layout_;
    std::optional<ChannelRoster> roster_;
    UserDirectory users_;
    RoomTable rooms_;
    SeededRandom random_;
    std::optional<GameWorld> world_;
};

}  // namespace zembla::test
