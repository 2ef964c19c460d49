// The layers of our code and what each may use: the one table that both the
// include check and the link check read.
//
// A layer may use the layers it lists and everything those may use, never the
// other way round. A plain name is a folder under src/; a name ending in "/" is
// a folder of the repository (the longest matching folder wins). A folder under
// src/ that is not in the table fails the test until it is added here.
#pragma once

#include <string_view>

namespace zembla::layers {

struct LayerRow {
    std::string_view layer;
    std::string_view uses;  // layer names, separated by spaces
};

inline constexpr LayerRow kLayerTable[] = {
    // The pure libraries: no SDL, windows or sockets.
    {"gfx", ""},
    {"net", ""},
    {"protocol", "net"},
    {"model", "protocol gfx"},
    // The client, bottom to top. Only platform holds SDL, sockets and dlopen.
    {"platform", "gfx"},
    {"controls", "platform protocol"},
    {"dialogs", "controls"},
    {"web", "controls modules/"},       // the web component's C header
    {"app", "model dialogs modules/"},  // the modules' C headers
    // Chat shared by the lobby and the game room.
    {"chat", "app"},
    // Moderation shared by the lobby and the game room: the bad-user report,
    // the profile with its forced removal; the room's banish vote.
    {"report", "app"},
    {"profile", "app"},
    {"banish", "app chat"},
    // Windows the lobby and the game room share, reached through narrow
    // interfaces (RoomInvitation, WhisperWindow, OptionsWindow).
    {"invite", "app"},
    {"whisper", "app chat"},
    {"options", "app"},
    // The server's announcement windows, opened by the shell's handlers.
    {"notices", "app"},
    // The match: drawn inside the game room, which hosts it.
    {"match", "app chat"},
    // One folder per feature: the shell and below, never each other.
    {"channel", "app web"},
    {"lobby", "app chat report profile whisper options"},
    {"game", "app chat match report profile banish invite"},
    {"sound", "app"},
    {"shop", "app web"},
    {"client", "channel lobby game sound web invite whisper options notices shop"},
    // Beside the client.
    {"server/", "protocol model"},
    {"tools/", "gfx protocol"},
    {"tools/zembla-platform-demo/", "platform"},  // a hand test of the platform layer alone
    {"modules/", ""},
};

// Layers whose code is opened at run time with dlopen: their headers may be
// included where the table allows, their libraries are never linked.
inline constexpr std::string_view kRunTimeOnly[] = {"modules/"};

// System headers that only some layers may include. A header matches a rule
// when it starts with the rule's prefix.
struct SystemHeaderRow {
    std::string_view prefix;
    std::string_view what;
    std::string_view allowedIn;  // layer names, separated by spaces
};

inline constexpr SystemHeaderRow kSystemHeaderTable[] = {
    {"SDL", "SDL", "platform"},
    {"sys/socket.h", "sockets", "platform server/"},
    {"sys/un.h", "sockets", "platform server/"},
    {"sys/select.h", "sockets", "platform server/"},
    {"sys/epoll.h", "sockets", "platform server/"},
    {"sys/poll.h", "sockets", "platform server/"},
    {"poll.h", "sockets", "platform server/"},
    {"netinet/", "sockets", "platform server/"},
    {"arpa/", "sockets", "platform server/"},
    {"net/", "sockets", "platform server/"},
    {"netdb.h", "sockets", "platform server/"},
    {"ifaddrs.h", "sockets", "platform server/"},
    {"dlfcn.h", "dlopen", "platform"},
    {"curl/", "curl", "platform"},
};

// The folders whose code is layered; the tests, benchmarks and fuzzers use
// whatever they exercise.
inline constexpr std::string_view kLayeredRoots[] = {"src/", "server/", "tools/", "modules/"};

}  // namespace zembla::layers
