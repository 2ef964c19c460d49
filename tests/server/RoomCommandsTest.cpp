// The room commands over a game world without sockets: a recording outbox, a
// manual clock and a fixed seed. Create, join in free-seat order, every
// refusal, leave with the master passing on, the last leave closing the
// room, stable ids and an exact replay.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RecordingOutbox.h"
#include "core/GameWorld.h"
#include "core/rooms/RoomCommands.h"

namespace zembla::test {
namespace {

// Builds one group with two channels, 1-1 and 1-2, so the tests can check that room numbers,
// lookups and announcements stay inside a channel; a parse failure fails the test with the
// parser's message but still returns the layout.
ChannelLayout twoChannels() {
    ChannelLayout l;
    std::string error;
    EXPECT_TRUE(ChannelLayout::parse("group 1 1 1 50 자유\nchannel 1 1 100\nchannel 1 2 100\n", l, error))
        << error;
    return l;
}

// A create request that passes every check: the given seat count, eight pictures and a title. Only
// a secret room gets the password "1234", which the join tests send back. Tests break one field of
// it to provoke a refusal.
RoomInfo roomOf(int16_t size, bool secret = false) {
    RoomInfo r;
    r.title.set("아무나 들어오세요");
    r.maxPlayers = size;
    r.pictures = 8;
    r.secret = secret ? 1 : 0;
    if (secret) r.password.set("1234");
    return r;
}

// Members are built in declaration order, so layout_ comes before roster_, which is built from it,
// and every part comes before world_, which is given references to all of them; moving world_ up
// would hand it unbuilt members.
class RoomCommandsTest : public ::testing::Test {
  protected:
    // A user in the lobby of channel 1-<channel>; his serial.
    int16_t arrive(const std::string& id, int16_t channel = 1) {
        // A counter starting at 1 gives each arrival its own account number, so two users never
        // share an account.
        int64_t account = nextAccount_++;
        OnlineUser* u = users_.add(account, id, 0, static_cast<int>(account));
        u->info.serial = u->serial;
        u->info.userId.setBytes(id);
        u->info.nickname.set(id);
        // Besides the directory entry he must be on the channel's roster; the tests expect lobby
        // users of the same channel, and nobody of the other channel, to hear of room changes.
        roster_.join(*roster_.find(1, channel), u->serial);
        u->group = 1;
        u->channel = channel;
        u->place = Place::Lobby;
        return u->serial;
    }
    OnlineUser& user(int16_t serial) { return *users_.bySerial(serial); }

    CommandResult create(int16_t serial, const RoomInfo& r) {
        CreateRoom command(serial, r);
        return runCommand(command, world_);
    }
    // Serial and id are taken from the user's own record, so by default the request passes the
    // requester check; tests overwrite one of them to provoke kJoinBadRequester. The empty default
    // password is refused by a secret room.
    MsgRoomJoin joinRequest(int16_t serial, int32_t room, const char* password = "") {
        MsgRoomJoin j;
        j.room = room;
        j.serial = serial;
        j.userId = user(serial).info.userId;
        j.password = password;
        return j;
    }
    // Sends the request as the serial it names, for tests that build the request themselves.
    CommandResult join(const MsgRoomJoin& request) {
        JoinRoom command(static_cast<int16_t>(request.serial), request);
        return runCommand(command, world_);
    }
    CommandResult join(int16_t serial, int32_t room, const char* password = "") {
        JoinRoom command(serial, joinRequest(serial, room, password));
        return runCommand(command, world_);
    }
    CommandResult leave(int16_t serial) {
        LeaveRoom command(serial);
        return runCommand(command, world_);
    }
    CommandResult show(int16_t serial, int32_t number) {
        ShowRoom command(serial, number);
        return runCommand(command, world_);
    }

