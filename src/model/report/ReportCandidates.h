// ReportCandidates: the users a bad-user report may name, read from the chat
// history kept for reports. A line names its sender after "ID : " (chat and
// received whispers) or "## ID: " (announcements about a player): the id runs
// up to the next "(", the nickname from there to the next ")". The own id
// never becomes a candidate; a user who chatted under two nicknames is listed
// once, under the later one, at the place of the line that gave it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/chat/ChatReportLog.h"

namespace zembla {

// A user the report dialog offers (UTF-8, each field at most 20 CP949 bytes).
struct ReportableUser {
    std::string id;
    std::string nickname;
    bool operator==(const ReportableUser&) const = default;
};

class ReportCandidates {
  public:
    static constexpr size_t kFieldMax = 20;  // CP949 bytes of an id or a nickname

    // The candidates of the history, oldest first; `myId` (UTF-8) is left out.
    static std::vector<ReportableUser> collect(const ChatReportLog& history, std::string_view myId);
    // The pair a line names, if any (the id may come out empty).
    static bool pairOf(std::string_view line, ReportableUser& out);
};

}  // namespace zembla
