// Rooms end to end: three clients built in this process as the program builds
// them (each with a connection table, a room screen and a picture folder of
// its own) against zembla-server on free loopback ports, which serves ten
// pictures from its data folder. Rooms are made and joined through the
// lobby's commands as a person's clicks run them (the operator's kick comes
// through the server's standard input); the test waits for the message or the
// state that proves each step.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e_login/InProcessClient.h"
#include "e2e_login/LoggedServer.h"
#include "e2e_login/ProgramFolder.h"
#include "gfx/SpriteFormat.h"
#include "lobby/LobbyCommands.h"
#include "model/match/PictureFile.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "protocol/GameMessages.h"
#include "protocol/RoomMessages.h"
#include "testkit/ScriptedClient.h"

namespace zembla::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kServedPictures = 10;

struct Person {
    const char* id;
    const char* nickname;
};
constexpr Person kHana{"hana", "하나"}, kDave{"dave", "데이브"}, kSora{"sora", "소라"};

// A picture file as the server reads it for a match (a first frame of
// 366 x 556 with ten hit records inside it), filled up to `size` bytes: the
// clients only count its bytes.
std::string pictureFile(size_t size) {
    spr::FileHeader h{};
    std::memcpy(h.magic, spr::kMagic, sizeof h.magic);
    h.version = 32;
    h.bytesPerPixel = 2;
    h.pixelFormat = 555;
    h.frameCount = 2;
    spr::FrameRecord f{};
    f.width = 366;
    f.height = 556;
    f.rectCountA = 10;
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    out.append(reinterpret_cast<const char*>(&f), sizeof f);
    for (int16_t i = 0; i < 10; ++i) {
        const spr::FrameRect r{i, int16_t(10 * i), 5, int16_t(10 * i + 9), 40, 0};
        out.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    out.resize(size, 'p');
    return out;
}

class RoomRoad : public ::testing::Test {
  protected:
    ProgramFolder folder;
    UiHost host;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    LoggedServer server;
    std::vector<std::unique_ptr<InProcessClient>> clients;

    void SetUp() override {
        ASSERT_TRUE(folder.ok()) << folder.error();
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_TRUE(host.start({"e2e", 1, false})) << host.lastError();
        ::setenv("QVENV_CommonPath", ZEMBLA_BUILD_DIR, 1);
    }
    void TearDown() override {
        while (!clients.empty()) clients.pop_back();
    }

    // The loop all clients share, run until `done` holds or time runs out.
    bool until(const std::function<bool()>& done, int timeoutMs = 10000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            host.loop().pumpOnce(2);
        }
        return true;
    }

    // A data folder with ten picture files (h and v) and their index.
    std::string servedPictures() {
        const fs::path data = fs::path(folder.path()) / "server-data";
        fs::create_directories(data / "pic");
        std::string index = "{\"version\": 1, \"pictures\": [";
        for (int i = 0; i < kServedPictures; ++i) {
            const int orientation = i % 2, number = 1 + i / 2, size = 2000 + 311 * i;
            const std::string name = pictureFileName(orientation, number);
            std::ofstream(data / "pic" / name, std::ios::binary) << pictureFile(size_t(size));
            index += std::string(i ? "," : "") + "{\"orientation\": \"" + (orientation ? "v" : "h") +
                     "\", \"number\": " + std::to_string(number) + ", \"size\": " + std::to_string(size) +
                     "}";
        }
        std::ofstream(data / "pic" / "index.json") << index << "]}";
        return data.string();
    }
    void startServer(bool withPictures = true) {
        std::vector<std::string> extra;
        if (withPictures) extra = {"--data", servedPictures()};
        std::string error;
        ASSERT_TRUE(server.start(ZEMBLA_SERVER_BINARY, extra, error)) << error;
    }

    // A client logged in to the first free channel of group 1 (all three land
    // in the same one).
    InProcessClient& logIn(const Person& p) {
        InProcessClient::Options options;
        options.ownSockets = true;
        options.roomScreen = true;
        options.pictureFolder = folder.path() + "/pic-" + p.id;
        clients.push_back(std::make_unique<InProcessClient>(host, *font, options));
        InProcessClient& c = *clients.back();
        InProcessClient::Launch launch;
        launch.masterPort = server.ports().master;
        launch.authCookie = std::string("id=") + p.id + "&nick=" + p.nickname;
        launch.group = 1;
        EXPECT_TRUE(c.start(launch)) << p.id;
        EXPECT_TRUE(until([&] { return c.state() == ConnectionState::Lobby; }))
            << p.id << ": " << (c.messageBoxes().empty() ? "no message" : c.messageBoxes().front());
        return c;
    }

    static NewRoomChoice room(int16_t maxPlayers, std::string password = {}) {
        NewRoomChoice r;
        r.title = "숨은그림 한판";
        r.maxPlayers = maxPlayers;
        r.pictures = 6;
        r.secret = password.empty() ? 0 : 1;
        r.password = std::move(password);
        return r;
    }
    // The lobby's create button, the dialog answering `choice`; the room's number.
    int32_t openRoom(InProcessClient& c, const NewRoomChoice& choice) {
        c.lobbyHost().newRoom = choice;
        c.lobby().commands().createRoom();
        EXPECT_TRUE(until([&] { return c.state() == ConnectionState::GameRoom; }));
        return c.roomModel().info().room;
    }
    // The lobby's join on a room of its list; a secret room's password
    // dialog answers `password`.
    bool askToJoin(InProcessClient& c, int32_t number, std::optional<std::string> password = {}) {
        if (!until([&] { return c.lobby().rooms().find(number) != nullptr; })) return false;
        c.lobbyHost().password = std::move(password);
        return c.lobby().JoinRoom(number);
    }
    bool joins(InProcessClient& c, int32_t number, std::optional<std::string> password = {}) {
        return askToJoin(c, number, std::move(password)) &&
               until([&] { return c.state() == ConnectionState::GameRoom; });
    }
    // The join was refused with this text and the client is free to ask again.
    bool refused(InProcessClient& c, const std::string& text) {
        return until([&] {
            const auto& boxes = c.messageBoxes();
            return !boxes.empty() && boxes.back() == text && !c.lobby().commands().busy();
        });
    }

    // The seat of a user as a client's room holds it, or null.
    static const Player* seatOf(InProcessClient& c, const char* id) {
        const int t = c.roomModel().seats().findById(id);
        return t < 0 ? nullptr : &c.roomModel().seats()[t];
    }
    static int teamOf(InProcessClient& c, const char* id) {
        const Player* p = seatOf(c, id);
        return p ? p->team : -1;
    }
    // Every client in the room holds every seat's picture count as n.
    static bool everyoneHolds(const std::vector<InProcessClient*>& room, int n) {
        for (InProcessClient* c : room) {
            const SeatTable& seats = c->roomModel().seats();
            if (seats.occupiedCount() != int(room.size())) return false;
            for (int t = 0; t < SeatTable::kSize; ++t)
                if (seats[t].occupied() && seats[t].picturesReady != n) return false;
        }
        return true;
    }

    // A room chat line sent on the client's game connection; its echo proves
    // that what the client sent before it was handled.
    void sayInRoom(InProcessClient& c, const char* text) {
        MsgRoomChat m;
        m.room = c.roomModel().info().room;
        m.senderId = c.session().localUser.userId;
        m.text.set(text);
        ASSERT_TRUE(sendMessage(c.sink(), c.session().gameSlot, m));
    }
};