    ChannelLayout layout_ = twoChannels();
    ChannelRoster roster_{layout_};
    UserDirectory users_;
    RoomTable rooms_;
    RecordingOutbox out_;
    ManualServerClock clock_;
    SeededRandom random_{42};
    GameWorld world_{roster_, users_, rooms_, out_, clock_, random_};
    int64_t nextAccount_ = 1;
};

TEST_F(RoomCommandsTest, CreateSeatsTheMasterAndTellsTheChannel) {
    int16_t host = arrive("host");
    int16_t guest = arrive("guest");
    int16_t elsewhere = arrive("far", 2);
    // The request also carries a foreign master id, playing set and a 31-byte title; the checks
    // below show the created room names the host as master, is not playing and has a 30-byte
    // title.
    RoomInfo request = roomOf(4, true);
    request.masterId.setBytes("someone-else");
    request.playing = 1;
    request.title.setBytes(std::string(31, 'x'));

    CreateRoom command(host, request);
    ASSERT_TRUE(runCommand(command, world_).ok);

    // created() gives the room's stable id; its number is 1 because it is the channel's first
    // room.
    const Room* room = rooms_.byId(command.created());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->number(), 1);
    EXPECT_EQ(room->seats[0], host);
    EXPECT_EQ(room->info.password.view(), "1234");  // kept for joins
    EXPECT_EQ(user(host).place, Place::Room);
    EXPECT_EQ(user(host).roomId, room->id);

    MsgRoomCreated created;
    ASSERT_TRUE(out_.only(host, created));
    EXPECT_EQ(created.room.room, 1);
    EXPECT_EQ(created.room.masterId.view(), "host");
    EXPECT_EQ(created.room.masterSerial, host);
    EXPECT_EQ(created.room.players, 1);
    EXPECT_EQ(created.room.playing, 0);
    EXPECT_EQ(created.room.title.view().size(), 30u);
    // The password stays in the room for checking joins but is blank in every message sent out, to
    // the creator as well as to the lobby.
    EXPECT_TRUE(created.room.password.empty());  // never sent out
    MsgRoomAdd added;
    ASSERT_TRUE(out_.only(guest, added));
    EXPECT_TRUE(added.room.password.empty());
    EXPECT_EQ(added.room.secret, 1);
    // The creator gets MsgRoomCreated instead and far is in channel 2, so guest is the only one
    // told of the new room.
    EXPECT_EQ(out_.recipients(MsgRoomAdd::kSignal), std::vector<int16_t>{guest});
    MsgUserUpdate moved;
    ASSERT_TRUE(out_.only(guest, moved));
    EXPECT_EQ(moved.user.place, 3);
    EXPECT_EQ(moved.user.room, 1);
    EXPECT_TRUE(out_.signalsTo(elsewhere).empty());

