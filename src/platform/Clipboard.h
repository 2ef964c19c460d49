// The clipboard for UTF-8 text, as the edit controls copy and paste it.
//
// While SDL's video runs, text goes through SDL to the desktop's clipboard
// (a driver without one, such as the dummy driver, has SDL keep it inside
// the process). Without the video, or when SDL refuses the text, the
// clipboard is the process's own, so copying and pasting between the
// program's controls still works; a later successful copy through SDL takes
// over again. The clipboard carries C strings: text stops at a NUL byte.
// UI thread only.
#pragma once

#include <string>
#include <string_view>

namespace zembla {

class Clipboard {
  public:
    // Puts the text on the clipboard; false only when it went no further
    // than the process's own clipboard although the video runs.
    static bool setText(std::string_view utf8);
    // The clipboard's text; empty when there is none.
    static std::string text();
};

}  // namespace zembla
