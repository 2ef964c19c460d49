/*
 * Builds the fixed tables of every sprite file, bitmap, sound and music track that the asset tools
 * produce, along with a start-up order for the sprite files. The local Sprite builder adds frames
 * and animations to one SpriteSpec and returns each new item's index, so the numbers written into
 * the notes line up with the order of the calls. Each sprite file has its own builder function,
 * and buildSprites collects them in a fixed order. Bitmaps go through bmp and its button, dialog
 * and form shorthands. Each public accessor keeps its table in a function-local static that is
 * built on the first call and returned by const reference from then on.
 */
#include "Manifest.h"

#include <cstdio>

namespace zembla::assets {

namespace {

using namespace palette;

// Builds one sprite's table; indices are checked as they are written so the
// manifest reads like the places that use it.
struct Sprite {
    // The spec being filled. Each builder function returns a copy of it through `return s.spec`,
    // and lose and clear replace it wholesale.
    SpriteSpec spec;
    // startup defaults to true. Among the builders, only intro passes false, and Intro.spr is also
    // the only built sprite that startupQueue leaves out.
    explicit Sprite(std::string file, std::string note, bool startup = true) {
        spec.file = std::move(file);
        spec.note = std::move(note);
        spec.startup = startup;
    }
    // Returns the new frame's index, which is the frame count before the push. In gameBack the
    // five calls return 0 through 4, matching the "0:" to "4:" prefixes of their notes. The braced
    // list fills the frame record in its member order.
    int frame(int w, int h, Look look, Rgb colour, std::string label, int variant, std::string note) {
        spec.frames.push_back({w, h, look, colour, std::move(label), variant, std::move(note)});
        return int(spec.frames.size()) - 1;
    }
    // One sprite button: `images` frames (normal, hover, pressed[, disabled]).
    int button(int images, int w, int h, Rgb colour, const std::string& label, const std::string& note,
               Look look = Look::Button) {
        int first = int(spec.frames.size());
        for (int s = 0; s < images; ++s) frame(w, h, look, colour, label, s, note);
        return first;
    }
    // Returns the animation's index in call order. The frame numbers it receives refer to this
    // spec's own frame list, so they must already exist or be added later by the same builder.
    int anim(std::vector<int> frames, int stepMs, Motion motion, std::string note) {
        spec.animations.push_back({std::move(frames), stepMs, motion, std::move(note)});
        return int(spec.animations.size()) - 1;
    }
    // Builds the run first, first+1, …, first+count-1. For example, span(16, 4) gives {16, 17, 18,
    // 19}. A count of zero or less yields an empty list.
    std::vector<int> span(int first, int count) {
        std::vector<int> v;
        for (int i = 0; i < count; ++i) v.push_back(first + i);
        return v;
    }
};

std::string num(int v) {
    return std::to_string(v);
}

// Frame 0 is the full 1024 x 768 room; frames 1 to 4 are the dividers and picture frames whose
// positions are written in their notes.
SpriteSpec gameBack() {
    Sprite s("GameBack.spr", "game room screen");
    // Set here and in intro, the two sprites whose frame 0 is a 1024 x 768 backdrop.
    s.spec.jpegLarge = true;
    s.frame(1024, 768, Look::Backdrop, kTeal, "game", 0, "0: room background at 0,0");
    s.frame(758, 20, Look::Divider, kTealDark, "", 0, "1: backdrop between stacked pictures at 132,312");
    s.frame(20, 574, Look::Divider, kTealDark, "", 1, "2: backdrop between side-by-side pictures at 506,30");
    s.frame(758, 574, Look::PictureFrame, kTealDark, "", 0, "3: frame around stacked pictures at 132,30");
    s.frame(758, 574, Look::PictureFrame, kTealDark, "", 1,
            "4: frame around side-by-side pictures at 132,30");
    return s.spec;
}

SpriteSpec level() {
    // The icon for grade g sits at frame g - 2. The loop's g runs from 0 to 4, and its notes print
    // g + 2, so frame 0 reads "grade 2" and frame 4 reads "grade 6".
    Sprite s("Level.spr", "grade icons of the invitation lists, frame = grade - 2");
    const char* names[] = {"하", "중", "상", "프", "명"};
    Rgb colours[] = {kMint, kSky, kPlum, kCoral, kMustard};
    for (int g = 0; g < 5; ++g)
        s.frame(15, 15, Look::Icon, colours[g], names[g], 0, "grade " + num(g + 2) + " icon, 15x15");
    return s.spec;
}

SpriteSpec charBack() {
    Sprite s("CharBack.spr", "seat boxes of the game room");
    // The notes and colours are parallel arrays read with the same index i, so both must keep
    // seven entries to match the loop bound.
    const char* notes[] = {"0: occupied seat",
                           "1: the local user's seat",
                           "2: empty seat",
                           "3: team 1 seat",
                           "4: team 2 seat",
                           "5: team 3 seat",
                           "6: flashing seat (game event)"};
    Rgb colours[] = {kCream, kMustard, kGrey, kCoral, kSky, kPlum, kWhite};
    for (int i = 0; i < 7; ++i) s.frame(120, 100, Look::Seat, colours[i], "", i, notes[i]);
    return s.spec;
}

// n must be 1, 2 or 3, because colours[n - 1] reads a three-entry array. The frame size is 40 +
// 8n, which gives 48 x 48 for n = 1 and 64 x 64 for n = 3.
SpriteSpec starEffect(int n) {
    Sprite s("StarEf" + num(n) + ".spr", "star effect " + num(n));
    Rgb colours[] = {kMustard, kSky, kCoral};
    for (int i = 0; i < 6; ++i)
        s.frame(40 + 8 * n, 40 + 8 * n, Look::Sparkle, colours[n - 1], "", i, "twinkle phase");
    // A single looping animation over the six phases at 70 ms per step.
    s.anim(s.span(0, 6), 70, Motion::Cycle, "0: star twinkle");
    return s.spec;
}

SpriteSpec cursor() {
    Sprite s("Cursor.spr", "cursor, find markers and their animations");
    // Frames 0..186: cursor poses in groups of eight; a group per cursor mode.
    const char* groups[] = {"normal", "press", "moving left", "moving right", "hurry left", "hurry right",
                            "wrong",  "right", "idle",        "hurry normal", "wrong mark", "hurry press",
                            "busy",   "spare", "spare",       "spare",        "spare",      "spare",
                            "spare",  "spare", "spare",       "spare",        "spare",      "spare"};
    // Fills frames 0 to 186 with poses. The group name is groups[i / 8]; for i = 186 that is entry
    // 23, the last of the 24 names, so 24 groups of eight would reach index 191 but only 187
    // frames are made.
    for (int i = 0; i < 187; ++i)
        s.frame(48, 48, Look::Cursor, kTealDark, "", i, num(i) + ": cursor pose (" + groups[i / 8] + ")");
    // Frame 187. The markers that follow take fixed blocks in order: 188–192 individual, 193–195
    // team, 196–201 seats and 202–214 twinkles. Each note computes its number from those bases, so
    // the notes stay correct only while the blocks are added in this order.
    s.frame(60, 72, Look::Shadow, kInk, "", 0, "187: marker shadow, centred on a found difference");
    Rgb individual[] = {kCoral, kMustard, kMint, kSky, kPlum};
    for (int r = 0; r < 5; ++r)
        s.frame(60, 72, Look::Marker, individual[r], "", r,
                num(188 + r) + ": individual find marker " + num(r));
    Rgb teams[] = {kCoral, kSky, kPlum};
    // Every team marker uses variant 5 and is labelled with its team number; team t + 1 lands at
    // frame 193 + t.
    for (int t = 0; t < 3; ++t)
        s.frame(60, 72, Look::Marker, teams[t], num(t + 1) + "팀", 5,
                num(193 + t) + ": team " + num(t + 1) + " marker");
    Rgb seats[] = {kCoral, kSky, kMint, kMustard, kPlum, kTeal};
    // Seat markers use variant 6 and are labelled 1 to 6, while the note names seats 0 to 5.
    for (int q = 0; q < 6; ++q)
        s.frame(60, 72, Look::Marker, seats[q], num(q + 1), 6,
                num(196 + q) + ": competitive marker of seat " + num(q));
    // Thirteen white sparkle phases, frames 202 to 214, which the marker animations below draw
    // from.
    for (int v = 0; v < 13; ++v)
        s.frame(60, 72, Look::Sparkle, kWhite, "", v, num(202 + v) + ": marker twinkle phase " + num(v));
    // Maps a pose group to its eight frames; poses(6), for example, gives frames 48 to 55. It
    // captures s by reference, so it adds to the same spec.
    auto poses = [&](int group) { return s.span(group * 8, 8); };
    // Animation numbers count the anim calls, not the pose groups. The normal cursor cycles only
    // the first four poses of group 0, and the moving and hurry animations likewise use four of
    // their eight.
    s.anim(s.span(0, 4), 180, Motion::Cycle, "0: normal cursor");
    s.anim(poses(1), 40, Motion::Cycle, "1: press");
    s.anim(s.span(16, 4), 120, Motion::Cycle, "2: moving left");
    s.anim(s.span(24, 4), 120, Motion::Cycle, "3: moving right");
    s.anim(s.span(32, 4), 90, Motion::Cycle, "4: hurry, moving left");
    s.anim(s.span(40, 4), 90, Motion::Cycle, "5: hurry, moving right");
    s.anim(poses(6), 60, Motion::Cycle, "6: reaction to a wrong click");
    s.anim(poses(7), 60, Motion::Cycle, "7: reaction to a right click");
    // Animation 8 uses group 12, the "busy" entry of groups; groups 8 to 11 are used further down,
    // as animations 15 to 17.
    s.anim(poses(12), 100, Motion::Cycle, "8: busy (spare)");
    // Adds animations 9 to 13: each shows the marker frame 188 + r, then the even twinkle phases
    // 202, 204 and 206.
    for (int r = 0; r < 5; ++r)
        s.anim({188 + r, 202, 204, 206}, 90, Motion::Pop,
               num(9 + r) + ": appear of individual marker " + num(r));
    // Frames 80 to 83 open group 10, since 80 / 8 = 10, which is the "wrong mark" entry of groups.
    s.anim({80, 81, 82, 83}, 110, Motion::Burst, "14: wrong-click mark at (x-30, y-42)");
    s.anim(poses(8), 220, Motion::Cycle, "15: idle");
    s.anim(poses(9), 90, Motion::Cycle, "16: hurry normal cursor");
    s.anim(poses(11), 40, Motion::Cycle, "17: hurry press (spare)");
    // These three calls run in team 2, 3, 1 order, so team 2 becomes animation 18 and team 1
    // becomes 20. Frame 193 + t is team t + 1, which makes 194 team 2. The team pops use the odd
    // twinkles 203 and 205.
    s.anim({194, 203, 205}, 90, Motion::Pop, "18: appear of the team 2 marker");
    s.anim({195, 203, 205}, 90, Motion::Pop, "19: appear of the team 3 marker");
    s.anim({193, 203, 205}, 90, Motion::Pop, "20: appear of the team 1 marker");
    // Adds animations 21 to 26: the seat-q marker 196 + q, then twinkles 202 and 207.
    for (int q = 0; q < 6; ++q)
        s.anim({196 + q, 202, 207}, 90, Motion::Pop,
               num(21 + q) + ": appear of the competitive marker of seat " + num(q));
    return s.spec;
}

SpriteSpec topButton() {
    Sprite s("TopButton.spr", "game room top buttons, four images per button");
    // Each button adds four frames, so image i occupies frames 4i to 4i+3, as the notes spell out
    // for images 0 to 7.
    s.button(4, 25, 22, kTeal, "_", "image 0 (frames 0-3): minimise at 946,0");
    s.button(4, 26, 22, kCoral, "X", "image 1 (frames 4-7): leave the room at 996,0");
    s.button(4, 42, 22, kTeal, "도움", "image 2 (frames 8-11): spare");
    s.button(4, 42, 22, kTeal, "옵션", "image 3 (frames 12-15): options at 901,0");
    s.button(4, 42, 22, kTeal, "정보", "image 4 (frames 16-19): spare");
    s.button(4, 42, 22, kMint, "초대", "image 5 (frames 20-23): invitation window at 859,0");
    s.button(4, 42, 22, kCoral, "추방", "image 6 (frames 24-27): banish vote at 817,0");
    s.button(4, 25, 22, kTeal, "□", "image 7 (frames 28-31): full screen at 971,0");
    return s.spec;
}

SpriteSpec magicEye() {
    Sprite s("MagicEye.spr", "hint button and hint gauge");
    s.button(4, 110, 44, kPlum, "매직아이", "image 0 (frames 0-3): hint button at 802,607");
    // Ten glow phases follow the button's four frames, so the note adds 4 to give frames 4 to 13.
    for (int i = 0; i < 10; ++i)
        s.frame(110, 44, Look::Glow, kMustard, "", i, num(4 + i) + ": hint button glow phase");
    // The gauge fill and its track take frames 14 and 15, right after the glow run.
    s.frame(321, 18, Look::Gauge, kPlum, "", 0, "14: hint gauge fill at 481,622, clipped to the drawn width");
    s.frame(321, 18, Look::GaugeFrame, kPlum, "", 0, "15: hint gauge track (spare)");
    // Animation 0 holds frame 0 alone, which is the button's first image.
    s.anim(s.span(0, 1), 400, Motion::Hold, "0: hint button resting");
    s.anim(s.span(4, 10), 70, Motion::Pulse, "1: hint button glow at 802,607 while the hint is available");
    return s.spec;
}

SpriteSpec chatBox() {
    Sprite s("ChatBox.spr", "game room chat box buttons");
    // Passes the arrow, thumb and later looks through button's last argument; the report button
    // keeps the default Button look.
    s.button(4, 16, 14, kTeal, "", "image 0 (frames 0-3): scroll up", Look::ArrowUp);
    s.button(4, 16, 14, kTeal, "", "image 1 (frames 4-7): scroll down", Look::ArrowDown);
    s.button(4, 16, 20, kTeal, "", "image 2 (frames 8-11): thumb", Look::Thumb);
    s.button(4, 24, 20, kCoral, "112", "image 3 (frames 12-15): report the chat at 308,741");
    // Four buttons of four frames each come first, so the ground lands at frame 16.
    s.frame(317, 65, Look::Bar, kTealDark, "", 0, "16: chat box ground at 14,672 (spare)");
    return s.spec;
}

SpriteSpec userBack() {
    Sprite s("UserBack.spr", "name plates of the seat boxes");
    Rgb colours[] = {kTeal, kMustard, kCoral, kSky, kPlum, kGrey};
    const char* notes[] = {"0: name plate",   "1: the local user's plate", "2: team 1 plate",
                           "3: team 2 plate", "4: team 3 plate",           "5: empty seat plate"};
    // The six plates are 110 x 18 and differ only in colour; index i matches the prefix in
    // notes[i].
    for (int i = 0; i < 6; ++i) s.frame(110, 18, Look::Bar, colours[i], "", i, notes[i]);
    return s.spec;
}

SpriteSpec counter() {
    Sprite s("Counter.spr", "picture counter");
    // Frames 0 to 9 are small white digits, 10 is the slash, 11 to 20 are highlighted digits, 21
    // to 30 show the current picture, and 31 to 41 show "/0" to "/10".
    for (int d = 0; d < 10; ++d)
        s.frame(12, 16, Look::Digit, kWhite, num(d), 0, num(d) + ": small digit " + num(d));
    s.frame(12, 16, Look::Digit, kWhite, "/", 0, "10: small slash");
    // Frame i is labelled with the digit i - 11, so frames 11 to 20 show 0 to 9.
    for (int i = 11; i < 21; ++i)
        s.frame(12, 16, Look::Digit, kMustard, num(i - 11), 0, num(i) + ": small highlighted digit (spare)");
    for (int i = 0; i < 10; ++i)
        s.frame(40, 30, Look::Digit, kMustard, num(i + 1), 0,
                num(21 + i) + ": current picture " + num(i + 1) + " at 928,722");
    // The bound is inclusive, so this adds eleven frames: n = 10 lands at 31 + 10 = 41.
    for (int n = 0; n <= 10; ++n)
        s.frame(40, 30, Look::Digit, kWhite, "/" + num(n), 0,
                num(31 + n) + ": of " + num(n) + " pictures at 972,722");
    return s.spec;
}

SpriteSpec timer() {
    Sprite s("Timer.spr", "match timer bar at 351,646");
    // Sixty-one frames, because both ends 0 and 60 are included. Each frame's variant equals its
    // step number.
    for (int i = 0; i <= 60; ++i)
        s.frame(136, 20, Look::Timer, kMint, "", i, num(i) + ": timer at step " + num(i));
    return s.spec;
}

SpriteSpec scoreGage() {
    Sprite s("ScoreGage.spr", "score gauges at 495,659");
    const char* pics[] = {"6장", "8장", "10장"};
    // Frames 0 to 2 are grounds for the three picture counts named in pics.
    for (int k = 0; k < 3; ++k)
        s.frame(380, 100, Look::GaugeFrame, kTealDark, pics[k], 0, num(k) + ": gauge ground for " + pics[k]);
    s.frame(360, 10, Look::Gauge, kSky, "", 0, "3: other player's bar");
    s.frame(360, 10, Look::Gauge, kMustard, "", 0, "4: own bar");
    s.frame(8, 12, Look::Icon, kSky, "", 0, "5: other player's bar end");
    s.frame(8, 12, Look::Icon, kMustard, "", 0, "6: own bar end / own team's end marker");
    Rgb teams[] = {kCoral, kSky, kPlum};
    // Three blocks of three team frames start at 7, 10 and 13, followed by the bar ends at 16 to
    // 18. Each note adds the block base to t.
    for (int t = 0; t < 3; ++t)
        s.frame(16, 44, Look::Icon, teams[t], num(t + 1), 0, num(7 + t) + ": team label (two teams) at x-18");
    for (int t = 0; t < 3; ++t)
        s.frame(16, 28, Look::Icon, teams[t], num(t + 1), 0, num(10 + t) + ": team label (three teams)");
    for (int t = 0; t < 3; ++t) s.frame(360, 10, Look::Gauge, teams[t], "", 0, num(13 + t) + ": team bar");
    for (int t = 0; t < 3; ++t) s.frame(8, 12, Look::Icon, teams[t], "", 0, num(16 + t) + ": team bar end");
    return s.spec;
}

SpriteSpec setting() {
    Sprite s("Setting.spr", "waiting-room settings board and its buttons, four images per button");
    // Five four-image buttons cover frames 0 to 19, so the board and the marker land at 20 and 21.
    s.button(4, 44, 44, kCoral, "1팀", "image 0 (frames 0-3): team 1 at 590,322");
    s.button(4, 44, 44, kSky, "2팀", "image 1 (frames 4-7): team 2 at 636,322");
    s.button(4, 44, 44, kPlum, "3팀", "image 2 (frames 8-11): team 3 at 682,322");
    s.button(4, 136, 44, kMint, "개인전", "image 3 (frames 12-15): individual at 586,265");
    s.button(4, 140, 50, kMustard, "게임 시작", "image 4 (frames 16-19): start the match at 585,389");
    s.frame(500, 300, Look::Board, kCream, "", 0, "20: settings board at 248,219");
    s.frame(64, 22, Look::Glow, kMustard, "", 1, "21: option marker at the chosen cell");
    return s.spec;
}

SpriteSpec stageBtn() {
    Sprite s("StageBtn.spr", "picture switch buttons, four images per button");
    // Frames 0 to 3 show the previous-picture button and 4 to 7 the next.
    s.button(4, 44, 44, kTeal, "◀", "image 0 (frames 0-3): previous picture at 915,651");
    s.button(4, 44, 44, kTeal, "▶", "image 1 (frames 4-7): next picture at 963,651");
    return s.spec;
}

SpriteSpec number() {
    Sprite s("Number.spr", "digits for counts");
    // Frames 0 to 9 hold digits, and 10 and 11 hold the plus and minus signs.
    for (int d = 0; d < 10; ++d)
        s.frame(14, 20, Look::Digit, kWhite, num(d), 0, num(d) + ": digit " + num(d));
    s.frame(14, 20, Look::Digit, kWhite, "+", 0, "10: plus");
    s.frame(14, 20, Look::Digit, kWhite, "-", 0, "11: minus");
    return s.spec;
}

SpriteSpec roomMaster() {
    Sprite s("RoomMaster.spr", "room master's crown over the seat box");
    s.frame(28, 20, Look::Icon, kMustard, "♛", 0, "0: crown");
    // The shine frames 1 to 4 use variants 0 to 3. The crown animation shows the crown and then
    // its four shine frames.
    for (int i = 0; i < 4; ++i) s.frame(28, 20, Look::Sparkle, kWhite, "", i, num(1 + i) + ": crown shine");
    s.anim({0, 1, 2, 3, 4}, 120, Motion::Hold, "0: crown with its shine");
    return s.spec;
}

SpriteSpec result() {
    Sprite s("Result.spr", "result board");
    s.frame(600, 360, Look::ResultBoard, kCream, "게임 결과", 0, "0: board at 200,190");
    // Frame 1 is the highlight bar; the badge blocks that follow are placed by index arithmetic.
    s.frame(540, 24, Look::Bar, kMustard, "", 0, "1: the local user's row at 237,y");
    Rgb teams[] = {kCoral, kSky, kPlum};
    const char* ranks[] = {"1", "2", "3"};
    // The team badge for team t and rank r sits at 2 + 3t + r; t = 2, r = 2 gives frame 10, the
    // last of that block.
    for (int t = 0; t < 3; ++t)
        for (int r = 0; r < 3; ++r)
            s.frame(36, 22, Look::Icon, teams[t], ranks[r], 0,
                    num(2 + t * 3 + r) + ": team " + num(t + 1) + " badge, team rank " + num(r));
    // Rank badges take frames 11 to 16. Only the first one is coloured mustard, and each is
    // labelled with r + 1.
    for (int r = 0; r < 6; ++r)
        s.frame(36, 22, Look::Icon, r == 0 ? kMustard : kTeal, num(r + 1) + "위", 0,
                num(11 + r) + ": rank badge " + num(r));
    for (int i = 17; i < 22; ++i) s.frame(36, 22, Look::Icon, kGrey, "", 0, num(i) + ": spare badge");
    // Time digits take frames 22 to 31, and the colon and the spare take 32 and 33.
    for (int d = 0; d < 10; ++d)
        s.frame(22, 30, Look::Digit, kTealDark, num(d), 0, num(22 + d) + ": time digit " + num(d));
    s.frame(22, 30, Look::Digit, kTealDark, ":", 0, "32: time colon");
    s.frame(22, 30, Look::Digit, kTealDark, " ", 0, "33: spare");
    s.frame(40, 20, Look::Icon, kCoral, "연승", 0, "34: streak mark style 1, first image, at 742,y+3");
    s.frame(40, 20, Look::Icon, kMustard, "연승", 0, "35: streak mark style 1, second image");
    // Frames 36 to 39 are placeholders that keep the gauge frames at their numbered indices, 40
    // and 41.
    for (int i = 36; i < 40; ++i) s.frame(40, 20, Look::Icon, kGrey, "", 0, num(i) + ": spare");
    s.frame(144, 16, Look::GaugeFrame, kTealDark, "", 1, "40: level gauge frame at x+36, y-4");
    s.frame(100, 12, Look::Gauge, kMint, "", 0, "41: level gauge bar, clipped to x+39..x+39+bar");
    s.frame(100, 12, Look::Gauge, kCoral, "", 0, "42: spare bar");
    s.frame(40, 20, Look::Icon, kGrey, "", 0, "43: spare");
    // The second streak style sits at 44 and 45, after the spare at 43.
    s.frame(40, 20, Look::Icon, kPlum, "대박", 0, "44: streak mark style 2, first image");
    s.frame(40, 20, Look::Icon, kSky, "대박", 0, "45: streak mark style 2, second image");
    return s.spec;
}

// A banner: title frame 0, sparkles 1..4; animation 0 pops the title in.
SpriteSpec banner(const std::string& file, const std::string& text, int w, int h, Rgb colour,
                  const std::string& where, bool looping) {
    // Frame 0 is the title, and frames 1 to 4 are 36 x 36 sparkles with variants 0, 3, 6 and 9.
    // The `looping` flag changes only the step (160 or 220 ms) and the note; the motion is Pop
    // either way.
    Sprite s(file, "banner " + text + " at " + where);
    s.frame(w, h, Look::Banner, colour, text, 0, "0: title");
    for (int i = 0; i < 4; ++i) s.frame(36, 36, Look::Sparkle, kWhite, "", i * 3, num(1 + i) + ": sparkle");
    s.anim({0, 1, 2, 3, 4}, looping ? 160 : 220, Motion::Pop,
           looping ? "0: pops in and keeps twinkling (looped)" : "0: pops in once");
    return s.spec;
}

SpriteSpec lose() {
    // Starts from the plain banner, which already holds frames 0 to 4 and one animation.
    SpriteSpec spec = banner("lose.spr", "패배", 320, 110, kSky, "352,117", false);
    // The constructor's file, note and startup are overwritten on the next line by the whole
    // banner spec. Further calls therefore continue the banner's frame and animation counts.
    Sprite s(spec.file, spec.note);
    s.spec = spec;
    // Becomes animation 1, because the banner's pop-in already occupies index 0.
    s.anim({0}, 1000, Motion::Hold, "1: held after the drop");
    // Changes the banner's animation 0 after the fact, swapping Pop for Slide. The frames and step
    // stay as banner set them.
    s.spec.animations[0].motion = Motion::Slide;
    s.spec.animations[0].note = "0: drops in once";
    return s.spec;
}

SpriteSpec clear() {
    SpriteSpec spec = banner("clear.spr", "CLEAR!", 470, 170, kMint, "276,164", false);
    Sprite s(spec.file, spec.note);
    s.spec = spec;
    // Confetti takes frames 5 to 11, with variant equal to the index, and the stamp lands at 12.
    for (int i = 5; i < 12; ++i) s.frame(36, 36, Look::Sparkle, kMustard, "", i, num(i) + ": confetti");
    s.frame(340, 110, Look::Stamp, kCoral, "완료", 0, "12: cleared stamp at 341,234");
    // Extends the banner's animation to the title, the four sparkles and the first four confetti
    // frames. Confetti 9 to 11 and the stamp at 12 are not listed in any animation.
    s.spec.animations[0].frames = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    return s.spec;
}

SpriteSpec item() {
    Sprite s("Item.spr", "item slots");
    const char* names[] = {"없애기", "힌트", "범위"};
    // Item kind k, from 1 to 15, sits at frame k - 1 with variant k. Only kinds 1 to 3 get a label
    // from names; the rest are left blank and marked spare.
    for (int k = 1; k <= 15; ++k)
        s.frame(34, 34, Look::Item, kMustard, k <= 3 ? names[k - 1] : "", k,
                num(k - 1) + ": icon of item kind " + num(k) + (k <= 3 ? " at 134+39i,621" : " (spare)"));
    // The sparkle frames 15 to 21 get variants 0 to 6; the new-item animation below plays them.
    for (int i = 15; i < 22; ++i)
        s.frame(34, 34, Look::Sparkle, kMustard, "", i - 15, num(i) + ": new-item sparkle");
    // The tooltip ground sits at 22, the slot glows at 23 to 27 and the cover at 28, each after
    // the one before.
    s.frame(210, 26, Look::Bubble, kTealDark, "", 0, "22: tooltip ground at 59+39n,596");
    s.frame(48, 48, Look::Glow, kMustard, "", 2, "23: selected slot, blink image 1 at 127+39n,614");
    s.frame(48, 48, Look::Glow, kCoral, "", 2, "24: selected slot, blink image 2");
    s.frame(48, 48, Look::Glow, kGrey, "", 2, "25: spare");
    s.frame(48, 48, Look::Glow, kGrey, "", 2, "26: spare");
    s.frame(48, 48, Look::Glow, kGrey, "", 2, "27: spare");
    s.frame(206, 46, Look::Panel, kGrey, "노템 게임", 0,
            "28: cover over the slots in a no-item game at 128,615");
    // Plays only the sparkle frames 15 to 21, not the item icon.
    s.anim({15, 16, 17, 18, 19, 20, 21}, 60, Motion::Burst, "0: new item at 107+39i,594");
    return s.spec;
}

SpriteSpec magicPerfect() {
    Sprite s("magic_perfect.spr", "magic eye title and perfect banner");
    s.frame(430, 90, Look::Banner, kPlum, "매직아이!", 0, "0: magic eye title");
    s.frame(630, 200, Look::Banner, kMustard, "PERFECT!", 0, "1: perfect title");
    // Six sparkles with variants 0, 2, …, 10 take frames 2 to 7. The magic eye title uses the
    // first three, and the perfect title uses all six.
    for (int i = 0; i < 6; ++i) s.frame(40, 40, Look::Sparkle, kWhite, "", i * 2, num(2 + i) + ": sparkle");
    s.anim({0, 2, 3, 4}, 200, Motion::Pop, "0: magic eye title at 296,36");
    s.anim({1, 2, 3, 4, 5, 6, 7}, 260, Motion::Pop, "1: perfect at 197,7");
    return s.spec;
}

SpriteSpec blowOut() {
    Sprite s("BlowOut.spr", "items blown away");
    for (int i = 0; i < 6; ++i)
        s.frame(90, 90, Look::Burst, kCoral, "", i, num(i) + ": puff phase " + num(i));
    // One 80 ms animation that plays all six puff frames in order.
    s.anim(s.span(0, 6), 80, Motion::Burst, "0: blow-out over a slot at 78+39i,561");
    return s.spec;
}

SpriteSpec magicTwinkle() {
    Sprite s("MagicTwinkle.spr", "twinkles after the magic eye title");
    // Odd frames are mustard and even frames white, since i % 2 is nonzero for odd i.
    for (int i = 0; i < 8; ++i)
        s.frame(44, 44, Look::Sparkle, i % 2 ? kMustard : kWhite, "", i, num(i) + ": twinkle");
    s.anim(s.span(0, 8), 90, Motion::Burst, "0: twinkles over the play area at 109,15");
    // back() refers to the animation just added, so the two spread values must be set before the
    // next anim call. Animation 1 gets none.
    s.spec.animations.back().spreadWidth = 760;
    s.spec.animations.back().spreadHeight = 560;
    // The short twinkle uses only the odd, mustard frames.
    s.anim({1, 3, 5, 7}, 120, Motion::Burst, "1: short twinkle (spare)");
    return s.spec;
}

SpriteSpec itemEffect() {
    Sprite s("ItemEffect.spr", "catchable item: the puppy with a gift");
    const char* poses[] = {"appear low", "appear high", "wait 1",  "wait 2",   "hover 1",
                           "hover 2",    "leave 1",     "leave 2", "caught 1", "caught 2"};
    for (int i = 0; i < 10; ++i)
        s.frame(68, 73, Look::Puppy, kMustard, "", i, num(i) + ": puppy, " + poses[i]);
    // Animations are numbered by call order rather than by pose order. Leaving (6, 7) becomes
    // animation 1, while waiting (2, 3) comes last, as animation 4.
    s.anim({0, 1}, 150, Motion::Cycle, "0: appearing");
    s.anim({6, 7, 6, 7}, 120, Motion::Slide, "1: leaving");
    s.anim({4, 5}, 150, Motion::Cycle, "2: hovered (looping)");
    s.anim({8, 9, 8, 9}, 100, Motion::Cycle, "3: caught");
    s.anim({2, 3}, 300, Motion::Cycle, "4: waiting (looping)");
    return s.spec;
}

SpriteSpec hintItem() {
    Sprite s("HintItem.spr", "hints of the hint items");
    // The ring and the circle use Marker variants 7 and 8, which follow the 0 to 6 used in
    // Cursor.spr.
    s.frame(112, 106, Look::Marker, kMustard, "", 7, "0: exact hint ring");
    s.frame(112, 106, Look::Glow, kMustard, "", 0, "1: exact hint glow");
    s.frame(222, 222, Look::Marker, kSky, "", 8, "2: area hint circle");
    s.frame(222, 222, Look::Glow, kSky, "", 0, "3: area hint glow");
    // 56 and 53 are half of the 112 x 106 frame, so the ring centres on the point. The area hint's
    // 111 is likewise half of 222.
    s.anim({1, 0}, 260, Motion::Pulse, "0: exact hint at centre-(56,53)");
    s.anim({3, 2}, 400, Motion::Pulse, "1: area hint at centre+(dx,dy)-(111,111)");
    return s.spec;
}

SpriteSpec opening() {
    Sprite s("Opening.spr", "room opening at 140,38");
    // The two curtains share size and colour and differ only by variant, 0 for left and 1 for
    // right.
    s.frame(371, 558, Look::Curtain, kCoral, "", 0, "0: left curtain");
    s.frame(371, 558, Look::Curtain, kCoral, "", 1, "1: right curtain");
    s.frame(742, 110, Look::Banner, kTeal, "틀린그림찾기", 1, "2: title ribbon");
    // A single Part animation covers both curtains and the ribbon, at 1400 ms per step.
    s.anim({0, 1, 2}, 1400, Motion::Part, "0: curtains open once, the ribbon drops");
    s.anim({2}, 1000, Motion::Hold, "1: the ribbon held over the play area");
    return s.spec;
}

SpriteSpec flyingItem() {
    Sprite s("FlyingItem.spr", "thrown items and their hits");
    for (int k = 1; k <= 15; ++k)
        s.frame(32, 32, Look::Item, kMustard, "", k, num(k - 1) + ": flying item kind " + num(k));
    for (int i = 0; i < 6; ++i)
        s.frame(80, 80, Look::Burst, kMustard, "", i, num(15 + i) + ": hit burst phase " + num(i));
    s.anim(s.span(0, 3), 80, Motion::Cycle, "0: spinning item (spare)");
    s.anim(s.span(15, 6), 70, Motion::Burst, "1: plain hit (spare)");
    s.anim(s.span(15, 3), 70, Motion::Burst, "2: spare");
    // Animations 0 to 2 come first, so the hit of kind k becomes animation k + 2. For example,
    // kind 1 is animation 3, which shows frame 0 and then bursts 15 to 20.
    for (int k = 1; k <= 15; ++k)
        s.anim({k - 1, 15, 16, 17, 18, 19, 20}, 70, Motion::Burst,
               num(k + 2) + ": hit of item kind " + num(k));
    return s.spec;
}

SpriteSpec titleListBack() {
    Sprite s("TitleListBack.spr", "channel list");
    // The three frames stack as the list ground and then the two row highlights.
    s.frame(502, 623, Look::Panel, kCream, "", 2, "0: list background at 0,0 of the 502x623 list");
    s.frame(464, 32, Look::Bar, kMustard, "", 0, "1: selected row highlight");
    s.frame(464, 32, Look::Bar, kSky, "", 0, "2: hovered row highlight");
    return s.spec;
}

SpriteSpec titleListBackBtn() {
    // Here each button is a single frame rather than a run, so frame index and button number are
    // the same. Frame 3 differs from frame 4 only in variant and colour.
    Sprite s("TitleListBackBtn.spr", "channel list buttons, one image each (frame = the button)");
    s.frame(48, 36, Look::Button, kTeal, "상태", 0, "0: header at 0,0");
    s.frame(273, 36, Look::Button, kTeal, "채널", 0, "1: header at 48,0");
    s.frame(181, 36, Look::Button, kTeal, "인원", 0, "2: header at 321,0");
    s.frame(64, 26, Look::Button, kTeal, "입장", 1, "3: row button hovered (spare)");
    s.frame(64, 26, Look::Button, kMint, "입장", 0, "4: row button at 400,40+34i");
    s.frame(20, 21, Look::ArrowDown, kTeal, "", 0, "5: scroll down at 480,596");
    s.frame(20, 21, Look::ArrowUp, kTeal, "", 0, "6: scroll up at 480,40");
    s.frame(16, 40, Look::Thumb, kTeal, "", 0, "7: thumb at 482,61");
    return s.spec;
}

SpriteSpec stateIcon() {
    Sprite s("StateIcon.spr", "channel state icons, animated");
    const char* labels[] = {"●", "닫", "여유", "혼잡", "만원", "↑"};
    Rgb colours[] = {kMustard, kGrey, kMint, kMustard, kCoral, kSky};
    // Frames 0 to 5 are the base icons.
    for (int i = 0; i < 6; ++i)
        s.frame(24, 24, Look::Icon, colours[i], labels[i], 0, num(i) + ": state icon " + num(i));
    // Adds two glints per icon at 5 + 2i + p: icon 0 gets 6 and 7, and icon 5 gets 16 and 17. The
    // colour passes 0.25 and then 0.5 to lighter.
    for (int i = 0; i < 6; ++i)
        for (int p = 1; p <= 2; ++p)
            s.frame(24, 24, Look::Icon, colours[i].lighter(0.25 * p), labels[i], 0,
                    num(5 + 2 * i + p) + ": icon " + num(i) + " glint");
    // Each icon's animation runs base, glint 1, glint 2 and back to base at 250 ms per step.
    for (int i = 0; i < 6; ++i)
        s.anim({i, 5 + 2 * i + 1, 5 + 2 * i + 2, i}, 250, Motion::Cycle,
               num(i) + ": icon " + num(i) + " animated");
    return s.spec;
}

SpriteSpec lobyRoomImg() {
    Sprite s("LobyRoomImg.spr", "room state icons of the room list");
    // 16 x 16: the room number is drawn right of it, from row left + 23.
    for (int i = 0; i < 8; ++i)
        s.frame(16, 16, Look::Icon, i % 4 == 3 ? kCoral : kMint, "", i >= 4 ? 1 : 0,
                num(i) + (i % 4 == 3 ? ": full or playing" : ": open") + (i >= 4 ? ", private" : ""));
    return s.spec;
}

SpriteSpec lobyListBack() {
    Sprite s("LobyListBack.spr", "room list");
    s.frame(694, 481, Look::Panel, kCream, "", 1, "0: whole list background (694x481)");
    s.frame(645, 34, Look::Bar, kMustard, "", 0, "1: selected row bar at 13,40+34r");
    s.frame(645, 34, Look::Bar, kSky, "", 0, "2: hovered row bar");
    return s.spec;
}

SpriteSpec lobyListBackBtn() {
    Sprite s("LobyListBackBtn.spr", "room list buttons, three images per button (image i = frames 3i..3i+2)");
    // Three images per button, so button i covers frames 3i to 3i+2.
    s.button(3, 21, 20, kTeal, "", "image 0: scroll up at 667,34", Look::ArrowUp);
    s.button(3, 21, 20, kTeal, "", "image 1: scroll down at 667,424", Look::ArrowDown);
    s.button(3, 21, 36, kTeal, "", "image 2: thumb at 667,55", Look::Thumb);
    struct H {
        int w;
        const char* label;
        const char* note;
    };
    // Each header's x in its note is the sum of the widths before it: 71 + 39 = 110, then 149,
    // 188, 188 + 275 = 463, 575 and 614. The total width is 655.
    H heads[] = {
        {71, "번호", "image 3: header room number at 0,0"}, {39, "그림", "image 4: header pictures at 71,0"},
        {39, "아템", "image 5: header items at 110,0"},     {39, "모드", "image 6: header mode at 149,0"},
        {275, "방 제목", "image 7: header title at 188,0"}, {112, "방장", "image 8: header host at 463,0"},
        {39, "인원", "image 9: header players at 575,0"},   {41, "상태", "image 10: header state at 614,0"}};
    // Adds images 3 to 10 in array order, all 34 high. The buttons after the loop continue at
    // image 11.
    for (const H& h : heads) s.button(3, h.w, 34, kTeal, h.label, h.note);
    s.button(3, 60, 28, kGrey, "", "image 11: spare");
    s.button(3, 170, 28, kTeal, "전체 방 보기", "image 12: all rooms at 314,447");
    s.button(3, 170, 28, kTeal, "대기 방 보기", "image 13: waiting rooms at 488,447");
    return s.spec;
}

SpriteSpec userListBack() {
    Sprite s("UserListBack.spr", "lobby user list");
    // The ground is followed by three 237-wide bars, 1 to 3, in the same order as the room list.
    s.frame(284, 416, Look::Panel, kCream, "", 3, "0: background (284x416)");
    s.frame(237, 34, Look::Bar, kGrey, "", 0, "1: spare bar");
    s.frame(237, 34, Look::Bar, kMustard, "", 0, "2: selected row bar at 11,45+34i");
    s.frame(237, 34, Look::Bar, kSky, "", 0, "3: hovered row bar");
    return s.spec;
}

SpriteSpec userListBtn() {
    Sprite s("UserListBtn.spr", "lobby user list buttons, three images per button");
    // The same three-image button layout as the room list, with three headers added as images 3 to
    // 5.
    s.button(3, 21, 20, kTeal, "", "image 0: scroll up at 257,5", Look::ArrowUp);
    s.button(3, 21, 20, kTeal, "", "image 1: scroll down at 257,328", Look::ArrowDown);
    s.button(3, 21, 36, kTeal, "", "image 2: thumb at 257,24", Look::Thumb);
    s.button(3, 138, 28, kTeal, "닉네임", "image 3: header at 10,9");
    s.button(3, 50, 28, kTeal, "성별", "image 4: header at 148,9");
    s.button(3, 56, 28, kTeal, "위치", "image 5: header at 198,9");
    return s.spec;
}

SpriteSpec sexIcon() {
    Sprite s("SexIcon.spr", "sex icons");
    // SexIcon.spr repeats the two 14 x 14 icons that LobyRoomInfo.spr holds as frames 2 and 3.
    s.frame(14, 14, Look::Icon, kSky, "남", 0, "0: male");
    s.frame(14, 14, Look::Icon, kCoral, "여", 0, "1: female");
    return s.spec;
}

// A one-frame panel, 385 wide. Only the height and the file change between the two calls in
// buildSprites: 121 and 220.
SpriteSpec inviteBack(const std::string& file, int h, const std::string& note) {
    Sprite s(file, note);
    s.frame(385, h, Look::Panel, kCream, "", 4, "0: background (385x" + num(h) + ")");
    return s.spec;
}

SpriteSpec inviteBtn() {
    Sprite s("InviteUserListBackBtn.spr", "invitation list buttons (three images each) and tick boxes");
    s.button(3, 21, 20, kTeal, "", "image 0 (frames 0-2): scroll up at 362,2", Look::ArrowUp);
    s.button(3, 21, 20, kTeal, "", "image 1 (frames 3-5): scroll down", Look::ArrowDown);
    s.button(3, 21, 30, kTeal, "", "image 2 (frames 6-8): thumb", Look::Thumb);
    // The three buttons fill frames 0 to 8, so the two tick boxes land at 9 and 10 and differ only
    // by variant.
    s.frame(12, 12, Look::Box, kTeal, "", 0, "9: unticked box at x 6, row top + 4");
    s.frame(12, 12, Look::Box, kTeal, "", 1, "10: ticked box");
    return s.spec;
}

SpriteSpec lobyRoomInfo() {
    Sprite s("LobyRoomInfo.spr", "room and user icons of the lists");
    // Icons 0, 1 and 4 to 7 are 26 x 26, while the two sex icons between them are 14 x 14.
    s.frame(26, 26, Look::Icon, kCoral, "게임", 0, "0: playing");
    s.frame(26, 26, Look::Icon, kMint, "대기", 0, "1: waiting");
    s.frame(14, 14, Look::Icon, kSky, "남", 0, "2: sex icon, male");
    s.frame(14, 14, Look::Icon, kCoral, "여", 0, "3: sex icon, female");
    s.frame(26, 26, Look::Icon, kMustard, "슈퍼", 0, "4: super room");
    s.frame(26, 26, Look::Icon, kGrey, "일반", 0, "5: normal room");
    s.frame(26, 26, Look::Icon, kPlum, "비공", 0, "6: private room");
    s.frame(26, 26, Look::Icon, kGrey, "공개", 0, "7: public room");
    return s.spec;
}

SpriteSpec lobyRoomInfoBtn() {
    Sprite s("LobyRoomInfoBtn.spr", "room information panel's join button, three images");
    // The only button in the file: frames 0 to 2.
    s.button(3, 60, 26, kMint, "참여", "image 0 (frames 0-2): join at 216,335");
    return s.spec;
}

SpriteSpec lobyRoomBack() {
    Sprite s("LobyRoomBack.spr", "room information panel (user list mode 3)");
    // The panel is followed by three 258-wide bars, laid out like UserListBack.spr.
    s.frame(284, 416, Look::Panel, kCream, "방 정보", 5, "0: panel (284x416)");
    s.frame(258, 34, Look::Bar, kGrey, "", 0, "1: spare bar");
    s.frame(258, 34, Look::Bar, kMustard, "", 0, "2: selected member bar at 16,113+34i");
    s.frame(258, 34, Look::Bar, kSky, "", 0, "3: hovered member bar");
    return s.spec;
}

SpriteSpec straightWin() {
    Sprite s("StraightWin.spr", "straight-win effect at 421,34");
    // Frames 0 to 5 are stars, coral and mustard in turn, with variants 0 to 10 in steps of 2.
    for (int i = 0; i < 6; ++i)
        s.frame(60, 60, Look::Sparkle, i % 2 ? kMustard : kCoral, "", i * 2, num(i) + ": burst star");
    s.frame(180, 180, Look::Burst, kMustard, "", 2, "6: ring");
    // The labels for 5 to 30 wins sit at frames 7 to 12. Labels with k >= 4 (20, 25 and 30 wins)
    // are coral.
    for (int k = 1; k <= 6; ++k)
        s.frame(220, 70, Look::Banner, k >= 4 ? kCoral : kMustard, num(5 * k) + "연승!", 0,
                num(6 + k) + ": " + num(5 * k) + " wins label");
    s.anim(s.span(0, 6), 90, Motion::Burst, "0: star burst");
    // Applies to animation 0, the star burst just added, for the same reason as in magicTwinkle.
    s.spec.animations.back().spreadWidth = 200;
    s.spec.animations.back().spreadHeight = 160;
    s.anim({6}, 600, Motion::Spin, "1: turning ring");
    // Animation 0 is the star burst and 1 is the ring, so the label for 5k wins becomes animation
    // 1 + k.
    for (int k = 1; k <= 6; ++k)
        s.anim({6 + k}, 300, Motion::Pop, num(1 + k) + ": label " + num(5 * k) + "연승");
    // Scene k - 1 lists the animations ring, label and burst, and a sound named sw followed by 5k.
    // Those names match sw5 to sw30 in buildSounds. The fourth value is 1800 + 200k, which gives
    // 2000 for k = 1 and 3000 for k = 6.
    for (int k = 1; k <= 6; ++k)
        s.spec.scenes.push_back({{1, 1 + k, 0},
                                 "Sound\\sw" + num(5 * k) + ".wav",
                                 num(5 * k) + "연승",
                                 1800 + 200 * k,
                                 "scene " + num(k - 1) + ": streak of " + num(5 * k)});
    return s.spec;
}

SpriteSpec lvlUp() {
    Sprite s("lvlupeffect.spr", "level-up effect on a result row");
    s.frame(150, 30, Look::Banner, kMustard, "LEVEL UP!", 0, "0: label");
    // Three sparkles with variants 0, 4 and 8 follow the label, and the one animation plays all
    // four frames.
    for (int i = 0; i < 3; ++i) s.frame(24, 24, Look::Sparkle, kWhite, "", i * 4, num(1 + i) + ": sparkle");
    s.anim({0, 1, 2, 3}, 300, Motion::Pop, "0: level-up at the row");
    return s.spec;
}

SpriteSpec nickRollOver() {
    Sprite s("NickNameRollOver.spr", "nickname bubble");
    // A single bubble frame.
    s.frame(136, 34, Look::Bubble, kCream, "", 1, "0: bubble behind a full nickname");
    return s.spec;
}

SpriteSpec intro() {
    // Passing false is the only opt-out in the sprite builders, and Intro.spr is also left out of
    // startupQueue.
    Sprite s("Intro.spr", "intro animation", false);
    s.spec.jpegLarge = true;
    s.frame(1024, 768, Look::Backdrop, kTeal, "intro", 1, "0: intro background");
    const char* letters[] = {"Z", "e", "m", "b", "l", "a"};
    for (int i = 0; i < 6; ++i)
        s.frame(110, 130, Look::Digit, kMustard, letters[i], 1, num(1 + i) + ": logo letter");
    s.frame(420, 60, Look::Banner, kCoral, "틀린그림찾기", 0, "7: subtitle");
    s.frame(200, 200, Look::Cursor, kWhite, "", 200, "8: big magnifier");
    s.frame(300, 300, Look::Glow, kMustard, "", 0, "9: glow");
    // Frames 10 to 139 are sparkles with variant i % 13. Indices divisible by 3 are mustard, and
    // the rest are white.
    for (int i = 10; i < 140; ++i)
        s.frame(24, 24, Look::Sparkle, i % 3 ? kWhite : kMustard, "", i % 13, num(i) + ": sparkle");
    // Frame 140 comes right after the sparkle run that ends at 139.
    s.frame(180, 24, Look::Bubble, kTealDark, "클릭하면 건너뜁니다", 2, "140: skip hint at 5,5");
    // The only animation with a step of 0. It covers frames 0 to 9, so the sparkles and the skip
    // hint are not part of it.
    s.anim({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, Motion::Slide, "0: the intro, drawn at 0,0 without looping");
    return s.spec;
}

// The sprite order here is the same as startupQueue's list, except for Intro.spr, which comes last
// here and does not appear in the queue.
std::vector<SpriteSpec> buildSprites() {
    std::vector<SpriteSpec> v;
    v.push_back(gameBack());
    v.push_back(level());
    v.push_back(charBack());
    // Adds StarEf1.spr, StarEf2.spr and StarEf3.spr in that order.
    for (int n = 1; n <= 3; ++n) v.push_back(starEffect(n));
    v.push_back(cursor());
    v.push_back(topButton());
    v.push_back(magicEye());
    v.push_back(chatBox());
    v.push_back(userBack());
    v.push_back(counter());
    v.push_back(timer());
    v.push_back(scoreGage());
    v.push_back(setting());
    v.push_back(stageBtn());
    v.push_back(number());
    v.push_back(roomMaster());
    v.push_back(result());
    // win.spr is the only banner built with looping set, so it alone gets the 160 ms step.
    v.push_back(banner("win.spr", "승리!", 260, 120, kMustard, "382,63", true));
    v.push_back(lose());
    v.push_back(banner("hurry.spr", "서둘러요!", 390, 100, kCoral, "317,129", false));
    v.push_back(banner("half.spr", "절반 경과", 270, 110, kSky, "379,81", false));
    v.push_back(banner("start.spr", "게임 시작!", 350, 120, kMint, "336,149", false));
    v.push_back(clear());
    v.push_back(item());
    v.push_back(magicPerfect());
    v.push_back(blowOut());
    v.push_back(magicTwinkle());
    v.push_back(itemEffect());
    v.push_back(hintItem());
    v.push_back(opening());
    v.push_back(flyingItem());
    v.push_back(titleListBack());
    v.push_back(titleListBackBtn());
    v.push_back(stateIcon());
    v.push_back(lobyRoomImg());
    v.push_back(lobyListBack());
    v.push_back(lobyListBackBtn());
    v.push_back(userListBack());
    v.push_back(userListBtn());
    v.push_back(sexIcon());
    v.push_back(inviteBack("InviteUserListBack.spr", 121, "waiting-users invitation list"));
    v.push_back(inviteBtn());
    v.push_back(inviteBack("InviteAllUserListBack.spr", 220, "all-users invitation list"));
    v.push_back(lobyRoomInfo());
    v.push_back(lobyRoomInfoBtn());
    v.push_back(lobyRoomBack());
    v.push_back(straightWin());
    v.push_back(lvlUp());
    v.push_back(nickRollOver());
    v.push_back(intro());
    return v;
}

// Passes the fields straight through, in the bitmap record's member order; the sixth argument
// fills the images field.
BitmapSpec bmp(std::string path, int w, int h, Look look, std::string label, int images, Rgb colour,
               std::string note) {
    return {std::move(path), w, h, look, std::move(label), images, colour, std::move(note)};
}

// Stacks four images vertically, so the stored height is four times the height of one button. For
// example, 112 x 44 becomes a 112 x 176 bitmap with images = 4.
BitmapSpec button(std::string path, int w, int h, std::string label, Rgb colour, std::string note) {
    return bmp(std::move(path), w, h * 4, Look::Button, std::move(label), 4, colour, std::move(note));
}

// A one-image dialog on a cream ground, with the title as its label.
BitmapSpec dialog(std::string path, int w, int h, std::string title, std::string note) {
    return bmp(std::move(path), w, h, Look::Dialog, std::move(title), 1, kCream, std::move(note));
}

// A dialog whose ground carries its field labels: "title\nx,y:text\n…".
BitmapSpec form(std::string path, int w, int h, std::string labels, std::string note) {
    return bmp(std::move(path), w, h, Look::FormDialog, std::move(labels), 1, kCream, std::move(note));
}

std::vector<BitmapSpec> buildBitmaps() {
    std::vector<BitmapSpec> v;
    // Screens.
    v.push_back(bmp("image/TitleBack.bmp", 1024, 768, Look::Screen, "채널 선택", 1, kTeal,
                    "channel screen background"));
    // Same size and look as TitleBack.bmp, but with images set to 2.
    v.push_back(bmp("image/lobbyback.bmp", 1024, 768, Look::Screen, "대기실", 2, kTeal, "lobby background"));
    v.push_back(
        bmp("image/banner.bmp", 192, 64, Look::Banner, "매직아이 이벤트", 1, kPlum, "game room banner"));
    v.push_back(bmp("image/MagicEyeBanner.bmp", 192, 64, Look::Banner, "매직아이 찬스!", 1, kPlum,
                    "lobby banner at (481,47)-(673,111), magenta transparent"));
    v.push_back(bmp("image/Loby_leaders.bmp", 67, 23, Look::Icon, "리더스", 1, kMustard,
                    "leaders badge at 841,604, magenta transparent"));
    // Lobby buttons (four images stacked).
    v.push_back(button("image/LBtn_channel.BMP", 112, 44, "채널 변경", kTeal, "lobby 1032 at 20,63"));
    v.push_back(button("image/LBtn_Item.BMP", 112, 44, "아이템", kMustard, "lobby 1055 at 139,64"));
    v.push_back(button("image/Loby_AllBtn.bmp", 95, 28, "전체", kTeal, "lobby tab 1029 at 720,117"));
    v.push_back(button("image/Loby_WaitingBtn.bmp", 95, 28, "대기", kTeal, "lobby tab 1033 at 815,117"));
    v.push_back(button("image/Loby_RoomInfoBtn.bmp", 94, 28, "방 정보", kTeal, "lobby tab 1036 at 910,117"));
    v.push_back(button("image/LBtn_createroom.BMP", 160, 60, "방 만들기", kCoral, "lobby 1031 at 551,694"));
    v.push_back(button("image/btn_Qstart.bmp", 160, 60, "빠른 시작", kMint, "lobby 1039 at 551,621"));
    v.push_back(button("image/LBtn_baduser.bmp", 30, 22, "112", kCoral, "lobby report 1037 at 491,733"));
    v.push_back(button("image/LBtn_findid.bmp", 40, 22, "찾기", kTeal, "lobby find 1038 at 863,565"));
    v.push_back(button("image/LBtn_detail.bmp", 40, 22, "상세", kTeal, "lobby detail 1056 at 977,731"));
    v.push_back(button("image/tbtn_option.bmp", 42, 22, "옵션", kTeal,
                       "options at 860,8 (lobby and channel screen)"));
    v.push_back(button("image/btn_minimize.BMP", 20, 20, "_", kTeal, "minimise at 905,5"));
    v.push_back(button("image/btn_fullscreen.bmp", 20, 20, "□", kTeal, "full screen at 927,5 (windowed)"));
    v.push_back(button("image/btn_window.bmp", 20, 20, "▣", kTeal, "window mode at 927,5 (full screen)"));
    v.push_back(button("image/btn_exit.bmp", 20, 20, "X", kCoral, "exit at 949,5"));
    v.push_back(bmp("image/LobyCheck.bmp", 13, 13, Look::Box, "", 1, kTeal, "lobby check box, checked"));
    v.push_back(bmp("image/unchecked.bmp", 13, 13, Look::Box, "", 0, kTeal, "lobby check box, unchecked"));
    // The avatar module's art (read by AvatarDisplay.so, never by the client).
    v.push_back(
        bmp("avatar/Characters.bmp", 75, 125 * 73, Look::Character, "", 73, kTeal,
            "the 73 characters, 75 x 125 each, stacked top to bottom (character 0 first); lobby avatar "
            "view at 738,603, dialogs' character views, mode-3 member scaled to 57 x 65"));
    v.push_back(bmp("avatar/NamePlate.bmp", 106, 17, Look::NamePlate, "", 1, kTeal,
                    "name plate under the lobby's name view at 843,658; the name is written on it"));
    // Channel screen.
    v.push_back(button("image/tbtn_return.bmp", 112, 44, "로비로", kMint, "channel 1058 at 20,63"));
    v.push_back(button("image/tbtn_refresh.bmp", 112, 44, "목록 갱신", kTeal, "channel 1018 at 136,63"));
    v.push_back(button("image/tbtn_findid.bmp", 60, 24, "ID 찾기", kTeal, "channel 1022 at 712,674"));
    v.push_back(button("image/tbtn_exit.bmp", 150, 54, "접속 종료", kCoral, "channel 1023 at 817,663"));
    // Room dialogs.
    v.push_back(dialog("image/croomback.bmp", 300, 232, "방 만들기", "room creation dialog"));
    // 26 x 13 holds two 13 x 13 images side by side, which is why images is 2. btn_radio.bmp uses
    // the same layout.
    v.push_back(bmp("image/btn_check.bmp", 26, 13, Look::Box, "", 2, kTeal,
                    "check box: unchecked, checked side by side"));
    v.push_back(bmp("image/btn_check2.bmp", 26, 13, Look::Box, "", 2, kTeal,
                    "check box: unchecked, checked side by side"));
    v.push_back(bmp("image/btn_radio.bmp", 26, 13, Look::Box, "radio", 2, kTeal,
                    "radio button: off, on side by side"));
    v.push_back(button("image/obtn_ok.bmp", 80, 28, "확인", kTeal, "OK buttons"));
    v.push_back(button("image/obtn_cancel.bmp", 80, 28, "취소", kGrey, "Cancel buttons"));
    v.push_back(button("image/obtn_join.bmp", 80, 28, "참여", kMint, "password dialog join"));
    v.push_back(button("image/obtn_send.bmp", 80, 28, "보내기", kTeal, "whisper send"));
    // The password edit sits at (111, 95), 60 x 15; the well frames it.
    v.push_back(bmp("image/roompassback.bmp", 282, 170, Look::PromptDialog,
                    "비밀번호 입력\n비공개 방입니다. 비밀번호를 입력하세요.", 1, kCream,
                    "room password dialog"));
    // Invitations and whispers.
    v.push_back(dialog("image/inviteback.bmp", 405, 310, "게임 초대", "invitation window"));
    v.push_back(button("image/Btn_WaitUser.bmp", 62, 24, "대기실", kTeal, "invitation tab 1064 at 247,8"));
    v.push_back(button("image/Btn_AllUser.bmp", 62, 24, "전체", kTeal, "invitation tab 1065 at 312,8"));
    v.push_back(button("image/iBtn_invitei.bmp", 90, 28, "게임초대", kMint, "invite 1036 at 109,271"));
    v.push_back(dialog("image/RecvInviteBack.bmp", 370, 345, "초대가 왔습니다", "received invitation"));
    v.push_back(button("image/btn_accept.bmp", 80, 28, "수락", kMint, "accept at 90,305"));
    v.push_back(button("image/btn_refuse.bmp", 80, 28, "거절", kCoral, "refuse at 188,305"));
    v.push_back(dialog("image/whisperback.bmp", 290, 140, "귓말 보내기", "whisper window"));
    v.push_back(
        bmp("image/InvitePlay.bmp", 48, 54, Look::Icon, "게임중", 1, kCoral, "room playing, at 116,65"));
    v.push_back(
        bmp("image/InviteWait.bmp", 48, 54, Look::Icon, "대기중", 1, kMint, "room waiting, at 116,65"));
    v.push_back(
        bmp("image/Icon_Sec_Disabled.bmp", 27, 27, Look::Icon, "공개", 1, kGrey, "not private, at 326,65"));
    v.push_back(
        bmp("image/Icon_SM_Disabled.bmp", 27, 27, Look::Icon, "일반", 1, kGrey, "not super room, at 326,92"));
    // Moderation.
    v.push_back(
        form("image/BadUserBack.bmp", 360, 340,
             "불량 사용자 신고\n22,52:욕설이나 비매너 대화를 한 사용자를 신고합니다.\n"
             "22,72:최근 대화 내용이 함께 전송됩니다.\n40,148:신고자\n40,171:신고 대상\n40,198:신고 사유",
             "bad-user report"));
    v.push_back(button("image/Btn_112.bmp", 80, 28, "신 고", kCoral, "report OK at 86,299"));
    v.push_back(form("image/BadUserWarning.bmp", 290, 155,
                     "신고 확인\n20,52:허위 신고는 제재를 받을 수 있습니다.\n20,74:정말 신고하시겠습니까?",
                     "report warning"));
    v.push_back(button("image/btn_yes.bmp", 80, 28, "예", kTeal, "yes buttons"));
    v.push_back(button("image/btn_no.bmp", 80, 28, "아니오", kGrey, "no buttons"));
    v.push_back(form("image/banishvote.bmp", 270, 250,
                     "추방 투표\n20,55:게임을 방해하는 사용자를\n20,75:추방 투표에 부칠 수 있습니다.\n"
                     "20,129:대상\n25,158:추방 사유",
                     "banish vote"));
    v.push_back(button("image/btn_banishvote.bmp", 100, 28, "투표 요청", kCoral, "banish vote OK at 33,214"));
    v.push_back(form("image/banishvoteok.bmp", 270, 145,
                     "추방 투표 요청\n20,80:위 사용자의 추방 투표를 요청할까요?", "banish confirmation"));
    v.push_back(form("image/voteback.bmp", 270, 250,
                     "추방 투표\n20,53:대상\n28,78:추방 사유\n20,177:15초 안에 고르지 않으면 찬성이 됩니다.",
                     "vote dialog"));
    v.push_back(button("image/btn_app.bmp", 100, 28, "추방 찬성", kCoral, "agree at 33,214"));
    v.push_back(button("image/btn_opp.bmp", 100, 28, "추방 반대", kTeal, "disagree at 139,214"));
    // The leading newline leaves the title empty, so only the three positioned labels are drawn.
    v.push_back(form("image/profileback.bmp", 270, 210, "\n100,57:등급\n100,81:전적\n100,105:승률",
                     "profile dialog; its top band holds the sex icon and the name line"));
    // 75 = 5 x 15. The pipe-separated label gives one text per icon, in the same order as
    // Level.spr's grades.
    v.push_back(bmp("image/ProfileGrade.bmp", 75, 15, Look::IconStrip, "하|중|상|프|명", 5, kTeal,
                    "profile grade icons 2..6 side by side, 15x15 each, at 136,54"));
    // 20 = 2 x 10, which matches the 10 x 15 icon size in the note.
    v.push_back(bmp("image/ProfileSex.bmp", 20, 15, Look::IconStrip, "남|여", 2, kTeal,
                    "profile sex icons side by side, 10x15 each, at 14,9"));
    v.push_back(
        button("image/profile_forcebanish.bmp", 90, 28, "강제추방", kCoral, "force banish at 52,175"));
    v.push_back(bmp("image/Profile_Leaders.bmp", 64, 21, Look::Icon, "리더스", 1, kMustard,
                    "leaders badge at 164,6"));
    v.push_back(dialog("image/ResultFindId.bmp", 285, 145, "찾기 결과", "find result"));
    // Options, messages, notices.
    v.push_back(dialog("image/optionback.bmp", 361, 429, "옵션", "options dialog (361x429)"));
    // 30 = 2 x 15, with the heard icon first and the muted icon second.
    v.push_back(bmp("image/MuteIcons.bmp", 30, 15, Look::Box, "", 2, kTeal,
                    "options mute list icons, 15 x 15 side by side: heard, muted"));
    v.push_back(dialog("image/Notice_big.bmp", 348, 215, "알림", "message dialog"));
    v.push_back(dialog("image/msgdlg_back.bmp", 300, 120, "", "status window style 0"));
    v.push_back(
        dialog("image/MsgDlg_Teen_0.bmp", 270, 105, "잠시만 기다려 주세요", "status window style 1, even"));
    v.push_back(
        dialog("image/MsgDlg_Teen_1.bmp", 270, 105, "잠시만 기다려 주세요", "status window style 1, odd"));
    v.push_back(button("image/BtnClose_Teen.bmp", 60, 22, "취 소", kGrey, "style 1 close at 105,73"));
    v.push_back(dialog("image/MsgDlg_Loading.bmp", 300, 215, "불러오는 중입니다", "start-up loading window"));
    v.push_back(bmp("image/MsgDlg_LoadingBar.bmp", 272, 12, Look::Gauge, "", 1, kMint,
                    "loading progress bar at 14,169"));
    v.push_back(button("image/MsgDlg_Loading_Close.bmp", 106, 22, "취 소", kGrey, "loading close at 97,186"));
    v.push_back(button("image/Noticebtn.BMP", 40, 20, "확인", kTeal, "notice OK"));
    v.push_back(bmp("image/NoticeDlg.BMP", 373, 293, Look::Panel, "", 1, kCream, "notice ground, stretched"));
    // images is 2 here, while NoticeDlg.BMP uses 1.
    v.push_back(
        bmp("image/NoticeDlgTitle.bmp", 373, 30, Look::Panel, "", 2, kTeal, "notice title strip, stretched"));
    v.push_back(dialog("image/WhatsNewBack.bmp", 322, 245, "새 소식", "what's new"));
    v.push_back(dialog("image/Event/PeakTime_Back.bmp", 540, 360, "피크타임 이벤트", "event dialog"));
    v.push_back(button("image/Event/NomoreToday.bmp", 110, 24, "오늘 하루 안보기", kGrey, "at 5,329"));
    v.push_back(button("image/Event/PeakTime_BtnClose.bmp", 56, 24, "닫기", kTeal, "at 477,326"));
    v.push_back(
        button("image/Event/PeakTime_BtnEventInfo.bmp", 150, 36, "이벤트 자세히 보기", kCoral, "at 315,129"));
    v.push_back(
        bmp("image/game_grade.bmp", 92, 30, Look::Icon, "전체이용가", 1, kMint, "grade badge kind 1"));
    v.push_back(
        bmp("image/game_contents.bmp", 92, 30, Look::Icon, "게임 내용", 1, kSky, "grade badge kind 2"));
    // Shop.
    v.push_back(
        dialog("image/GameItem/GameItemBack2.bmp", 485, 460, "아이템 상점", "shop window, magenta outside"));
    v.push_back(button("image/GameItem/Btn_GetGameMoney.bmp", 112, 20, "게임머니 더 모으기", kMustard,
                       "shop tab 1098"));
    v.push_back(
        button("image/GameItem/Btn_FunctionalItem.bmp", 112, 20, "기능 아이템", kTeal, "shop tab 1099"));
    v.push_back(button("image/GameItem/Btn_MyItem.bmp", 112, 20, "내아이템", kTeal, "shop tab 1100"));
    v.push_back(button("image/GameItem/Btn_ChargeCash.bmp", 112, 20, "캐쉬충전", kCoral, "shop tab 1101"));
    v.push_back(button("image/GameItem/Btn_Close.bmp", 50, 24, "닫기", kGrey, "shop close at 425,425"));
    v.push_back(dialog("image/GameItem/ChargeCashDlgBack.bmp", 516, 598, "캐쉬 충전", "cash-charge dialog"));
    v.push_back(button("image/GameItem/ChargeCashDlgBtnClose.bmp", 46, 18, "X", kCoral, "at 466,2"));
    v.push_back(bmp("image/GameItem/item_jump.bmp", 80, 80, Look::Item, "점프", 16, kSky,
                    "jump ticket item picture"));
    v.push_back(bmp("image/GameItem/item_supermaster.bmp", 80, 80, Look::Item, "슈퍼방장", 17, kMustard,
                    "super master item picture"));
    v.push_back(bmp("image/GameItem/item_pluspoint.bmp", 80, 80, Look::Item, "+포인트", 18, kMint,
                    "plus point item picture"));
    // Skinned scroll bar.
    v.push_back(bmp("image/commonbtn/VSUpArrow.bmp", 28, 14, Look::ArrowUp, "", 2, kTeal,
                    "up arrow: normal, pressed side by side"));
    v.push_back(bmp("image/commonbtn/VSDownArrow.bmp", 28, 14, Look::ArrowDown, "", 2, kTeal,
                    "down arrow: normal, pressed"));
    v.push_back(
        bmp("image/commonbtn/VSThumb.bmp", 28, 24, Look::Thumb, "", 2, kTeal, "thumb: normal, dragged"));
    // A single 14 x 8 image, drawn repeatedly down the track.
    v.push_back(
        bmp("image/commonbtn/VSSpan.bmp", 14, 8, Look::Divider, "", 1, kTeal, "track, tiled downwards"));
    return v;
}

// Thirty-six effect names, each stored as "Sound/" + name + ".wav". The intro jingle is appended
// last under a lowercase "sound/" prefix, making 37 entries in all.
std::vector<SoundSpec> buildSounds() {
    const char* names[] = {"start",    "hurryup",  "half",    "lose",    "win",        "perfect",
                           "magiceye", "additem",  "blowout", "correct", "wrong",      "fullmeye",
                           "page",     "clear",    "dog1",    "dog2",    "dog3_1",     "dog3_2",
                           "hint1",    "hint2",    "twinkle", "opening", "flyingitem", "clickitem",
                           "sw5",      "sw10",     "sw15",    "sw20",    "sw25",       "sw30",
                           "levelup",  "lvlgauge", "40",      "click",   "46",         "whisper"};
    std::vector<SoundSpec> v;
    // Every entry built by the loop gets the note "effect".
    for (const char* n : names) v.push_back({std::string("Sound/") + n + ".wav", "effect"});
    v.push_back({"sound/Intro.wav", "intro jingle"});
    return v;
}

}  // namespace

// A function-local static is built once, on the first call, and C++11 makes that initialisation
// thread-safe. The returned reference stays valid for the rest of the program.
const std::vector<SpriteSpec>& spriteManifest() {
    static const std::vector<SpriteSpec> table = buildSprites();
    return table;
}

const std::vector<BitmapSpec>& bitmapManifest() {
    static const std::vector<BitmapSpec> table = buildBitmaps();
    return table;
}

const std::vector<SoundSpec>& soundManifest() {
    static const std::vector<SoundSpec> table = buildSounds();
    return table;
}

const std::vector<SoundSpec>& musicManifest() {
    // Two fixed entries, listed directly instead of coming from a builder function.
    static const std::vector<SoundSpec> table = {{"Music/music01.ogg", "game room music"},
                                                 {"Music/LobbyMusic01.ogg", "lobby music"}};
    return table;
}

// Returns a new vector on each call. The names are given as literals, so a sprite renamed in its
// builder must be renamed here too.
std::vector<std::string> startupQueue() {
    return {"GameBack.spr",
            "Level.spr",
            "CharBack.spr",
            "StarEf1.spr",
            "StarEf2.spr",
            "StarEf3.spr",
            "Cursor.spr",
            "TopButton.spr",
            "MagicEye.spr",
            "ChatBox.spr",
            "UserBack.spr",
            "Counter.spr",
            "Timer.spr",
            "ScoreGage.spr",
            "Setting.spr",
            "StageBtn.spr",
            "Number.spr",
            "RoomMaster.spr",
            "Result.spr",
            "win.spr",
            "lose.spr",
            "hurry.spr",
            "half.spr",
            "start.spr",
            "clear.spr",
            "Item.spr",
            "magic_perfect.spr",
            "BlowOut.spr",
            "MagicTwinkle.spr",
            "ItemEffect.spr",
            "HintItem.spr",
            "Opening.spr",
            "FlyingItem.spr",
            "TitleListBack.spr",
            "TitleListBackBtn.spr",
            "StateIcon.spr",
            "LobyRoomImg.spr",
            "LobyListBack.spr",
            "LobyListBackBtn.spr",
            "UserListBack.spr",
            "UserListBtn.spr",
            "SexIcon.spr",
            "InviteUserListBack.spr",
            "InviteUserListBackBtn.spr",
            "InviteAllUserListBack.spr",
            "LobyRoomInfo.spr",
            "LobyRoomInfoBtn.spr",
            "LobyRoomBack.spr",
            "StraightWin.spr",
            "lvlupeffect.spr",
            "NickNameRollOver.spr"};
}

}  // namespace zembla::assets
