// ClientDispatchHost: the main window and its screens as the shell's
// handlers (the log-in road, the announcements) and the settings see them.
// Each action goes to the window or screen that carries it out; a screen that
// is missing makes its actions do nothing.
#pragma once

#include <string>

#include "app/DispatchHost.h"
#include "app/LoginHandlers.h"
#include "app/NoticeHandlers.h"
#include "app/Settings.h"

namespace zembla {

class CClientDlg;

class ClientDispatchHost final : public DispatchHost,
                                 public LoginScreens,
                                 public AnnouncementPanes,
                                 public SettingsHost {
  public:
    explicit ClientDispatchHost(CClientDlg& main);

    // DispatchHost
    std::time_t now() const override;
    void showMessageBox(std::string_view text) override;
    void setNoConfirmation() override;
    void runClosePath() override;
    void cancelConnectionProgress() override;
    void closeConnectionProgress() override;
    void startHourlyTimer() override;
    void placeMainWindowAfterLogin() override;
    void showIntro() override;
    void closeIntro() override {}
    void enterLobbyAfterLogin() override;
    void loadAndApplyUserSettings(std::string_view userId) override;
    void appendReportLog(std::string_view line) override;
    void showNoticeDialog(std::string_view text) override;
    void showWhatsNew(std::string_view text) override;
    void showEventDialog() override;

    // LoginScreens
    void resetGame() override;
    void setRoomBanner(std::string_view url) override;
    void setWebProfileBase(std::string_view url) override { webProfileBase_ = url; }
    void navigateStartPage(std::string_view url) override;

    // AnnouncementPanes
    void clearNews() override;
    void appendNews(std::string_view text, Rgb colour) override;
    void scrollNewsToTop() override;
    void appendLobbyChat(std::string_view line, Rgb colour) override;
    void appendRoomChat(std::string_view line, Rgb colour) override;
    void showPointGained() override;

    // SettingsHost
    bool soundEffectsOn() const override;
    void setSoundEffectsOn(bool on) override;
    bool musicOn() const override;
    void setMusicOn(bool on) override;
    void showNotice(std::string_view text, std::string_view caption) override;
    void enterFullScreenSilently() override;
    void tickRefuseInvitations() override;
    void tickRefuseWhispers() override;

    const std::string& webProfileBase() const { return webProfileBase_; }

  private:
    void showInMessageDialog(std::string_view text);

    CClientDlg& main_;
    std::string webProfileBase_;
};

}  // namespace zembla
