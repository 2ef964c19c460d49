// ChatHandlers: the chat lines and whispers the server relays. Lobby chat is
// shown only in the lobby; whispers in the lobby or the room, unless the
// sender is a room player I muted. Every received text is blanked (no line
// breaks of the sender's), filtered and kept in report form.
#pragma once

#include "app/MessageDispatcher.h"
#include "chat/ChatView.h"
#include "model/session/SessionState.h"
#include "protocol/LobbyMessages.h"

namespace zembla {

class ChatHandlers {
  public:
    ChatHandlers(ChatView& view, SessionState& state) : view_(view), state_(state) {}

    // False when another feature already routes one of its signals.
    bool registerRoutes(MessageDispatcher& dispatcher);

    void onChat(const MsgChat& m);
    void onWhisper(const MsgWhisper& m);

  private:
    // The display form (UTF-8) of the sender: his nickname, or his id when
    // nobody here knows him.
    std::string senderName(std::string_view id);
    std::string receivedText(std::string_view text);

    ChatView& view_;
    SessionState& state_;
};

}  // namespace zembla
