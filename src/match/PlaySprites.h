// The sprites the play screen draws from, taken once from the shared
// start-up sprites. A sprite that is missing is null and draws nothing.
#pragma once

namespace zembla {

class SharedSprites;
class xSprite;

struct PlaySprites {
    const xSprite* gameBack = nullptr;      // backdrops and picture frames
    const xSprite* cursor = nullptr;        // cursor, find markers and their animations
    const xSprite* timer = nullptr;         // the timer bar, one frame per step
    const xSprite* scoreGage = nullptr;     // score gauges
    const xSprite* magicEye = nullptr;      // hint gauge fill and the hint button's glow
    const xSprite* counter = nullptr;       // picture counter
    const xSprite* clear = nullptr;         // clear banner and the cleared stamp
    const xSprite* magicPerfect = nullptr;  // magic eye title (0) and perfect banner (1)
    const xSprite* magicTwinkle = nullptr;
    const xSprite* hintItem = nullptr;
    const xSprite* win = nullptr;
    const xSprite* lose = nullptr;
    const xSprite* hurry = nullptr;
    const xSprite* half = nullptr;
    const xSprite* start = nullptr;
    const xSprite* opening = nullptr;

    static PlaySprites from(SharedSprites& sprites);
};

}  // namespace zembla
