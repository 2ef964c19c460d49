/*
 * Computes the shown form of a stored nickname by cutting a registered partner-site tag off its
 * front.
 */
#include "model/session/SessionState.h"

#include <algorithm>
#include <cctype>

namespace zembla {

namespace {

constexpr size_t kTagSearch = 7;  // the '_' ending a tag lies within the first seven characters

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower takes an unsigned char value, hence the casts before comparing.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string_view SessionState::displayName(std::string_view stored) const {
    if (stored.empty() || stored.front() != '#') {
        return stored;
    }
    const size_t end = stored.substr(0, kTagSearch).find('_');
    if (end == std::string_view::npos) {
        return stored;
    }
    // With stored "#abc_Player1" the '_' is at 4, so tag is "#abc_"; a site with that tag and a
    // five-character prefix leaves "Player1". The first matching site wins, and a prefix longer
    // than the name leaves it empty.
    const std::string_view tag = stored.substr(0, end + 1);
    for (const PartnerSite& site : partnerSites) {
        if (site.siteCode > 0 && sameIgnoringCase(site.tag, tag)) {
            return stored.substr(std::min(site.prefix.size(), stored.size()));
        }
    }
    return stored;
}

}  // namespace zembla
