// CCursor: the drawn cursor ("Cursor.spr" animations) at the mouse position.
// It leans left or right with the mouse's horizontal movement (checked every
// 100 ms), idles after six still seconds, presses with the button and
// reacts to a right or wrong click until the reaction has played. Near the
// end of a match it switches to its hurry set.
#pragma once

#include <cstdint>

namespace zembla {

class CPage;
class xSprite;

class CCursor {
  public:
    enum Mode : int {
        Normal = 0,
        Press = 1,
        Left = 2,
        Right = 3,
        HurryLeft = 4,
        HurryRight = 5,
        Wrong = 6,
        Correct = 7,
        Idle = 15,
        HurryNormal = 16,
    };
    enum class Reaction : uint8_t { None, Correct, Wrong };
    static constexpr uint32_t kCheckMs = 100;
    static constexpr int kIdleChecks = 60;

    explicit CCursor(const xSprite* sprite) : sprite_(sprite) {}

    void setHurry(bool hurry);
    void reset(uint32_t nowMs);
    void move(int x, int y) { x_ = x, y_ = y; }
    void press(uint32_t nowMs) { setMode(Press, nowMs); }
    // Button up: the reaction to the click the press made, if any.
    void release(Reaction reaction, uint32_t nowMs);
    // A wrong-click reaction ends before its animation does.
    void endWrong(uint32_t nowMs) {
        if (mode_ == Wrong) setMode(resting(), nowMs);
    }
    void update(uint32_t nowMs);
    void draw(CPage& page, uint32_t nowMs) const;

    int mode() const { return mode_; }
    bool hurry() const { return hurry_; }
    int x() const { return x_; }
    int y() const { return y_; }

  private:
    void setMode(int mode, uint32_t nowMs);
    int resting() const { return hurry_ ? HurryNormal : Normal; }

    const xSprite* sprite_;
    int x_ = 0, y_ = 0;
    int mode_ = Normal;
    uint32_t modeStart_ = 0;
    bool hurry_ = false;
    uint32_t lastCheck_ = 0;
    int lastCheckX_ = 0;
    int stillChecks_ = 0;
};

}  // namespace zembla
