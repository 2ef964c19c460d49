// The master server's handshake, the log-in on the game server and the
// server's site configuration.
#include "app/LoginHandlers.h"

#include <cctype>
#include <fstream>

#include "model/items/OwnedItems.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {

constexpr const char* kMasterVersionText = "마스터 서버와의 버전이 일치하지 않아 접속을 종료합니다.";
constexpr const char* kGameVersionText = "프로그램의 버전이 일치하지 않습니다. 최신 버전을 다운받으세요";

constexpr int kStartPageServerMax = 1023;  // a 1024-byte buffer with its terminator

// Views the cookie's characters as bytes, with the size narrowed to int32_t.
SecretBytes secretOf(const std::string& cookie) {
    return {reinterpret_cast<const uint8_t*>(cookie.data()), static_cast<int32_t>(cookie.size())};
}

template <size_t N>
std::string utf8Of(const RawText<N>& field) {
    return std::string(field.text().view());
}

// The bytes of a URL that the start page takes as they are.
bool keptInServerText(uint8_t b) {
    // Bytes for which this is false are written as %XX by percentEncodeServer.
    return b == 33 || b == 34 || b == 36 || b == 37 || (b >= 39 && b <= 46) || (b >= 48 && b <= 58) ||
           b == 60 || b == 62 || (b >= 65 && b <= 90) || b == 95 || (b >= 97 && b <= 122);
}

bool startsWithWebScheme(std::string_view text) {
    constexpr std::string_view kScheme = "http://";
    if (text.size() < 8) return false;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != kScheme[i]) return false;
    }
    return true;
}

// The machine's own id (32 hex digits on a systemd or dbus system), read once.
std::string systemMachineId() {
    // Takes the first line of the first file that opens and is not empty; with neither, the fixed
    // text below is sent.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    return "zembla-linux-client";
}

}  // namespace

// The machine id is read once here; setMachineId can replace it afterwards.
LoginHandlers::LoginHandlers(DispatchHost& host, LoginScreens& screens, SessionState& state,
                             MessageSink& sink, GameServerConnector& connector)
    : host_(host),
      screens_(screens),
      state_(state),
      sink_(sink),
      connector_(connector),
      machineId_(systemMachineId()) {}

bool LoginHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = LoginHandlers;
    // The handshake routes are tied to the master connection, the greeting and redirect to the
    // game connection, and the rest to any. The result is the dispatcher's for the whole set.
    return dispatcher.add({
        routeTo<&H::onMasterHello>(*this, From::Master),
        routeTo<&H::onMasterRefuse>(*this, From::Master),
        routeTo<&H::onMasterAssign>(*this, From::Master),
        routeTo<&H::onHello>(*this, From::Game),
        routeTo<&H::onRedirect>(*this, From::Game),
        routeTo<&H::onSiteConfig>(*this, From::Any),
        routeTo<&H::onLoginOk>(*this, From::Any),
        routeTo<&H::onLoginRefused>(*this, From::Any),
        routeTo<&H::onForceQuit>(*this, From::Any),
    });
}

// ---- master server -----------------------------------------------------------

void LoginHandlers::onMasterHello(const MsgMasterHello& m) {
    // The version is checked before the state, so a mismatch ends the client in any state.
    if (m.version != kProtocolVersion) {
        versionMismatch(state_.masterSlot, kMasterVersionText);
        return;
    }
    // Only in MasterOnly does the hello lead to the master log-in, which carries the group number.
    if (state_.connectionState != ConnectionState::MasterOnly) return;
    MsgMasterLogin login;
    login.group = state_.groupNumber;
    sendMessage(sink_, state_.masterSlot, login);
}

void LoginHandlers::onMasterRefuse(const MsgMasterRefuse& m) {
    if (state_.connectionState != ConnectionState::MasterOnly) return;
    // No confirmation is set first, so the close path reached through the cancel does not ask; an
    // empty text shows no box.
    host_.setNoConfirmation();
    if (!m.text.empty()) host_.showMessageBox(untilNul(m.text.view()));
    host_.cancelConnectionProgress();
}

