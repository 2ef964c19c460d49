// BadUserReporting: the bad-user report as the lobby's "112" button and the
// room's chat-box report button see it. The report feature implements it.
#pragma once

namespace zembla {

class BadUserReporting {
  public:
    // The report over the chat history: refusals, the dialog, the message.
    virtual void reportBadUser() = 0;

  protected:
    ~BadUserReporting() = default;
};

class NullBadUserReporting final : public BadUserReporting {
  public:
    void reportBadUser() override {}
};

}  // namespace zembla
