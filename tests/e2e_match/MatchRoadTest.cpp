// A whole match end to end, in each mode: two clients built in this process
// (each with a connection table, a room screen and a picture folder of its
// own) and one of the server's bots, against zembla-server with a fixed seed
// and a clock that moves only when the test says so. The master opens a room,
// the bot keeps him company, the second player joins, everyone fetches the
// pictures, teams are chosen for a team match, the master starts; the players
// click through the match's own press (one wrong click each, the rest on
// difference centres read from the picture files), the server's clock runs
// the bot and the time out, the result comes, the play screen's tick applies
// it and the room waits again.
//
// Replay: everything the server does depends on its seed, its clock and the
// order of what it receives. The test moves the clock itself and waits for
// the proof of each step (the broadcast of a find, the answer to a miss)
// before the next one, so a second run receives the same messages, byte for
// byte, from the start of the match to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e_login/InProcessClient.h"
#include "e2e_login/LoggedServer.h"
#include "e2e_login/ProgramFolder.h"
#include "e2e_match/ScriptedPlayer.h"
#include "lobby/LobbyCommands.h"
#include "model/match/ItemRules.h"
#include "model/match/PictureFile.h"
#include "net/MessageReader.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "protocol/GameMessages.h"
#include "protocol/RoomMessages.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kServedPictures = 10;
constexpr int kMatchPictures = 6;
constexpr const char* kSeed = "20261214";

struct Person {
    const char* id;
    const char* nickname;
};
constexpr Person kHana{"hana", "하나"}, kDave{"dave", "데이브"};

enum class Mode { Individual, Team, Competitive };

// A picture file: image 0 (the base scene) and image 1 (the altered one),
// each a run-coded plain colour, and ten hit records in two rows of five
// inside the first frame. Vertical pictures are 366 x 556, horizontal ones
// 700 x 250.
std::vector<uint8_t> pictureFile(bool vertical) {
    const int w = vertical ? 366 : 700, h = vertical ? 556 : 250;
    const int stepX = vertical ? 70 : 130, stepY = vertical ? 200 : 100;
    FrameOptions withRecords;
    withRecords.runCoded = true;
    for (int i = 0; i < 10; ++i) {
        const int x = 10 + stepX * (i % 5), y = 20 + stepY * (i / 5);
        withRecords.rectsA.push_back(
            {int16_t(i), int16_t(x), int16_t(y), int16_t(x + 50), int16_t(y + 40), 0});
    }
    FrameOptions plain;
    plain.runCoded = true;
    SpriteWriter wr;
    wr.addFrame(w, h, std::vector<uint16_t>(size_t(w) * h, 0x2A5F), withRecords);
    wr.addFrame(w, h, std::vector<uint16_t>(size_t(w) * h, 0x5EE0), plain);
    return wr.write();
}

// One message a client received: its signal and its plain body.
struct Received {
    int signal;
    std::vector<uint8_t> body;
    bool operator==(const Received&) const = default;
};
using MessageLog = std::vector<Received>;

// What one run of a match left: each client's messages from the start to
// the end, and the result rows in the order the board draws them.
struct MatchRun {
    MessageLog log[2];
    std::vector<int> rows[2];
};

// The messages of the match: from MSG_GAME_START to MSG_GAME_END.
MessageLog matchLog(const InProcessClient& c) {
    MessageLog log;
    bool inMatch = false;
    for (const InProcessClient::Delivered& d : c.deliveries()) {
        inMatch = inMatch || d.signal == MsgGameStart::kSignal;
        if (!inMatch) continue;
        std::vector<uint8_t> copy = d.bytes;
        MessageReader reader;
        Received r{d.signal, {}};
        if (reader.attach(copy.data(), d.length, int(copy.size())) && reader.length() > 16) {
            const int n = reader.length() - 16;
            const uint8_t* body = reader.take(n);
            r.body.assign(body, body + n);
        }
        log.push_back(std::move(r));
        if (d.signal == MsgGameEnd::kSignal) break;
    }
    return log;
}