void LoginHandlers::onMasterAssign(const MsgMasterAssign& m) {
    if (state_.connectionState != ConnectionState::MasterOnly) return;
    // The whole assignment is kept because sendLogin copies it into MSG_LOGIN. The state changes
    // before connecting, so the new server's hello sends the log-in and a failed connect takes the
    // connector's log-in branch.
    state_.serverAddress = std::string(m.assignment.host.view());
    state_.serverPort = m.assignment.port;
    state_.assignment = m.assignment;
    state_.connectionState = ConnectionState::LoggingIn;
    connector_.connect();
}

// The server's version is not ours: the connection is let go (the socket
// window hears of it), the user is told, and the client ends.
void LoginHandlers::versionMismatch(int slot, std::string_view text) {
    // The connection is let go before the modal box, whose nested loop may dispatch other
    // messages; the cancel then ends the client.
    sink_.drop(slot);
    host_.showMessageBox(text);
    host_.cancelConnectionProgress();
}

// ---- game server: greeting and log-in -------------------------------------------

void LoginHandlers::onHello(const MsgHello& m) {
    // A negative version is ignored without any mismatch handling.
    if (m.version < 0) return;
    if (m.version != kProtocolVersion) {
        versionMismatch(state_.gameSlot, kGameVersionText);
        return;
    }
    // During log-in the hello sends MSG_LOGIN; during a pending channel move it sends the saved
    // ticket and clears both pending flags. In any other state it does nothing.
    if (state_.connectionState == ConnectionState::LoggingIn) {
        sendLogin();
    } else if (state_.connectionState == ConnectionState::ChannelScreen && state_.channelMovePending != 0) {
        MsgChannelEnter enter;
        enter.ticket = state_.channelTicket;
        sendMessage(sink_, state_.gameSlot, enter);
        state_.channelMovePending = 0;
        state_.requestPending = 0;
    }
}

void LoginHandlers::sendLogin() {
    MsgLogin login;
    LoginInfo& info = login.info;
    // Addresses and port come from the game slot's socket; the port is sent with 20000 added.
    info.localAddress.setBytes(sink_.localAddress(state_.gameSlot));
    info.hostAddress.setBytes(sink_.hostAddress());
    info.localPortPlus20000 = sink_.localPort(state_.gameSlot) + 20000;
    info.siteCode = state_.siteCode;
    info.setAssignment(state_.assignment);
    info.setMachineId(machineId_);
    login.setCookies(secretOf(state_.authCookie), secretOf(state_.dataCookie), secretOf(state_.cpCookie));
    sendMessage(sink_, state_.gameSlot, login);
}

void LoginHandlers::onRedirect(const MsgRedirect& m) {
    // Only during log-in. Result 0 takes the new address, any other result reconnects to the same
    // one. The state stays LoggingIn, so the next hello sends the log-in again.
    if (state_.connectionState != ConnectionState::LoggingIn) return;
    if (m.result == 0) {
        state_.serverAddress = std::string(m.host.view());
        state_.serverPort = m.port;
    }
    sink_.close(state_.gameSlot);
    connector_.connect();
}

void LoginHandlers::onSiteConfig(const MsgSiteConfig& m) {
    const SiteConfig& c = m.config;
    // Accepted from any connection in any state; each field is overwritten, and the server time is
    // set against the local clock at arrival.
    state_.gameCode = c.gameCode;
    state_.channelPage = utf8Of(c.channelPage);
    state_.unusedAddress = utf8Of(c.unusedAddress);
    state_.roomBanner = utf8Of(c.roomBanner);
    state_.profileBase = utf8Of(c.profileBase);
    state_.startPageBase = utf8Of(c.startPageBase);
    state_.shopBase = utf8Of(c.shopBase);
    state_.shopTab2Base = utf8Of(c.shopTab2Base);
    state_.cashCharge = utf8Of(c.cashCharge);

    syncServerClock(state_, c.serverTime, host_.now());
}

// ---- log-in accepted ------------------------------------------------------------

void LoginHandlers::onLoginOk(const MsgLoginOk& m) {
    // These four steps run on every MSG_LOGIN_OK; only the part after the loginBusy check is
    // guarded.
    host_.closeConnectionProgress();
    host_.startHourlyTimer();
    state_.localUser = m.me;
    host_.placeMainWindowAfterLogin();
    // The intro runs a modal loop: a second MSG_LOGIN_OK arriving in it
    // places the window again but enters nothing twice.
    if (state_.loginBusy != 0) return;
    state_.loginBusy = 1;
    finishFirstLogin(m);
    state_.loginBusy = 0;
    host_.closeIntro();
}

