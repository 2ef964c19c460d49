/*
 * Carries out the lobby's room and user actions. Create and join build messages from the session's
 * local user and the chosen or listed room, send them through the sink on the session's game slot,
 * and mark a request as pending in both roomRequest_ and session_.requestPending; busy() turns new
 * create and join calls away. The host supplies the click sound, the dialogs and the status text;
 * whisper and find use the user list store.
 */
#include "lobby/LobbyCommands.h"

#include <algorithm>
#include <cstdio>

#include "protocol/Cp949.h"
#include "protocol/LobbyMessages.h"
#include "protocol/RoomMessages.h"

namespace zembla {

namespace {

std::string cp949Of(std::string_view utf8) {
    // The buffer holds the UTF-8 length plus one byte and is then shrunk to the count that
    // fromUtf8 returns.
    std::string out(utf8.size() + 1, '\0');
    out.resize(Cp949::fromUtf8(utf8, reinterpret_cast<uint8_t*>(out.data()), out.size()));
    return out;
}

}  // namespace

void LobbyCommands::createRoom() {
    if (busy()) return;
    host_.playClick();
    const std::optional<NewRoomChoice> choice = host_.createRoomDialog();
    if (!choice) {
        // A cancelled dialog clears both pending flags, so the lobby is no longer busy.
        roomRequest_ = false;
        session_.requestPending = 0;
        return;
    }
    const UserInfo& me = session_.localUser;
    MsgRoomCreate m;
    RoomInfo& r = m.room;
    r.room = 0;
    Text<32> title;
    title.set(choice->title, 30);  // at most 30 bytes, never half a character
    title.writeField(r.title.data());
    r.masterSerial = me.serial;
    r.masterId = me.userId;
    r.masterNickname = me.nickname;
    r.players = 1;
    r.maxPlayers = choice->maxPlayers;
    r.secret = choice->secret;
    r.itemMode = choice->itemMode;
    r.gameMode = choice->gameMode;
    r.pictures = choice->pictures;
    r.superRoom = choice->superRoom;
    r.playing = 0;
    r.timeLimit = 1;
    r.layout = 2;
    // Only a secret room carries the typed password.
    if (r.secret == 1) r.password.set(choice->password);
    sendMessage(sink_, session_.gameSlot, m);
    roomRequest_ = true;
    session_.requestPending = 1;
}

bool LobbyCommands::joinRoom(int32_t room) {
    if (busy()) return false;
    host_.playClick();
    // The click sounds before the id is checked; a negative id, or one that is not in the room
    // list, sends nothing and returns false.
    if (room < 0) return false;
    const RoomInfo* listed = rooms_.find(room);
    if (!listed) return false;
    std::string password;
    if (listed->secret == 1) {
        std::optional<std::string> typed = host_.roomPasswordDialog(*listed);
        // Cancelling the password dialog returns without marking a request pending.
        if (!typed) return false;
        password = std::move(*typed);
    }
    // Both flags are set before sending, so a second join or create is refused until the pending
    // request is cleared.
    session_.requestPending = 1;
    roomRequest_ = true;
    const UserInfo& me = session_.localUser;
    MsgRoomJoin m;
    m.room = room;
    m.serial = me.serial;
    m.userId = me.userId;
    m.password.set(password, 4);
    sendMessage(sink_, session_.gameSlot, m);
    host_.showStatus(kJoinWait);
    return true;
}

const RoomInfo* LobbyCommands::quickStartRoom(const RoomListStore& rooms) {
    // Picks the first room, in store order, that is not playing, has a free place and has no
    // password.
    for (const RoomInfo& r : rooms.rooms())
        if (r.playing == 0 && r.players < r.maxPlayers && r.secret == 0) return &r;
    return nullptr;
}

void LobbyCommands::quickStart() {
    if (const RoomInfo* r = quickStartRoom(rooms_))
        joinRoom(r->room);
    else
        createRoom();
}

bool LobbyCommands::requestRoomInfo() {
    const int32_t room = rooms_.selectedRoom();
    // A selected room id of zero or below counts as no selection, and nothing is sent.
    if (room <= 0) return false;
    MsgRoomInfoRequest m;
    m.room = room;
    sendMessage(sink_, session_.gameSlot, m);
    return true;
}

void LobbyCommands::whisperToSelected() {
    host_.playClick();
    // The pending-request flag is passed on to the store's choice of the selected user.
    const UserListEntry* user = users_.selectedUser(session_.requestPending != 0);
    if (!user || !whisper_) return;
    whisper_->openWhisper(Cp949::toUtf8String(user->nickname.view()));
}

void LobbyCommands::findUser(std::string_view typed) {
    host_.playClick();
    if (typed.empty()) return;
    const std::string stored = cp949Of(typed);
    const UserListEntry* user = users_.findByNickname(stored);
    // Only an exact match counts: the user is looked up by the CP949 form of the typed name, and
    // the found nickname's display name must equal that form; any other result shows the
    // not-in-channel text.
    if (!user || session_.displayName(user->nickname.view()) != stored) {
        findResult_.showFindResult(kNotInChannel);
        return;
    }
    const std::string name(typed);
    // The 160-byte buffer bounds the message; snprintf cuts a longer one.
    char text[160];
    if (user->place == UserListStore::kInLobby) {
        users_.selectById(user->userId.view());
        std::snprintf(text, sizeof text, "[%s]님은 대기실에 있습니다", name.c_str());
    } else if (user->place == UserListStore::kInRoom) {
        const int32_t room = user->room;
        users_.selectById(user->userId.view());
        std::snprintf(text, sizeof text, "[%s]님은 %d방에 있습니다", name.c_str(), room);
    } else {
        // A user in any other place is found but reported with no message.
        return;
    }
    findResult_.showFindResult(text);
}

std::string LobbyCommands::nicknameForId(const SessionState& session, std::span<const UserInfo> roomPlayers,
                                         const UserListStore& users, std::string_view id) {
    if (id.empty()) return {};
    // In a game room the room's players are searched first, then the channel's user list; an empty
    // or unknown id gives an empty string.
    if (session.connectionState == ConnectionState::GameRoom)
        for (const UserInfo& p : roomPlayers)
            if (!p.userId.empty() && p.userId.view() == id) return std::string(p.nickname.view());
    if (const UserListEntry* u = users.findById(id)) return std::string(u->nickname.view());
    return {};
}

}  // namespace zembla
