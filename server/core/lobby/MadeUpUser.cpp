/*
 * Builds one made-up user from a cast of names and the seeded random source, drawing character,
 * wins, losses and points in that fixed order, so the same seed and index give the same user.
 */
#include "core/lobby/MadeUpUser.h"

#include "core/lobby/LobbyCommands.h"
#include "model/core/SeededRandom.h"

namespace zembla {

MadeUpUser makeUpUser(std::span<const residents::Name> cast, int i, SeededRandom& random,
                      MadeUpRecord record) {
    const int names = static_cast<int>(cast.size());
    const residents::Name& name = cast[static_cast<size_t>(i % names)];
    // With a cast of 12 names, i = 13 takes name 1 with suffix "2" (13 / 12 + 1), while i = 5
    // takes name 5 with no suffix.
    const std::string suffix = i < names ? "" : std::to_string(i / names + 1);
    MadeUpUser u;
    u.userId = std::string(name.userId) + suffix;
    u.info.userId.setBytes(u.userId);
    u.info.nickname.set(std::string(name.nickname) + suffix);
    u.info.sex = static_cast<uint8_t>(name.sex);
    u.info.character = random.below(ChangeCharacter::kCharacters);
    u.info.wins = random.between(0, record.maxGames);
    u.info.losses = random.between(0, record.maxGames);
    // Two in three are beginners, so the beginners' channels get company too.
    u.info.points = i % 3 == 2 ? random.between(1400, record.strongMaxPoints) : random.between(0, 1300);
    return u;
}

}  // namespace zembla