void LoginHandlers::finishFirstLogin(const MsgLoginOk& m) {
    // At most 15 bytes of the account number are kept; the start page sends them as user_cn.
    state_.accountNumber = std::string(m.accountNumber.view().substr(0, 15));
    state_.channelGroupId = m.group;
    state_.channelNumber = m.channel;
    state_.channelName = std::string(m.channelName.view());
    host_.showIntro();
    screens_.resetGame();
    host_.enterLobbyAfterLogin();
    // masterSlot becomes -1 after closing, so the master connection is closed only once.
    if (state_.masterSlot >= 0) {
        sink_.close(state_.masterSlot);
        state_.masterSlot = -1;
    }
    host_.loadAndApplyUserSettings(state_.localUser.userId.view());
    // Empty addresses from the site configuration leave the screens unchanged.
    if (!state_.roomBanner.empty()) screens_.setRoomBanner(state_.roomBanner);
    if (!state_.profileBase.empty()) screens_.setWebProfileBase(state_.profileBase);
    openStartPage();
}

void LoginHandlers::openStartPage() {
    // No start page without a base address from the site configuration.
    if (state_.startPageBase.empty()) return;
    uint8_t name[64];
    // The channel name is converted to CP949 in a 64-byte buffer; the n bytes written are what is
    // split and encoded.
    const size_t n = Cp949::fromUtf8(state_.channelName, name, sizeof name);
    const std::string server = percentEncodeServer(startPageServer({reinterpret_cast<const char*>(name), n}));
    // Example: base "B", user "u", server "S", code 3, group 7, site 1 and account "A" give
    // "B?user_id=u&server=S&code=3&groupcode=7&SiteCode=1&user_cn=A".
    std::string url = state_.startPageBase;
    url += "?user_id=";
    url += state_.localUser.userId.view();
    url += "&server=" + server;
    url += "&code=" + std::to_string(state_.gameCode);
    url += "&groupcode=" + std::to_string(state_.channelGroupId);
    url += "&SiteCode=" + std::to_string(state_.localUser.siteCode);
    url += "&user_cn=" + state_.accountNumber;
    screens_.navigateStartPage(url);
}

std::string_view LoginHandlers::startPageServer(std::string_view channelName) {
    // "AB-3" gives "AB"; "-AB" stays whole because '-' is first; "A-" stays whole because it is
    // only 2 bytes.
    const size_t hyphen = channelName.find('-');
    if (channelName.size() > 2 && hyphen != std::string_view::npos && hyphen > 0)
        return channelName.substr(0, hyphen);
    return channelName;
}

std::string LoginHandlers::percentEncodeServer(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    size_t i = 0;
    if (startsWithWebScheme(text)) {
        // The scheme is copied with its original case.
        out.assign(text.substr(0, 7));
        i = 7;
    }
    for (; i < text.size(); ++i) {
        const auto b = static_cast<uint8_t>(text[i]);
        // A byte outside the kept set takes 3 bytes: 0xB0 becomes "%B0", in upper-case hex.
        const size_t width = keptInServerText(b) ? 1 : 3;
        // Checked before appending, so an escape is written whole or not at all. The loop stops at
        // the first byte that does not fit, even if a later kept byte would. Example: with 1021
        // bytes written, an escape would need 1024 and ends the text.
        if (out.size() + width > kStartPageServerMax) break;
        if (width == 1) {
            out += static_cast<char>(b);
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

// ---- refusals and the server's quit ----------------------------------------------

void LoginHandlers::onLoginRefused(const MsgLoginRefused& m) {
    // Accepted in any state; an empty text shows no box, and the cancel follows either way.
    if (!m.text.empty()) host_.showMessageBox(untilNul(m.text.view()));
    host_.cancelConnectionProgress();
}

void LoginHandlers::onForceQuit(const MsgForceQuit&) {
    // The pending request is cleared and confirmation turned off, so the close path ends the
    // client without asking.
    state_.requestPending = 0;
    host_.setNoConfirmation();
    host_.runClosePath();
}

}  // namespace zembla