    // A title of two-byte characters is cut at 30 bytes without splitting one:
    // an ASCII byte first puts a character across the 30th byte.
    RoomInfo korean = roomOf(2);
    korean.title.set("x가나다라마바사아자차카타파하거");  // 31 bytes
    ASSERT_TRUE(create(guest, korean).ok);
    // Worked bytes: "x" plus fifteen two-byte characters is 31 bytes; a cut at 30 would split the
    // fifteenth character, so the title keeps 29 bytes, "x" and fourteen characters.
    EXPECT_EQ(rooms_.byId(user(guest).roomId)->info.title.view().size(), 29u);
    EXPECT_EQ(rooms_.byId(user(guest).roomId)->info.title.text().view(), "x가나다라마바사아자차카타파하");
}

TEST_F(RoomCommandsTest, CreateRefusalsChangeNothing) {
    int16_t maker = arrive("maker");
    int16_t inRoom = arrive("busy");
    ASSERT_TRUE(create(inRoom, roomOf(2)).ok);
    int16_t noChannel = arrive("lost");
    // Channel 9 is not in the layout, so this user belongs to no channel.
    user(noChannel).channel = 9;

    // Each variant breaks exactly one rule of the request: no title, five seats, seven pictures,
    // secret without a password, time limit 7, layout 3.
    RoomInfo noTitle = roomOf(2), oddSize = roomOf(5), oddPictures = roomOf(2), noPassword = roomOf(2, true);
    noTitle.title = {};
    oddPictures.pictures = 7;
    noPassword.password = {};
    RoomInfo longTime = roomOf(2), badLayout = roomOf(2);
    longTime.timeLimit = 7;
    badLayout.layout = 3;
    struct Case {
        int16_t serial;
        RoomInfo room;
        int32_t reason;
    };
    const Case cases[] = {{maker, noTitle, kCreateRefused},         {maker, oddSize, kCreateRefused},
                          {maker, oddPictures, kCreateRefused},     {maker, noPassword, kCreateRefused},
                          {maker, longTime, kCreateRefused},        {maker, badLayout, kCreateRefused},
                          {inRoom, roomOf(2), kCreateRefused},      {noChannel, roomOf(2), kCreateRefused},
                          {int16_t(999), roomOf(2), kCreateRefused}};
    for (const Case& c : cases) {
        // Clearing per case makes only() and the count below see this case's messages alone.
        out_.sent.clear();
        CommandResult r = create(c.serial, c.room);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, c.reason);
        // The single room is busy's; no refusal may add one.
        EXPECT_EQ(rooms_.size(), 1u);
        MsgRoomCreateFailed failed;
        // The unknown serial 999 is not checked through only(); the count below still expects
        // exactly one message for every case.
        if (c.serial != 999) {
            ASSERT_TRUE(out_.only(c.serial, failed));
            EXPECT_EQ(failed.reason, c.reason);
        }
        EXPECT_EQ(out_.sent.size(), 1u);
    }
    EXPECT_EQ(user(maker).place, Place::Lobby);

    // Every number of the channel taken: reason 0. The other channel still has room.
    for (int i = 2; i <= RoomTable::kMaxNumber; ++i)
        ASSERT_TRUE(create(arrive("u" + std::to_string(i)), roomOf(2)).ok);
    // The loop above used a fresh user for each of the numbers 2..kMaxNumber, since a user already
    // in a room is refused, and busy holds number 1, so every number of 1-1 is taken.
    out_.sent.clear();
    // The refusal code kCreateTooManyRooms reaches the client as reason 0.
    EXPECT_EQ(create(maker, roomOf(2)).reason, kCreateTooManyRooms);
    MsgRoomCreateFailed full;
    ASSERT_TRUE(out_.only(maker, full));
    EXPECT_EQ(full.reason, 0);
    // Numbers are counted per channel, so 1-2 still has all of them free.
    EXPECT_TRUE(create(arrive("other", 2), roomOf(2)).ok);
}

TEST_F(RoomCommandsTest, JoinTakesTheFirstFreeSeatAndTellsEveryone) {
    int16_t host = arrive("host");
    int16_t b = arrive("b");
    int16_t c = arrive("c");
    int16_t d = arrive("d");
    int16_t watcher = arrive("watcher");
    ASSERT_TRUE(create(host, roomOf(6)).ok);
    ASSERT_TRUE(join(b, 1).ok);
    ASSERT_TRUE(join(c, 1).ok);
    // b's leave frees seat 1 while host keeps seat 0 and c seat 2.
    ASSERT_TRUE(leave(b).ok);
    out_.sent.clear();

    // d gets the lowest free seat, 1, not the one after c.
    ASSERT_TRUE(join(d, 1).ok);
    const Room& room = *rooms_.byNumber(1, 1, 1);
    EXPECT_EQ(room.seats[1], d);  // b's seat, freed
    EXPECT_EQ(room.seats[2], c);
    MsgRoomJoined joined;
    ASSERT_TRUE(out_.only(d, joined));
    EXPECT_EQ(joined.state.room.players, 3);
    // The users array is indexed by seat: host, d, c, and seat 3 empty.
    EXPECT_EQ(joined.state.users[0].userId.view(), "host");
    EXPECT_EQ(joined.state.users[1].userId.view(), "d");
    EXPECT_EQ(joined.state.users[2].userId.view(), "c");
    EXPECT_TRUE(joined.state.users[3].userId.empty());
    // Only the players already seated, in seat order, hear of the newcomer; d himself gets
    // MsgRoomJoined instead.
    EXPECT_EQ(out_.recipients(MsgPlayerEnter::kSignal), (std::vector<int16_t>{host, c}));
    MsgPlayerEnter entered;
    ASSERT_TRUE(out_.only(host, entered));
    EXPECT_EQ(entered.user.userId.view(), "d");
    MsgRoomUpdate update;
    ASSERT_TRUE(out_.only(watcher, update));
    EXPECT_EQ(update.room, 1);
    EXPECT_EQ(update.players, 3);
    EXPECT_EQ(update.masterSerial, host);
    EXPECT_EQ(user(d).place, Place::Room);
    EXPECT_EQ(user(d).room, 1);
}

