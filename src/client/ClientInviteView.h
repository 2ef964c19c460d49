// ClientInviteView: the invitation handlers' view in the program — the
// refusal option and the join through the lobby, the received-invitation
// dialog over the main window, the refusals through the dispatch host.
#pragma once

#include "app/ClientDispatchHost.h"
#include "invite/InviteHandlers.h"
#include "lobby/CLobyDlg.h"

namespace zembla {

class Font;

class ClientInviteView final : public InviteView {
  public:
    ClientInviteView(ClientDispatchHost& host, CLobyDlg& lobby, Window& mainWindow, Font& font,
                     const SessionState& session)
        : host_(host), lobby_(lobby), main_(mainWindow), font_(font), session_(session) {}

    bool refusesInvitations() override { return lobby_.refusesInvitations(); }
    bool askInvitation(const InvitationCard& card) override;
    void joinInvitedRoom(int32_t room) override { lobby_.JoinRoom(room); }
    std::string filterChat(std::string_view text) override { return lobby_.filterChat(text); }
    void showRefusal(std::string_view text) override { host_.showMessageBox(text); }
    void appendRoomChat(std::string_view line, Rgb colour) override { host_.appendRoomChat(line, colour); }

  private:
    ClientDispatchHost& host_;
    CLobyDlg& lobby_;
    Window& main_;
    Font& font_;
    const SessionState& session_;
};

}  // namespace zembla
