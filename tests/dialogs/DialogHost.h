// The controls' UI host, run in a fresh program folder holding the pictures
// a test writes, and a log of the click sounds played.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../controls/ControlsHost.h"
#include "../controls/ModalOperator.h"
#include "../platform/TempFolder.h"
#include "BmpBytes.h"
#include "controls/SkinClickSound.h"
#include "platform/PathTranslator.h"

namespace zembla::test {

constexpr Rgb kMagenta = {255, 0, 255};

class DialogHost : public ControlsHost {
  protected:
    TempFolder folder{"zembla-dialogs"};
    std::string oldFolder = std::filesystem::current_path().string();
    std::vector<std::string> sounds;

    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
        std::filesystem::create_directory("image");
        PathTranslator::instance().forget();
        SkinClickSound::setPlayer([this](std::string_view f) { sounds.emplace_back(f); });
        ControlsHost::SetUp();
    }
    void TearDown() override {
        SkinClickSound::setPlayer(nullptr);
        ASSERT_EQ(chdir(oldFolder.c_str()), 0);
        PathTranslator::instance().forget();
    }
    // A picture under ./image; a corner of `corner` pixels in magenta when asked.
    void picture(const std::string& name, int w, int h, Rgb colour, int corner = 0) {
        ASSERT_TRUE(writeFile("image/" + name, makeBmp(w, h, [=](int x, int y) {
                                  return x < corner && y < corner ? kMagenta : colour;
                              })));
    }
    // A strip of four images for a button.
    void buttonStrip(const std::string& name, int w, int h) {
        ASSERT_TRUE(writeFile("image/" + name, makeBmp(w, 4 * h, [=](int, int y) {
                                  return Rgb{uint8_t(60 * (y / h)), 100, 100};
                              })));
    }
};

}  // namespace zembla::test
