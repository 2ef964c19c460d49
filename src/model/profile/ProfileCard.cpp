/*
 * Computes a user's level and grade from the points once, at construction, and keeps the record
 * counts. The dialog's texts are formatted on request through a small snprintf helper.
 */
#include "model/profile/ProfileCard.h"

#include <algorithm>
#include <cstdio>

#include "model/results/LevelRule.h"
#include "model/session/SessionState.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {

std::string format(const char* pattern, auto... values) {
    char text[64];
    // Any result longer than 63 bytes is cut by snprintf.
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

}  // namespace

ProfileCard::ProfileCard(const UserInfo& user, const SessionState& session)
    : level_(LevelRule::levelOf(user.points)),
      grade_(LevelRule::gradeOf(level_) + 1),
      sex_(user.sex),
      leader_(user.membership > 0),
      wins_(user.wins),
      losses_(user.losses),
      points_(user.points) {
    // Both the nickname and the id pass through the session's display form before conversion to
    // UTF-8.
    title_ = Cp949::toUtf8String(session.displayName(user.nickname.view())) +
             "(ID:" + Cp949::toUtf8String(session.displayName(user.userId.view())) + ")";
}

std::string_view ProfileCard::gradeName() const {
    return LevelRule::gradeName(level_);
}

int ProfileCard::gradeFrame(int frames) const {
    // For example, grade 6 with five frames gives frame 4. A frame count of 0 or less counts as 1,
    // which gives frame 0.
    return std::clamp(grade_ - 2, 0, std::max(frames, 1) - 1);
}

std::string ProfileCard::levelText() const {
    return format("Lv.%d", level_);
}

std::string ProfileCard::recordText() const {
    return format("%d승 %d패", wins_, losses_);
}

std::string ProfileCard::rateText() const {
    // The sum is taken in 64 bits so that two large int32 counts cannot overflow. With no games
    // the rate is 0.0.
    const int64_t games = int64_t(wins_) + int64_t(losses_);
    const double rate = games == 0 ? 0.0 : double(wins_) * 100.0 / double(games);
    // For example, 3 wins and 5 losses give "37.5%".
    return format("%4.1f%%", rate);
}

std::string ProfileCard::pointsText() const {
    return format("%d점", points_);
}

}  // namespace zembla
