// CAnimation: the one banner over the room (start, half, hurry, win, lose
// and the room's opening), with where each stands and how it plays. A new
// banner replaces the running one.
#pragma once

#include <cstdint>

#include "app/ShellServices.h"

namespace zembla {

class CPage;
struct PlaySprites;
class xSprite;

enum class BannerKind : uint8_t {
    None = 0,
    Win = 1,         // loops until replaced
    Lose = 2,        // drops in once, then holds
    Hurry = 4,       // once
    Half = 5,        // once
    Start = 6,       // once
    Opening = 7,     // curtains once (the room's settings wait for it), then the title held
    OpeningHeld = 8  // the opening's title held
};

class CAnimation {
  public:
    struct Events {
        bool openingEnded = false;  // clear openingPending and refresh the room buttons
    };

    explicit CAnimation(const PlaySprites& sprites) : sprites_(sprites) {}

    void start(BannerKind kind, uint32_t nowMs);
    void stop() { kind_ = BannerKind::None; }
    Events update(uint32_t nowMs);
    void draw(CPage& page, uint32_t nowMs) const;

    BannerKind kind() const { return kind_; }
    // Where the banner stands and the sound it starts with (none for the held title).
    static bool placeOf(BannerKind kind, int& x, int& y);
    static bool soundOf(BannerKind kind, GameSound& sound);

  private:
    const xSprite* spriteOf(BannerKind kind) const;

    const PlaySprites& sprites_;
    BannerKind kind_ = BannerKind::None;
    uint32_t startMs_ = 0;
    bool holding_ = false;  // lose and opening: past the first part
};

}  // namespace zembla
