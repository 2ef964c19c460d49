/*
 * Maps the two log-in cookies to a user id and nickname. An "id=" auth cookie is read as a
 * readable id with an optional nickname. Any other pair is hashed, so the same two cookies always
 * give the same id.
 */
#include "core/CookieIdentity.h"

#include <cstdio>

#include "protocol/WireText.h"

namespace zembla {

namespace {

bool idChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

uint64_t fnv1a(uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool fromNamedCookie(std::string_view auth, CookieIdentity& out) {
    // Skips the three bytes of "id="; the name ends at the first '&' or at the end.
    std::string_view rest = auth.substr(3);
    std::string_view name = rest.substr(0, rest.find('&'));
    // Ids of 1 to 19 characters are accepted; an empty or longer name refuses the whole log-in.
    if (name.empty() || name.size() > 19) return false;
    for (char c : name)
        if (!idChar(c)) return false;
    out.userId.assign(name);
    out.nickname = out.userId;
    size_t nick = rest.find("&nick=");
    if (nick != std::string_view::npos) {
        std::string_view value = rest.substr(nick + 6);
        value = value.substr(0, value.find('&'));
        Text<24> fitted(value);  // at most 23 CP949 bytes, whole characters
        // When fitting leaves nothing, the nickname stays the user id.
        if (!fitted.empty()) out.nickname.assign(fitted.view());
    }
    return true;
}

}  // namespace

bool CookieIdentity::fromCookies(std::string_view auth, std::string_view data, CookieIdentity& out) {
    if (auth.empty() || data.empty()) return false;
    if (auth.starts_with("id=")) return fromNamedCookie(auth, out);
    uint64_t h = fnv1a(14695981039346656037ull, auth);
    // The NUL byte keeps the two cookies apart, so ("ab", "c") and ("a", "bc") hash differently.
    h = fnv1a(h, std::string_view("\0", 1));
    h = fnv1a(h, data);
    char id[16];
    // The low 48 bits are written as 12 zero-padded hex digits; "u", 12 digits and the terminator
    // take 14 of the 16 bytes.
    std::snprintf(id, sizeof id, "u%012llx", static_cast<unsigned long long>(h & 0xFFFFFFFFFFFFull));
    out.userId = id;
    out.nickname = id;
    return true;
}

}  // namespace zembla
