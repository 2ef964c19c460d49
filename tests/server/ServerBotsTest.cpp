// The server's bots over a world without sockets (recording outbox, manual
// clock, fixed seed): they come to a lone human, report their pictures,
// follow the teams, play whole matches through the same commands as a
// human seat with points inside the areas only, leave an empty room, and
// replay exactly from a seed. The residents who sit in rooms do the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "MatchWorld.h"
#include "core/bots/BotLines.h"
#include "core/bots/ServerBots.h"
#include "core/lobby/LobbyResidents.h"
#include "core/match/ItemEvents.h"
#include "model/room/StartRule.h"

namespace zembla::test {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kTurn{250};  // the server loop's longest turn

class BotsWorld : public MatchWorld {
  public:
    explicit BotsWorld(uint64_t seed = 7) : MatchWorld(seed) { bots.populate(world(), 6); }

    // Turns of the server's loop for `span`; stops early when `until` holds.
    void live(milliseconds span, const std::function<bool()>& until = {}) {
        for (milliseconds t{0}; t < span; t += kTurn) {
            if (until && until()) return;
            clock.advance(kTurn);
            matches.tick(world());
            bots.tick(world());
        }
    }
    bool hasRoom() { return world().rooms.byNumber(1, 1, 1) != nullptr; }