int count(const MessageLog& log, int signal) {
    return int(std::count_if(log.begin(), log.end(), [&](const Received& r) { return r.signal == signal; }));
}

struct Table;

class MatchRoad : public ::testing::TestWithParam<Mode> {
  protected:
    ProgramFolder folder;
    UiHost host;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    std::string data;

    void SetUp() override {
        ASSERT_TRUE(folder.ok()) << folder.error();
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_TRUE(host.start({"e2e", 1, false})) << host.lastError();
        ::setenv("QVENV_CommonPath", ZEMBLA_BUILD_DIR, 1);
        data = servedPictures();
    }

    // The server's data folder: ten picture files (h and v) and their index.
    std::string servedPictures() {
        const fs::path dir = fs::path(folder.path()) / "server-data";
        fs::create_directories(dir / "pic");
        std::string index = "{\"version\": 1, \"pictures\": [";
        for (int i = 0; i < kServedPictures; ++i) {
            const int orientation = i % 2, number = 1 + i / 2;
            const std::vector<uint8_t> bytes = pictureFile(orientation == 1);
            std::ofstream(dir / "pic" / pictureFileName(uint8_t(orientation), number), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            index += std::string(i ? "," : "") + "{\"orientation\": \"" + (orientation ? "v" : "h") +
                     "\", \"number\": " + std::to_string(number) +
                     ", \"size\": " + std::to_string(bytes.size()) + "}";
        }
        std::ofstream(dir / "pic" / "index.json") << index << "]}";
        return dir.string();
    }

    // The loop both clients share, run until `done` holds or time runs out.
    bool until(const std::function<bool()>& done, int timeoutMs = 10000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            host.loop().pumpOnce(2);
        }
        return true;
    }

    // One whole match in the mode of the test, against a fresh server.
    void playMatch(int runNumber, MatchRun& out);
    // A fresh server, both players logged in, the room with the bot, the
    // pictures everywhere and the match started with picture 0 shown.
    void startMatch(int runNumber, Mode mode, Table& table);
};

// Who plays one run: the server, both clients and their players.
struct Table {
    LoggedServer server;
    std::vector<std::unique_ptr<InProcessClient>> clients;
    std::vector<std::unique_ptr<ScriptedPlayer>> players;
    ~Table() {
        players.clear();
        while (!clients.empty()) clients.pop_back();
    }
    // Moves the server's clock on; its timers (the bot, the match's time)
    // have run when the answer comes.
    bool moveClock(int ms) { return server.command("clock " + std::to_string(ms)).rfind("ok clock", 0) == 0; }
};

const Player* seatOf(InProcessClient& c, const char* id) {
    const int t = c.roomModel().seats().findById(id);
    return t < 0 ? nullptr : &c.roomModel().seats()[t];
}

// The seat that is neither of the two people: the bot's.
const Player* botSeat(InProcessClient& c) {
    const SeatTable& seats = c.roomModel().seats();
    for (int t = 0; t < SeatTable::kSize; ++t) {
        const std::string_view id = seats[t].user.userId.view();
        if (seats[t].occupied() && id != kHana.id && id != kDave.id) return &seats[t];
    }
    return nullptr;
}

