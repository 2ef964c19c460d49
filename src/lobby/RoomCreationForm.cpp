/*
 * Holds the room creation dialog's values and the rules that change them, with no window involved.
 * SuperRoomRights::of reads the session and the owned super-room item at one server time. The
 * resulting rights are passed to open and tickSuperRoom. open resets every value and picks a
 * random title. The choose methods and tickSuperRoom follow the dialog's controls as the user
 * changes them. accept checks and stores the OK fields, and choice copies the stored values into
 * the lobby's NewRoomChoice.
 */
#include "lobby/RoomCreationForm.h"

#include <algorithm>

#include "model/core/SeededRandom.h"
#include "model/items/ItemQuery.h"
#include "model/items/OwnedItems.h"
#include "model/items/ServerTime.h"
#include "model/session/SessionState.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {

// CP949 length of a UTF-8 text, counted up to `cap` + 1 bytes.
size_t cp949Length(std::string_view utf8, size_t cap) {
    // The result is used only as a byte count; the converted bytes are thrown away.
    uint8_t out[64];
    // The limit passed is cap + 2 (6 for the 4-byte password), so a text longer than the cap can
    // still report a length above it.
    return Cp949::fromUtf8(utf8, out, std::min(sizeof out, cap + 2));
}

}  // namespace

SuperRoomRights SuperRoomRights::of(const SessionState& session, std::time_t serverNow) {
    const ItemQueryResult item = QueryItem(ownedItems(session), kSuperRoomItem, serverNow);
    const UserInfo& me = session.localUser;
    // Only membership kinds 1, 4 and 15 count as premium, and then only while the expiry time is
    // after serverNow.
    const bool premiumKind = me.membership == 1 || me.membership == 4 || me.membership == 15;
    SuperRoomRights r;
    r.itemRunning = item.running;
    r.itemUsable = item.usable;
    // The comparison is strict, so an expiry equal to serverNow already counts as expired.
    r.premiumMember = premiumKind && calendarTime(me.membershipExpiry) > serverNow;
    r.premiumRight = me.premiumRoomRight != 0;
    return r;
}

void RoomCreationForm::open(SeededRandom& random, const SuperRoomRights& rights) {
    *this = RoomCreationForm{};
    title_ = std::string(defaultTitle(random.next()));
    // Only a running item ticks the box at open; a premium right alone leaves it unticked until
    // the user ticks it.
    superRoom_ = rights.itemRunning ? 1 : 0;
}

void RoomCreationForm::chooseMaxPlayers(int index) {
    // Index 0 gives 2 players and 1 gives 4; any other index, including a negative one, gives 6.
    maxPlayers_ = index == 0 ? 2 : index == 1 ? 4 : 6;
}

bool RoomCreationForm::tickSuperRoom(bool ticked, const SuperRoomRights& rights) {
    // Unticking always succeeds. Ticking without any of the three rights forces the value back to
    // 0 and reports false.
    if (ticked && !rights.allowed()) {
        superRoom_ = 0;
        return false;
    }
    superRoom_ = ticked ? 1 : 0;
    return true;
}

std::optional<std::string_view> RoomCreationForm::accept(const OkFields& fields) {
    // The checks run in order and stop at the first failure, so nothing is stored unless every
    // check passes.
    if (fields.title.empty()) return kNoTitle;
    // Password checks apply only to a secret room; a public room accepts an empty password.
    if (secret_ == 1) {
        if (fields.password.empty()) return kNoPassword;
        if (cp949Length(fields.password, kPasswordMax) > kPasswordMax) return kPasswordTooLong;
    }
    title_ = fields.title;
    password_ = fields.password;
    pictures_ = picturesOf(fields.picturesIndex);
    // Item mode index 0 gives 0 and any other index gives 1. Game mode gives 1 only for index 1.
    itemMode_ = fields.itemModeIndex == 0 ? 0 : 1;
    gameMode_ = fields.gameModeIndex == 1 ? 1 : 0;
    return std::nullopt;
}

NewRoomChoice RoomCreationForm::choice() const {
    NewRoomChoice c;
    c.title = title_;
    c.maxPlayers = int16_t(maxPlayers_);
    c.secret = secret_;
    c.itemMode = itemMode_;
    c.gameMode = gameMode_;
    c.pictures = uint8_t(pictures_);
    c.superRoom = superRoom_;
    // A public room sends an empty password even if one was typed and stored.
    c.password = secret_ == 1 ? password_ : std::string();
    return c;
}

}  // namespace zembla