TEST_F(RoomRoad, SecretRoomAdmitsTheRightPasswordOnlyAndRefusesWhenFullGoneOrKicked) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    InProcessClient& hana = logIn(kHana);
    InProcessClient& dave = logIn(kDave);
    InProcessClient& sora = logIn(kSora);
    const int32_t number = openRoom(hana, room(2, "77"));
    ASSERT_GT(number, 0);
    EXPECT_TRUE(hana.roomModel().seats().iAmMaster());

    ASSERT_TRUE(askToJoin(dave, number, "12"));
    ASSERT_TRUE(refused(dave, "[알림] 비밀번호가 틀렸습니다"));
    EXPECT_EQ(dave.state(), ConnectionState::Lobby);
    EXPECT_EQ(dave.lobbyHost().passwordDialogs, 1);

    ASSERT_TRUE(joins(dave, number, "77"));
    ASSERT_TRUE(until([&] { return seatOf(hana, "dave") != nullptr; }));
    EXPECT_EQ(hana.roomModel().people(), 2);
    EXPECT_NE(seatOf(dave, "hana"), nullptr);
    EXPECT_FALSE(dave.roomModel().seats().iAmMaster());

    ASSERT_TRUE(until([&] {
        const RoomInfo* listed = sora.lobby().rooms().find(number);
        return listed && listed->players == 2;
    }));
    ASSERT_TRUE(askToJoin(sora, number, "77"));
    ASSERT_TRUE(refused(sora, "[알림] 최대 인원이 초과되었습니다"));

    // A room the lobby's list does not hold: the lobby sends nothing, so the
    // request goes out as a stale list would send it.
    MsgRoomJoin gone;
    gone.room = 79;
    gone.serial = sora.session().localUser.serial;
    gone.userId = sora.session().localUser.userId;
    ASSERT_TRUE(sendMessage(sora.sink(), sora.session().gameSlot, gone));
    ASSERT_TRUE(refused(sora, "[알림] 요청하신 방은 존재하지 않습니다"));
    EXPECT_EQ(sora.state(), ConnectionState::Lobby);
    EXPECT_EQ(sora.delivered(MsgRoomJoined::kSignal), 0);

    // The operator kicks dave: he is back in the lobby without asking, may
    // not come back, and his seat is free for sora.
    EXPECT_EQ(server.command("kick dave").rfind("ok", 0), 0u);
    ASSERT_TRUE(until([&] { return dave.state() == ConnectionState::Lobby; }));
    ASSERT_TRUE(until([&] { return seatOf(hana, "dave") == nullptr; }));
    EXPECT_EQ(dave.sink().count(MsgRoomLeave::kSignal), 0);
    ASSERT_TRUE(askToJoin(dave, number, "77"));
    ASSERT_TRUE(refused(dave, "[알림] 강제 추방된 방에는 다시 입장할 수 없습니다"));
    ASSERT_TRUE(joins(sora, number, "77"));
    ASSERT_TRUE(until([&] { return seatOf(hana, "sora") != nullptr; }));
}