void MatchRoad::startMatch(int runNumber, Mode mode, Table& table) {
    std::string error;
    ASSERT_TRUE(table.server.start(ZEMBLA_SERVER_BINARY,
                                   {"--data", data, "--bots", "1", "--seed", kSeed, "--manual-clock"}, error))
        << error;

    for (const Person& p : {kHana, kDave}) {
        InProcessClient::Options options;
        options.ownSockets = true;
        options.roomScreen = true;
        options.pictureFolder = folder.path() + "/run" + std::to_string(runNumber) + "-pic-" + p.id;
        table.clients.push_back(std::make_unique<InProcessClient>(host, *font, options));
        InProcessClient& c = *table.clients.back();
        table.players.push_back(std::make_unique<ScriptedPlayer>(c, options.pictureFolder));
        InProcessClient::Launch launch;
        launch.masterPort = table.server.ports().master;
        launch.authCookie = std::string("id=") + p.id + "&nick=" + p.nickname;
        launch.group = 1;
        ASSERT_TRUE(c.start(launch)) << p.id;
        ASSERT_TRUE(until([&] { return c.state() == ConnectionState::Lobby; }))
            << p.id << ": " << (c.messageBoxes().empty() ? "no message" : c.messageBoxes().front());
    }
    InProcessClient& hana = *table.clients[0];
    InProcessClient& dave = *table.clients[1];
    ScriptedPlayer& hanaPlays = *table.players[0];
    ScriptedPlayer& davePlays = *table.players[1];
    const std::vector<InProcessClient*> both = {&hana, &dave};

    // The master opens a room; alone in it, he gets the bot within five
    // seconds of the server's clock.
    NewRoomChoice choice;
    choice.title = "한판 승부";
    choice.maxPlayers = 4;
    choice.pictures = kMatchPictures;
    choice.gameMode = mode == Mode::Competitive ? 1 : 0;
    hana.lobbyHost().newRoom = choice;
    hana.lobby().commands().createRoom();
    ASSERT_TRUE(until([&] { return hana.state() == ConnectionState::GameRoom; }));
    const int32_t number = hana.roomModel().info().room;
    ASSERT_TRUE(table.moveClock(5000));
    ASSERT_TRUE(until([&] { return botSeat(hana) != nullptr; })) << "no bot came";

    ASSERT_TRUE(until([&] {
        const RoomInfo* listed = dave.lobby().rooms().find(number);
        return listed && listed->players == 2;
    }));
    ASSERT_TRUE(dave.lobby().JoinRoom(number));
    ASSERT_TRUE(until([&] { return dave.state() == ConnectionState::GameRoom && seatOf(hana, "dave"); }));

    // Every seat holds the room's pictures (the bot reports his at once).
    ASSERT_TRUE(until(
        [&] {
            for (InProcessClient* c : both) {
                const SeatTable& seats = c->roomModel().seats();
                if (seats.occupiedCount() != 3) return false;
                for (int t = 0; t < SeatTable::kSize; ++t)
                    if (seats[t].occupied() && seats[t].picturesReady < kMatchPictures) return false;
            }
            return true;
        },
        20000))
        << "the pictures did not arrive";

    if (mode == Mode::Team) {
        // One team each: the bot takes the third, the one that keeps the teams fair.
        hana.roomCommands().chooseTeam(1);
        ASSERT_TRUE(until([&] { return seatOf(dave, "hana")->team == 1; }));
        dave.roomCommands().chooseTeam(2);
        ASSERT_TRUE(until([&] { return seatOf(hana, "dave")->team == 2; }));
        ASSERT_TRUE(table.moveClock(6000));
        auto botTeam = [](InProcessClient& c) {
            const Player* bot = botSeat(c);
            return bot ? bot->team : -1;
        };
        ASSERT_TRUE(until([&] { return botTeam(hana) == 3 && botTeam(dave) == 3; }))
            << "the bot took team " << botTeam(hana);
    }
    ASSERT_TRUE(until([&] { return hana.roomModel().startButtonShown(); }));
    hana.roomCommands().pressStart();
    ASSERT_TRUE(until([&] { return hana.match().inGame() && dave.match().inGame(); }));
    for (InProcessClient* c : both) EXPECT_TRUE(c->messageBoxes().empty()) << c->messageBoxes().front();
    ASSERT_TRUE(hanaPlays.showPicture(0));
    ASSERT_TRUE(davePlays.showPicture(0));
    EXPECT_EQ(hana.match().localTeam(), mode == Mode::Team ? 1 : 0);
}

