/*
 * Checks a report request against the reporter's presence, the store, the target, the reason and a
 * per-user rate limit. It then writes the report to the store and answers the reporter with a
 * server line. The limit records a report only after the store has taken it.
 */
#include "core/social/BadUserReports.h"

#include <algorithm>

#include "core/AccountRepository.h"
#include "core/ServerLog.h"

namespace zembla {

// --- ReportLimit ----------------------------------------------------------------

ReportLimit::Verdict ReportLimit::verdict(const std::string& userId, SteadyTime now) const {
    auto it = taken_.find(userId);
    if (it == taken_.end() || it->second.empty()) return kAllowed;
    // The last entry is the newest, because record appends in time order.
    if (now - it->second.back() < kGap) return kTooSoon;
    // For example, reports at 0, 10 and 20 minutes give three within the hour at 30 minutes, so
    // the verdict is kTooMany. At 61 minutes the first report has left the window, and a fourth is
    // allowed.
    size_t inWindow = static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [&](SteadyTime t) { return now - t < kWindow; }));
    return inWindow >= kPerWindow ? kTooMany : kAllowed;
}

void ReportLimit::record(const std::string& userId, SteadyTime now) {
    std::vector<SteadyTime>& times = taken_[userId];
    // Dropping entries older than the window keeps each list short and ordered before the new time
    // goes on the end.
    std::erase_if(times, [&](SteadyTime t) { return now - t >= kWindow; });
    times.push_back(now);
}

// --- ReportBadUser --------------------------------------------------------------

CommandResult ReportBadUser::check(const GameWorld& world) const {
    const OnlineUser* user = world.users.bySerial(serial_);
    if (!user || !user->inChannel()) return CommandResult::refused(kReportNotInChannel);
    if (!world.store || !world.reportLimit) return CommandResult::refused(kReportNoStore);
    // Reporting oneself counts as having no target.
    if (request_.reportedId.empty() || request_.reportedId.view() == user->userId)
        return CommandResult::refused(kReportNoTarget);
    if (request_.reason.empty()) return CommandResult::refused(kReportNoReason);
    switch (world.reportLimit->verdict(user->userId, world.clock.steadyNow())) {
        case ReportLimit::kTooSoon:
            return CommandResult::refused(kReportTooSoon);
        case ReportLimit::kTooMany:
            return CommandResult::refused(kReportTooMany);
        default:
            return CommandResult::accepted();
    }
}

void ReportBadUser::apply(GameWorld& world) {
    // Assumes the serial still names an online user, as check required.
    const OnlineUser& user = *world.users.bySerial(serial_);
    UserReport report;
    report.reporterId = user.info.userId.text().view();
    report.reportedId = request_.reportedId.text().view();
    report.reportedNickname = request_.reportedNickname.text().view();
    report.reason = request_.reason.view();
    // Only a user in a room has a room to record; anywhere else it is 0.
    report.room = user.place == Place::Room ? user.room : 0;
    report.players = request_.players.view();
    report.chat = request_.chatLog.view();
    report.notify = request_.notify != 0;
    report.time = world.clock.wallMs() / 1000;
    // A failed store leaves the limit untouched, so the reporter may try again at once.
    if (!world.store->addReport(report)) {
        serverLog("game: report of %s by %s not stored", report.reportedId.c_str(), user.userId.c_str());
        world.serverLine(serial_, "신고를 접수하지 못했습니다. 잠시 후 다시 시도해 주세요.");
        return;
    }
    world.reportLimit->record(user.userId, world.clock.steadyNow());
    serverLog("game: %s reported %s", user.userId.c_str(), report.reportedId.c_str());
    world.serverLine(serial_, "신고가 접수되었습니다. 확인 후 조치하겠습니다.");
}

void ReportBadUser::refuse(GameWorld& world, CommandResult result) const {
    serverLog("game: report from serial %d refused (%d)", serial_, result.reason);
    // Not-in-channel and no-store refusals get no line.
    switch (result.reason) {
        case kReportTooSoon:
            return world.serverLine(serial_, "신고 후 1분간은 신고기능을 이용할 수 없습니다.");
        case kReportTooMany:
            return world.serverLine(serial_, "신고는 한 시간에 세 번까지 할 수 있습니다.");
        case kReportNoTarget:
            return world.serverLine(serial_, "신고 대상 닉네임을 선택하세요.");
        case kReportNoReason:
            return world.serverLine(serial_, "신고 사유를 기입하세요.");
        default:
            return;
    }
}

}  // namespace zembla