TEST_F(RoomCommandsTest, JoinRefusalsCarryTheirReason) {
    int16_t host = arrive("host");
    int16_t guest = arrive("guest");
    int16_t second = arrive("second");
    int16_t far = arrive("far", 2);
    ASSERT_TRUE(create(host, roomOf(2, true)).ok);        // room 1 of 1-1, secret "1234"
    ASSERT_TRUE(create(far, roomOf(2)).ok);               // room 1 of 1-2
    ASSERT_TRUE(create(arrive("player"), roomOf(2)).ok);  // room 2, playing
    // Set directly in the table to get a playing room without starting a match.
    rooms_.byNumber(1, 1, 2)->info.playing = 1;

    // Both requests come from guest but name host: one by serial, one by id.
    MsgRoomJoin wrongSerial = joinRequest(guest, 1, "1234");
    wrongSerial.serial = host;
    MsgRoomJoin wrongId = joinRequest(guest, 1, "1234");
    wrongId.userId.setBytes("host");
    struct Case {
        const char* what;
        int16_t sender;
        MsgRoomJoin request;
        int32_t reason;
    };
    const Case cases[] = {
        {"another's serial", guest, wrongSerial, kJoinBadRequester},
        {"another's id", guest, wrongId, kJoinBadRequester},
        {"no such room", guest, joinRequest(guest, 7), kJoinNoSuchRoom},
        {"playing", guest, joinRequest(guest, 2), kJoinPlaying},
        {"no password", guest, joinRequest(guest, 1), kJoinWrongPassword},
        {"wrong password", guest, joinRequest(guest, 1, "9999"), kJoinWrongPassword},
        {"already in a room", host, joinRequest(host, 1, "1234"), kJoinAlreadyInRoom},
    };
    for (const Case& c : cases) {
        out_.sent.clear();
        JoinRoom command(c.sender, c.request);
        CommandResult r = runCommand(command, world_);
        EXPECT_EQ(r.reason, c.reason) << c.what;
        MsgRoomJoinFailed failed;
        // Every refusal sends exactly one MsgRoomJoinFailed, to the sender, even when the request
        // names someone else.
        ASSERT_TRUE(out_.only(c.sender, failed)) << c.what;
        EXPECT_EQ(failed.reason, c.reason) << c.what;
        EXPECT_EQ(out_.sent.size(), 1u) << c.what;
    }
    EXPECT_EQ(user(guest).place, Place::Lobby);
    // After all refusals the secret room still holds only its host.
    EXPECT_EQ(rooms_.byNumber(1, 1, 1)->info.players, 1);

    // Numbers are per channel: once 1-1's room 1 has closed, 1-2's room 1
    // is not reached from 1-1.
    ASSERT_TRUE(leave(host).ok);
    // Host was the only player, so his leave closes 1-1's room 1; guest's lookup of number 1
    // searches only his own channel and misses 1-2's room 1.
    EXPECT_EQ(join(guest, 1).reason, kJoinNoSuchRoom);

    // Full: both seats of a two-player room taken.
    int16_t a = arrive("a");
    ASSERT_TRUE(create(a, roomOf(2)).ok);
    // The join uses the number a's room reports, whatever it is.
    ASSERT_TRUE(join(guest, user(a).room).ok);
    // a and guest fill both seats of the two-seat room.
    EXPECT_EQ(join(second, user(a).room).reason, kJoinFull);
}

