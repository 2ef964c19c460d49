// The clipboard when SDL's video is not running: the process keeps the text.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Clipboard.h"

namespace zembla {
namespace {

TEST(ClipboardWithoutVideo, KeepsTheTextInTheProcess) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_TRUE(Clipboard::setText("가나\ndef"));
    EXPECT_EQ(Clipboard::text(), "가나\ndef");
    // C strings: the text stops at a NUL.
    Clipboard::setText(std::string_view("ab\0cd", 5));
    EXPECT_EQ(Clipboard::text(), "ab");
}

}  // namespace
}  // namespace zembla
