// BadUserReporter: a bad-user report from the lobby or a game room. The
// candidates come from the program's chat history; the dialog is refused
// during the cooldown, after three reports and without candidates; an OK
// sends MSG_BAD_USER_REPORT (from a room with its number and the first two
// other players), counts the report and starts the cooldown.
#pragma once

#include "app/MessageSend.h"
#include "model/chat/ChatReportLog.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "report/BadUserReporting.h"
#include "report/ReportDialogs.h"

namespace zembla {

class BadUserReporter final : public BadUserReporting {
  public:
    BadUserReporter(SessionState& session, MessageSink& sink, const ChatReportLog& history,
                    const GameRoom& room, ReportDialogs& dialogs, ReportCooldown& cooldown)
        : session_(session),
          sink_(sink),
          history_(history),
          room_(room),
          dialogs_(dialogs),
          cooldown_(cooldown) {}

    void reportBadUser() override;

  private:
    bool inRoom() const { return session_.connectionState == ConnectionState::GameRoom; }
    BadUserReport::Place place() const;

    SessionState& session_;
    MessageSink& sink_;
    const ChatReportLog& history_;
    const GameRoom& room_;
    ReportDialogs& dialogs_;
    ReportCooldown& cooldown_;
};

}  // namespace zembla