void MatchRoad::playMatch(int runNumber, MatchRun& out) {
    const Mode mode = GetParam();
    Table table;
    ASSERT_NO_FATAL_FAILURE(startMatch(runNumber, mode, table));
    InProcessClient& hana = *table.clients[0];
    InProcessClient& dave = *table.clients[1];
    ScriptedPlayer& hanaPlays = *table.players[0];
    ScriptedPlayer& davePlays = *table.players[1];
    const std::vector<InProcessClient*> both = {&hana, &dave};
    const int32_t number = hana.roomModel().info().room;

    // A click and the proof that the server took it: a miss is answered, a
    // find is broadcast to both (then both players' screens move on as the
    // play screen's would).
    int finds = 0;
    auto missOnce = [&](InProcessClient& c, ScriptedPlayer& p) {
        const int acks = c.delivered(MsgMissAck::kSignal);
        ASSERT_EQ(p.pressBeside(), MsgMiss::kSignal);
        ASSERT_TRUE(until([&] { return c.delivered(MsgMissAck::kSignal) == acks + 1; }));
    };
    auto findNext = [&](InProcessClient& c, ScriptedPlayer& p) {
        const int k = p.nextUnfound();
        ASSERT_GE(k, 0);
        const int before = c.delivered(MsgFound::kSignal);
        ASSERT_EQ(p.pressDifference(k, k % 2 == 0), MsgFound::kSignal) << "difference " << k;
        ++finds;
        ASSERT_TRUE(until([&] {
            return hana.delivered(MsgFound::kSignal) == before + 1 &&
                   dave.delivered(MsgFound::kSignal) == before + 1;
        }));
        ASSERT_TRUE(hanaPlays.settle()) << "hana could not show " << hana.match().nextUndonePicture();
        ASSERT_TRUE(davePlays.settle()) << "dave could not show " << dave.match().nextUndonePicture();
    };

    if (mode == Mode::Competitive) {
        // One picture at a time for the whole room: hana finds three of each,
        // dave two; the room's last find ends the match for every seat.
        ASSERT_NO_FATAL_FAILURE(missOnce(hana, hanaPlays));
        ASSERT_NO_FATAL_FAILURE(missOnce(dave, davePlays));
        for (int picture = 0; picture < kMatchPictures; ++picture) {
            ASSERT_EQ(hanaPlays.shownPicture(), picture);
            ASSERT_EQ(davePlays.shownPicture(), picture);
            for (int i = 0; i < kDifferences; ++i) {
                if (i % 2 == 0)
                    ASSERT_NO_FATAL_FAILURE(findNext(hana, hanaPlays));
                else
                    ASSERT_NO_FATAL_FAILURE(findNext(dave, davePlays));
            }
        }
    } else {
        // hana clears every picture; a second later dave clears four; the
        // server's clock then runs the bot until the time is over.
        ASSERT_NO_FATAL_FAILURE(missOnce(hana, hanaPlays));
        for (int i = 0; i < kMatchPictures * kDifferences; ++i)
            ASSERT_NO_FATAL_FAILURE(findNext(hana, hanaPlays));
        EXPECT_EQ(hanaPlays.foundTotal(), kMatchPictures * kDifferences);
        ASSERT_TRUE(table.moveClock(1000));
        ASSERT_NO_FATAL_FAILURE(missOnce(dave, davePlays));
        for (int i = 0; i < 4 * kDifferences; ++i) ASSERT_NO_FATAL_FAILURE(findNext(dave, davePlays));
        EXPECT_EQ(davePlays.foundTotal(), 4 * kDifferences);
        EXPECT_EQ(hana.delivered(MsgGameResult::kSignal), 0) << "the bot still plays";
        ASSERT_TRUE(table.moveClock(5 * 60 * 1000));
    }

    // The result, then the play screen's tick applies it: the board's rows
    // in rank order.
    ASSERT_TRUE(until([&] {
        return hana.delivered(MsgGameResult::kSignal) == 1 && dave.delivered(MsgGameResult::kSignal) == 1;
    }));
    for (int i = 0; i < 2; ++i) {
        InProcessClient& c = *both[size_t(i)];
        ASSERT_TRUE(c.matchHandlers().onTick());
        ASSERT_TRUE(c.results().shown());
        const ResultBoard& board = c.results().board();
        int rows[ResultBoard::kEntries];
        const int n = board.rowOrder(rows);
        out.rows[i].assign(rows, rows + n);
        ASSERT_EQ(n, 3);
        const ResultTable& t = board.table();
        EXPECT_EQ(t.teamMatch, mode == Mode::Team ? 1 : 0);
        for (int r = 1; r < n; ++r) {
            const ResultEntry &above = t.entries[rows[r - 1]], &below = t.entries[rows[r]];
            EXPECT_LE(above.rank, below.rank);
            EXPECT_GE(above.found, below.found);
        }
        EXPECT_EQ(t.entries[rows[0]].userId.view(), "hana");
        EXPECT_EQ(t.entries[rows[0]].rank, 0);
        EXPECT_TRUE(board.localWon() == (i == 0)) << c.session().localUser.userId.view();
    }
    const ResultTable& t = hana.results().board().table();
    const int hanaEntry = hana.results().board().localEntry();
    const int daveEntry = dave.results().board().localEntry();
    ASSERT_GE(hanaEntry, 0);
    ASSERT_GE(daveEntry, 0);
    EXPECT_EQ(t.entries[hanaEntry].found, mode == Mode::Competitive ? 18 : 30);
    EXPECT_EQ(t.entries[daveEntry].found, mode == Mode::Competitive ? 12 : 20);
    EXPECT_EQ(hana.session().localUser.wins, 1);
    EXPECT_EQ(dave.session().localUser.losses, 1);

    // The room waits again once the board has had its time.
    ASSERT_TRUE(table.moveClock(10000));
    ASSERT_TRUE(until([&] {
        return hana.delivered(MsgGameEnd::kSignal) == 1 && dave.delivered(MsgGameEnd::kSignal) == 1;
    }));
    for (InProcessClient* c : both) {
        EXPECT_EQ(c->state(), ConnectionState::GameRoom);
        EXPECT_FALSE(c->roomModel().inGame());
        EXPECT_FALSE(c->match().inGame());
        EXPECT_FALSE(c->results().shown());
        EXPECT_EQ(c->roomModel().seats().me().team, 0);
        EXPECT_EQ(c->roomModel().info().room, number);
        EXPECT_TRUE(c->messageBoxes().empty()) << c->messageBoxes().front();
    }
    out.log[0] = matchLog(hana);
    out.log[1] = matchLog(dave);
    EXPECT_EQ(finds, (mode == Mode::Competitive ? 6 : 10) * kDifferences);
}

