/*
 * Holds the 51 start-up sprites in slots indexed like kStartupFiles and feeds them to a
 * SpriteLoadQueue, which loads them in list order and reports progress after each. get looks a
 * sprite up by a linear scan of the file names, and queueAll builds every path under ".\data\".
 * The queue keeps raw pointers to the sprites, so the SharedSprites must outlive loadAll.
 */
#include "app/SharedSprites.h"

#include <algorithm>

#include "platform/PathTranslator.h"

namespace zembla {

// List position is both the load order and the index into sprites_. get matches names exactly,
// case included, so "win.spr" is found but "Win.spr" is not.
const std::array<const char*, SharedSprites::kCount> SharedSprites::kStartupFiles = {
    "GameBack.spr",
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
    "NickNameRollOver.spr",
};

void SpriteLoadQueue::add(xSprite& sprite, std::string path) {
    // Only a pointer to the sprite is kept; the sprite must stay alive until loadAll runs.
    entries_.push_back({&sprite, std::move(path)});
}

void SpriteLoadQueue::loadAll(const MissingFile& missing, const Progress& progress) {
    if (loaded_) return;
    const size_t total = entries_.size();
    for (size_t i = 0; i < total; ++i) {
        const Entry& e = entries_[i];
        // Each path goes through PathTranslator before loading; the missing-file callback is
        // called only when one was given.
        if (!e.sprite->load(PathTranslator::instance().translate(e.path)) && missing)
            missing(bareFileName(e.path));
        // With 51 entries the first report is 1*100/51 = 1 and the last is 100. An empty queue
        // runs no step, so there is no division by zero and no progress report.
        if (progress) progress(int(std::min<size_t>((i + 1) * 100 / total, 100)));
    }
    entries_.clear();
    loaded_ = true;
}

std::string_view bareFileName(std::string_view path) {
    // With no separator the whole path is returned; a trailing separator gives an empty name.
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

SharedSprites::SharedSprites() {
    // Every slot gets its own sprite, so get never returns null for a listed name.
    for (auto& s : sprites_) s = std::make_unique<xSprite>();
}

xSprite* SharedSprites::get(std::string_view fileName) {
    for (size_t i = 0; i < kCount; ++i)
        if (fileName == kStartupFiles[i]) return sprites_[i].get();
    return nullptr;
}

void SharedSprites::queueAll(SpriteLoadQueue& queue) {
    for (size_t i = 0; i < kCount; ++i) queue.add(*sprites_[i], std::string(".\\data\\") + kStartupFiles[i]);
}

void SharedSprites::clear() {
    for (auto& s : sprites_) s->clear();
}

}  // namespace zembla
