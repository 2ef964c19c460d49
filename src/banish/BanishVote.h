// BanishVote: the banish vote as the room screen's banish button sees it
// (the proposal dialog), and BanishVoteView: the vote dialog as the vote's
// handler sees it.
#pragma once

#include <string_view>

namespace zembla {

class BanishVote {
  public:
    // The banish button in a room of four or more: the proposal dialog opens.
    virtual void openBanishVote() = 0;

  protected:
    ~BanishVote() = default;
};

class NullBanishVote final : public BanishVote {
  public:
    void openBanishVote() override {}
};

class BanishVoteView {
  public:
    // The vote dialog (modal) for the target's display nickname and the
    // reason (UTF-8); it sends the answer itself.
    virtual void showVote(std::string_view nickname, std::string_view reason) = 0;

  protected:
    ~BanishVoteView() = default;
};

}  // namespace zembla