TEST_P(MatchRoad, AWholeMatchReachesTheBoardAndTheWaitingRoomAndReplaysTheSame) {
    MatchRun first, second;
    ASSERT_NO_FATAL_FAILURE(playMatch(1, first));
    ASSERT_NO_FATAL_FAILURE(playMatch(2, second));

    for (int i = 0; i < 2; ++i) {
        const MessageLog& log = first.log[i];
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front().signal, MsgGameStart::kSignal);
        EXPECT_EQ(log.back().signal, MsgGameEnd::kSignal);
        EXPECT_EQ(count(log, MsgGameResult::kSignal), 1);
        EXPECT_EQ(count(log, MsgMissAck::kSignal), 1);
        // Each cleared picture flashes its finder's box. In a normal match the
        // bot finds too while the clock runs out (beyond the players' 50).
        EXPECT_GE(count(log, MsgGameEvent::kSignal), kMatchPictures);
        if (GetParam() == Mode::Competitive)
            EXPECT_EQ(count(log, MsgFound::kSignal), kMatchPictures * kDifferences);
        else
            EXPECT_GT(count(log, MsgFound::kSignal), 10 * kDifferences);
        // The same seed, clock and clicks: the same bytes.
        EXPECT_EQ(log.size(), second.log[i].size());
        EXPECT_TRUE(log == second.log[i]) << "client " << i << " heard another match the second time";
        EXPECT_EQ(first.rows[i], second.rows[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MatchRoad, ::testing::Values(Mode::Individual, Mode::Team, Mode::Competitive),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             switch (info.param) {
                                 case Mode::Individual:
                                     return "Individual";
                                 case Mode::Team:
                                     return "Team";
                                 case Mode::Competitive:
                                     return "Competitive";
                             }
                             return "Unknown";
                         });

// An item game, what a room plays unless told otherwise: the server makes
// items appear on its clock, hana catches hers and throws it at dave; the
// throw is relayed, the flight goes from hana's box to dave's on both
// screens and acts where it lands; an effect of its kind reaches both; then
// the time runs out. A second run hears the same bytes.
struct ItemRun {
    MessageLog log[2];
    int kind = 0;
};

class ItemRoad : public MatchRoad {
  protected:
    void playItemMatch(int runNumber, ItemRun& out);

    // A room chat line from `from`: once both clients have its echo, everything
    // the server sent them before it has been handled, whatever the timing.
    void barrier(InProcessClient& from, InProcessClient& other, const char* text) {
        const int seen[2] = {from.delivered(MsgRoomChat::kSignal), other.delivered(MsgRoomChat::kSignal)};
        MsgRoomChat m;
        m.room = from.roomModel().info().room;
        m.senderId = from.session().localUser.userId;
        m.text.set(text);
        ASSERT_TRUE(sendMessage(from.sink(), from.session().gameSlot, m));
        ASSERT_TRUE(until([&] {
            return from.delivered(MsgRoomChat::kSignal) > seen[0] &&
                   other.delivered(MsgRoomChat::kSignal) > seen[1];
        })) << "no echo of "
            << text;
    }
};

void ItemRoad::playItemMatch(int runNumber, ItemRun& out) {
    Table table;
    ASSERT_NO_FATAL_FAILURE(startMatch(runNumber, Mode::Individual, table));
    InProcessClient& hana = *table.clients[0];
    InProcessClient& dave = *table.clients[1];
    ScriptedPlayer& hanaPlays = *table.players[0];
    ScriptedPlayer& davePlays = *table.players[1];
    ASSERT_EQ(hana.roomModel().options().items, 0) << "an item game";

    // Every seat's first item time falls within 12 s of the server's clock.
    ASSERT_TRUE(table.moveClock(12000));
    ASSERT_NO_FATAL_FAILURE(barrier(hana, dave, "items"));
    ASSERT_GT(hana.delivered(MsgItemAppear::kSignal), 0) << "no item appeared for hana";
    ASSERT_TRUE(hana.match().items().catchable().shown());
    out.kind = hanaPlays.catchItem();
    ASSERT_TRUE(ItemRules::isSlotKind(out.kind)) << out.kind;

    const Player* daveOnHana = seatOf(hana, "dave");
    ASSERT_NE(daveOnHana, nullptr);
    // A shield or a reflection on dave would turn the throw away (hana's
    // screen hears of both): this seed gives him a reflection that is over
    // within the next 45 s, and no new guard by then.
    const int shield = ItemRules::kShieldFlag, reflection = ItemRules::kReflectionFlag;
    ASSERT_TRUE(table.moveClock(45000));
    ASSERT_NO_FATAL_FAILURE(barrier(hana, dave, "guards"));
    ASSERT_FALSE(daveOnHana->effectActive[shield] || daveOnHana->effectActive[reflection])
        << "dave is guarded";
    const int relayed = dave.delivered(MsgFlyItem::kSignal);
    const int effects[2] = {hana.delivered(MsgItemUse::kSignal), dave.delivered(MsgItemUse::kSignal)};
    ASSERT_EQ(hanaPlays.useFirstItemOn(daveOnHana->seat), MsgFlyItem::kSignal);
    EXPECT_EQ(hana.match().items().slots().count(), 0);
    ASSERT_TRUE(until([&] { return dave.delivered(MsgFlyItem::kSignal) == relayed + 1; }))
        << "the throw was not relayed (blocked " << dave.delivered(MsgItemBlocked::kSignal) << ", reflected "
        << dave.delivered(MsgItemReflected::kSignal) << ")";
    ASSERT_NO_FATAL_FAILURE(barrier(hana, dave, "throw"));  // hana's screen has everything before the throw

    // On both screens the flight goes from hana's box to dave's.
    const int hanaOnDave = seatOf(dave, "hana")->tableIndex;
    const auto flightOf = [](InProcessClient& c, int source) -> const ItemFlight* {
        for (const ItemFlight& f : c.match().items().flights().all())
            if (f.active && f.source == source) return &f;
        return nullptr;
    };
    ASSERT_NE(flightOf(hana, 0), nullptr);
    EXPECT_EQ(flightOf(hana, 0)->target, daveOnHana->tableIndex);
    ASSERT_NE(flightOf(dave, hanaOnDave), nullptr);
    EXPECT_EQ(flightOf(dave, hanaOnDave)->target, 0);
    EXPECT_EQ(flightOf(dave, hanaOnDave)->kind, out.kind);
    EXPECT_TRUE(hanaPlays.landFlights().empty());  // it reaches dave, not her
    // Dave's screen lands hana's item (and any the bot threw at him meanwhile).
    const std::vector<ItemOnMe> onDave = davePlays.landFlights();
    const auto hers =
        std::find_if(onDave.begin(), onDave.end(), [&](const ItemOnMe& on) { return on.kind == out.kind; });
    ASSERT_NE(hers, onDave.end());
    if (out.kind == ItemRules::kBlowOut)
        EXPECT_EQ(dave.match().items().slots().count(), 0);
    else
        EXPECT_TRUE(hers->hinted) << "dave's picture has differences left to hint at";

    // The server starts the kind's effect on dave, and both hear it.
    const int flag = ItemRules::effectFlag(out.kind);
    if (flag >= 0) {
        ASSERT_TRUE(until([&] {
            return hana.delivered(MsgItemUse::kSignal) > effects[0] &&
                   dave.delivered(MsgItemUse::kSignal) > effects[1];
        }));
        EXPECT_EQ(seatOf(hana, "dave")->effectActive[flag], 1);
    }

    // The time runs out (the board's time with it): the result, then the room waits again.
    ASSERT_TRUE(table.moveClock(5 * 60 * 1000 + 10000));
    ASSERT_TRUE(until([&] {
        return hana.delivered(MsgGameEnd::kSignal) == 1 && dave.delivered(MsgGameEnd::kSignal) == 1;
    }));
    for (InProcessClient* c : {&hana, &dave}) {
        EXPECT_EQ(c->delivered(MsgGameResult::kSignal), 1);
        EXPECT_FALSE(c->match().inGame());
        EXPECT_EQ(c->match().items().flights().activeCount(), 0);  // nothing of the items outlives the match
        EXPECT_EQ(c->match().items().slots().count(), 0);
        EXPECT_TRUE(c->messageBoxes().empty()) << c->messageBoxes().front();
    }
    out.log[0] = matchLog(hana);
    out.log[1] = matchLog(dave);
}

TEST_P(ItemRoad, ACaughtItemThrownAtTheOtherPlayerLandsOnHisScreenAndReplaysTheSame) {
    ItemRun first, second;
    ASSERT_NO_FATAL_FAILURE(playItemMatch(1, first));
    ASSERT_NO_FATAL_FAILURE(playItemMatch(2, second));
    EXPECT_EQ(first.kind, second.kind);
    EXPECT_GE(count(first.log[0], MsgItemAppear::kSignal), 1);
    EXPECT_GE(count(first.log[1], MsgFlyItem::kSignal), 1);  // hana's throw, relayed to dave
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(first.log[i].size(), second.log[i].size());
        EXPECT_TRUE(first.log[i] == second.log[i])
            << "client " << i << " heard another match the second time";
    }
}

INSTANTIATE_TEST_SUITE_P(ItemGame, ItemRoad, ::testing::Values(Mode::Individual));

}  // namespace
}  // namespace zembla::e2e
