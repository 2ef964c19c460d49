// ChannelView: what the channel screen's handlers ask of the screen — the
// channel list and the controls around it, its waiting windows and the user
// search. CTitleDlg implements it; tests record the calls.
#pragma once

#include <string_view>

#include "protocol/LoginRecords.h"

namespace zembla {

class ChannelView {
  public:
    virtual void enableRefresh() = 0;
    virtual void clearChannelList() = 0;
    // One channel with its label ("group-number", or empty).
    virtual void addChannel(const ChannelEntry& entry, std::string_view label) = 0;
    // The list has all its channels: let it redraw.
    virtual void finishChannelList() = 0;
    // The "downloading the list" message window, if open.
    virtual void closeDownloadingWindow() = 0;
    // The "connecting to the channel" message window, if open.
    virtual void closeConnectingWindow() = 0;
    // The search field and the find button take input again.
    virtual void enableUserSearch() = 0;
    // The find-user result dialog (modal) with the text.
    virtual void showFindUserResult(std::string_view text) = 0;

  protected:
    ~ChannelView() = default;
};

}  // namespace zembla
