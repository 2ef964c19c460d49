/*
 * Finds the host name, then an IPv4 address for it: the first result of resolving the name, or
 * failing that an address taken from the network interfaces. dotted formats an address as text,
 * and firstInterfaceAddress prefers the first up, non-loopback IPv4 interface, with the first
 * loopback one as the fallback.
 */
#include "platform/HostInfo.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace zembla {

namespace {

std::string dotted(const in_addr& a) {
    char text[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, &a, text, sizeof text) ? std::string(text) : std::string();
}

std::string firstInterfaceAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string best, loopback;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
        sockaddr_in a;
        // Copied into a sockaddr_in, since the entry is only known to be an IPv4 address by its
        // family field.
        std::memcpy(&a, i->ifa_addr, sizeof a);
        if (i->ifa_flags & IFF_LOOPBACK) {
            if (loopback.empty()) loopback = dotted(a.sin_addr);
        } else if (best.empty()) {
            best = dotted(a.sin_addr);
        }
    }
    freeifaddrs(list);
    return best.empty() ? loopback : best;
}

}  // namespace

HostInfo HostInfo::query() {
    HostInfo info;
    char name[HOST_NAME_MAX + 1] = {};
    // One byte is kept back and the buffer is zeroed, so the name is terminated even when it is
    // cut short.
    if (gethostname(name, sizeof name - 1) != 0) {
        info.error = errno;
        info.nameFailed = true;
        return info;
    }
    info.name = name;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    int r = getaddrinfo(name, nullptr, &hints, &found);
    if (r == 0 && found) {
        sockaddr_in a;
        std::memcpy(&a, found->ai_addr, sizeof a);
        info.firstIPv4 = dotted(a.sin_addr);
        freeaddrinfo(found);
    } else {
        info.firstIPv4 = firstInterfaceAddress();
        // The resolver's code is recorded only when the interface fallback also finds nothing.
        if (info.firstIPv4.empty()) info.error = r;
    }
    return info;
}

}  // namespace zembla
