// The chat lines and whispers the server relays, as the dispatcher runs them.
#include "DispatchFixture.h"

namespace zembla::test {
namespace {

// An empty subclass, only so these cases have their own suite name.
class ChatDispatchTest : public DispatchTest {};

TEST_F(ChatDispatchTest, LobbyChatIsBlankedFilteredShownInGreyAndKeptForReports) {
    stand(Stage::Lobby);
    host.knownUsers = {{"bob", "Bobby"}};
    MsgChat m;
    m.senderId.set("bob");
    m.text.set("hi\r\nbad\tthing");
    // "\r", "\n" and "\t" each become a space, which gives "hi  bad thing". The host's filter then
    // stars "bad". The nickname comes from knownUsers.
    deliverGame(m);
    // The chat pane shows the nickname, while the report log keeps "id(nickname)".
    EXPECT_EQ(host.calls, (std::vector<std::string>{"lobbyChat(72,72,72):Bobby> hi  *** thing\n",
                                                    "reportLog:ID : bob(Bobby)> hi  *** thing\n"}));
}

// Outside the lobby the chat reaches neither the host nor the sink, whether on the channel screen
// or in a room.
TEST_F(ChatDispatchTest, LobbyChatOutsideTheLobbyShowsNothing) {
    for (Stage s : {Stage::ChannelScreen, Stage::GameRoom}) {
        stand(s);
        MsgChat m;
        m.senderId.set("bob");
        m.text.set("hello");
        deliverGame(m);
    }
    EXPECT_TRUE(nothingHappened());
}

// The nickname comes from the whisper itself, not from knownUsers. The lobby pane uses grey 100
// and the room pane grey 150.
TEST_F(ChatDispatchTest, WhispersGoToThePaneOfTheScreenWithTheirColourAndSound) {
    MsgWhisper m;
    m.senderId.set("bob");
    m.senderNickname.set("Bobby");
    m.text.set("psst");
    stand(Stage::Lobby);
    deliverGame(m);
    stand(Stage::GameRoom);
    deliverGame(m);
    host.muted = {"bob"};
    // A muted sender's whisper is dropped whole: no sound, no pane line and no report line.
    deliverGame(m);  // muted in the room: nothing
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"whisperSound", "lobbyChat(100,100,100):[귓말:Bobby] psst\n",
                                        "reportLog:귓말: ID : bob(Bobby)> psst\n", "whisperSound",
                                        "roomChat(150,150,150):[귓말:Bobby] psst\n",
                                        "reportLog:귓말: ID : bob(Bobby)> psst\n"}));
}

}  // namespace
}  // namespace zembla::test