    ServerBots bots;
};

// A human alone in room 1 until `people` sit there (or 30 s pass).
int16_t humanWithCompany(BotsWorld& w, int people = 3) {
    int16_t human = w.arrive("human");
    w.openRoom({human});
    w.live(milliseconds(30000), [&] { return w.room().occupied() >= people; });
    return human;
}

// The finds broadcast to `serial` during the run, with the match's areas
// copied at its start so they can be checked after its end.
struct MatchLog {
    HitRect areas[kMaxPictures][kDifferences];
    std::vector<MsgFound> finds;
};

// The human starts, finds difference k of picture 0 every 20 s, and the
// loop runs until the room hears the match end.
MatchLog playMatch(BotsWorld& w, int16_t human) {
    MatchLog log;
    EXPECT_TRUE(w.run(StartMatch(human)).ok);
    if (!w.match()) return log;
    std::copy(&w.match()->areas[0][0], &w.match()->areas[0][0] + kMaxPictures * kDifferences,
              &log.areas[0][0]);
    int k = 0;
    for (int turn = 0; turn < 4 * 60 * 4 && w.out.to<MsgGameEnd>(human).empty(); ++turn) {
        w.live(kTurn);
        if (turn % 80 == 79 && w.match() && k < kDifferences)
            w.find(human, w.match()->competitive ? w.match()->roomPicture() : 0, k++);
    }
    log.finds = w.out.to<MsgFound>(human);
    return log;
}

TEST(ServerBotsTest, ALoneHumanGetsBotsWhoReportTheirPicturesSoHeCanStart) {
    BotsWorld w;
    int16_t human = w.arrive("human");
    w.openRoom({human});
    w.live(ServerBots::kFirstJoinMax, [&] { return w.room().occupied() > 1; });
    ASSERT_GT(w.room().occupied(), 1) << "no bot within the first wait";
    w.live(milliseconds(20000));
    Room& room = w.room();
    EXPECT_GE(room.occupied(), 2);
    EXPECT_LE(room.occupied(), 3);
    EXPECT_EQ(w.bots.present(), room.occupied() - 1);
    // A bot reports the room's own count, as a client does once its download
    // is whole (more would read "10/6" on the seat boxes).
    for (int i = 0; i < kSeats; ++i) {
        if (!room.seats[i] || room.seats[i] == human) continue;
        EXPECT_TRUE(w.bots.isBot(room.seats[i]));
        EXPECT_EQ(room.downloaded[i], room.info.pictures) << "seat " << i;
    }
    // The human's client saw them enter and report, so its start button shows.
    EXPECT_EQ(w.out.to<MsgPlayerEnter>(human).size(), static_cast<size_t>(room.occupied() - 1));
    EXPECT_GE(w.out.to<MsgDownloadProgress>(human).size(), static_cast<size_t>(room.occupied() - 1));
    EXPECT_TRUE(StartMatch(human).check(w.world()).ok);

    // The master asks for ten pictures: the bots report ten again.
    MsgRoomOptionsRequest ten;
    ten.room = room.info.room;
    ten.seat = room.seatOf(human);
    ten.userId = w.user(human).info.userId;
    ten.pictures = 10;
    ASSERT_TRUE(w.run(SetRoomOptions(human, ten)).ok);
    w.live(milliseconds(10000));
    for (int i = 0; i < kSeats; ++i)
        if (room.seats[i] && room.seats[i] != human) EXPECT_EQ(room.downloaded[i], 10) << "seat " << i;
}

TEST(ServerBotsTest, NoBotJoinsTwoHumansOrASecretRoom) {
    BotsWorld w;
    int16_t a = w.arrive("a");
    int16_t b = w.arrive("b");
    w.openRoom({a, b});
    int16_t c = w.arrive("c");
    RoomInfo secret;
    secret.title.set("비밀");
    secret.maxPlayers = 6;
    secret.pictures = 6;
    secret.secret = 1;
    secret.password.set("1234");
    ASSERT_TRUE(w.run(CreateRoom(c, secret)).ok);
    w.live(milliseconds(30000));
    EXPECT_EQ(w.room().occupied(), 2);
    EXPECT_EQ(w.world().rooms.byNumber(1, 1, 2)->occupied(), 1);
    EXPECT_EQ(w.bots.present(), 0);
}

TEST(ServerBotsTest, BotsTakeTeamsThatKeepTheRoomFair) {
    BotsWorld w;
    int16_t human = humanWithCompany(w);
    w.team(human, 1);
    w.live(milliseconds(10000));
    Room& room = w.room();
    int perTeam[4] = {};
    for (int i = 0; i < kSeats; ++i)
        if (room.seats[i]) {
            EXPECT_NE(room.teams[i], 0) << "seat " << i;
            ++perTeam[room.teams[i] & 3];
        }
    EXPECT_TRUE(StartRule::teamsOk(room.occupied(), perTeam));
    ASSERT_TRUE(w.run(StartMatch(human)).ok);
    EXPECT_TRUE(w.match()->teamMatch);
}

TEST(ServerBotsTest, AWholeMatchWithTwoBotsEndsWithAResultAndTheBotsFindOnlyInsideTheAreas) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode ? "competitive" : "normal");
        BotsWorld w;
        int16_t human = humanWithCompany(w);
        ASSERT_EQ(w.room().occupied(), 3);
        if (mode) {
            MsgRoomOptionsRequest o;
            o.pictures = 6;
            o.gameMode = 1;
            ASSERT_TRUE(w.run(SetRoomOptions(human, o)).ok);
        }
        MatchLog log = playMatch(w, human);
        ASSERT_EQ(w.out.to<MsgGameResult>(human).size(), 1u);
        ASSERT_EQ(w.out.to<MsgGameEnd>(human).size(), 1u);
        int botFinds = 0;
        std::vector<int> seen;
        for (const MsgFound& f : log.finds) {
            ASSERT_LT(f.picture, kMaxPictures);
            ASSERT_LT(f.difference, kDifferences);
            EXPECT_TRUE(log.areas[f.picture][f.difference].contains(f.x, f.y));
            int key = f.seat * 100 + f.picture * 10 + f.difference;
            EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0) << "found twice";
            seen.push_back(key);
            if (f.seat != w.room().seatOf(human)) ++botFinds;
        }
        EXPECT_GT(botFinds, 5);
        // Every find a bot sent was accepted: none was refused and dropped.
        int sent = 0;
        for (int16_t s : w.room().seats)
            if (const BotMatchPlay* p = w.bots.playOf(s)) sent += p->findsSent();
        EXPECT_EQ(sent, botFinds);
        MsgGameResult result = w.out.to<MsgGameResult>(human).front();
        int rows = 0;
        for (const auto& e : result.table.entries) rows += !e.userId.empty();
        EXPECT_EQ(rows, 3);
    }
}

