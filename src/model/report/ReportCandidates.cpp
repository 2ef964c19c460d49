/*
 * Parses each history line for an id and nickname pair and gathers the pairs into an ordered list
 * without the local id. A later line with a new nickname for a known id replaces the earlier
 * entry.
 */
#include "model/report/ReportCandidates.h"

#include <algorithm>

#include "protocol/WireText.h"

namespace zembla {

namespace {

// The text is cut as a Text field of kFieldMax plus one, with kFieldMax as the limit.
std::string cut(std::string_view utf8) {
    Text<ReportCandidates::kFieldMax + 1> field;
    field.set(utf8, ReportCandidates::kFieldMax);
    return std::string(field.view());
}

}  // namespace

bool ReportCandidates::pairOf(std::string_view line, ReportableUser& out) {
    constexpr std::string_view kChat = "ID : ", kNotice = "## ID: ";
    size_t at = line.find(kChat);
    size_t start = at + kChat.size();
    // The notice marker is searched only when the chat marker is absent, so the chat marker wins
    // when a line has both.
    if (at == std::string_view::npos) {
        at = line.find(kNotice);
        start = at + kNotice.size();
    }
    if (at == std::string_view::npos) return false;
    // The id runs from the marker to the first '(' after it. For example, "ID : abc(Kim) hi" gives
    // id "abc" and nickname "Kim". "ID : (Kim)" gives an empty id.
    const size_t open = line.find('(', start);
    if (open == std::string_view::npos) return false;
    const size_t close = line.find(')', open + 1);
    if (close == std::string_view::npos) return false;
    out.id = cut(line.substr(start, open - start));
    out.nickname = cut(line.substr(open + 1, close - open - 1));
    return true;
}

std::vector<ReportableUser> ReportCandidates::collect(const ChatReportLog& history, std::string_view myId) {
    std::vector<ReportableUser> out;
    ReportableUser user;
    for (const std::string& line : history.lines()) {
        // Lines without a pair, and lines whose cut id equals myId, are skipped.
        if (!pairOf(line, user) || user.id == myId) continue;
        const auto same =
            std::find_if(out.begin(), out.end(), [&](const auto& u) { return u.id == user.id; });
        // An identical pair keeps the first entry's place. A changed nickname drops the old entry
        // and appends the new one at the end.
        if (same != out.end()) {
            if (same->nickname == user.nickname) continue;
            out.erase(same);
        }
        out.push_back(user);
    }
    return out;
}

}  // namespace zembla
