// AssetGenerator: writes the program folder's data — data/*.spr, image/**.bmp,
// Sound/*.wav, Music/*.ogg and the picture set in pic/ with its index — from
// the manifest and one seed. The output depends on nothing but the seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zembla::assets {

struct GeneratorOptions {
    std::string out;
    uint64_t seed = 1;
    int horizontalPictures = 24;
    int verticalPictures = 20;
    int threads = 2;
};

class AssetGenerator {
  public:
    explicit AssetGenerator(GeneratorOptions options) : options_(std::move(options)) {}
    // False with a message when a file cannot be written.
    bool run(std::string& error);

  private:
    bool writeSprites(std::string& error);
    bool writeBitmaps(std::string& error);
    bool writeSounds(std::string& error);
    bool writePictures(std::string& error);

    GeneratorOptions options_;
};

bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace zembla::assets
