/*
 * Shows the chat lines and whispers the server relays. Each received text is cut to
 * ChatFilter::kLimit CP949 bytes, blanked and filtered. The line is then added to the right pane
 * and also written to the report log with the sender's id in UTF-8.
 */
#include "chat/ChatHandlers.h"

#include "app/ChatFilter.h"
#include "chat/ChatForms.h"

namespace zembla {

bool ChatHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = ChatHandlers;
    return dispatcher.add({
        routeTo<&H::onChat>(*this, From::Any),
        routeTo<&H::onWhisper>(*this, From::Any),
    });
}

std::string ChatHandlers::senderName(std::string_view id) {
    // A sender without a known nickname falls back to his id. The chosen name goes through
    // displayName before it becomes UTF-8.
    const std::string stored = view_.nicknameForId(id);
    return ChatForms::utf8Of(state_.displayName(stored.empty() ? id : std::string_view(stored)));
}

std::string ChatHandlers::receivedText(std::string_view text) {
    // The text is cut to the prefix cp949Prefix allows before it is blanked and filtered, so those
    // steps only see the bounded text.
    const std::string cut(text.substr(0, ChatFilter::cp949Prefix(text, ChatFilter::kLimit)));
    return view_.filterChat(ChatForms::blanked(cut));
}

void ChatHandlers::onChat(const MsgChat& m) {
    // Lobby chat that arrives in any other state is dropped.
    if (state_.connectionState != ConnectionState::Lobby) return;
    const std::string text = receivedText(m.text.view());
    const std::string name = senderName(m.senderId.view());
    view_.appendLobbyChat(ChatForms::said(name, text), ChatForms::kLobbyChat);
    // The report line pairs the sender's id with the same display name shown in the pane.
    view_.appendReportLog(ChatForms::reportLobbyChat(ChatForms::utf8Of(m.senderId.view()), name, text));
}

void ChatHandlers::onWhisper(const MsgWhisper& m) {
    const bool inRoom = state_.connectionState == ConnectionState::GameRoom;
    if (!inRoom && state_.connectionState != ConnectionState::Lobby) return;
    // Mutes are checked only in a room; in the lobby every whisper is shown.
    if (inRoom && view_.whisperMuted(m.senderId.view())) return;
    const std::string text = receivedText(m.text.view());
    // A whisper carries the sender's nickname itself, so no id lookup is needed.
    const std::string name = ChatForms::utf8Of(state_.displayName(m.senderNickname.view()));
    const std::string line = ChatForms::whisperReceived(name, text);
    // The sound plays before the line is added to either pane.
    view_.playWhisperSound();
    if (inRoom)
        view_.appendRoomChat(line, ChatForms::kWhisperInRoom);
    else
        view_.appendLobbyChat(line, ChatForms::kWhisperInLobby);
    // The report keeps the sender's stored nickname in UTF-8, without displayName.
    view_.appendReportLog(ChatForms::reportWhisperReceived(ChatForms::utf8Of(m.senderId.view()),
                                                           ChatForms::utf8Of(m.senderNickname.view()), text));
}

}  // namespace zembla
