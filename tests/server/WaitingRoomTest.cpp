// The waiting room over a game world without sockets (recording outbox,
// manual clock, fixed seed): options by the master only and broadcast, teams
// echoed, room chat relayed through the filter and the rate limit, picture
// counts relayed, the operator's kick, the master passing to the next seat,
// and the picture catalogue drawn from a small index.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "RecordingOutbox.h"
#include "core/GameWorld.h"
#include "core/rooms/RoomCommands.h"
#include "core/rooms/RoomPictures.h"
#include "core/rooms/WaitingRoomCommands.h"
#include "model/chat/ChatRateRule.h"

namespace zembla::test {
namespace {

// Twelve 'h' and eleven 'v' pictures, numbered 1.. and 101.., sized by number.
std::string smallIndex() {
    // The index text is built by hand so that each entry's size is known from its number: for
    // example, 'h' number 3 gets size 1003 and 'v' number 104 gets size 1104.
    std::string json = "{\n  \"version\": 1,\n  \"pictures\": [\n";
    // The 'h' entries also carry file, width, crc32 and changes fields. The reader has to step
    // over these and keep only orientation, number and size.
    for (int i = 1; i <= 12; ++i)
        json += "    {\"file\": \"h" + std::to_string(i) +
                "\", \"orientation\": \"h\", \"number\": " + std::to_string(i) +
                ", \"width\": 740, \"size\": " + std::to_string(1000 + i) +
                ", \"crc32\": \"2c8a8883\", \"changes\": [\"removed\", \"reshaped\"]},\n";
    // The 'v' entries hold only the three fields that are read. A comma follows every entry but
    // the last (111), so the array stays valid JSON.
    for (int i = 101; i <= 111; ++i)
        json += std::string("    {\"orientation\": \"v\", \"number\": ") + std::to_string(i) +
                ", \"size\": " + std::to_string(1000 + i) + "}" + (i < 111 ? ",\n" : "\n");
    return json + "  ]\n}\n";
}

// A helper that returns a value cannot use ASSERT, so a parse failure is reported with EXPECT and
// the empty layout is returned.
ChannelLayout oneChannel() {
    ChannelLayout l;
    std::string error;
    // The layout is one group with a single channel, 1 of group 1. Both arrive and room() reach
    // into that channel.
    EXPECT_TRUE(ChannelLayout::parse("group 1 1 1 50 자유\nchannel 1 1 100\n", l, error)) << error;
    return l;
}

class WaitingRoomTest : public ::testing::Test {
  protected:
    // Loading the index and giving a base address lets rooms in the fixture world send a picture
    // catalogue. An unreadable index stops the test here.
    void SetUp() override {
        std::string error;
        std::vector<PictureRef> refs;
        ASSERT_TRUE(RoomPictures::parseIndex(smallIndex(), refs, error)) << error;
        pictures_.setPictures(refs);
        pictures_.setBaseAddress("http://127.0.0.1:21080/data/pic");
    }

    // Each call adds a user with the next account number (1, 2, 3, ...), puts it in the lobby of
    // group 1 channel 1 and returns its serial.
    int16_t arrive(const std::string& id) {
        int64_t account = nextAccount_++;
        OnlineUser* u = users_.add(account, id, 0, static_cast<int>(account));
        // The serial and id are copied into info because the relayed messages take the sender's id
        // from there.
        u->info.serial = u->serial;
        u->info.userId.setBytes(id);
        u->info.nickname.set(id);
        roster_.join(*roster_.find(1, 1), u->serial);
        u->group = 1;
        u->channel = 1;
        u->place = Place::Lobby;
        return u->serial;
    }
    OnlineUser& user(int16_t serial) { return *users_.bySerial(serial); }
    // The first room created in the channel is expected to be number 1, and the fixture opens only
    // that one.
    Room& room() { return *rooms_.byNumber(1, 1, 1); }

