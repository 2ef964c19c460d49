// Bad-user reports: a user reports another with a reason and the recent chat;
// the server keeps the report in the account store (table `reports`) and
// tells the reporter it was taken. The reporter is the one his connection
// carries and the room is the one he sits in, whatever the request says. One
// reporter may report once a minute and three times an hour (ReportLimit),
// counted by user id so that a new log-in does not start afresh.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Command.h"
#include "core/GameWorld.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

class ReportLimit {
  public:
    static constexpr std::chrono::seconds kGap{60};
    static constexpr std::chrono::seconds kWindow{3600};
    static constexpr size_t kPerWindow = 3;

    enum Verdict { kAllowed, kTooSoon, kTooMany };

    Verdict verdict(const std::string& userId, SteadyTime now) const;
    void record(const std::string& userId, SteadyTime now);

  private:
    std::unordered_map<std::string, std::vector<SteadyTime>> taken_;  // per reporter, the last hour's
};

enum ReportRefusal : int32_t {
    kReportNotInChannel = 1,  // silent
    kReportNoTarget = 2,      // no reported id, or the reporter's own
    kReportNoReason = 3,
    kReportTooSoon = 4,
    kReportTooMany = 5,
    kReportNoStore = 6,  // the world keeps no store or no limit
};

class ReportBadUser {
  public:
    ReportBadUser(int16_t serial, const MsgBadUserReport& request) : serial_(serial), request_(request) {}

    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
    MsgBadUserReport request_;
};

}  // namespace zembla
