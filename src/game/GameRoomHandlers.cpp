/*
 * Routes the room server's messages to handlers that keep the GameRoom model, the SessionState
 * copy of the room and the view in step. Create and join answers count only in the lobby state and
 * clear the pending request, and most waiting-room messages are dropped unless the connection is
 * in the game room. A change goes to the model first, then state_.currentRoom is copied from
 * room_.info(), then the seat and room are redrawn, and last the chat pane gets its line. Closing
 * and kicking are handed to GameRoomCommands for the way back to the lobby.
 */
#include "game/GameRoomHandlers.h"

#include <utility>

#include "app/ChatFilter.h"
#include "chat/ChatForms.h"

namespace zembla {

bool GameRoomHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = GameRoomHandlers;
    // Every route accepts its message from any source, and the result of add is returned as it is,
    // so false means the dispatcher refused the set.
    return dispatcher.add({
        routeTo<&H::onRoomCreateFailed>(*this, From::Any),
        routeTo<&H::onRoomCreated>(*this, From::Any),
        routeTo<&H::onPlayerLeave>(*this, From::Any),
        routeTo<&H::onRoomClosed>(*this, From::Any),
        routeTo<&H::onRoomMaster>(*this, From::Any),
        routeTo<&H::onKicked>(*this, From::Any),
        routeTo<&H::onRoomJoined>(*this, From::Any),
        routeTo<&H::onRoomJoinFailed>(*this, From::Any),
        routeTo<&H::onPlayerEnter>(*this, From::Any),
        routeTo<&H::onGameLeaveReserve>(*this, From::Any),
        routeTo<&H::onRoomChat>(*this, From::Any),
        routeTo<&H::onRoomOptions>(*this, From::Any),
        routeTo<&H::onPlayerReady>(*this, From::Any),
        routeTo<&H::onTeam>(*this, From::Any),
        routeTo<&H::onPictureCatalogue>(*this, From::Any),
        routeTo<&H::onDownloadProgress>(*this, From::Any),
    });
}

std::string_view GameRoomHandlers::createFailedText(int32_t reason) {
    switch (reason) {
        case 0:
            return "[서버 알림] 개설 가능한 수를 초과하였습니다";
        case 999:
            // Reason 999 gives an empty text, which showOnce treats as nothing to show.
            return {};
        default:
            return "[서버 알림] 방을 생성할 수 없습니다";
    }
}

std::string_view GameRoomHandlers::joinFailedText(int32_t reason) {
    switch (reason) {
        case 1:
            return "[알림] 방 정보가 잘못되어 입장할 수 없습니다";
        case 2:
            return "[알림] 요청하신 방은 존재하지 않습니다";
        case 3:
            return "[알림] 이미 게임이 진행중입니다";
        case 4:
            return "[알림] 최대 인원이 초과되었습니다";
        case 5:
            return "[알림] 이미 입장되어 있는 아이디입니다";
        case 6:
            return "[알림] 비밀번호가 틀렸습니다";
        case 7:
            return "[알림] 요청인이 잘못된 아이디입니다. 재접속 바랍니다";
        case 8:
            return "[알림] 방장이 존재하지 않습니다";
        case 16:
            return "[알림] 중복된 PC가 존재하여 입장할 수 없습니다.";
        case 20:
            return "[알림] 강제 추방된 방에는 다시 입장할 수 없습니다";
        default:
            return "[알림] 요청하신 방에 입장할 수 없습니다";
    }
}

std::string GameRoomHandlers::roomChatText(std::string_view text) {
    std::string out(text);
    // The bound i + 1 < size leaves the last character alone: a, line feed, b, line feed becomes
    // a, blank, b, line feed, and an empty text skips the loop.
    for (size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '\b' || out[i] == '\t' || out[i] == '\n' || out[i] == '\r') out[i] = ' ';
    return out;
}

std::string GameRoomHandlers::shownName(std::string_view storedNickname) const {
    return ChatForms::utf8Of(state_.displayName(storedNickname));
}

void GameRoomHandlers::announceEntry(std::string_view storedNickname) {
    chat_.appendRoomChat("☆ <" + shownName(storedNickname) + ">님 입장 ☆\n", kEntryColour);
}

void GameRoomHandlers::showOnce(bool& showing, std::string_view text) {
    // The flag is set only while the box is up, so a second text of the same kind arriving then is
    // dropped, not queued.
    if (showing || text.empty()) return;
    showing = true;
    host_.showMessageBox(text);
    showing = false;
}

void GameRoomHandlers::onRoomCreateFailed(const MsgRoomCreateFailed& m) {
    state_.requestPending = 0;
    view_.roomRequestAnswered(false);
    showOnce(createFailureShowing_, createFailedText(m.reason));
}

void GameRoomHandlers::onRoomCreated(const MsgRoomCreated& m) {
    // A creation answer that arrives outside the lobby state is ignored, and the pending request
    // is left as it was.
    if (state_.connectionState != ConnectionState::Lobby) return;
    state_.requestPending = 0;
    view_.roomRequestAnswered(true);
    room_.created(m.room, state_.localUser);
    commands_.entered();
    announceEntry(state_.localUser.nickname.view());
}

void GameRoomHandlers::onRoomJoined(const MsgRoomJoined& m) {
    if (state_.connectionState != ConnectionState::Lobby) return;
    state_.requestPending = 0;
    // When the model cannot take the joined room's state, a leave request for that room is sent
    // and the join is reported as failed, so the client stays in the lobby.
    if (!room_.enter(m.state, state_.localUser)) {
        sendMessage(sink_, state_.gameSlot, GameRoom::leaveRequestFor(m.state.room.room, state_.localUser));
        view_.roomRequestAnswered(false);
        return;
    }
    view_.roomRequestAnswered(true);
    commands_.entered();
    announceEntry(state_.localUser.nickname.view());
}

