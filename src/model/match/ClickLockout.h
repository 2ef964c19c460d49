// After a wrong click the pictures ignore clicks for two seconds, so that
// clicking everywhere does not pay; after a right click for 400 ms, so that
// one double click does not count twice. The state lives for the whole match
// and survives picture switches.
#pragma once

#include <cstdint>

namespace zembla {

inline constexpr uint32_t kWrongClickLockMs = 2000;
inline constexpr uint32_t kRightClickLockMs = 400;

class ClickLockout {
  public:
    // Match start: no click yet, nothing is locked.
    void reset() { hasClick_ = false; }
    // True when a click at nowMs is tested. Differences of the wrapping clock.
    bool allows(uint32_t nowMs) const {
        if (!hasClick_) return true;
        return nowMs - lastMs_ >= (lastRight_ ? kRightClickLockMs : kWrongClickLockMs);
    }
    void record(bool right, uint32_t nowMs) {
        hasClick_ = true;
        lastRight_ = right;
        lastMs_ = nowMs;
    }
    bool lastWasRight() const { return hasClick_ && lastRight_; }

  private:
    bool hasClick_ = false;
    bool lastRight_ = false;
    uint32_t lastMs_ = 0;
};

}  // namespace zembla
