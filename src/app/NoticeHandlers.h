// NoticeHandlers: the server's announcements — notice lines and boxes, the
// notice and what's-new dialogs, the news pane, and the events with their
// counters. They write to the pane of the screen the user is on and keep
// every server line in the report log.
#pragma once

#include <string_view>

#include "app/DispatchHost.h"
#include "app/MessageDispatcher.h"
#include "gfx/Rgb.h"
#include "model/session/SessionState.h"
#include "protocol/LoginMessages.h"

namespace zembla {

// The panes the announcements write to.
class AnnouncementPanes {
  public:
    virtual void appendLobbyChat(std::string_view line, Rgb colour) = 0;
    virtual void appendRoomChat(std::string_view line, Rgb colour) = 0;
    // The channel screen's news pane: emptied, written, scrolled back to its first line.
    virtual void clearNews() = 0;
    virtual void appendNews(std::string_view text, Rgb colour) = 0;
    virtual void scrollNewsToTop() = 0;
    // The play screen records the tick count now and draws its short
    // point-gained effect.
    virtual void showPointGained() = 0;

  protected:
    ~AnnouncementPanes() = default;
};

class NoticeHandlers {
  public:
    NoticeHandlers(DispatchHost& host, AnnouncementPanes& panes, SessionState& state)
        : host_(host), panes_(panes), state_(state) {}

    // MSG_EVENT_RESET has no effect and is not routed.
    // False when another feature already routes one of its signals.
    bool registerRoutes(MessageDispatcher& dispatcher);

    void onNotice(const MsgNotice& m);
    void onWhatsNew(const MsgWhatsNew& m);
    void onEvent(const MsgEvent& m);
    void onEventPoints(const MsgEventPoints& m);
    void onEventPointGained(const MsgEventPointGained& m);
    void onEventState(const MsgEventState& m);

  private:
    // A server line in the chat pane of the current screen and in the report log.
    void announceLine(std::string_view line, Rgb colour);

    DispatchHost& host_;
    AnnouncementPanes& panes_;
    SessionState& state_;
    bool noticeBoxOpen_ = false;
};

}  // namespace zembla
