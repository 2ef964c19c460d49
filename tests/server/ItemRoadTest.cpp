// An item over real connections: two scripted clients play an item game
// against the server with a fixed seed and a clock the test moves. The
// thrower waits for an item made to appear for him, throws it at the other
// player, who hears of the flight, and a second throw without an item and a
// throw in the other's name reach nobody.
#include <filesystem>
#include <fstream>

#include "ServerFixture.h"
#include "model/match/PictureFile.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla::test {
namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 6;

// A picture the server can use: one 200 x 100 frame with ten hit records.
std::vector<uint8_t> usablePicture() {
    FrameOptions options;
    for (int i = 0; i < 10; ++i)
        options.rectsA.push_back({int16_t(i), int16_t(20 * i), 10, int16_t(20 * i + 15), 40, 0});
    SpriteWriter sprite;
    sprite.addFrame(200, 100, std::vector<uint16_t>(200 * 100, 0x1234), options);
    return sprite.write();
}

// A data folder of five pictures of each orientation and their index.
std::string dataFolder(const std::string& scratch) {
    const fs::path dir = fs::path(scratch) / "data";
    fs::create_directories(dir / "pic");
    const std::vector<uint8_t> bytes = usablePicture();
    std::string index = "{\"version\": 1, \"pictures\": [";
    for (int i = 0; i < 10; ++i) {
        const int orientation = i % 2, number = 1 + i / 2;
        std::ofstream(dir / "pic" / pictureFileName(uint8_t(orientation), number), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        index += std::string(i ? "," : "") + "{\"orientation\": \"" + (orientation ? "v" : "h") +
                 "\", \"number\": " + std::to_string(number) + ", \"size\": " + std::to_string(bytes.size()) +
                 "}";
    }
    std::ofstream(dir / "pic" / "index.json") << index << "]}";
    return dir.string();
}

class ItemRoadTest : public ServerTest {
  protected:
    // Everything the connection has been sent up to the answer of a fresh
    // user list: the server handles a connection's messages in order.
    static std::vector<Incoming> drain(TestConnection& c) {
        std::vector<Incoming> got;
        if (!c.send(MsgUserListRequest{})) return got;
        for (std::optional<Incoming> in = c.next(); in && in->signal() != MsgUserList::kSignal; in = c.next())
            got.push_back(std::move(*in));
        return got;
    }
    static int count(const std::vector<Incoming>& got, int16_t signal) {
        return int(
            std::count_if(got.begin(), got.end(), [&](const Incoming& i) { return i.signal() == signal; }));
    }
    MsgFlyItem throwOf(ScriptedClient& from, int fromSeat, ScriptedClient& to, int toSeat) {
        MsgFlyItem f;
        f.room = 1;
        f.seat = int16_t(fromSeat);
        f.userId = from.me().me.userId;
        f.item = 2;  // an exact hint: no effect of its own
        f.targetSeat = uint8_t(toSeat);
        f.targetId = to.me().me.userId;
        return f;
    }
};

TEST_F(ItemRoadTest, AnItemMadeToAppearIsThrownOnceAndTheTargetHearsOfIt) {
    ASSERT_FALSE(scratchFolder().empty());
    startServer({"--data", dataFolder(scratchFolder()), "--seed", "424242", "--manual-clock"});
    auto thrower = loggedIn("thrower", 1);
    auto target = loggedIn("target", 1);

    MsgRoomCreate create;
    create.room.title.set("아이템전");
    create.room.maxPlayers = 2;
    create.room.pictures = kPictures;
    create.room.itemMode = 0;
    ASSERT_TRUE(thrower->game().send(create));
    MsgRoomCreated created;
    ASSERT_TRUE(thrower->game().waitFor(created).has_value());
    MsgRoomJoin join;
    join.room = 1;
    join.serial = target->me().me.serial;
    join.userId = target->me().me.userId;
    ASSERT_TRUE(target->game().send(join));
    MsgRoomJoined joined;
    ASSERT_TRUE(target->game().waitFor(joined).has_value());
    for (auto* c : {thrower.get(), target.get()}) {
        MsgDownloadProgress progress;
        progress.room = 1;
        progress.downloaded = kPictures;
        ASSERT_TRUE(c->game().send(progress));
        ASSERT_TRUE(roundTrip(c->game()));
    }
    ASSERT_TRUE(thrower->game().send(MsgGameStartRequest{}));
    for (auto* c : {thrower.get(), target.get()}) {
        MsgGameStart start;
        ASSERT_TRUE(c->game().waitFor(start).has_value()) << "no start";
    }

    // Item times come 6 to 24 s apart; one in five is an effect item, not a
    // catchable one.
    int appeared = 0;
    for (int step = 0; step < 7 && appeared == 0; ++step) {
        ASSERT_EQ(server_.command("clock 24000").rfind("ok clock", 0), 0u);
        std::vector<Incoming> got = drain(thrower->game());
        ASSERT_EQ(count(got, MsgGameResult::kSignal), 0) << "the match ended first";
        appeared = count(got, MsgItemAppear::kSignal);
    }
    ASSERT_EQ(appeared, 1) << "no item appeared for the thrower";

    ASSERT_TRUE(thrower->game().send(throwOf(*thrower, 0, *target, 1)));
    ASSERT_TRUE(roundTrip(thrower->game(), MsgFlyItem::kSignal)) << "the thrower heard his own throw";
    std::vector<Incoming> heard = drain(target->game());
    // Relayed, or blocked or sent back by an effect item of the target's.
    ASSERT_EQ(count(heard, MsgFlyItem::kSignal) + count(heard, MsgItemBlocked::kSignal) +
                  count(heard, MsgItemReflected::kSignal),
              1);
    for (Incoming& in : heard) {
        MsgFlyItem flight;
        if (!in.read(flight)) continue;
        EXPECT_EQ(flight.seat, 0);
        EXPECT_EQ(flight.userId.view(), "thrower");
        EXPECT_EQ(flight.item, 2);
        EXPECT_EQ(flight.targetSeat, 1);
        EXPECT_EQ(flight.targetId.view(), "target");
    }

    // No item left, and a throw in the target's name: the target hears nothing.
    ASSERT_TRUE(thrower->game().send(throwOf(*thrower, 0, *target, 1)));
    ASSERT_TRUE(thrower->game().send(throwOf(*target, 1, *thrower, 0)));
    ASSERT_TRUE(roundTrip(thrower->game()));
    std::vector<Incoming> after = drain(target->game());
    EXPECT_EQ(count(after, MsgFlyItem::kSignal) + count(after, MsgItemBlocked::kSignal) +
                  count(after, MsgItemReflected::kSignal),
              0);
}

}  // namespace
}  // namespace zembla::test