// The human throws nothing, so every flight, block and reflection the room
// hears of comes from a bot's throw.
TEST(ServerBotsTest, InAnItemGameBotsCatchSomeItemsLetSomeRunAndThrowOnlyAtUnshieldedSeats) {
    for (int itemMode : {0, 1}) {
        SCOPED_TRACE(itemMode ? "no items" : "items");
        BotsWorld w;
        int16_t human = humanWithCompany(w);
        ASSERT_EQ(w.room().occupied(), 3);
        MsgRoomOptionsRequest o;
        o.pictures = 6;
        o.itemMode = itemMode;
        ASSERT_TRUE(w.run(SetRoomOptions(human, o)).ok);
        std::map<int16_t, BotItemPlay> bots;  // by serial, as they were at the last turn of the match
        std::set<int> botSeats;
        for (int16_t s : w.room().seats) {
            if (!s || s == human) continue;
            bots[s] = w.bots.playOf(s)->items();
            botSeats.insert(w.room().seatOf(s));
        }
        ASSERT_TRUE(w.run(StartMatch(human)).ok);
        while (w.match()) {
            w.live(kTurn);
            for (auto& [serial, items] : bots)
                if (const BotMatchPlay* p = w.bots.playOf(serial)) items = p->items();
        }

        int caught = 0, missed = 0, thrown = 0, usedOnSelf = 0;
        for (const auto& [serial, items] : bots) {
            SCOPED_TRACE(serial);
            const int appeared = static_cast<int>(w.out.to<MsgItemAppear>(serial).size());
            // Each item is caught or runs away; the last may still be on its way at the end.
            EXPECT_LE(items.caught() + items.missed(), appeared);
            EXPECT_GE(items.caught() + items.missed(), appeared - 1);
            EXPECT_EQ(items.refused(), 0) << "a throw the server refused";
            caught += items.caught();
            missed += items.missed();
            thrown += items.thrown();
            usedOnSelf += items.usedOnSelf();
        }
        const std::vector<MsgFlyItem> flights = w.out.to<MsgFlyItem>(human);
        for (const MsgFlyItem& f : flights) {
            EXPECT_EQ(botSeats.count(f.seat), 1u) << "from seat " << f.seat;
            EXPECT_EQ(f.item, ItemRules::kBlowOut);  // hints are used on oneself
        }
        const size_t reflected = w.out.to<MsgItemReflected>(human).size();
        EXPECT_EQ(flights.size() + reflected, static_cast<size_t>(thrown));
        EXPECT_TRUE(w.out.to<MsgItemBlocked>(human).empty()) << "a bot threw at a shielded seat";
        const std::vector<MsgItemUse> effects = w.out.to<MsgItemUse>(human);
        const bool shields = std::any_of(effects.begin(), effects.end(), [](const MsgItemUse& m) {
            return m.item == MatchItems::kShieldKind;
        });
        if (itemMode == 0) {
            EXPECT_GT(caught, 0);
            EXPECT_GT(missed, 0);
            EXPECT_GT(thrown, 0);
            EXPECT_GT(usedOnSelf, 0);
            EXPECT_TRUE(shields) << "no shield came, so none could be avoided";
        } else {
            EXPECT_EQ(caught + missed + thrown + usedOnSelf, 0);
            EXPECT_TRUE(effects.empty());
            EXPECT_TRUE(w.out.to<MsgItemAppear>(human).empty());
        }
    }
}

