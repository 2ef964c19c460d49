// Every sprite file loads with the client's loader and holds what the manifest
// promises; a table taken from the screens' own drawing code checks the indices
// the client reaches for, independently of the manifest.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "GeneratedAssets.h"
#include "Manifest.h"
#include "gfx/xSprite.h"

namespace zembla::assets::test {
namespace {

TEST(SpriteAssets, StartupQueueIsCoveredByTheManifest) {
    std::vector<std::string> queue = startupQueue();
    ASSERT_EQ(queue.size(), 51u);
    std::set<std::string> files;
    for (const SpriteSpec& s : spriteManifest()) files.insert(s.file);
    for (const std::string& f : queue) EXPECT_TRUE(files.count(f)) << f;
    EXPECT_TRUE(files.count("Intro.spr"));
    EXPECT_EQ(files.size(), 52u);
}

TEST(SpriteAssets, EveryFileLoadsWithWhatTheManifestPromises) {
    const std::string& dir = generatedFolder();
    ASSERT_FALSE(dir.empty());
    for (const SpriteSpec& spec : spriteManifest()) {
        SCOPED_TRACE(spec.file);
        xSprite s;
        ASSERT_TRUE(s.load(dir + "/data/" + spec.file, 555));
        ASSERT_EQ(size_t(s.frameCount()), spec.frames.size());
        for (size_t i = 0; i < spec.frames.size(); ++i) {
            const SpriteFrame* f = s.frame(int(i));
            EXPECT_EQ(f->width, spec.frames[i].width) << "frame " << i;
            EXPECT_EQ(f->height, spec.frames[i].height) << "frame " << i;
        }
        ASSERT_EQ(size_t(s.animationCount()), spec.animations.size());
        for (int a = 0; a < s.animationCount(); ++a) {
            EXPECT_GT(s.animation(a)->length, 0u) << "animation " << a;
            for (const AnimationStep& step : s.animation(a)->steps)
                for (const spr::AniKey& k : step.keys)
                    EXPECT_LT(k.frame, s.frameCount()) << "animation " << a;
        }
        ASSERT_EQ(size_t(s.sceneCount()), spec.scenes.size());
        for (int i = 0; i < s.sceneCount(); ++i) EXPECT_GT(s.scene(i)->length, 0u);
    }
}

struct Need {
    const char* file;
    int frames;      // frames 0..frames-1 must exist
    int animations;  // animations 0..animations-1
    int scenes;
};

// What the screens draw: the highest index of each kind, plus one.
const Need kNeeds[] = {
    {"GameBack.spr", 5, 0, 0},
    {"Level.spr", 5, 0, 0},
    {"Cursor.spr", 215, 27, 0},
    {"TopButton.spr", 32, 0, 0},
    {"MagicEye.spr", 15, 2, 0},
    {"ChatBox.spr", 16, 0, 0},
    {"Counter.spr", 42, 0, 0},
    {"Timer.spr", 61, 0, 0},
    {"ScoreGage.spr", 19, 0, 0},
    {"Setting.spr", 22, 0, 0},
    {"StageBtn.spr", 8, 0, 0},
    {"Result.spr", 46, 0, 0},
    {"win.spr", 1, 1, 0},
    {"lose.spr", 1, 2, 0},
    {"hurry.spr", 1, 1, 0},
    {"half.spr", 1, 1, 0},
    {"start.spr", 1, 1, 0},
    {"clear.spr", 13, 1, 0},
    {"Item.spr", 29, 1, 0},
    {"magic_perfect.spr", 1, 2, 0},
    {"BlowOut.spr", 1, 1, 0},
    {"MagicTwinkle.spr", 1, 1, 0},
    {"ItemEffect.spr", 1, 5, 0},
    {"HintItem.spr", 1, 2, 0},
    {"Opening.spr", 1, 2, 0},
    {"FlyingItem.spr", 1, 18, 0},
    {"TitleListBack.spr", 3, 0, 0},
    {"TitleListBackBtn.spr", 8, 0, 0},
    {"StateIcon.spr", 6, 0, 0},
    {"LobyRoomImg.spr", 8, 0, 0},
    {"LobyListBack.spr", 3, 0, 0},
    {"LobyListBackBtn.spr", 42, 0, 0},
    {"UserListBack.spr", 4, 0, 0},
    {"UserListBtn.spr", 18, 0, 0},
    {"InviteUserListBackBtn.spr", 11, 0, 0},
    {"LobyRoomInfo.spr", 8, 0, 0},
    {"LobyRoomInfoBtn.spr", 3, 0, 0},
    {"LobyRoomBack.spr", 4, 0, 0},
    {"StraightWin.spr", 1, 1, 6},
    {"lvlupeffect.spr", 1, 1, 0},
    {"NickNameRollOver.spr", 1, 0, 0},
    {"Intro.spr", 141, 1, 0},
    {"InviteUserListBack.spr", 1, 0, 0},
    {"InviteAllUserListBack.spr", 1, 0, 0},
};

TEST(SpriteAssets, EveryIndexTheScreensDrawExists) {
    const std::string& dir = generatedFolder();
    for (const Need& n : kNeeds) {
        SCOPED_TRACE(n.file);
        xSprite s;
        ASSERT_TRUE(s.load(dir + "/data/" + n.file, 555));
        EXPECT_GE(s.frameCount(), n.frames);
        EXPECT_GE(s.animationCount(), n.animations);
        EXPECT_GE(s.sceneCount(), n.scenes);
    }
}

TEST(SpriteAssets, FramesAreCodedTheWayTheirUseNeeds) {
    const std::string& dir = generatedFolder();
    xSprite back, cursor, eye;
    ASSERT_TRUE(back.load(dir + "/data/GameBack.spr", 555));
    ASSERT_TRUE(cursor.load(dir + "/data/Cursor.spr", 555));
    ASSERT_TRUE(eye.load(dir + "/data/MagicEye.spr", 555));
    EXPECT_EQ(back.frame(0)->compression, 1);    // the room background is a JPEG frame
    EXPECT_TRUE(cursor.frame(188)->runCoded);    // keyed art is run-coded
    EXPECT_TRUE(cursor.frame(187)->hasPlane());  // the marker shadow is soft
    EXPECT_TRUE(eye.frame(4)->hasPlane());       // so is the hint button's glow
    // Scene texts are stored in code page 949: "5연승" is 1 + 2 + 2 bytes.
    xSprite win;
    ASSERT_TRUE(win.load(dir + "/data/StraightWin.spr", 555));
    bool sawText = false;
    for (const SceneItem& item : win.scene(0)->items)
        if (item.type == spr::kItemText) {
            EXPECT_EQ(item.text, std::string("5\xBF\xAC\xBD\xC2"));
            sawText = true;
        }
    EXPECT_TRUE(sawText);
    // The intro runs long enough to be seen and ends.
    xSprite intro;
    ASSERT_TRUE(intro.load(dir + "/data/Intro.spr", 555));
    EXPECT_GE(intro.animation(0)->length, 2000u);
    EXPECT_LE(intro.animation(0)->length, 8000u);
}

}  // namespace
}  // namespace zembla::assets::test
