// ChatRateRule: how fast one person may chat. The client's flood guard keeps
// it for the lines typed and the server keeps it for the lines it receives,
// so a line the client lets through is never dropped by the server for its
// pace.
//
// Six lines within less than 3 seconds start a ban of two minutes: the sixth
// line still goes, the lines after it are refused until 120 s after it. A
// refused line is not counted.
//
// The receiving side keeps the rule with a delivery margin: the network may
// shift one line against another by up to the margin, so six lines count as
// a burst there only within less than 3 s minus the margin, and its ban ends
// the margin sooner. The server receives the client's counted lines or fewer
// (a whisper to nobody is counted but never sent), so every burst it sees
// the client saw at the same line, and its ban is over when the client's is.
#pragma once

#include <cstdint>

namespace zembla {

class ChatRateRule {
  public:
    static constexpr int kBurstLines = 6;
    static constexpr uint32_t kBurstWindowMs = 3000;
    static constexpr uint32_t kBanMs = 120000;
    // The receiving side's allowance for the network's uneven delivery.
    static constexpr uint32_t kDeliveryMarginMs = 1000;

    // The rule as the sender keeps it.
    ChatRateRule() = default;
    // The rule as the receiver keeps it, with kDeliveryMarginMs.
    static ChatRateRule forReceiver() { return ChatRateRule(kDeliveryMarginMs); }

    // Whether a line at nowMs may go; changes nothing.
    bool allows(uint32_t nowMs) const;
    // Counts a line that went at nowMs: an expired ban is lifted, and the
    // line that completes a burst starts a new one.
    void record(uint32_t nowMs);
    // Starts a ban at nowMs (the flood guard's rule against repeated lines).
    void ban(uint32_t nowMs);

    // Whether the last recorded line left a ban on (it may have run out).
    bool banned() const { return banned_; }
    // How many lines are remembered (at most kBurstLines) and when the
    // newest - 0 - to the oldest went.
    int remembered() const { return count_; }
    uint32_t sentAt(int newest) const { return times_[newest]; }

  private:
    explicit ChatRateRule(uint32_t marginMs) : marginMs_(marginMs) {}
    bool burst() const;

    uint32_t marginMs_ = 0;
    bool banned_ = false;
    uint32_t banStart_ = 0;
    uint32_t times_[kBurstLines] = {};  // newest first
    int count_ = 0;
};

}  // namespace zembla