TEST_F(RoomCommandsTest, LeavePassesTheMasterOnAndTheLastLeaveClosesTheRoom) {
    int16_t host = arrive("host");
    int16_t b = arrive("b");
    int16_t c = arrive("c");
    int16_t watcher = arrive("watcher");
    ASSERT_TRUE(create(host, roomOf(6)).ok);
    ASSERT_TRUE(join(b, 1).ok);
    ASSERT_TRUE(join(c, 1).ok);
    // Kept to check below that the closed room can no longer be found by its id.
    RoomId id = user(host).roomId;
    out_.sent.clear();

    // The master leaves from seat 0; the mastership goes to b in seat 1, not to c in seat 2.
    ASSERT_TRUE(leave(host).ok);
    EXPECT_EQ(user(host).place, Place::Lobby);
    EXPECT_EQ(user(host).roomId, 0u);
    EXPECT_EQ(out_.recipients(MsgPlayerLeave::kSignal), (std::vector<int16_t>{b, c}));
    MsgPlayerLeave gone;
    ASSERT_TRUE(out_.only(c, gone));
    EXPECT_EQ(gone.userId.view(), "host");
    EXPECT_EQ(gone.seat, 0);
    MsgRoomMaster master;
    ASSERT_TRUE(out_.only(c, master));
    EXPECT_EQ(master.seat, b);  // the new master's serial
    EXPECT_EQ(master.userId.view(), "b");
    MsgRoomUpdate update;
    ASSERT_TRUE(out_.only(watcher, update));
    EXPECT_EQ(update.masterSerial, b);
    EXPECT_EQ(update.players, 2);
    // The leaver is already out of the room and hears nothing of the new master.
    EXPECT_TRUE(out_.to<MsgRoomMaster>(host).empty());

    // A player who is not master leaves: no new master.
    out_.sent.clear();
    ASSERT_TRUE(leave(c).ok);
    EXPECT_TRUE(out_.recipients(MsgRoomMaster::kSignal).empty());
    EXPECT_EQ(out_.recipients(MsgPlayerLeave::kSignal), std::vector<int16_t>{b});

    out_.sent.clear();
    // b is the last player: the room is removed and the lobby is told, and no MsgPlayerLeave is
    // sent since nobody is left to hear it.
    ASSERT_TRUE(leave(b).ok);
    EXPECT_EQ(rooms_.byId(id), nullptr);
    EXPECT_EQ(rooms_.size(), 0u);
    MsgRoomRemove removed;
    ASSERT_TRUE(out_.only(watcher, removed));
    EXPECT_EQ(removed.room, 1);
    EXPECT_TRUE(out_.recipients(MsgPlayerLeave::kSignal).empty());

    // Leaving again is refused without a message.
    out_.sent.clear();
    // A user not in a room gets kNotInRoom and no message at all.
    EXPECT_EQ(leave(b).reason, LeaveRoom::kNotInRoom);
    EXPECT_TRUE(out_.sent.empty());
}

TEST_F(RoomCommandsTest, StableIdsAreNeverReused) {
    int16_t host = arrive("host");
    std::vector<RoomId> ids;
    // Each round frees number 1 again, so the number is reused while the stable id keeps growing.
    for (int i = 0; i < 3; ++i) {
        CreateRoom command(host, roomOf(2));
        ASSERT_TRUE(runCommand(command, world_).ok);
        EXPECT_EQ(rooms_.byId(command.created())->number(), 1);  // the number comes back
        ids.push_back(command.created());
        ASSERT_TRUE(leave(host).ok);
    }
    EXPECT_LT(ids[0], ids[1]);
    EXPECT_LT(ids[1], ids[2]);
    EXPECT_EQ(rooms_.byId(ids[0]), nullptr);
}