void GameRoomHandlers::onRoomJoinFailed(const MsgRoomJoinFailed& m) {
    state_.requestPending = 0;
    view_.roomRequestAnswered(false);
    showOnce(joinFailureShowing_, joinFailedText(m.reason));
}

void GameRoomHandlers::onPlayerEnter(const MsgPlayerEnter& m) {
    // An entry with an empty user id or for a user already seated changes nothing, and a negative
    // table index from playerEntered means the model seated no one.
    if (!inRoom() || m.user.userId.empty() || room_.seats().findById(m.user.userId.view()) >= 0) return;
    const int t = room_.playerEntered(m.user);
    if (t < 0) return;
    state_.currentRoom = room_.info();
    view_.seatChanged(t);
    view_.refreshRoom();
    announceEntry(m.user.nickname.view());
}

void GameRoomHandlers::onPlayerLeave(const MsgPlayerLeave& m) {
    if (!inRoom()) return;
    Player leaver;
    // playerLeft copies the leaver's record out, so the goodbye line can still name them after the
    // seat is cleared.
    const int t = room_.playerLeft(m.userId.view(), &leaver);
    if (t < 0) return;
    state_.currentRoom = room_.info();
    view_.seatChanged(t);
    view_.refreshRoom();
    chat_.appendRoomChat("## <" + shownName(leaver.user.nickname.view()) + ">님 퇴장 ##\n", kEntryColour);
}

void GameRoomHandlers::onRoomClosed(const MsgRoomClosed&) {
    state_.requestPending = 0;
    // No leave request is sent here; false marks a close, where onKicked passes true for a
    // banishment.
    commands_.closedByServer(false);
}

void GameRoomHandlers::onKicked(const MsgKicked&) {
    state_.requestPending = 0;
    commands_.closedByServer(true);
}

void GameRoomHandlers::onRoomMaster(const MsgRoomMaster& m) {
    if (!inRoom()) return;
    // Table index 0 is the local seat, which picks the line without a name; any other index puts
    // that seat's nickname in the line, which also goes to the report log.
    const int t = room_.masterChanged(m.userId.view(), m.seat);
    if (t < 0) return;
    state_.currentRoom = room_.info();
    const std::string line =
        t == 0 ? std::string("## 당신은 방장입니다 ##\n")
               : "## [" + shownName(room_.seats()[t].user.nickname.view()) + "]님이 방장입니다 ##\n";
    chat_.appendRoomChat(line, kMasterColour);
    chat_.appendReportLog(line);
    view_.seatChanged(t);
    view_.refreshRoom();
}

void GameRoomHandlers::onGameLeaveReserve(const MsgGameLeaveReserve& m) {
    if (!inRoom()) return;
    const int t = room_.seats().findById(m.userId.view());
    if (t < 0) return;
    const std::string name = shownName(room_.seats()[t].user.nickname.view());
    chat_.appendRoomChat("[" + name + (m.value == 1 ? "]님 나가기 예약\n" : "]님 나가기 취소\n"),
                         kReserveColour);
}

void GameRoomHandlers::onRoomChat(const MsgRoomChat& m) {
    // Chat for a room number other than the shown one is dropped, as is any chat outside the game
    // room.
    if (!inRoom() || m.room != room_.info().room) return;
    const std::string_view raw = m.text.view();
    // The text is cut to the length cp949Prefix returns for a limit of 255 before filtering, and
    // when no nickname is known for the sender id the raw id is shown instead.
    const std::string cut(raw.substr(0, ChatFilter::cp949Prefix(raw, 255)));
    const std::string text = chat_.filterChat(roomChatText(cut));
    const std::string stored = chat_.nicknameForId(m.senderId.view());
    const std::string name = shownName(stored.empty() ? m.senderId.view() : std::string_view(stored));
    chat_.appendRoomChat(ChatForms::said(name, text), ChatForms::kRoomChat);
    chat_.appendReportLog(ChatForms::reportRoomChat(ChatForms::utf8Of(m.senderId.view()), name, text));
}

void GameRoomHandlers::onRoomOptions(const MsgRoomOptions& m) {
    if (!inRoom()) return;
    // optionsChanged returns true when the picture set changed; only then is the download
    // restarted with the new layout and picture count.
    const bool pictureSetChanged = room_.optionsChanged(m);
    state_.currentRoom = room_.info();
    view_.refreshRoom();
    if (pictureSetChanged) view_.restartPictureDownload(room_.options().layout, room_.options().pictures);
}

// The server tells the room who is ready; the waiting room shows nothing of it.
void GameRoomHandlers::onPlayerReady(const MsgPlayerReady&) {}

void GameRoomHandlers::onTeam(const MsgTeam& m) {
    if (!inRoom()) return;
    const int t = room_.seats().findById(m.userId.view());
    if (t < 0 || !room_.teamChanged(t, m.value)) return;
    view_.seatChanged(t);
    view_.refreshRoom();
}

void GameRoomHandlers::onPictureCatalogue(const MsgPictureCatalogue& m) {
    // Handled in every connection state, so the catalogue is kept even before the room is entered.
    view_.startPictureDownload(m.catalogue, room_.options().layout, room_.options().pictures);
}

void GameRoomHandlers::onDownloadProgress(const MsgDownloadProgress& m) {
    // m.seat is the server's seat number and goes through toTableIndex before the panel is
    // redrawn; when picturesReady returns false nothing is redrawn.
    if (!inRoom() || !room_.picturesReady(m.seat, m.downloaded)) return;
    view_.seatChanged(room_.seats().toTableIndex(m.seat));
    view_.refreshRoom();
}

}  // namespace zembla