// Whom a bot in seat 0 throws at, among b, c and d in seats 1 to 3.
TEST(BotItemPlayTest, AThrowGoesToTheLeadingOpponentUnderNoShield) {
    struct Case {
        const char* what;
        int expected;
        std::function<void(MatchWorld&, int16_t a, int16_t b, int16_t c, int16_t d)> play;
        bool teams = false;  // a and b against c and d
    };
    auto shield = [](MatchWorld& w, int seat) {
        ItemEvents::startEffect(w.world(), w.room(), *w.match(), seat, MatchItems::kShieldKind);
    };
    const Case cases[] = {
        {"nobody has found yet: the lowest other seat", 1,
         [](MatchWorld&, int16_t, int16_t, int16_t, int16_t) {}},
        {"the most finds", 2,
         [](MatchWorld& w, int16_t, int16_t b, int16_t c, int16_t) {
             w.find(b, 0, 0);
             w.find(c, 0, 0);
             w.find(c, 0, 1);
         }},
        {"as many finds: the one who reached them first", 3,
         [](MatchWorld& w, int16_t, int16_t b, int16_t, int16_t d) {
             w.find(d, 0, 0);
             w.clock.advance(milliseconds(1000));
             w.find(b, 0, 0);
         }},
        {"the leader is under a shield", 1,
         [&](MatchWorld& w, int16_t, int16_t b, int16_t c, int16_t) {
             w.find(b, 0, 0);
             w.find(c, 0, 0);
             w.find(c, 0, 1);
             shield(w, 2);
         }},
        {"the leader has finished", 3,
         [](MatchWorld& w, int16_t, int16_t, int16_t c, int16_t d) {
             w.find(c, 0, 0);
             w.find(d, 0, 0);
             ASSERT_TRUE(w.run(FinishPlay(c)).ok);
         }},
        {"the thrower leads himself", 2,
         [](MatchWorld& w, int16_t a, int16_t, int16_t c, int16_t) {
             w.find(a, 0, 0);
             w.find(a, 0, 1);
             w.find(c, 0, 0);
         }},
        {"a teammate leads", 3,
         [](MatchWorld& w, int16_t, int16_t b, int16_t, int16_t d) {
             w.find(b, 0, 0);
             w.find(b, 0, 1);
             w.find(d, 1, 0);
         },
         true},
        {"every opponent under a shield", -1,
         [&](MatchWorld& w, int16_t, int16_t, int16_t, int16_t) {
             for (int seat : {1, 2, 3}) shield(w, seat);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MatchWorld w;
        int16_t a = w.arrive("a"), b = w.arrive("b"), c = w.arrive("c"), d = w.arrive("d");
        w.openRoom({a, b, c, d});
        if (k.teams) w.team(a, 1), w.team(b, 1), w.team(c, 2), w.team(d, 2);
        ASSERT_TRUE(w.run(StartMatch(a)).ok);
        k.play(w, a, b, c, d);
        EXPECT_EQ(BotItemPlay::targetFor(*w.match(), 0), k.expected);
    }
}

TEST(ServerBotsTest, TheSameSeedAndHumanInputsGiveTheSameBytes) {
    auto session = [](uint64_t seed) {
        BotsWorld w(seed);
        int16_t human = humanWithCompany(w, 2);
        playMatch(w, human);
        w.live(milliseconds(20000));
        return w.out.sent;
    };
    std::vector<RecordingOutbox::Sent> first = session(11);
    EXPECT_GT(first.size(), 50u);
    EXPECT_EQ(first, session(11));
    EXPECT_NE(first, session(12));
}

TEST(ServerBotsTest, BotsLeaveARoomTheHumanLeftAndLogOff) {
    BotsWorld w;
    int16_t human = humanWithCompany(w);
    ASSERT_GT(w.bots.present(), 0);
    ASSERT_TRUE(w.run(LeaveRoom(human)).ok);
    w.live(milliseconds(10000), [&] { return !w.hasRoom(); });
    EXPECT_FALSE(w.hasRoom());
    EXPECT_EQ(w.bots.present(), 0);
    EXPECT_EQ(w.world().roster.find(1, 1)->members, std::vector<int16_t>{human});
}

TEST(ServerBotsTest, BotsLeaveAMatchTheHumanLeft) {
    BotsWorld w;
    int16_t human = humanWithCompany(w);
    ASSERT_TRUE(w.run(StartMatch(human)).ok);
    w.live(milliseconds(10000));
    ASSERT_TRUE(w.run(LeaveRoom(human)).ok);
    w.live(milliseconds(1000));
    EXPECT_FALSE(w.hasRoom());
    EXPECT_EQ(w.matches.size(), 0u);
    EXPECT_EQ(w.bots.present(), 0);
}

// Stored accounts that bear a bot's id (a human registered it) keep their
// record whatever the bot wins or loses.
TEST(ServerBotsTest, ABotsMatchLeavesAStoredAccountOfTheSameIdAlone) {
    BotsWorld w;
    for (const residents::Name& name : bots::kNames) {
        CookieIdentity identity;
        identity.userId = std::string(name.userId);
        Account account;
        ASSERT_TRUE(w.store.findOrCreate(identity, account));
        ASSERT_TRUE(w.store.setPoints(identity.userId, 777));
    }
    int16_t human = humanWithCompany(w);
    playMatch(w, human);
    ASSERT_EQ(w.out.to<MsgGameEnd>(human).size(), 1u);
    for (const residents::Name& name : bots::kNames) {
        Account account;
        ASSERT_TRUE(w.store.find(std::string(name.userId), account));
        EXPECT_EQ(account.points, 777) << name.userId;
        EXPECT_EQ(account.wins + account.losses, 0) << name.userId;
    }
}

TEST(ServerBotsTest, ABotWhoBecomesMasterStartsForTheHumans) {
    BotsWorld w;
    int16_t human = humanWithCompany(w, 2);
    int16_t other = w.arrive("other");
    ASSERT_TRUE(w.join(other).ok);
    ASSERT_TRUE(w.run(ReportPictures(other, 10)).ok);
    ASSERT_TRUE(w.run(LeaveRoom(human)).ok);  // the master goes; a bot is next
    ASSERT_TRUE(w.bots.isBot(w.room().info.masterSerial));
    w.live(milliseconds(10000), [&] { return w.match() != nullptr; });
    EXPECT_NE(w.match(), nullptr);
}

// A resident who sits down with a human reports his pictures at once, so the
// room can start, and plays the match to its end instead of leaving.
// Lets the residents live, a second at a time for up to half an hour, until
// one sits down in the human's room; 0 when none does.
int16_t firstResidentBeside(MatchWorld& w, LobbyResidents& residents, int16_t human) {
    for (int s = 0; s < 30 * 60; ++s) {
        w.clock.advance(milliseconds(1000));
        residents.tick(w.world());
        for (int16_t seat : w.room().seats)
            if (seat && seat != human) return seat;
    }
    return 0;
}

TEST(ServerBotsTest, AResidentInAHumansRoomReportsHisPicturesAndPlays) {
    MatchWorld w;
    LobbyResidents residents;
    residents.populate(w.world(), 12);
    int16_t human = w.arrive("human");
    w.openRoom({human});
    const int16_t resident = firstResidentBeside(w, residents, human);
    ASSERT_NE(resident, 0) << "no resident sat down in half an hour";
    EXPECT_EQ(w.room().downloaded[w.room().seatOf(resident)], w.room().info.pictures);
    for (int16_t seat : w.room().seats)  // the others who sat down too
        if (seat && seat != human && seat != resident) ASSERT_TRUE(w.run(LeaveRoom(seat)).ok);
    ASSERT_TRUE(w.run(StartMatch(human)).ok);
    int seat = w.room().seatOf(resident);
    for (int turn = 0; turn < 4 * 60 * 4 && w.out.to<MsgGameEnd>(human).empty(); ++turn) {
        w.clock.advance(kTurn);
        w.matches.tick(w.world());
        residents.playMatches(w.world());
        if (turn % 4 == 0) residents.tick(w.world());
        if (w.match()) EXPECT_EQ(w.room().seatOf(resident), seat) << "left during the match";
    }
    ASSERT_EQ(w.out.to<MsgGameEnd>(human).size(), 1u);
    std::vector<MsgFound> finds = w.out.to<MsgFound>(human);
    EXPECT_TRUE(std::any_of(finds.begin(), finds.end(), [&](const MsgFound& f) { return f.seat == seat; }));
}

TEST(ServerBotsTest, AResidentLeavesAMatchNoHumanPlaysAnyMore) {
    MatchWorld w;
    LobbyResidents residents;
    residents.populate(w.world(), 12);
    int16_t human = w.arrive("human");
    w.openRoom({human});
    const int16_t resident = firstResidentBeside(w, residents, human);
    ASSERT_NE(resident, 0) << "no resident sat down in half an hour";
    const int32_t roomId = w.user(human).roomId;
    ASSERT_TRUE(w.run(StartMatch(human)).ok);
    ASSERT_TRUE(w.run(LeaveRoom(human)).ok);
    for (int turn = 0; turn < 8 && w.world().rooms.byId(roomId); ++turn) {
        w.clock.advance(kTurn);
        w.matches.tick(w.world());
        residents.playMatches(w.world());
    }
    EXPECT_EQ(w.world().rooms.byId(roomId), nullptr) << "the residents play on for nobody";
    EXPECT_EQ(w.user(resident).place, Place::Lobby);
}

}  // namespace
}  // namespace zembla::test
