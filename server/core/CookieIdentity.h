// Who a pair of log-in cookies names. For local play any AuthCookie/DataCookie
// pair is an account:
//   - an AuthCookie of the form "id=NAME" or "id=NAME&nick=NICK" names the user
//     id NAME (1 to 19 letters, digits, '_', '-' or '.') and, for a new
//     account, the nickname NICK (UTF-8, at most 23 bytes in CP949);
//   - any other pair names the user id "u" + 12 hex digits of a 64-bit FNV-1a
//     hash of AuthCookie, a NUL byte and DataCookie.
// Both cookies must be present. The cookies themselves are neither logged nor
// stored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zembla {

struct CookieIdentity {
    std::string userId;    // ASCII, at most 19 bytes
    std::string nickname;  // UTF-8; the user id when none is given

    // False when a cookie is missing or an "id=" cookie names an unusable id.
    static bool fromCookies(std::string_view auth, std::string_view data, CookieIdentity& out);
};

}  // namespace zembla