TEST_F(RoomCommandsTest, ShowRoomSendsTheMembersOrResultOne) {
    int16_t host = arrive("host");
    int16_t guest = arrive("guest");
    int16_t asker = arrive("asker");
    ASSERT_TRUE(create(host, roomOf(4, true)).ok);
    ASSERT_TRUE(join(guest, 1, "1234").ok);
    out_.sent.clear();

    ASSERT_TRUE(show(asker, 1).ok);
    EXPECT_EQ(show(asker, 2).reason, ShowRoom::kNoSuchRoom);
    std::vector<MsgRoomMembers> answers = out_.to<MsgRoomMembers>(asker);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].result, 0);
    EXPECT_TRUE(answers[0].room.password.empty());
    EXPECT_EQ(answers[0].users[0].userId.view(), "host");
    EXPECT_EQ(answers[0].users[1].userId.view(), "guest");
    EXPECT_EQ(answers[1].result, 1);
}

// The same seed and the same commands give the same bytes in the outbox and
// the same tickets; another seed changes only what is random.
struct Session {
    // What two runs are compared on: every outbox message with its bytes, and one ticket per user.
    std::vector<RecordingOutbox::Sent> sent;
    std::vector<ChannelTicket> tickets;
};

// Builds a fresh world on each call, so two runs share only the seed and the commands: create,
// three joins, the master's leave and a show.
Session playSession(uint64_t seed) {
    ChannelLayout layout = twoChannels();
    ChannelRoster roster(layout);
    UserDirectory users;
    RoomTable rooms;
    RecordingOutbox out;
    ManualServerClock clock;
    SeededRandom random(seed);
    GameWorld world{roster, users, rooms, out, clock, random};
    std::vector<int16_t> serials;
    for (const char* id : {"a", "b", "c", "d"}) {
        OnlineUser* u = users.add(static_cast<int64_t>(serials.size()) + 1, id, 0, 1);
        u->info.userId.setBytes(id);
        u->group = 1;
        u->channel = 1;
        u->place = Place::Lobby;
        roster.join(*roster.find(1, 1), u->serial);
        serials.push_back(u->serial);
    }
    auto joinOf = [&](int16_t s, int32_t room) {
        MsgRoomJoin j;
        j.room = room;
        j.serial = s;
        j.userId = users.bySerial(s)->info.userId;
        return j;
    };
    Session session;
    CreateRoom create(serials[0], roomOf(4));
    runCommand(create, world);
    for (int i = 1; i < 4; ++i) {
        JoinRoom join(serials[i], joinOf(serials[i], 1));
        runCommand(join, world);
        // The manual clock moves 250 ms between joins, by the same steps on every run.
        clock.advance(std::chrono::milliseconds(250));
    }
    LeaveRoom leave(serials[0]);
    runCommand(leave, world);
    ShowRoom show(serials[0], 1);
    runCommand(show, world);
    // Tickets are issued after all commands and draw on world.random, so they are where a seed
    // shows.
    for (int16_t s : serials)
        session.tickets.push_back(
            users.issueTicket(*users.bySerial(s), 1, 2, clock.steadyNow(), world.random));
    session.sent = out.sent;
    return session;
}

TEST(RoomReplay, SameSeedAndCommandsGiveTheSameBytes) {
    Session first = playSession(42);
    Session again = playSession(42);
    ASSERT_FALSE(first.sent.empty());
    // Sent's defaulted == compares serial, signal and message bytes, in order.
    EXPECT_TRUE(first.sent == again.sent);
    for (size_t i = 0; i < first.tickets.size(); ++i)
        EXPECT_EQ(std::memcmp(&first.tickets[i], &again.tickets[i], sizeof(ChannelTicket)), 0) << i;

    Session other = playSession(43);
    // The outbox is the same under seed 43 because no room command drew from the random source.
    EXPECT_TRUE(first.sent == other.sent);  // the room commands draw nothing
    // The first 16 bytes of the ticket head differ between seeds because they come from the seeded
    // random source.
    EXPECT_NE(std::memcmp(first.tickets[0].head.bytes, other.tickets[0].head.bytes, 16), 0);
}

}  // namespace
}  // namespace zembla::test