TEST_F(RoomRoad, PicturesTeamsAndOptionsDecideTheMastersStartButton) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    InProcessClient& hana = logIn(kHana);
    InProcessClient& dave = logIn(kDave);
    InProcessClient& sora = logIn(kSora);
    const int32_t number = openRoom(hana, room(4));
    ASSERT_TRUE(joins(dave, number));
    // Quick start takes the open room of the list.
    ASSERT_TRUE(until([&] { return sora.lobby().rooms().find(number) != nullptr; }));
    sora.lobby().commands().quickStart();
    ASSERT_TRUE(until([&] { return sora.state() == ConnectionState::GameRoom; }));
    EXPECT_EQ(sora.roomModel().info().room, number);
    EXPECT_EQ(dave.lobbyHost().passwordDialogs + sora.lobbyHost().passwordDialogs, 0);
    const std::vector<InProcessClient*> all = {&hana, &dave, &sora};

    // Each seat fetches the room's six pictures into its own folder, and every
    // client hears every seat's count.
    ASSERT_TRUE(until([&] { return everyoneHolds(all, 6); }))
        << "hana holds " << hana.roomModel().seats().me().picturesReady;
    for (const Person& p : {kHana, kDave, kSora})
        EXPECT_EQ(
            std::distance(fs::directory_iterator(folder.path() + "/pic-" + p.id), fs::directory_iterator()),
            6)
            << p.id;
    EXPECT_TRUE(hana.roomModel().startButtonShown());
    EXPECT_FALSE(dave.roomModel().startButtonShown());
    EXPECT_FALSE(sora.roomModel().startButtonShown());
    for (InProcessClient* c : all) EXPECT_TRUE(c->messageBoxes().empty()) << c->messageBoxes().front();

    // Teams are echoed to everyone; two against a lone player and a player
    // without a team does not match.
    dave.roomCommands().chooseTeam(1);
    sora.roomCommands().chooseTeam(1);
    ASSERT_TRUE(until([&] {
        for (InProcessClient* c : all)
            if (teamOf(*c, "dave") != 1 || teamOf(*c, "sora") != 1) return false;
        return true;
    }));
    EXPECT_FALSE(hana.roomModel().startButtonShown());
    // One in each team: allowed.
    sora.roomCommands().chooseTeam(2);
    hana.roomCommands().chooseTeam(3);
    ASSERT_TRUE(until([&] {
        for (InProcessClient* c : all)
            if (teamOf(*c, "sora") != 2 || teamOf(*c, "hana") != 3) return false;
        return true;
    }));
    EXPECT_TRUE(hana.roomModel().startButtonShown());
    EXPECT_FALSE(dave.roomModel().startButtonShown());

    // The master's click on "8" of the board: everyone takes the option and
    // fetches two more pictures; the button waits for the counts.
    hana.roomCommands().boardClick(400, 295);
    ASSERT_TRUE(until([&] {
        for (InProcessClient* c : all)
            if (c->roomModel().options().pictures != 8) return false;
        return true;
    }));
    ASSERT_TRUE(until([&] { return everyoneHolds(all, 8); }));
    EXPECT_TRUE(hana.roomModel().startButtonShown());

    // Another player's click on "10" sends nothing; a request sent anyway is
    // dropped by the server.
    const int sentBefore = dave.sink().count(MsgRoomOptionsRequest::kSignal);
    dave.roomCommands().boardClick(470, 295);
    EXPECT_EQ(dave.sink().count(MsgRoomOptionsRequest::kSignal), sentBefore);
    MsgRoomOptionsRequest forged;
    forged.room = number;
    forged.seat = dave.roomModel().seats().mySeat();
    forged.userId = dave.session().localUser.userId;
    forged.pictures = 10;
    forged.timeLimit = 1;
    forged.layout = 2;
    ASSERT_TRUE(sendMessage(dave.sink(), dave.session().gameSlot, forged));
    ASSERT_NO_FATAL_FAILURE(sayInRoom(dave, "after the options"));
    ASSERT_TRUE(until([&] { return hana.delivered(MsgRoomChat::kSignal) == 1; }));
    for (InProcessClient* c : all) EXPECT_EQ(c->roomModel().options().pictures, 8);
    EXPECT_EQ(hana.delivered(MsgRoomOptions::kSignal), 1);
}

