/*
 * Gathers the play screen's sprites from the shared set by file name, one lookup each.
 */
#include "match/PlaySprites.h"

#include "app/SharedSprites.h"

namespace zembla {

// The struct only stores the pointers that get returns and owns none of them, so they are good
// only as long as the shared set keeps its sprites.
PlaySprites PlaySprites::from(SharedSprites& s) {
    PlaySprites p;
    p.gameBack = s.get("GameBack.spr");
    p.cursor = s.get("Cursor.spr");
    p.timer = s.get("Timer.spr");
    p.scoreGage = s.get("ScoreGage.spr");
    p.magicEye = s.get("MagicEye.spr");
    p.counter = s.get("Counter.spr");
    p.clear = s.get("clear.spr");
    p.magicPerfect = s.get("magic_perfect.spr");
    p.magicTwinkle = s.get("MagicTwinkle.spr");
    p.hintItem = s.get("HintItem.spr");
    p.win = s.get("win.spr");
    p.lose = s.get("lose.spr");
    p.hurry = s.get("hurry.spr");
    p.half = s.get("half.spr");
    p.start = s.get("start.spr");
    p.opening = s.get("Opening.spr");
    return p;
}

}  // namespace zembla