    template <class C>
    CommandResult run(C command) {
        return runCommand(command, world_);
    }
    // Room 1 of six seats opened by the first serial, joined by the others.
    void openRoom(std::initializer_list<int16_t> players) {
        RoomInfo r;
        r.title.set("한판");
        r.maxPlayers = 6;
        r.pictures = 8;
        auto it = players.begin();
        ASSERT_TRUE(run(CreateRoom(*it, r)).ok);
        for (++it; it != players.end(); ++it) ASSERT_TRUE(join(*it).ok);
        out_.sent.clear();
    }
    // The join names the joiner by its own id, as a client would send it.
    CommandResult join(int16_t serial) {
        MsgRoomJoin j;
        j.room = 1;
        j.serial = serial;
        j.userId = user(serial).info.userId;
        return run(JoinRoom(serial, j));
    }
    MsgRoomOptionsRequest options(int32_t pictures, int32_t items, int32_t mode, int32_t time,
                                  int32_t layout) {
        MsgRoomOptionsRequest r;
        r.room = 1;
        r.pictures = pictures;
        r.itemMode = items;
        r.gameMode = mode;
        r.timeLimit = time;
        r.layout = layout;
        return r;
    }

    // Members are initialised in declaration order. So the layout exists before the roster built
    // on it, and world_ comes last because it holds all the others.
    ChannelLayout layout_ = oneChannel();
    ChannelRoster roster_{layout_};
    UserDirectory users_;
    RoomTable rooms_;
    RecordingOutbox out_;
    ManualServerClock clock_;
    // A fixed seed makes the picture draws the same on every run.
    SeededRandom random_{7};
    RoomPictures pictures_;
    // world_ gets a pointer to the pictures. RoomsWithoutPicturesSendNoCatalogue also builds
    // worlds with a null pointer.
    GameWorld world_{roster_, users_, rooms_, out_, clock_, random_, &pictures_};
    int64_t nextAccount_ = 1;
};

TEST_F(WaitingRoomTest, OptionsAreSetByTheMasterOnlyAndBroadcast) {
    int16_t host = arrive("host"), guest = arrive("guest"), watcher = arrive("watcher");
    openRoom({host, guest});

    // Every field here is in range: pictures 10, items 0, mode 1, time 3, layout 2.
    ASSERT_TRUE(run(SetRoomOptions(host, options(10, 0, 1, 3, 2))).ok);
    // Players in the room get the full options. A user in the lobby gets only the room's summary
    // line.
    for (int16_t s : {host, guest}) {
        MsgRoomOptions got;
        ASSERT_TRUE(out_.only(s, got)) << s;
        EXPECT_EQ(got.pictures, 10);
        EXPECT_EQ(got.itemMode, 0);
        EXPECT_EQ(got.gameMode, 1);
        EXPECT_EQ(got.timeLimit, 3);
        EXPECT_EQ(got.layout, 2);
    }
    MsgRoomUpdate update;
    ASSERT_TRUE(out_.only(watcher, update));
    EXPECT_EQ(update.pictures, 10);
    EXPECT_EQ(update.gameMode, 1);
    EXPECT_EQ(room().info.layout, 2);

    struct Case {
        const char* what;
        int16_t sender;
        MsgRoomOptionsRequest request;
        int32_t reason;
    };
    // Each refusal changes one thing from options(6, 1, 0, 0, 0) or from the sender. So the table
    // shows the limits: time -1 and 7, layout 3, pictures 7 and items 2 are all refused.
    const Case cases[] = {
        {"not the master", guest, options(6, 1, 0, 0, 0), kWaitNotMaster},
        {"not in a room", watcher, options(6, 1, 0, 0, 0), kWaitNotInRoom},
        {"time 7", host, options(6, 1, 0, 7, 0), kWaitOutOfRange},
        {"layout 3", host, options(6, 1, 0, 0, 3), kWaitOutOfRange},
        {"pictures 7", host, options(7, 1, 0, 0, 0), kWaitOutOfRange},
        {"items 2", host, options(6, 2, 0, 0, 0), kWaitOutOfRange},
        {"negative time", host, options(6, 1, 0, -1, 0), kWaitOutOfRange},
    };
    // The outbox is cleared before each case, so the empty check and the unchanged picture count
    // of 10 hold per case.
    for (const Case& c : cases) {
        out_.sent.clear();
        EXPECT_EQ(run(SetRoomOptions(c.sender, c.request)).reason, c.reason) << c.what;
        EXPECT_TRUE(out_.sent.empty()) << c.what;
        EXPECT_EQ(room().info.pictures, 10) << c.what;
    }
    // The playing flag is set directly. That is the only way this test reaches the kWaitPlaying
    // refusal.
    room().info.playing = 1;
    EXPECT_EQ(run(SetRoomOptions(host, options(6, 1, 0, 0, 0))).reason, kWaitPlaying);
}

TEST_F(WaitingRoomTest, TeamsAreEchoedToTheRoomAndShownToJoiners) {
    int16_t host = arrive("host"), guest = arrive("guest"), late = arrive("late"),
            watcher = arrive("watcher");
    openRoom({host, guest});

    // The guest sits in seat 1. The echo carries that seat and the guest's id to both players, and
    // the lobby user gets nothing.
    ASSERT_TRUE(run(ChooseTeam(guest, 2)).ok);
    for (int16_t s : {host, guest}) {
        MsgTeam echo;
        ASSERT_TRUE(out_.only(s, echo)) << s;
        EXPECT_EQ(echo.room, 1);
        EXPECT_EQ(echo.seat, 1);
        EXPECT_EQ(echo.userId.view(), "guest");
        EXPECT_EQ(echo.value, 2);
    }
    EXPECT_TRUE(out_.signalsTo(watcher).empty());

    out_.sent.clear();
    // Team 4 and team -1 are refused and nothing is sent. The watcher is refused for not being in
    // a room before its team value is looked at.
    EXPECT_EQ(run(ChooseTeam(guest, 4)).reason, kWaitOutOfRange);
    EXPECT_EQ(run(ChooseTeam(guest, -1)).reason, kWaitOutOfRange);
    EXPECT_EQ(run(ChooseTeam(watcher, 1)).reason, kWaitNotInRoom);
    EXPECT_TRUE(out_.sent.empty());

    // A joiner learns each seat's team from MsgRoomJoined: seat 1 shows the guest's 2 and seat 0
    // shows the untouched 0.
    ASSERT_TRUE(join(late).ok);
    MsgRoomJoined joined;
    ASSERT_TRUE(out_.only(late, joined));
    EXPECT_EQ(joined.state.seats[1].team, 2);
    EXPECT_EQ(joined.state.seats[0].team, 0);

    // A seat's team goes with its player: the next one in that seat starts with none.
    ASSERT_TRUE(run(LeaveRoom(guest)).ok);
    EXPECT_EQ(room().teams[1], 0);
}

TEST_F(WaitingRoomTest, RoomChatIsFilteredRelayedToTheRoomAndRateLimited) {
    int16_t host = arrive("host"), guest = arrive("guest"), watcher = arrive("watcher");
    openRoom({host, guest});

    // The filter masks the word with the same number of asterisks. The line is still sent, not
    // refused.
    ASSERT_TRUE(run(SendRoomChat(guest, "what the fuck")).ok);
    // Only the room's players get the line, in seat order. The lobby user is left out.
    EXPECT_EQ(out_.recipients(MsgRoomChat::kSignal), (std::vector<int16_t>{host, guest}));
    MsgRoomChat line;
    ASSERT_TRUE(out_.only(host, line));
    EXPECT_EQ(line.room, 1);
    EXPECT_EQ(line.senderId.view(), "guest");
    EXPECT_EQ(line.text.view(), "what the ****");

    out_.sent.clear();
    // Empty text and a sender outside any room are both refused before anything is sent.
    EXPECT_EQ(run(SendRoomChat(guest, "")).reason, kWaitEmpty);
    EXPECT_EQ(run(SendRoomChat(watcher, "hello")).reason, kWaitNotInRoom);
    EXPECT_TRUE(out_.sent.empty());

    // Five more lines make six at once: the sixth still goes and starts the
    // chat rate's ban; the next two are dropped and only the first of them is
    // answered with a server line.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(run(SendRoomChat(guest, "line")).ok) << i;
    EXPECT_EQ(run(SendRoomChat(guest, "too fast")).reason, kWaitTooFast);
    EXPECT_EQ(run(SendRoomChat(guest, "still fast")).reason, kWaitTooFast);
    // The five counted lines are the ones sent after the clear; the two refused lines were never
    // relayed.
    EXPECT_EQ(out_.to<MsgRoomChat>(host).size(), 5u);
    // Only the sender is told about the ban, once, however many lines are dropped.
    EXPECT_EQ(out_.to<MsgNotice>(guest).size(), 1u);
    EXPECT_TRUE(out_.to<MsgNotice>(host).empty());

    // The ban is still in force exactly kBanMs - kDeliveryMarginMs after it began. One millisecond
    // later it is lifted.
    clock_.advance(std::chrono::milliseconds(ChatRateRule::kBanMs - ChatRateRule::kDeliveryMarginMs));
    EXPECT_EQ(run(SendRoomChat(guest, "still banned")).reason, kWaitTooFast);
    clock_.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(run(SendRoomChat(guest, "again")).ok);
}

TEST_F(WaitingRoomTest, PictureCountsAreRelayedWithTheSeat) {
    int16_t host = arrive("host"), guest = arrive("guest"), late = arrive("late"),
            watcher = arrive("watcher");
    openRoom({host, guest});

    // The count is relayed with the reporter's seat, 1 for the guest, so clients can mark the
    // right player.
    ASSERT_TRUE(run(ReportPictures(guest, 5)).ok);
    for (int16_t s : {host, guest}) {
        MsgDownloadProgress got;
        ASSERT_TRUE(out_.only(s, got)) << s;
        EXPECT_EQ(got.room, 1);
        EXPECT_EQ(got.seat, 1);
        EXPECT_EQ(got.downloaded, 5);
    }
    ASSERT_TRUE(run(ReportPictures(host, 300)).ok);  // capped at ten
    // The stored count is 10 even though the room was opened with 8 pictures.
    EXPECT_EQ(room().downloaded[0], 10);
    // A user outside a room is refused, and the lobby gets no message.
    EXPECT_EQ(run(ReportPictures(watcher, 3)).reason, kWaitNotInRoom);
    EXPECT_TRUE(out_.signalsTo(watcher).empty());

    // The joiner is told each seat's count: 10 and 5 for the two players, and 0 for the empty seat
    // 2.
    ASSERT_TRUE(join(late).ok);
    MsgRoomJoined joined;
    ASSERT_TRUE(out_.only(late, joined));
    EXPECT_EQ(joined.state.seats[0].downloaded, 10);
    EXPECT_EQ(joined.state.seats[1].downloaded, 5);
    EXPECT_EQ(joined.state.seats[2].downloaded, 0);
}

TEST_F(WaitingRoomTest, KickedPlayerLeavesAndMayNotComeBack) {
    int16_t host = arrive("host"), guest = arrive("guest"), watcher = arrive("watcher");
    openRoom({host, guest});

    // The operator's kick names a user id and has no sender serial.
    ASSERT_TRUE(run(KickPlayer("guest")).ok);
    // The kicked user is sent MsgKicked first and is back in the lobby. The host sees the player
    // leave, and the lobby sees the room drop to one player.
    EXPECT_EQ(out_.signalsTo(guest).front(), MsgKicked::kSignal);
    EXPECT_EQ(user(guest).place, Place::Lobby);
    MsgPlayerLeave gone;
    ASSERT_TRUE(out_.only(host, gone));
    EXPECT_EQ(gone.userId.view(), "guest");
    MsgRoomUpdate update;
    ASSERT_TRUE(out_.only(watcher, update));
    EXPECT_EQ(update.players, 1);

    out_.sent.clear();
    // The refusal also reaches the client as MsgRoomJoinFailed, with wire reason 20.
    EXPECT_EQ(join(guest).reason, kJoinBanished);
    MsgRoomJoinFailed failed;
    ASSERT_TRUE(out_.only(guest, failed));
    EXPECT_EQ(failed.reason, 20);
    EXPECT_TRUE(join(watcher).ok);  // only the kicked user is kept out

    out_.sent.clear();
    // The kick finds users only through a room's seats, so a user in the lobby is refused the same
    // way as an unknown id.
    EXPECT_EQ(run(KickPlayer("guest")).reason, KickPlayer::kNoSuchUser);  // in no room now
    EXPECT_EQ(run(KickPlayer("nobody")).reason, KickPlayer::kNoSuchUser);
    EXPECT_TRUE(out_.sent.empty());

    // Kicking the last player closes the room.
    ASSERT_TRUE(run(LeaveRoom(watcher)).ok);
    ASSERT_TRUE(run(KickPlayer("host")).ok);
    EXPECT_EQ(rooms_.size(), 0u);
}

// Only the master of a super room banishes, and only another player of it.
TEST_F(WaitingRoomTest, ForceBanishIsTheSuperRoomMastersAlone) {
    int16_t host = arrive("host"), guest = arrive("guest"), watcher = arrive("watcher");
    openRoom({host, guest});
    // Without the superRoom flag the master is refused before the target is looked at.
    EXPECT_EQ(run(ForceBanish(host, "guest")).reason, ForceBanish::kNotSuperRoom);
    room().info.superRoom = 1;
    // The refusals are checked in turn: a sender outside a room, a sender who is not master, the
    // master himself, a lobby user and an unknown id.
    const struct {
        int16_t sender;
        const char* target;
        int32_t reason;
    } refused[] = {
        {watcher, "guest", ForceBanish::kNotInRoom},  {guest, "host", ForceBanish::kNotMaster},
        {host, "host", ForceBanish::kNotInHisRoom},   {host, "watcher", ForceBanish::kNotInHisRoom},
        {host, "nobody", ForceBanish::kNotInHisRoom},
    };
    for (const auto& r : refused)
        EXPECT_EQ(run(ForceBanish(r.sender, r.target)).reason, r.reason) << r.target;
    // openRoom cleared the outbox, so an empty outbox here shows that none of the six refusals
    // sent anything.
    EXPECT_TRUE(out_.sent.empty());
    // A banish works like the operator's kick: the guest is sent MsgKicked and may not join again.
    ASSERT_TRUE(run(ForceBanish(host, "guest")).ok);
    EXPECT_EQ(out_.signalsTo(guest).front(), MsgKicked::kSignal);
    EXPECT_EQ(join(guest).reason, kJoinBanished);
}

TEST_F(WaitingRoomTest, MasterPassesToTheNextOccupiedSeat) {
    // host, b and c take seats 0, 1 and 2.
    int16_t host = arrive("host"), b = arrive("b"), c = arrive("c");
    openRoom({host, b, c});
    ASSERT_TRUE(run(LeaveRoom(host)).ok);  // b (seat 1) becomes master
    ASSERT_EQ(room().info.masterSerial, b);
    ASSERT_TRUE(join(host).ok);  // back in seat 0
    out_.sent.clear();

    ASSERT_TRUE(run(LeaveRoom(b)).ok);
    EXPECT_EQ(room().info.masterSerial, c);  // seat 2 follows seat 1, before seat 0
    // The remaining player is told the new master by id.
    MsgRoomMaster master;
    ASSERT_TRUE(out_.only(host, master));
    EXPECT_EQ(master.userId.view(), "c");

    out_.sent.clear();
    ASSERT_TRUE(run(LeaveRoom(c)).ok);  // wraps round to seat 0
    EXPECT_EQ(room().info.masterSerial, host);
}

TEST_F(WaitingRoomTest, CreatorAndJoinersGetTheRoomsCatalogue) {
    int16_t host = arrive("host"), guest = arrive("guest");
    // The room is created directly, with 4 seats and 10 pictures.
    RoomInfo r;
    r.title.set("한판");
    r.maxPlayers = 4;
    r.pictures = 10;
    ASSERT_TRUE(run(CreateRoom(host, r)).ok);
    ASSERT_TRUE(join(guest).ok);

    // Creator and joiner each get a catalogue with the same numbers in the same slots, so every
    // player fetches the same pictures.
    MsgPictureCatalogue first, second;
    ASSERT_TRUE(out_.only(host, first));
    ASSERT_TRUE(out_.only(guest, second));
    EXPECT_EQ(first.catalogue.baseAddress.view(), "http://127.0.0.1:21080/data/pic");
    // Each layout list is full, and each size of 1000 + number shows the entry came from
    // smallIndex unchanged. Layout 0 uses only the 11 'v' files and needs kMaxPictures different
    // numbers, so this index only passes while kMaxPictures is at most 11.
    for (int layout = 0; layout < kLayouts; ++layout) {
        std::set<int32_t> numbers;
        for (int i = 0; i < kMaxPictures; ++i) {
            const PictureRef& p = first.catalogue.lists[layout][i];
            EXPECT_EQ(p.size, 1000 + p.number);
            numbers.insert(p.number);
            if (layout == 0) EXPECT_NE(p.orientation, 0);  // side by side: 'v' files
            if (layout == 1) EXPECT_EQ(p.orientation, 0);  // one above the other: 'h' files
            EXPECT_EQ(p.number, second.catalogue.lists[layout][i].number);
        }
        EXPECT_EQ(numbers.size(), size_t(kMaxPictures)) << "no picture twice in layout " << layout;
    }
}

// Without pictures to serve the rooms send no catalogue at all: an empty one
// would send each client after files that do not exist, and it would leave
// the room with a failed download.
TEST_F(WaitingRoomTest, RoomsWithoutPicturesSendNoCatalogue) {
    RoomPictures noIndex;                 // the index could not be read
    // This one is a copy of the fixture's loaded pictures with the base address cleared.
    RoomPictures noWebPages = pictures_;  // pictures, but nothing serves them
    noWebPages.setBaseAddress("");
    RoomPictures emptyIndex;  // an index listing nothing
    emptyIndex.setBaseAddress("http://127.0.0.1:21080/data/pic");
    const struct {
        const char* what;
        const RoomPictures* pictures;
    } cases[] = {{"no picture set", nullptr},
                 {"no index", &noIndex},
                 {"no web pages", &noWebPages},
                 {"empty index", &emptyIndex}};
    // Each case gets its own room table and outbox, so its room is number 1 again. It shares
    // users_ and roster_ with the others.
    for (const auto& c : cases) {
        RoomTable rooms;
        RecordingOutbox out;
        GameWorld world{roster_, users_, rooms, out, clock_, random_, c.pictures};
        auto runIn = [&world](auto command) { return runCommand(command, world); };
        // The users directory is shared across cases, so each case's ids get its own suffix.
        int16_t host = arrive(std::string("host-") + c.what), guest = arrive(std::string("guest-") + c.what);
        RoomInfo r;
        r.title.set("한판");
        r.maxPlayers = 4;
        r.pictures = 6;
        ASSERT_TRUE(runIn(CreateRoom(host, r)).ok) << c.what;
        MsgRoomJoin j;
        j.room = 1;
        j.serial = guest;
        j.userId = user(guest).info.userId;
        ASSERT_TRUE(runIn(JoinRoom(guest, j)).ok) << c.what;

        MsgRoomCreated created;
        MsgRoomJoined joined;
        // The created and joined answers are still sent; only the catalogue is left out.
        EXPECT_TRUE(out.only(host, created)) << c.what;
        EXPECT_TRUE(out.only(guest, joined)) << c.what;
        EXPECT_TRUE(out.recipients(MsgPictureCatalogue::kSignal).empty()) << c.what;
        // Both players leave so the room is closed. The results are not checked.
        runIn(LeaveRoom(guest));
        runIn(LeaveRoom(host));
    }
}

TEST(RoomPictures, IndexReadingKeepsGoodEntriesAndRefusesBadText) {
    std::vector<PictureRef> refs;
    std::string error;
    // Seven entries are given and two are kept. The four bad ones drop out: an unknown
    // orientation, number 0, a negative size, a number that is too large and a fractional size.
    // The changes field holds an escaped quote and a nested object, which must be skipped whole.
    // The version key may come after pictures.
    ASSERT_TRUE(RoomPictures::parseIndex(
        R"({"pictures": [{"orientation": "v", "number": 3, "size": 4096, "changes": ["a\"b", {"x": [1]}]},
                         {"orientation": "x", "number": 4, "size": 10},
                         {"orientation": "h", "number": 0, "size": 10},
                         {"orientation": "h", "number": 5, "size": -2},
                         {"orientation": "h", "number": 99999999, "size": 10},
                         {"orientation": "h", "number": 6, "size": 1.5},
                         {"orientation": "h", "number": 7, "size": 12}], "version": 1})",
        refs, error))
        << error;
    ASSERT_EQ(refs.size(), 2u);
    // An 'v' orientation is read as 1.
    EXPECT_EQ(refs[0].orientation, 1);
    EXPECT_EQ(refs[0].number, 3);
    EXPECT_EQ(refs[0].size, 4096);
    EXPECT_EQ(refs[1].number, 7);

    // The bad texts are: empty, not JSON, a trailing comma, unclosed brackets, no pictures key, an
    // unterminated string, 10000-deep nesting, 5000 unclosed arrays and text after the object.
    const std::string bad[] = {
        "",
        "not json",
        R"({"pictures": [{"number": 1,}]})",
        R"({"pictures": [{"number": 1}])",
        R"({"version": 1})",
        R"({"pictures": [{"orientation": "h)",
        std::string(10000, '[') + std::string(10000, ']'),
        R"({"pictures": [)" + std::string(5000, '[') + "]}",
        R"({"pictures": []} trailing)",
    };
    for (const std::string& text : bad) {
        // refs is preloaded with one entry, so the check below shows that a failed read empties
        // it.
        refs.assign(1, PictureRef{});
        error.clear();
        EXPECT_FALSE(RoomPictures::parseIndex(text, refs, error)) << text.substr(0, 40);
        EXPECT_TRUE(refs.empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(RoomPictures, FewPicturesFillWhatTheyCanAndTheSeedDecides) {
    RoomPictures few;
    // There are three pictures: two 'h' and one 'v'. Each layout's list still holds all three
    // numbers, so with this few a list takes either orientation.
    few.setPictures({{0, 1, 10}, {1, 2, 20}, {0, 3, 30}});
    SeededRandom random(1);
    PictureCatalogue c = few.choose(random);
    for (int layout = 0; layout < kLayouts; ++layout) {
        std::set<int32_t> numbers;
        for (int i = 0; i < 3; ++i) numbers.insert(c.lists[layout][i].number);
        EXPECT_EQ(numbers, (std::set<int32_t>{1, 2, 3}));
        EXPECT_EQ(c.lists[layout][3].number, 0);  // the rest stays empty
    }
    // No base address was set, so the catalogue carries an empty one.
    EXPECT_TRUE(c.baseAddress.empty());

    RoomPictures many;
    std::vector<PictureRef> refs;
    // Odd numbers get orientation 1 and even numbers get 0. Each size equals its number.
    for (int i = 1; i <= 40; ++i) refs.push_back({i % 2, i, i});
    many.setPictures(refs);
    SeededRandom a(9), b(9), other(10);
    PictureCatalogue ca = many.choose(a), cb = many.choose(b), co = many.choose(other);
    // The same seed 9 gives a byte-identical catalogue, and seed 10 gives a different one.
    EXPECT_EQ(std::memcmp(&ca, &cb, sizeof ca), 0);
    EXPECT_NE(std::memcmp(&ca, &co, sizeof ca), 0);
}

}  // namespace
}  // namespace zembla::test