TEST_F(RoomRoad, TheNextSeatTakesOverFromALeavingMasterAndTheLastToLeaveClosesTheRoom) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    InProcessClient& hana = logIn(kHana);
    InProcessClient& dave = logIn(kDave);
    InProcessClient& sora = logIn(kSora);
    const int32_t number = openRoom(hana, room(4));
    ASSERT_TRUE(joins(dave, number));
    ASSERT_TRUE(until([&] {
        const RoomInfo* listed = sora.lobby().rooms().find(number);
        return listed && listed->players == 2;
    }));

    hana.roomCommands().leaveButton();
    ASSERT_TRUE(until([&] { return hana.state() == ConnectionState::Lobby; }));
    ASSERT_TRUE(until([&] { return dave.roomModel().seats().iAmMaster(); }));
    EXPECT_EQ(dave.roomModel().info().masterId.view(), "dave");
    EXPECT_EQ(seatOf(dave, "hana"), nullptr);
    EXPECT_EQ(dave.roomModel().people(), 1);
    EXPECT_FALSE(dave.roomModel().startButtonShown()) << "a lone seat cannot start";
    ASSERT_TRUE(until([&] {
        const RoomInfo* listed = sora.lobby().rooms().find(number);
        return listed && listed->players == 1 && listed->masterId.view() == "dave";
    }));

    dave.roomCommands().leaveButton();
    ASSERT_TRUE(until([&] { return dave.state() == ConnectionState::Lobby; }));
    for (InProcessClient* c : {&hana, &dave, &sora})
        EXPECT_TRUE(until([&] { return c->lobby().rooms().find(number) == nullptr; }))
            << "a list keeps the room";
}

