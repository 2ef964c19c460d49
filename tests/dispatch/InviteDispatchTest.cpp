// Invitations in the lobby and refusals at the inviter: the refusal option
// answers for the user, the dialog's answer joins or refuses, an invitation
// for a room the lobby does not list is dropped, and oversized texts are cut.
#include "DispatchFixture.h"
#include "protocol/Cp949.h"

namespace zembla::test {
namespace {

using Strings = std::vector<std::string>;

// Every test starts in the lobby as me01 with room 12 listed. invitation(12) therefore targets a
// listed room and any other number does not.
class InviteDispatchTest : public DispatchTest {
  protected:
    void SetUp() override {
        stand(Stage::Lobby);
        state.localUser.userId.set("me01");
        state.localUser.nickname.set("나");
        RoomInfo listed;
        listed.room = 12;
        listed.title.set("한판");
        listed.maxPlayers = 4;
        lists.rooms.add(listed);
    }
    // Addressed to me01, the local id from SetUp. The inviter's serial 44 and id host01 reappear
    // in the refusal the client sends back.
    static MsgInvite invitation(int32_t room, std::string_view text = "같이 해요") {
        MsgInvite m;
        m.inviteeSerial = 3;
        m.inviteeId.set("me01");
        m.room = room;
        m.pictures = 8;
        m.inviter.serial = 44;
        m.inviter.userId.set("host01");
        m.inviter.nickname.set("방장");
        m.text.set(text);
        return m;
    }
    // Expects exactly one sent message and reads it as a refusal. If none was sent, or the read
    // fails, the returned record is left default-constructed.
    MsgInviteRefused sentRefusal() {
        MsgInviteRefused r;
        EXPECT_EQ(sink.sent.size(), 1u);
        if (!sink.sent.empty()) EXPECT_TRUE(sink.sent.back().read(r));
        return r;
    }
};

TEST_F(InviteDispatchTest, TheRefusalOptionAnswersForTheUser) {
    // With the option set, no dialog is asked. The refusal's text is built from the nickname that
    // SetUp gave the local user.
    host.refuseInvitations = true;
    deliverGame(invitation(12));
    EXPECT_TRUE(host.calls.empty()) << "no dialog";
    const MsgInviteRefused r = sentRefusal();
    EXPECT_EQ(r.inviterSerial, 44);
    EXPECT_EQ(r.inviterId.view(), "host01");
    EXPECT_EQ(r.refuserId.view(), "me01");
    EXPECT_EQ(r.text.view(), "[나]님은 <초대 거부>중입니다.");
}

TEST_F(InviteDispatchTest, TheDialogsAnswerJoinsOrRefusesWithoutText) {
    host.acceptInvitation = true;
    deliverGame(invitation(12, "bad 방"));
    // The dialog receives the text with "bad" shown as "***". Accepting joins room 12 and sends
    // nothing to the server.
    EXPECT_EQ(host.calls, (Strings{"askInvitation:12,*** 방", "joinInvitedRoom:12"}));
    EXPECT_TRUE(sink.sent.empty());

    host.calls.clear();
    host.acceptInvitation = false;
    deliverGame(invitation(12));
    EXPECT_EQ(host.calls, (Strings{"askInvitation:12,같이 해요"}));
    // Refusing in the dialog sends a refusal with an empty text, unlike the refusal option's
    // sentence.
    EXPECT_EQ(sentRefusal().text.view(), "");
}

TEST_F(InviteDispatchTest, InvitationsForRoomsNotListedOrOutsideTheLobbyAreDropped) {
    // 0 and -1 are not room numbers and 13 is not listed. The invitation for 12 after it fails
    // only because the stage is now the game room.
    for (int32_t room : {0, -1, 13}) deliverGame(invitation(room));
    stand(Stage::GameRoom);
    deliverGame(invitation(12));
    EXPECT_TRUE(nothingHappened());
}

TEST_F(InviteDispatchTest, ATextOf300BytesWithoutNulIsCutAndTheInviterNeedNotBeKnown) {
    // Drops the empty text's 4-byte count and appends a count of 300, then 300 'x' bytes with no
    // NUL after them.
    std::vector<uint8_t> bytes = plainMessage(invitation(12, ""));
    bytes.resize(bytes.size() - sizeof(int32_t));  // the empty text's count
    const int32_t n = 300;
    const auto* count = reinterpret_cast<const uint8_t*>(&n);
    bytes.insert(bytes.end(), count, count + sizeof n);
    bytes.insert(bytes.end(), 300, 'x');
    // The body length is rewritten to cover the grown body, so only the oversized text is under
    // test, not the frame.
    const int32_t body = static_cast<int32_t>(bytes.size() - kHeaderSize);
    std::memcpy(bytes.data() + offsetof(MessageHeader, bodyLength), &body, sizeof body);
    deliverBytes(kGameSlot, MsgInvite::kSignal, scrambled(bytes));
    ASSERT_EQ(host.calls.size(), 1u);
    // Only the first 255 bytes reach the dialog. host01 is in no user list, yet the dialog is
    // still asked.
    EXPECT_EQ(host.calls[0], "askInvitation:12," + std::string(255, 'x'));
}

// kim01 is added to the lobby list, so his nickname can be looked up. stranger is not, so his id
// appears in the sentence instead.
TEST_F(InviteDispatchTest, ARefusalShowsItsTextOrTheSentenceWithTheRefusersNickname) {
    UserListEntry kim;
    kim.serial = 5;
    kim.userId.set("kim01");
    kim.nickname.set("김탐정");
    lists.users.add(kim);
    struct Case {
        const char* refuser;
        const char* text;
        bool inGame;
        std::string call;
    };
    const Case cases[] = {
        {"kim01", "", false, "refusal:김탐정님이 초대를 거절하였습니다."},
        {"stranger", "", false, "refusal:stranger님이 초대를 거절하였습니다."},
        {"kim01", "[김탐정]님은 <초대 거부>중입니다.", false, "refusal:[김탐정]님은 <초대 거부>중입니다."},
        {"kim01", "", true, "roomChat(255,156,156):김탐정님이 초대를 거절하였습니다.\n"},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        // When in a game, the refusal goes to the room chat with a trailing newline rather than to
        // the refusal call.
        room.setInGame(c.inGame);
        MsgInviteRefused r;
        r.inviterId.set("me01");
        r.refuserId.set(c.refuser);
        r.text.set(c.text);
        deliverGame(r);
        EXPECT_EQ(host.calls, Strings{c.call}) << c.refuser << " " << c.text;
    }
}

}  // namespace
}  // namespace zembla::test
