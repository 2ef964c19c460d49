// Manifest: every file the generator writes and, for sprite files, every
// frame, animation and scene index the client draws, with a note of where it
// is drawn. The sprite and bitmap builders paint exactly what is listed here;
// the tests check the written files against the same table.
#pragma once

#include <string>
#include <vector>

#include "Palette.h"

namespace zembla::assets {

// How a frame or bitmap is painted.
enum class Look {
    Backdrop,  // full background, photographic: JPEG frame
    Panel,     // rounded panel, label as its title
    Bar,       // soft row highlight with an opacity plane
    Button,    // button image; variant = state 0 normal, 1 hover, 2 pressed, 3 disabled
    ArrowUp,   // scroll arrow; variant = state
    ArrowDown,
    Thumb,         // scroll thumb; variant = state
    Icon,          // round badge with a short label
    Digit,         // glyphs: label drawn big on a transparent ground
    Banner,        // big outlined title text with a ribbon
    Glow,          // soft glow, opacity plane
    Shadow,        // soft shadow, opacity plane
    Marker,        // find marker ring with a label
    Cursor,        // magnifying-glass cursor; variant = pose
    Sparkle,       // star twinkle; variant = phase
    Gauge,         // gauge fill bar
    GaugeFrame,    // gauge track with its frame
    Timer,         // match timer bar; variant = step 0..60
    Stamp,         // rubber stamp
    Divider,       // strip between the two pictures
    PictureFrame,  // frame around the play area, hollow; variant 0 stacked, 1 side by side
    Box,           // check box; variant 0 unticked, 1 ticked; radio when the label is "radio"
    Bubble,        // speech bubble / tooltip ground
    Puppy,         // the item-carrying puppy; variant = pose
    Curtain,       // opening curtain half; variant 0 left, 1 right
    Board,         // settings board with its option cells
    ResultBoard,   // result board with its column heads
    Burst,         // explosion puff / ring; variant = phase
    Item,          // item icon; variant = kind
    Seat,          // seat box
    Screen,        // bitmap: a whole screen's background
    Dialog,        // bitmap: a dialog background, magenta outside its rounded shape
    Character,     // bitmap: the avatar characters, images stacked vertically, one figure each
    NamePlate,     // bitmap: the plate a name is written on
    PromptDialog,  // bitmap: a dialog with a prompt line and a well for one edit; label "title\nprompt"
    FormDialog,  // bitmap: a dialog with field labels; label "title\nx,y:text\n…" (no title: no title band)
    IconStrip,   // bitmap: round icons side by side, one per image; label "a|b|…"
};

struct FrameSpec {
    int width = 0, height = 0;
    Look look = Look::Panel;
    Rgb colour = palette::kTeal;
    std::string label;  // UTF-8 text drawn into the frame
    int variant = 0;
    std::string note;  // where the client draws it
};

enum class Motion {
    Cycle,  // one frame per step, looping
    Pop,    // first frame grows from small with an overshoot, then rests; the other frames sparkle around it
    Pulse,  // the frames fade in and out (tweened level)
    Hold,   // one long step showing all frames as layers
    Slide,  // the frames slide in from above, eased
    Spin,   // the first frame turns once while fading
    Part,   // curtain: frame 0 slides left, frame 1 slides right
    Burst,  // the frames grow and fade out, one after the other
};

struct AnimSpec {
    std::vector<int> frames;
    int stepMs = 100;
    Motion motion = Motion::Cycle;
    std::string note;
    int spreadWidth = 0, spreadHeight = 0;  // Burst: layers scattered over this area
};

struct SceneSpec {
    std::vector<int> animations;  // placed together, the first at the scene's origin
    std::string sound;            // cue file name
    std::string label;            // text item
    int lengthMs = 2000;
    std::string note;
};

struct SpriteSpec {
    std::string file;  // under data/
    std::string note;
    bool startup = true;  // in the start-up queue
    std::vector<FrameSpec> frames;
    std::vector<AnimSpec> animations;
    std::vector<SceneSpec> scenes;
    bool jpegLarge = false;  // frames of Look::Backdrop become JPEG frames
};

struct BitmapSpec {
    std::string path;  // relative to the program folder, forward slashes
    int width = 0, height = 0;
    Look look = Look::Button;
    std::string label;
    int images = 1;  // button strips: images stacked vertically; Box: side by side
    Rgb colour = palette::kTeal;
    std::string note;
};

struct SoundSpec {
    std::string path;  // relative to the program folder
    std::string note;
};

const std::vector<SpriteSpec>& spriteManifest();
const std::vector<BitmapSpec>& bitmapManifest();
const std::vector<SoundSpec>& soundManifest();
const std::vector<SoundSpec>& musicManifest();
// The 51 sprite files of the start-up queue, in their loading order.
std::vector<std::string> startupQueue();

}  // namespace zembla::assets
