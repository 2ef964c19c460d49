/*
 * Lists the players of the other seats as banish targets, checks the chosen target and reason in a
 * fixed order, and builds the vote message with its text fields cut to their byte limits. check
 * stops at the first rule that fails. Only a target who has left the room gives RefuseAndClose.
 */
#include "model/banish/BanishProposal.h"

#include "protocol/Cp949.h"

namespace zembla {

namespace {

// At most `max` bytes of a CP949 text, never half a character.
std::string_view fit(std::string_view cp949, size_t max) {
    // fitLength returns a byte count that ends on a character boundary, so substr never splits a
    // two-byte character.
    return cp949.substr(0,
                        Cp949::fitLength(reinterpret_cast<const uint8_t*>(cp949.data()), cp949.size(), max));
}

bool inRoom(const GameRoom& room, std::string_view id) {
    // Seat 0 is not searched, and empty seats are skipped, so an empty id never counts as present.
    for (int t = 1; t < SeatTable::kSize; ++t)
        if (!room.seats()[t].user.userId.empty() && room.seats()[t].user.userId.view() == id) return true;
    return false;
}

}  // namespace

std::vector<BanishTarget> BanishProposal::targets(const GameRoom& room) {
    std::vector<BanishTarget> out;
    for (int t = 1; t < SeatTable::kSize; ++t) {
        const UserInfo& u = room.seats()[t].user;
        if (u.userId.empty()) continue;
        out.push_back({std::string(u.userId.view()), std::string(u.nickname.view())});
    }
    return out;
}

BanishProposal::Check BanishProposal::check(const BanishTarget* target, std::string_view reasonUtf8,
                                            const GameRoom& room, int people) {
    // The order decides the notice: no target comes before no reason, and a departed target before
    // the head count, so with 3 people and a departed target the dialog closes.
    if (!target) return {Verdict::Refuse, kChooseTarget};
    if (reasonUtf8.empty()) return {Verdict::Refuse, kGiveReason};
    if (!inRoom(room, target->id)) return {Verdict::RefuseAndClose, kGone};
    if (people < kMinPeople) return {Verdict::Refuse, kTooFew};
    return {};
}

MsgBanishVote BanishProposal::message(int32_t room, std::string_view myIdCp949, const BanishTarget& target,
                                      std::string_view reasonUtf8) {
    MsgBanishVote m;
    // The room number is narrowed to 16 bits for the message.
    m.room = static_cast<int16_t>(room);
    m.proposerId.setBytes(fit(myIdCp949, kIdMax));
    m.targetId.setBytes(fit(target.id, kIdMax));
    m.reason.set(reasonUtf8, kReasonMax);
    return m;
}

}  // namespace zembla
