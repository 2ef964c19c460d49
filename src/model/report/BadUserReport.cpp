/*
 * Applies the report dialog's open and OK checks in a fixed order and builds the report message.
 * The chat history lines are joined, converted to CP949, checked for length and trimmed to their
 * newest kTextMax bytes, then converted back to UTF-8.
 */
#include "model/report/BadUserReport.h"

#include <algorithm>

#include "protocol/Cp949.h"

namespace zembla {

namespace {

// The CP949 form of a UTF-8 text (never longer than it).
std::string cp949Of(std::string_view utf8) {
    std::string out(utf8.size(), '\0');
    // The buffer is sized by the UTF-8 length and then cut to the byte count fromUtf8 returns.
    out.resize(Cp949::fromUtf8(utf8, reinterpret_cast<uint8_t*>(out.data()), out.size()));
    return out;
}

// The last `max` bytes of a CP949 text, starting on a whole character.
std::string_view lastBytes(std::string_view cp949, size_t max) {
    size_t at = 0;
    // A byte of 0x81 or more starts a two-byte character, so the start moves by whole characters.
    // For example, 4003 bytes with max 4000 that begin with a two-byte character and then a
    // one-byte one advance to 3, leaving exactly 4000. A character straddling the cut leaves one
    // byte fewer than max.
    while (at < cp949.size() && cp949.size() - at > max)
        at += static_cast<uint8_t>(cp949[at]) >= 0x81 ? 2 : 1;
    // A lead byte at the very end can push `at` one past the size, and min keeps substr in range.
    return cp949.substr(std::min(at, cp949.size()));
}

}  // namespace

std::optional<std::string_view> BadUserReport::openRefusal(bool coolingDown, int reportsSent,
                                                           size_t candidates) {
    if (coolingDown) return kCoolingDown;
    if (reportsSent >= kMaxReports) return kTooMany;
    if (candidates == 0) return kNobody;
    return std::nullopt;
}

std::optional<std::string_view> BadUserReport::okRefusal(const ReportableUser* chosen,
                                                         std::string_view reason) {
    if (!chosen) return kChooseUser;
    // The reason is measured in CP949 bytes. For example, two Hangul syllables (4 bytes) pass,
    // while three ASCII letters do not.
    if (cp949Of(reason).size() < kReasonMin) return kGiveReason;
    if (chosen->id.empty()) return kNoId;
    return std::nullopt;
}

std::string BadUserReport::playersText(const Place& place) {
    std::string out;
    for (const UserInfo* p : place.players) {
        // Empty seats and players with an empty id are skipped. A comma goes only between names
        // actually written.
        if (!p || p->userId.empty()) continue;
        if (!out.empty()) out += ',';
        out += Cp949::toUtf8String(p->nickname.view());
        out += '(';
        out += Cp949::toUtf8String(p->userId.view());
        out += ')';
    }
    return out;
}

std::optional<MsgBadUserReport> BadUserReport::build(const BadUserChoice& choice,
                                                     const ChatReportLog& history, const UserInfo& me,
                                                     const Place& place) {
    std::string joined;
    for (const std::string& line : history.lines()) joined += line;
    const std::string cp949 = cp949Of(joined);
    // The history needs at least kMinLines lines and kMinTextBytes CP949 bytes in total, or no
    // message is built.
    if (history.lines().size() < kMinLines || cp949.size() < kMinTextBytes) return std::nullopt;
    MsgBadUserReport m;
    m.notify = choice.notify ? 1 : 0;
    m.room = place.room;
    m.serial = me.serial;
    m.userId = me.userId;
    m.reportedId.set(choice.user.id);
    m.reportedNickname.set(choice.user.nickname);
    m.reason.set(choice.reason, kReasonMax);
    m.players.set(playersText(place));
    // The chat log is sent as the UTF-8 form of the trimmed CP949 bytes.
    m.chatLog.set(Cp949::toUtf8String(lastBytes(cp949, kTextMax)));
    return m;
}

}  // namespace zembla
