// A skinned dialog takes its picture's outline: magenta pixels are neither
// drawn nor hit, so clicks there reach the window beneath. It is dragged by
// its background, and without its picture it draws a plain frame.
#include "DialogHost.h"
#include "controls/SkinDialog.h"
#include "platform/WindowManager.h"

namespace zembla {
namespace {

class SkinDialogTest : public test::DialogHost {
  protected:
    SkinDialog skin;
    void open(const char* picture) {
        ASSERT_TRUE(skin.create(host.windows().desktop(), Rect::ofSize(150, 150, 10, 10)));
        skin.setBackground(picture);
        host.loop().drain();
    }
};

TEST_F(SkinDialogTest, MagentaCornersAreClickThrough) {
    picture("back.bmp", 60, 40, {200, 200, 0}, 8);
    open(".\\Image\\BACK.bmp");
    ASSERT_TRUE(skin.hasBackground());
    EXPECT_EQ(skin.rect().width(), 60);
    EXPECT_EQ(skin.rect().height(), 40);
    EXPECT_EQ(host.windows().hitTest({152, 152}), &dialog);
    EXPECT_EQ(host.windows().hitTest({159, 150}), &skin);
    EXPECT_EQ(host.windows().hitTest({150, 159}), &skin);
    EXPECT_EQ(host.windows().hitTest({180, 170}), &skin);
    EXPECT_EQ(page().pixel(152, 152), dialog.colour);  // the window beneath shows through
    EXPECT_EQ(page().pixel(180, 170), 0x6720);         // (200, 200, 0) in 5-5-5
}

TEST_F(SkinDialogTest, APictureWithoutMagentaGivesARectangle) {
    picture("plain.bmp", 30, 20, {0, 0, 200});
    open(".\\image\\plain.bmp");
    EXPECT_EQ(host.windows().hitTest({150, 150}), &skin);
    EXPECT_EQ(host.windows().hitTest({179, 169}), &skin);
}

TEST_F(SkinDialogTest, DraggedByItsBackground) {
    picture("back.bmp", 60, 40, {200, 200, 0});
    open(".\\image\\back.bmp");
    mouse(SDL_MOUSEBUTTONDOWN, 170, 160);
    mouse(SDL_MOUSEMOTION, 190, 170);
    mouse(SDL_MOUSEBUTTONUP, 190, 170);
    EXPECT_EQ(skin.rect().left, 170);
    EXPECT_EQ(skin.rect().top, 160);
}

TEST_F(SkinDialogTest, MissingPictureKeepsTheSizeAndDrawsAFrame) {
    open(".\\image\\nothing.bmp");
    EXPECT_FALSE(skin.hasBackground());
    EXPECT_EQ(skin.rect().width(), 10);
    EXPECT_EQ(skin.shape(), nullptr);
    EXPECT_EQ(countNot(skin.screenRect(), dialog.colour), 100);
}

}  // namespace
}  // namespace zembla
