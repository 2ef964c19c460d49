// SessionState: the values every screen, the socket layer and the dispatcher
// share — where the client is connected, which screen is shown, who the user
// is, which channel and room he is in, and the flags that keep requests from
// overlapping. Plain data: the parts that own a value write it directly and
// the parts that need it read it directly. The one rule of its own is the
// display form of a nickname.
//
// The program makes one and hands it to the parts that need it; only the UI
// thread touches it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Geometry.h"
#include "protocol/GameRecords.h"
#include "protocol/LoginRecords.h"
#include "protocol/RoomRecords.h"
#include "protocol/UserInfo.h"

namespace zembla {

// Where the client stands with its servers.
enum class ConnectionState : int32_t {
    MasterOnly = 0,     // only the master server (or nothing); not logged in
    LoggingIn = 1,      // a game server is assigned; connecting and logging in
    ChannelScreen = 2,  // channel screen; a channel change may be under way
    Lobby = 3,
    GameRoom = 4,
};

// The screen the main window shows.
enum class ScreenId : int32_t { Channel = 0, Lobby = 2, GameRoom = 3 };

// A partner site: the tag a nickname of its users begins with ("#abc_"), and
// the prefix text whose length the display form drops.
struct PartnerSite {
    int32_t siteCode = 0;
    std::string tag;
    std::string prefix;
};

class SessionState {
  public:
    static constexpr int kOwnedItemCapacity = 25;

    // The form in which a nickname or id is shown: a leading partner-site tag
    // ('#' up to and including the first '_' within the first seven
    // characters) of a registered partner site with a code above 0 drops as
    // many leading characters as that site's prefix is long. Anything else is
    // shown unchanged. The result points into `stored`.
    std::string_view displayName(std::string_view stored) const;

    // --- Launch parameters ---------------------------------------------------
    std::string serverAddress;  // ServIP, then the assigned game server's host
    int32_t serverPort = 0;
    std::string authCookie;
    std::string dataCookie;
    std::string cpCookie;
    std::string spareParam;
    int32_t groupNumber = -1;  // "group" item of spareParam; -1 when absent
    int32_t siteCode = 0;      // partner site of the "site" item; 0 = the portal itself
    std::string exclusiveKey;
    std::vector<PartnerSite> partnerSites;

    // --- Connections (slots of the socket table, -1 = none) ------------------
    ConnectionState connectionState = ConnectionState::MasterOnly;
    int32_t masterSlot = -1;
    int32_t gameSlot = -1;
    ServerAssignment assignment;
    int32_t channelMovePending = 0;
    ChannelTicket channelTicket;
    int32_t requestPending = 0;

    // --- Screens ---------------------------------------------------------------
    ScreenId currentScreen = ScreenId::Channel;
    Rect mainWindowRect;
    int32_t fullScreen = 0;

    // --- Account and channel -------------------------------------------------
    UserInfo localUser;         // its points field is the current score
    std::string accountNumber;  // up to 15 characters
    int16_t channelGroupId = 0;
    int16_t channelNumber = 0;
    std::string channelName;
    int32_t gameCode = 0;
    // The portal's web addresses of MSG_SITE_CONFIG.
    std::string channelPage;
    std::string unusedAddress;
    std::string roomBanner;
    std::string profileBase;
    std::string startPageBase;
    std::string shopBase;
    std::string shopTab2Base;
    std::string cashCharge;
    int32_t loginBusy = 0;

    // --- Event -------------------------------------------------------------------
    int32_t eventRunning = 0;
    int32_t eventKind = 0;
    int32_t eventMarker = 0;
    int32_t eventCounterA = 0;
    int32_t eventCounterB = 0;
    int32_t eventCounterC = 0;

    // --- Room ----------------------------------------------------------------------
    RoomInfo currentRoom;  // valid in ConnectionState::GameRoom

    // --- Score bookkeeping -------------------------------------------------------
    int32_t firstLobbyEntry = 0;
    int32_t scoreAtConnection = 0;
    int32_t scoreAtRoomEntry = 0;
    int32_t reportCount = 0;

    // --- Server clock (seconds) -------------------------------------------------
    int64_t serverTimeAtSync = 0;
    int64_t localTimeAtSync = 0;
    int64_t clockOffset = 0;  // localTimeAtSync - serverTimeAtSync

    // --- Owned items -------------------------------------------------------------
    int32_t ownedItemCount = 0;
    std::array<GameItemInfo, kOwnedItemCapacity> ownedItems{};
};

}  // namespace zembla
