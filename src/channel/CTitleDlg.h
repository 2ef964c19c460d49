// CTitleDlg: the channel selection screen. For now it shows its title, the
// news pane and the channels the server lists; the channel list control, the
// web views and the search come with the channel screen itself.
#pragma once

#include <string>
#include <vector>

#include "app/ChatPane.h"
#include "app/ScreenViews.h"
#include "channel/ChannelView.h"
#include "platform/Window.h"

namespace zembla {

class Font;

class CTitleDlg final : public Window, public ChannelScreenView, public ChannelView {
  public:
    explicit CTitleDlg(Font& font);
    ~CTitleDlg() override;

    Window& window() override { return *this; }
    bool createScreen(Window& mainWindow) override;
    void setTitleText(std::string_view title) override;
    void refreshScreen() override { invalidate(); }
    void releaseWebView() override {}
    void showBanner(std::string_view address) override { banner_ = address; }
    void navigateStartPage(std::string_view address) override { startPage_ = address; }
    void enableRefresh() override {}
    void clearChannelList() override;
    void addChannel(const ChannelEntry& entry, std::string_view label) override;
    void finishChannelList() override { invalidate(); }
    void closeDownloadingWindow() override {}
    void closeConnectingWindow() override {}
    void enableUserSearch() override {}
    void showFindUserResult(std::string_view text) override;
    ChatPaneView& newsPane() override { return news_; }
    void scrollNewsToTop() override { news_.scrollToTop(); }

    const std::vector<std::string>& channelLabels() const { return labels_; }
    const std::string& startPage() const { return startPage_; }
    const std::string& banner() const { return banner_; }

    void onPaint(PaintContext& ctx) override;

  private:
    Font& font_;
    ChatPane news_;
    std::string title_;
    std::vector<std::string> labels_;
    std::string startPage_;
    std::string banner_;
};

}  // namespace zembla
