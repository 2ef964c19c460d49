/*
 * Builds a match picture's file name from its orientation and number, and its relative path under
 * the pic folder from a picture entry.
 */
#include "model/match/PictureFile.h"

#include <cstdio>

#include "protocol/GameRecords.h"

namespace zembla {

std::string pictureFileName(uint8_t orientation, int32_t number) {
    char name[32];
    // Any orientation other than 0 gives 'v'; %07d pads to seven digits and widens for larger
    // numbers.
    std::snprintf(name, sizeof(name), "%c%07d.spr", orientation == 0 ? 'h' : 'v', number);
    return name;
}

std::string picturePath(const PictureEntry& entry) {
    return ".\\pic\\" + pictureFileName(entry.orientation, entry.number);
}

}  // namespace zembla
