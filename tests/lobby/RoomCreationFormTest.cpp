// The room creation dialog's rules without a window: the defaults, the checks
// of OK, the super-room rights from the owned items and the account, and the
// request the lobby builds from the values.
#include "lobby/RoomCreationForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "lobby/LobbyCommands.h"
#include "model/core/SeededRandom.h"
#include "model/items/ServerTime.h"
#include "net/MessageReader.h"
#include "protocol/MessageCatalogue.h"
#include "protocol/RoomMessages.h"

namespace zembla {
namespace {

// A fixed SystemTime, used both as the items' first use and as the membership expiry, and turned
// into a time_t by calendarTime.
constexpr SystemTime kMay1 = {2024, 5, 3, 1, 12, 0, 0, 0};

// An owned super-room item allowing one use, in use once usesMade is above 0; the test shows
// usesMade 0 counts as bought but not started.
GameItemInfo superItem(int16_t period, int16_t usesMade) {
    GameItemInfo item;
    item.itemCode = SuperRoomRights::kSuperRoomItem;
    item.periodDays = period;
    item.usesAllowed = 1;
    item.usesMade = usesMade;
    item.firstUse = kMay1;
    return item;
}

TEST(RoomCreationFormTest, OkAtOnceGivesAPublicSixSeatEightPictureRoomWithoutItems) {
    SeededRandom random(7);
    RoomCreationForm form;
    form.open(random, {});
    RoomCreationForm::OkFields f;
    f.title = form.title();
    // accept returns nullopt when OK goes through, otherwise the text of the refusal.
    ASSERT_EQ(form.accept(f), std::nullopt);
    const NewRoomChoice c = form.choice();
    EXPECT_NE(std::find(RoomCreationForm::kTitles.begin(), RoomCreationForm::kTitles.end(), c.title),
              RoomCreationForm::kTitles.end());
    EXPECT_EQ(c.secret, 0);
    EXPECT_EQ(c.maxPlayers, 6);
    EXPECT_EQ(c.pictures, 8);
    EXPECT_EQ(c.itemMode, 1);
    EXPECT_EQ(c.gameMode, 0);
    EXPECT_EQ(c.superRoom, 0);
    // defaultTitle maps a fixed index to a fixed entry of the built-in titles.
    EXPECT_EQ(RoomCreationForm::defaultTitle(13), "눈 크게 뜨자구욧!!!");
}

TEST(RoomCreationFormTest, OkRefusesWithTheTextOfWhatIsMissingAndKeepsTheValues) {
    struct Case {
        const char* title;
        int access;
        const char* password;
        std::optional<std::string_view> refusal;
    };
    // The password limit is four bytes. "12345" is refused, and so is "비밀번", whose three
    // characters take six bytes, while "비밀" takes four and passes.
    const Case cases[] = {
        {"", 0, "", RoomCreationForm::kNoTitle},
        {"방", 1, "", RoomCreationForm::kNoPassword},
        {"방", 1, "12345", RoomCreationForm::kPasswordTooLong},
        {"방", 1, "비밀번", RoomCreationForm::kPasswordTooLong},  // six bytes
        {"방", 1, "비밀", std::nullopt},                          // four bytes
        {"방", 0, "", std::nullopt},
        {"방", 0, "123456", std::nullopt},  // a public room ignores the password
    };
    for (const Case& c : cases) {
        SeededRandom random;
        RoomCreationForm form;
        form.open(random, {});
        form.chooseAccess(c.access);
        // Seat index 0 gives 2 players here; the last test's index 1 gives 4.
        form.chooseMaxPlayers(0);
        // Picture index 2 gives 10 pictures here; the last test's index 0 gives 6.
        RoomCreationForm::OkFields f{c.title, c.password, 2, 0, 1};
        EXPECT_EQ(form.accept(f), c.refusal) << c.title << " / " << c.password;
        // The values stay in the form even when OK is refused, so the dialog can show them again.
        EXPECT_EQ(form.maxPlayers(), 2) << "values kept";
        if (c.refusal) continue;
        const NewRoomChoice done = form.choice();
        EXPECT_EQ(done.pictures, 10);
        EXPECT_EQ(done.itemMode, 0);
        EXPECT_EQ(done.gameMode, 1);
        // The password is kept only for a private room (access 1); a public room ends with an
        // empty one.
        EXPECT_EQ(done.password, c.access == 1 ? c.password : "");
    }
}

TEST(RoomCreationFormTest, SuperRoomNeedsARunningItemAPremiumMembershipOrThePremiumRight) {
    const std::time_t may1 = calendarTime(kMay1);
    ASSERT_GT(may1, 0);
    SessionState s;
    EXPECT_FALSE(SuperRoomRights::of(s, may1).allowed());

    s.ownedItemCount = 1;
    s.ownedItems[0] = superItem(30, 0);
    // Sixty seconds after the first use, an item with no uses made doesn't give the right; the
    // shop is told to show tab 2.
    SuperRoomRights bought = SuperRoomRights::of(s, may1 + 60);
    EXPECT_FALSE(bought.allowed()) << "bought but not started";
    EXPECT_EQ(bought.shopTab(), 2) << "the shop shows it under my items";

    s.ownedItems[0] = superItem(30, 1);
    EXPECT_TRUE(SuperRoomRights::of(s, may1 + 60).allowed());
    // A 30-day period holds 60 s after the first use but not 31 days after it.
    EXPECT_FALSE(SuperRoomRights::of(s, may1 + 31 * 86400).allowed()) << "period over";
    s.ownedItemCount = 0;

    // Membership kinds 1, 4 and 15 give the right until the expiry time and lose it one second
    // after.
    for (uint8_t kind : {1, 4, 15}) {
        s.localUser.membership = kind;
        s.localUser.membershipExpiry = kMay1;
        EXPECT_TRUE(SuperRoomRights::of(s, may1 - 1).allowed()) << int(kind);
        EXPECT_FALSE(SuperRoomRights::of(s, may1 + 1).allowed()) << int(kind) << " expired";
    }
    s.localUser.membership = 2;
    EXPECT_FALSE(SuperRoomRights::of(s, may1 - 1).allowed()) << "another kind";
    // The premium right gives it even after the membership has expired.
    s.localUser.premiumRoomRight = 1;
    EXPECT_TRUE(SuperRoomRights::of(s, may1 + 1).allowed());

    RoomCreationForm form;
    SeededRandom random;
    form.open(random, {});
    // Ticking the box without any right fails and leaves it unticked.
    EXPECT_FALSE(form.tickSuperRoom(true, {}));
    EXPECT_FALSE(form.superRoom());
    SuperRoomRights running;
    running.itemRunning = true;
    // Opening with a running item ticks the box at once.
    form.open(random, running);
    EXPECT_TRUE(form.superRoom()) << "a running item ticks the box at once";
}

// A sink that keeps the last message.
struct LastMessage final : MessageSink {
    std::vector<uint8_t> bytes;
    int connect(const std::string&, int) override { return 1; }
    void send(int, const uint8_t* b, int n) override { bytes.assign(b, b + n); }
    void close(int) override {}
    void drop(int) override {}
    std::string localAddress(int) const override { return {}; }
    int localPort(int) const override { return 0; }
    std::string hostAddress() const override { return {}; }
};

// A lobby host whose room dialog always returns the stored choice, as though OK were pressed.
struct FormHost final : NullLobbyHost {
    NewRoomChoice choice;
    std::optional<NewRoomChoice> createRoomDialog() override { return choice; }
};

TEST(RoomCreationFormTest, TheLobbyBuildsItsCreateRequestFromTheDialogsValues) {
    SeededRandom random;
    RoomCreationForm form;
    SuperRoomRights right;
    right.premiumRight = true;
    form.open(random, {});
    form.chooseAccess(1);
    form.chooseMaxPlayers(1);
    ASSERT_TRUE(form.tickSuperRoom(true, right));
    ASSERT_EQ(form.accept({"매너 게임", "12", 0, 0, 1}), std::nullopt);

    SessionState session;
    session.localUser.serial = 77;
    session.localUser.userId.set("tester01");
    LastMessage sink;
    RoomListStore rooms;
    UserListStore users;
    FormHost host;
    host.choice = form.choice();
    struct NoFind final : FindResultView {
        void showFindResult(std::string_view) override {}
    } noFind;
    LobbyCommands commands(session, sink, rooms, users, host, noFind);
    commands.createRoom();

    MessageReader reader;
    // Attaches the whole kept message, with both lengths set to its size.
    ASSERT_TRUE(reader.attach(sink.bytes.data(), int(sink.bytes.size()), int(sink.bytes.size())));
    MsgRoomCreate m;
    ASSERT_TRUE(readMessage(reader, m));
    EXPECT_EQ(m.room.title.text(), "매너 게임");
    // Seat index 1 became 4 players and picture index 0 became 6 pictures.
    EXPECT_EQ(m.room.maxPlayers, 4);
    EXPECT_EQ(m.room.secret, 1);
    EXPECT_EQ(m.room.password.text(), "12");
    EXPECT_EQ(m.room.pictures, 6);
    EXPECT_EQ(m.room.itemMode, 0);
    EXPECT_EQ(m.room.gameMode, 1);
    EXPECT_EQ(m.room.superRoom, 1);
    EXPECT_EQ(m.room.masterSerial, 77);
    // The creator counts as the room's one player, and the room's master serial comes from the
    // session's local user.
    EXPECT_EQ(m.room.players, 1);
    // The command marks a request as pending once the create message is sent.
    EXPECT_EQ(session.requestPending, 1);
}

}  // namespace
}  // namespace zembla