// Two players on scripted connections open a room, report its pictures and
// start a match; the client's join is refused while the match runs.
TEST_F(RoomRoad, ARoomPlayingAMatchRefusesAJoin) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    InProcessClient& sora = logIn(kSora);
    testkit::ScriptedClient mina, joon;
    ASSERT_TRUE(mina.loginWithCookies(server.ports(), "id=mina&nick=미나", "data", 1)) << mina.failure();
    ASSERT_TRUE(joon.loginWithCookies(server.ports(), "id=joon&nick=준", "data", 1)) << joon.failure();

    MsgRoomCreate create;
    create.room.title.set("경기중");
    create.room.maxPlayers = 4;
    create.room.pictures = 6;
    create.room.timeLimit = 1;
    create.room.layout = 2;
    ASSERT_TRUE(mina.game().send(create));
    MsgRoomCreated created;
    ASSERT_TRUE(mina.game().waitFor(created));
    const int32_t number = created.room.room;
    // joon's serial on the game server, as the channel's user list shows it.
    const UserListEntry* joonListed = nullptr;
    ASSERT_TRUE(until([&] { return (joonListed = sora.lobby().users().findById("joon")) != nullptr; }));
    MsgRoomJoin join;
    join.room = number;
    join.serial = joonListed->serial;
    join.userId.setBytes("joon");
    ASSERT_TRUE(joon.game().send(join));
    MsgRoomJoined joined;
    ASSERT_TRUE(joon.game().waitFor(joined));
    for (auto [player, seat] : {std::pair{&mina, 0}, std::pair{&joon, 1}}) {
        MsgDownloadProgress ready;
        ready.room = number;
        ready.seat = uint8_t(seat);
        ready.downloaded = 6;
        ASSERT_TRUE(player->game().send(ready));
    }
    // joon's report travels on his own connection: the start may go only once
    // the room has heard it, or the server rightly refuses it.
    for (MsgDownloadProgress heard; !(heard.seat == 1 && heard.downloaded == 6);)
        ASSERT_TRUE(mina.game().waitFor(heard)) << "joon's pictures were not relayed";
    MsgGameStartRequest start;
    start.room = number;
    start.seat = 0;
    start.userId.setBytes("mina");
    ASSERT_TRUE(mina.game().send(start));
    MsgGameStart started;
    ASSERT_TRUE(mina.game().waitFor(started, 5000)) << "the match did not start";

    ASSERT_TRUE(until([&] {
        const RoomInfo* listed = sora.lobby().rooms().find(number);
        return listed && listed->playing != 0;
    }));
    ASSERT_TRUE(askToJoin(sora, number));
    ASSERT_TRUE(refused(sora, "[알림] 이미 게임이 진행중입니다"));
    EXPECT_EQ(sora.state(), ConnectionState::Lobby);
}

TEST_F(RoomRoad, AServerWithoutPicturesSendsNoCatalogueAndNobodyIsSentOut) {
    ASSERT_NO_FATAL_FAILURE(startServer(false));
    EXPECT_EQ(server.linesWith("rooms have no pictures"), 1) << server.log();
    InProcessClient& hana = logIn(kHana);
    InProcessClient& dave = logIn(kDave);
    const int32_t number = openRoom(hana, room(2));
    ASSERT_TRUE(joins(dave, number));
    // The catalogue would have reached dave before the echo of his line.
    ASSERT_NO_FATAL_FAILURE(sayInRoom(dave, "anyone?"));
    ASSERT_TRUE(until([&] { return dave.delivered(MsgRoomChat::kSignal) == 1; }));
    for (InProcessClient* c : {&hana, &dave}) {
        EXPECT_EQ(c->delivered(MsgPictureCatalogue::kSignal), 0);
        EXPECT_EQ(c->state(), ConnectionState::GameRoom);
        EXPECT_TRUE(c->messageBoxes().empty()) << c->messageBoxes().front();
    }
    EXPECT_FALSE(hana.roomModel().startButtonShown());
}

}  // namespace
}  // namespace zembla::e2e
