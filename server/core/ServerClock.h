// ServerClock: the server's one source of time. Steady time runs channel
// tickets and timers; wall time is what the site clock and item use stamp.
// Only SystemServerClock reads the system's clocks; tests hand the logic a
// ManualServerClock they move by hand, so a recorded session replays the same.
#pragma once

#include <chrono>
#include <cstdint>

namespace zembla {

using SteadyTime = std::chrono::steady_clock::time_point;

class ServerClock {
  public:
    virtual ~ServerClock() = default;
    // Monotonic time for tickets and timers.
    virtual SteadyTime steadyNow() const = 0;
    // Wall time: milliseconds since 1970-01-01 UTC.
    virtual int64_t wallMs() const = 0;
};

class SystemServerClock final : public ServerClock {
  public:
    SteadyTime steadyNow() const override;
    int64_t wallMs() const override;
    // A seed for a run started without --seed: unpredictable, and logged so
    // the run can be replayed.
    static uint64_t freshSeed();
};

// Steady time that moves only when the operator says so (--manual-clock and
// the "clock MS" command); wall time is the system's. A harness decides when
// timers fall due, so the same seed and the same inputs at the same clock
// readings replay the same session over real connections.
class SteppedServerClock final : public ServerClock {
  public:
    SteadyTime steadyNow() const override { return steady_; }
    int64_t wallMs() const override { return system_.wallMs(); }
    void advance(std::chrono::milliseconds by) { steady_ += by; }
    // How far the clock has been moved.
    std::chrono::milliseconds elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(steady_.time_since_epoch());
    }

  private:
    SystemServerClock system_;
    SteadyTime steady_{};
};

class ManualServerClock final : public ServerClock {
  public:
    explicit ManualServerClock(int64_t wallMs = 0) : wall_(wallMs) {}
    SteadyTime steadyNow() const override { return steady_; }
    int64_t wallMs() const override { return wall_; }
    // Moves both times forward together.
    void advance(std::chrono::milliseconds by) {
        steady_ += by;
        wall_ += by.count();
    }

  private:
    SteadyTime steady_{};
    int64_t wall_;
};

}  // namespace zembla
