// ClientOptions: what the options dialog's OK changes in the program — the
// sound manager's switches, the lobby's refusal boxes and the main window's
// options, saved to the user's section.
#pragma once

#include "app/CClientDlg.h"
#include "app/ShellServices.h"
#include "lobby/CLobyDlg.h"
#include "options/OptionsForm.h"

namespace zembla {

class ClientOptions final : public OptionsHost {
  public:
    ClientOptions(SoundService& sound, CLobyDlg& lobby, CClientDlg& main, const SessionState& session)
        : sound_(sound), lobby_(lobby), main_(main), session_(session) {}

    bool effectsOn() const override { return sound_.effectsOn(); }
    void setEffectsOn(bool on) override { sound_.setEffectsOn(on); }
    bool musicOn() const override { return sound_.musicOn(); }
    void setMusicOn(bool on) override { sound_.setMusicOn(on); }
    bool lobbyRefusesWhispers() const override { return lobby_.refusesWhispers(); }
    void setLobbyRefusals(bool invitations, bool whispers) override {
        lobby_.setRefusalBoxes(invitations, whispers);
    }
    OptionValues storedOptions() const override;
    void storeOptions(const OptionValues& values) override;

  private:
    SoundService& sound_;
    CLobyDlg& lobby_;
    CClientDlg& main_;
    const SessionState& session_;
};

}  // namespace zembla
