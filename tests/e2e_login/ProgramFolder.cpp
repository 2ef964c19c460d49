/*
 * Builds the scratch program folder the client reads at start-up. The constructor makes a fresh
 * folder, moves the process into it and writes the files. It records the first failure in error_
 * and stops there. The destructor returns to the old folder before deleting this one.
 * PathTranslator's forget() is called after each change of current folder.
 */
#include "e2e_login/ProgramFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/SharedSprites.h"
#include "dialogs/BmpBytes.h"
#include "platform/PathTranslator.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla::e2e {

namespace {

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // False when the file could not be opened or the write failed.
    return bool(f);
}

}  // namespace

ProgramFolder::ProgramFolder() {
    std::string tmpl = "/tmp/zembla-e2e-XXXXXX";
    // mkdtemp rewrites the Xs inside the string's own buffer, so tmpl then holds the real name.
    if (!mkdtemp(tmpl.data())) {
        error_ = "no temporary folder";
        return;
    }
    path_ = tmpl;
    // Saved only once the folder exists, so a failed mkdtemp leaves the destructor no folder to
    // return to.
    oldFolder_ = std::filesystem::current_path().string();
    if (chdir(path_.c_str()) != 0) {
        error_ = "cannot enter " + path_;
        return;
    }
    PathTranslator::instance().forget();
    if (!writeFiles()) error_ = "cannot write the program files into " + path_;
}

ProgramFolder::~ProgramFolder() {
    // Leaving the folder comes before removing it; if the old folder cannot be entered, the
    // process aborts instead of carrying on.
    if (!oldFolder_.empty() && chdir(oldFolder_.c_str()) != 0) std::abort();
    PathTranslator::instance().forget();
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

// The paths are relative, so this relies on the constructor having already entered path_.
bool ProgramFolder::writeFiles() {
    std::error_code ec;
    std::filesystem::create_directories("data", ec);
    std::filesystem::create_directories("image", ec);
    SpriteWriter w;
    // One 2 x 2 frame; every start-up sprite file gets the same bytes.
    w.addFrame(2, 2, {0x7C00, 0x7C00, 0x7C00, 0x7C00});
    const std::vector<uint8_t> sprite = w.write();
    for (const char* name : SharedSprites::kStartupFiles)
        if (!writeBytes(std::string("data/") + name, sprite)) return false;
    return writeBytes("image/MsgDlg_Loading.bmp", test::solidBmp(300, 215, {80, 80, 80})) &&
           writeBytes("image/MsgDlg_LoadingBar.bmp", test::solidBmp(272, 12, {255, 0, 0})) &&
           writeBytes("image/msgdlg_back.bmp", test::solidBmp(300, 120, {80, 80, 80}));
}

}  // namespace zembla::e2e
