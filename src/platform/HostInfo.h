// This computer's host name and first IPv4 address.
#pragma once

#include <string>

namespace zembla {

struct HostInfo {
    std::string name;
    std::string firstIPv4;    // dotted; empty when none was found
    int error = 0;            // errno of gethostname, or the resolver's code
    bool nameFailed = false;  // which step failed, when error != 0

    // The address is the first IPv4 address the name resolves to; when the
    // name does not resolve, the first IPv4 address of an interface that is
    // up, loopback last. Resolving the name may block briefly.
    static HostInfo query();
};

}  // namespace zembla
