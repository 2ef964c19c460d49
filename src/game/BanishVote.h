// BanishVote: the banish vote as the room screen's banish button sees it.
// The room screen asks only when four or more people are in the room; the
// vote dialog implements it, and until it exists the null version does
// nothing.
#pragma once

namespace zembla {

class BanishVote {
  public:
    // The banish button in a room of four or more: the vote dialog opens.
    virtual void openBanishVote() = 0;

  protected:
    ~BanishVote() = default;
};

class NullBanishVote final : public BanishVote {
  public:
    void openBanishVote() override {}
};

// The fewest people in a room for a banish vote, and what the button says below it.
inline constexpr int kBanishVoteMinPeople = 4;
inline constexpr const char* kBanishTooFewText = "4명 이상인 경우만 추방 투표가 가능합니다";

}  // namespace zembla
