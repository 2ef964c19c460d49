// The click every skinned button plays when the user presses it. The sound
// player is set here by whoever owns the audio; until then nothing plays.
// Buttons call play() before they deliver their click, so the sound starts
// first even when the click opens a modal dialog.
#pragma once

#include <functional>
#include <string_view>

namespace zembla {

class SkinClickSound {
  public:
    static constexpr std::string_view kDefault = "Sound\\click.wav";
    using Player = std::function<void(std::string_view file)>;

    // Replaces the player; an empty one silences the clicks.
    static void setPlayer(Player player);
    static void play(std::string_view file = kDefault);
};

}  // namespace zembla
