/*
 * Sends invitations to the current room to the users ticked in the shown invite list, and tells
 * the server when the invitation window opens or closes. invite first rebuilds chosen_ through
 * chosen, then checks room capacity, the choice and the text length before sending anything.
 * Closing is reported only while the session is in a game room.
 */
#include "invite/InviteSend.h"

#include "protocol/Cp949.h"
#include "protocol/LobbyMessages.h"
#include "protocol/RoomMessages.h"

namespace zembla {

namespace {
// The text's length in CP949 bytes, counted up to one past the limit.
size_t cp949Length(std::string_view utf8) {
    // The buffer holds two bytes more than the limit, so text that is too long converts to a
    // length above kTextBytesMax and can be refused.
    uint8_t out[InviteSend::kTextBytesMax + 2];
    return Cp949::fromUtf8(utf8, out, sizeof out);
}
}  // namespace

const std::vector<UserListEntry>& InviteSend::chosen(InviteLists::Which shown) {
    lists_.list(shown).chosenUsers(chosen_);
    return chosen_;
}

InviteSend::Result InviteSend::invite(InviteLists::Which shown, std::string_view text) {
    // Refreshes chosen_ from the list's current ticks, so the loop below sends to exactly what is
    // ticked now.
    chosen(shown);
    const RoomInfo& room = session_.currentRoom;
    // The checks run in this order, so a full room is reported even when nobody is ticked.
    if (room.players >= room.maxPlayers) return Result::RoomFull;
    if (chosen_.empty()) return Result::NobodyChosen;
    if (cp949Length(text) > kTextBytesMax) return Result::TooLong;
    MsgInvite m;
    m.room = room.room;
    m.password = room.password;
    m.pictures = room.pictures;
    m.itemMode = room.itemMode;
    m.gameMode = room.gameMode;
    m.timeLimit = room.timeLimit;
    m.inviter = session_.localUser;
    m.text.set(text);
    // One message is built once and reused; only the invitee fields change per user, giving one
    // MSG_INVITE per ticked user.
    for (const UserListEntry& user : chosen_) {
        m.inviteeSerial = user.serial;
        m.inviteeId = user.userId;
        sendMessage(sink_, session_.gameSlot, m);
    }
    return Result::Sent;
}

void InviteSend::windowOpened() {
    MsgInviteWindow m;
    m.value = 1;
    sendMessage(sink_, session_.gameSlot, m);
}

void InviteSend::windowClosed() {
    // Outside a game room a close sends nothing.
    if (session_.connectionState != ConnectionState::GameRoom) return;
    MsgInviteWindow m;
    m.value = 0;
    sendMessage(sink_, session_.gameSlot, m);
}

}  // namespace zembla
