// Writes the server fuzz target's seed inputs: a few sessions of up to five
// users (serials 1 to 5 in order, user ids fuzz1 to fuzz5) that walk the main roads — a
// match from creation to its end with finds, misses and thrown items; the
// lobby's chat, whispers, lists, search, channels, invitations and a report;
// a banish vote and a forced banish; and a room the bots come to.
//   server_fuzz_seeds FOLDER
#include <cstdio>
#include <string>
#include <vector>

#include "ServerFuzzSteps.h"

namespace {

using namespace zembla;
using namespace zembla::fuzz;

// Collects one seed input: the setup byte, then steps in the format the fuzz target reads. Every
// builder appends its step and returns *this, so calls chain.
class Session {
  public:
    // The setup byte comes first. {2, 0, 0} gives byte 0, and {2, 2, 2} gives 0 | 2 << 2 | 2 << 4
    // = 0x28.
    explicit Session(ServerFuzzSetup setup) { bytes_.push_back(setup.byte()); }

    template <class M>
    Session& send(int user, const M& m) {
        // The step's first byte is the user index, read by the target as a message op taken modulo
        // the user count. It stays a message step only while the index is at most kMessageStepMax.
        return add(messageStep(user, m));
    }
    // clockStep rounds the time. For example, 1000 ms becomes byte 9, read back as (9 + 1) × 100
    // ms. 400000 ms becomes byte 167, read back as (167 - 127) × 10 s.
    Session& wait(int ms) { return add(clockStep(ms)); }
    // The target reads (op & 15) % users, so the user picks himself for indexes below 16.
    Session& toggle(int user) { return add({static_cast<uint8_t>(kConnectionStep + user)}); }

    bool write(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        // The file is closed even after a short write; both the write and the close must succeed.
        const bool ok = std::fwrite(bytes_.data(), 1, bytes_.size(), f) == bytes_.size();
        return std::fclose(f) == 0 && ok;
    }

    // The room messages every user sends with his room, seat and id.
    template <class M>
    static M seatMessage(int user, int seat = -1) {
        M m;
        m.room = 1;
        // Without an explicit seat, the user's own index is used.
        m.seat = seat < 0 ? user : seat;
        m.userId.setBytes(fuzzUserId(user));
        return m;
    }

    Session& create(int user, int size) {
        MsgRoomCreate c;
        c.room.title.set("fuzz");
        c.room.maxPlayers = static_cast<int16_t>(size);
        c.room.pictures = 6;
        return send(user, c);
    }
    Session& join(int user) {
        MsgRoomJoin j;
        j.room = 1;
        // User index i has serial i + 1, so users 0 to 4 are serials 1 to 5.
        j.serial = user + 1;
        j.userId.setBytes(fuzzUserId(user));
        return send(user, j);
    }
    Session& ready(int user) {
        MsgDownloadProgress d;
        d.room = 1;
        d.seat = static_cast<uint8_t>(user);
        d.downloaded = 10;
        return send(user, d);
    }

