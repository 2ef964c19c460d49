/*
 * Carries out one whisper. After the empty checks and the flood guard it requires the lobby or a
 * game room. It refuses players seated in the same room during a match, and otherwise prints,
 * records and sends the whisper. The early returns all happen before anything is printed or sent.
 */
#include "whisper/WhisperSend.h"

#include "chat/ChatForms.h"
#include "model/room/GameRoom.h"
#include "protocol/Cp949.h"
#include "protocol/LobbyMessages.h"

namespace zembla {

namespace {
constexpr Rgb kRefusalColour{255, 156, 156};  // 0x9C9CFF
}  // namespace

bool WhisperSend::sameRoomDuringMatch(std::string_view nicknameCp949) const {
    // Outside a match nobody is refused; during one, every occupied seat is compared with the
    // target.
    if (!session_.currentRoom.playing) return false;
    const SeatTable& seats = room_.seats();
    for (int i = 0; i < SeatTable::kSize; ++i)
        if (seats[i].occupied() && seats[i].user.nickname.view() == nicknameCp949) return true;
    return false;
}

WhisperSend::Result WhisperSend::send(std::string_view nickname, std::string_view message) {
    if (nickname.empty()) return Result::NoNickname;
    if (message.empty()) return Result::NoMessage;
    RawText<24> target;
    target.set(nickname);
    // The guard is asked before the connection state is checked, so Blocked can come back even
    // outside the lobby and rooms.
    if (!noChat_.guard().allow(message)) return Result::Blocked;
    const std::string filtered = links_.filterChat(message);
    const bool inLobby = session_.connectionState == ConnectionState::Lobby;
    const bool inRoom = session_.connectionState == ConnectionState::GameRoom;
    if (!inLobby && !inRoom) return Result::NotHere;
    if (inRoom && sameRoomDuringMatch(target.view())) {
        panes_.room.appendChat(kSameRoomRefusal, kRefusalColour);
        return Result::Refused;
    }
    const std::string shown = ChatForms::whisperSent("/w " + std::string(nickname) + " " + filtered);
    (inLobby ? panes_.lobby : panes_.room)
        .appendChat(shown, inLobby ? ChatForms::kWhisperSentInLobby : ChatForms::kWhisperSentInRoom);
    const UserInfo& me = session_.localUser;
    links_.addChatHistory(ChatForms::reportWhisperSent(ChatForms::utf8Of(me.userId.view()),
                                                       ChatForms::utf8Of(me.nickname.view()), filtered));
    MsgWhisper m;
    m.senderId = me.userId;
    m.senderNickname = me.nickname;
    m.receiverSerial = links_.serialOfNickname(target.view());
    m.receiverNickname = target;
    // The pane and the report carry the filtered text; the message itself carries the text as
    // typed.
    m.text.set(message);
    sendMessage(sink_, session_.gameSlot, m);
    return Result::Sent;
}

}  // namespace zembla
