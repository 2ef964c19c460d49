/*
 * Keeps the one click-sound player and forwards play requests to it.
 */
#include "controls/SkinClickSound.h"

#include <utility>

namespace zembla {

namespace {
SkinClickSound::Player& player() {
    // A function-local static, so the player exists from its first use whatever order other
    // statics start in.
    static SkinClickSound::Player p;
    return p;
}
}  // namespace

void SkinClickSound::setPlayer(Player p) {
    player() = std::move(p);
}

void SkinClickSound::play(std::string_view file) {
    if (file.empty()) return;
    // Nothing plays while no player is set.
    if (const auto& p = player()) p(file);
}

}  // namespace zembla