  private:
    Session& add(const std::vector<uint8_t>& step) {
        bytes_.insert(bytes_.end(), step.begin(), step.end());
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

Session match() {
    Session s({2, 0, 0});
    s.create(0, 4).join(1).ready(0).ready(1);
    s.send(0, Session::seatMessage<MsgGameStartRequest>(0)).wait(1000);
    for (int k = 0; k < 5; ++k) {
        auto f = Session::seatMessage<MsgFound>(0);
        f.difference = static_cast<uint8_t>(k);
        // Finds are aimed at the middle of area k. The generated pictures' strips span x from 20k
        // to 20k + 20 and y from 10 to 30, so k = 2 gives (50, 20).
        f.x = static_cast<int16_t>(20 * k + 10);
        f.y = 20;
        s.send(0, f);
    }
    s.send(1, Session::seatMessage<MsgMiss>(1));
    auto fly = Session::seatMessage<MsgFlyItem>(0);
    fly.item = 1;
    fly.targetSeat = 1;
    fly.targetId.setBytes(fuzzUserId(1));
    s.send(0, fly);
    MsgMagicEyeRequest eye;
    eye.room = 1;
    eye.seat = 1;
    s.send(1, eye);
    MsgRoomChat chat;
    chat.room = 1;
    chat.senderId.setBytes(fuzzUserId(0));
    chat.text.set("hello");
    s.send(0, chat).send(1, Session::seatMessage<MsgGameLeaveReserve>(1));
    // Waits 400 s so the match can run out its time.
    s.send(1, Session::seatMessage<MsgPlayerFinished>(1)).wait(400000);
    return s.send(1, Session::seatMessage<MsgRoomLeave>(1));
}

Session lobby() {
    Session s({4, 0, 0});
    MsgChat chat;
    chat.senderId.setBytes(fuzzUserId(0));
    chat.text.set("hi all");
    MsgWhisper whisper;
    whisper.senderId.setBytes(fuzzUserId(0));
    // Serial 2 is user 1.
    whisper.receiverSerial = 2;
    whisper.receiverNickname.set(fuzzUserId(1));
    whisper.text.set("psst");
    MsgProfileRequest profile;
    profile.serial = 2;
    profile.userId.setBytes(fuzzUserId(1));
    MsgFindUser find;
    find.search.setBytes(fuzzUserId(2));
    MsgChannelRequest channel;
    channel.group = 1;
    channel.channel = 2;
    s.send(0, chat).send(0, chat).send(0, chat).send(0, whisper).wait(3000).send(0, chat);
    s.send(1, MsgUserListRequest{}).send(1, MsgRoomListRequest{}).send(1, profile).send(2, find);
    s.send(2, MsgChannelListRequest{}).send(3, channel).send(1, MsgWhisperRefusalMode{{}, 1});
    s.send(1, MsgInviteWindow{{}, 1}).create(0, 4);
    MsgInvite invite;
    invite.inviteeSerial = 2;
    invite.inviteeId.setBytes(fuzzUserId(1));
    invite.room = 1;
    invite.text.set("come");
    MsgInviteRefused refused;
    refused.inviterSerial = 1;
    refused.inviterId.setBytes(fuzzUserId(0));
    refused.refuserId.setBytes(fuzzUserId(1));
    MsgBadUserReport report;
    report.serial = 3;
    report.userId.setBytes(fuzzUserId(2));
    report.reportedId.setBytes(fuzzUserId(0));
    report.reportedNickname.set(fuzzUserId(0));
    report.reason.set("spam");
    s.send(0, invite).send(1, refused).send(0, invite).join(1).send(2, report);
    // 31000 ms is rounded to 30 s (byte 130) between the drop and the return of user 1.
    return s.toggle(1).wait(31000).toggle(1).send(1, MsgKeepalive{}).send(0, MsgLogout{});
}

// Five players; a vote on the fifth goes on while a voter drops his
// connection (he has no say after that), then times out.
Session vote() {
    Session s({5, 0, 0});
    s.create(0, 6).join(1).join(2).join(3).join(4);
    MsgBanishVote v;
    v.room = 1;
    v.proposerId.setBytes(fuzzUserId(0));
    v.targetId.setBytes(fuzzUserId(4));
    v.reason.set("afk");
    // 25000 ms is rounded down to 20 s (byte 129), so user 2 is away for 20 s.
    s.send(0, v).send(1, MsgBanishVoteAnswer{{}, 0}).toggle(2).wait(25000);
    s.toggle(2).send(1, v).send(2, MsgBanishVoteAnswer{{}, 1});
    auto options = Session::seatMessage<MsgRoomOptionsRequest>(0);
    options.pictures = 8;
    options.timeLimit = 1;
    options.layout = 1;
    s.send(0, options).send(1, Session::seatMessage<MsgTeam>(1)).send(0, Session::seatMessage<MsgTeam>(0));
    MsgForceBanish banish;
    banish.userId.setBytes(fuzzUserId(1));
    return s.send(0, banish).send(0, Session::seatMessage<MsgRoomLeave>(0));
}

Session bots() {
    Session s({2, 2, 2});
    // Two users, two bots and two residents. User 0 opens a two-seat room, which the bots may take
    // during the 20 s wait.
    s.create(0, 2).wait(20000).ready(0).send(0, Session::seatMessage<MsgGameStartRequest>(0));
    return s.wait(60000).wait(400000);
}

}  // namespace

// Exits with 2 on bad usage and 1 on a failed write. The && chain stops at the first failure, so
// the seeds after it are not written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: server_fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = match().write(folder + "/seed-match") && lobby().write(folder + "/seed-lobby") &&
              vote().write(folder + "/seed-vote") && bots().write(folder + "/seed-bots");
    if (!ok) std::fprintf(stderr, "server_fuzz_seeds: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
