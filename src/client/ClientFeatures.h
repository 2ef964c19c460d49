// ClientFeatures: every feature's handlers, made once and registered with the
// dispatcher — the log-in road and the announcements of the shell, the
// channel screen, the lobby, the chat, the invitations, the game room, the
// match and its items, the profile, the banish vote, and the owned items with
// the shop.
// The program builds it with the real screens as views; the catalogue test
// builds it with recording ones.
#pragma once

#include "app/DispatchHost.h"
#include "app/GameServerConnector.h"
#include "app/LoginHandlers.h"
#include "app/MessageDispatcher.h"
#include "app/MessageSend.h"
#include "app/NoticeHandlers.h"
#include "banish/BanishHandlers.h"
#include "channel/ChannelHandlers.h"
#include "chat/ChatHandlers.h"
#include "game/GameRoomCommands.h"
#include "game/GameRoomHandlers.h"
#include "game/GameRoomView.h"
#include "invite/InviteHandlers.h"
#include "lobby/LobbyHandlers.h"
#include "lobby/LobbyListHandlers.h"
#include "match/ItemHandlers.h"
#include "match/MatchHandlers.h"
#include "match/MatchView.h"
#include "model/match/Match.h"
#include "model/results/MatchResults.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "profile/ProfileHandlers.h"
#include "shop/NullShopView.h"
#include "shop/ShopHandlers.h"

namespace zembla {

class ClientFeatures {
  public:
    // What each feature's handlers talk to.
    struct Views {
        LoginScreens& login;
        AnnouncementPanes& announcements;
        ChannelView& channel;
        LobbyView& lobby;
        LobbyListView& lobbyLists;
        LobbyListModels& lobbyListModels;
        ChatView& chat;
        GameRoomView& gameRoom;
        GameRoom& room;
        MatchView& matchView;
        Match& match;
        MatchResults& results;
        InviteView& invite;
        // The profile dialog and the vote dialog (none: nothing opens).
        ProfileWindow* profile = nullptr;
        BanishVoteView* banish = nullptr;
        // The shop window and the screens around it (none: offers are declined).
        ShopView* shop = nullptr;
    };

    ClientFeatures(DispatchHost& host, SessionState& state, MessageSink& sink, Views views);

    // Registers every feature's routes; false when two features route one signal.
    bool registerRoutes(MessageDispatcher& dispatcher);

    LoginHandlers& login() { return login_; }
    // What the room screen's buttons run.
    GameRoomCommands& roomCommands() { return roomCommands_; }
    // What the play screen's tick runs (a waiting result is applied there).
    MatchHandlers& match() { return match_; }

  private:
    GameServerConnector connector_;
    LoginHandlers login_;
    NoticeHandlers notices_;
    ChannelHandlers channel_;
    LobbyHandlers lobby_;
    LobbyListHandlers lobbyLists_;
    ChatHandlers chat_;
    InviteHandlers invite_;
    GameRoomCommands roomCommands_;
    GameRoomHandlers room_;
    // The match leaves the room through the room's own commands.
    class CommandsExit final : public RoomExit {
      public:
        explicit CommandsExit(GameRoomCommands& commands) : commands_(commands) {}
        bool exitReserved() const override { return commands_.exitReserved(); }
        void leaveRoom() override { commands_.leaveRoom(); }

      private:
        GameRoomCommands& commands_;
    };
    CommandsExit roomExit_;
    MatchHandlers match_;
    ItemHandlers items_;
    NullProfileWindow nullProfile_;
    ProfileHandlers profile_;
    class NullVote final : public BanishVoteView {
      public:
        void showVote(std::string_view, std::string_view) override {}
    };
    NullVote nullVote_;
    BanishHandlers banish_;
    NullShopView nullShop_;
    ShopHandlers shop_;
};

}  // namespace zembla
