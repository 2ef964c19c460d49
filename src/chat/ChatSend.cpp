/*
 * Carries out an Enter in a chat input. ChatInput decides the outcome, and the line is then sent
 * as lobby chat, room chat or a whisper through the sink on the session's game slot. A said line
 * is not printed here. A whisper is printed in the own pane and added to the chat history at once.
 */
#include "chat/ChatSend.h"

#include "chat/ChatForms.h"
#include "protocol/GameMessages.h"
#include "protocol/LobbyMessages.h"

namespace zembla {

ChatOutcome::Kind ChatSend::enter(std::string_view typed) {
    // The outcome's kind picks the action; Nothing sends nothing and prints nothing.
    const ChatOutcome out = input_.submit(typed);
    switch (out.kind) {
        case ChatOutcome::Kind::Nothing:
            break;
        case ChatOutcome::Kind::Blocked:
            pane_.appendChat(ChatInput::kBanNotice, ChatForms::kBanNotice);
            break;
        case ChatOutcome::Kind::Say:
            say(out.line);
            break;
        case ChatOutcome::Kind::Whisper:
            whisper(out);
            break;
    }
    // The kind is returned so the caller can tell what was done.
    return out.kind;
}

void ChatSend::say(const std::string& line) {
    const UserInfo& me = session_.localUser;
    // The mode is fixed when ChatSend is built and picks which message is sent.
    if (mode_ == Mode::Lobby) {
        MsgChat m;
        m.senderId = me.userId;
        m.text.set(line);
        sendMessage(sink_, session_.gameSlot, m);
        return;
    }
    MsgRoomChat m;
    // Room chat also carries the number of the current room.
    m.room = session_.currentRoom.room;
    m.senderId = me.userId;
    m.text.set(line);
    sendMessage(sink_, session_.gameSlot, m);
}

void ChatSend::whisper(const ChatOutcome& w) {
    const UserInfo& me = session_.localUser;
    // The nickname is copied into a 24-byte text once; that same copy is used for the serial
    // lookup and for the message, so the two always agree.
    RawText<24> typedNickname;
    typedNickname.set(w.nickname);
    // The pane and the history get the filtered w.line, while the message sends w.message.
    const std::string displayed = links_.filterChat(w.line);
    const std::string shown = ChatForms::whisperSent(displayed);
    pane_.appendChat(shown,
                     mode_ == Mode::Lobby ? ChatForms::kWhisperSentInLobby : ChatForms::kWhisperSentInRoom);
    links_.addChatHistory(ChatForms::reportWhisperSent(ChatForms::utf8Of(me.userId.view()),
                                                       ChatForms::utf8Of(me.nickname.view()), displayed));
    MsgWhisper m;
    m.senderId = me.userId;
    m.senderNickname = me.nickname;
    // serialOfNickname returns -1 when no lobby user has this nickname; the whisper is still sent
    // with that value.
    m.receiverSerial = links_.serialOfNickname(typedNickname.view());
    m.receiverNickname = typedNickname;
    m.text.set(w.message);
    sendMessage(sink_, session_.gameSlot, m);
}

}  // namespace zembla
