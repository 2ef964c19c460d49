/*
 * Builds the downloader's file list from the kept catalogue and the room's layout and picture
 * count, and remembers the job number start() returns for each pass. Progress and failure
 * notifications carry a job number, and only those of the current job yield a progress message or
 * a failure.
 */
#include "game/PictureDownload.h"

#include <cstdio>

#include "model/match/PictureFile.h"

namespace zembla {

namespace {

bool validLayout(int layout) {
    return layout >= 0 && layout < kLayouts;
}

std::string refName(const PictureRef& ref) {
    return pictureFileName(ref.orientation != 0 ? 1 : 0, ref.number);
}

}  // namespace

void PictureDownload::onCatalogue(const PictureCatalogue& catalogue, int layout, int picturesPerGame) {
    catalogue_ = catalogue;
    down_.setBaseAddress(catalogue.baseAddress.view());
    restart(layout, picturesPerGame);
}

void PictureDownload::onOptionsChanged(int layout, int picturesPerGame) {
    restart(layout, picturesPerGame);
}

void PictureDownload::restart(int layout, int picturesPerGame) {
    down_.reset();
    // The reset comes first, so an invalid layout still empties the list, while job_ keeps the
    // previous number.
    if (!validLayout(layout)) return;
    // A count below zero queues nothing and starts an empty job; one above kMaxPictures is cut to
    // it.
    int n = picturesPerGame < 0 ? 0 : (picturesPerGame > kMaxPictures ? kMaxPictures : picturesPerGame);
    for (int i = 0; i < n; ++i) {
        const PictureRef& ref = catalogue_.lists[layout][i];
        down_.add(refName(ref), ref.size);
    }
    job_ = down_.start();
}

std::optional<MsgDownloadProgress> PictureDownload::onPicturesDone(uintptr_t done, intptr_t job, int32_t room,
                                                                   uint8_t seat) const {
    if (job != job_) return std::nullopt;
    MsgDownloadProgress m;
    m.room = room;
    m.seat = seat;
    // The done count is clamped to kMaxPictures so it fits the message's byte.
    m.downloaded = static_cast<uint8_t>(done > kMaxPictures ? kMaxPictures : done);
    return m;
}

std::optional<PictureDownload::Failure> PictureDownload::onPictureFailed(uintptr_t index, intptr_t job,
                                                                         int layout, bool matchRunning,
                                                                         bool returningToLobby) {
    if (job != job_) return std::nullopt;
    std::string name;
    // An out-of-range layout or index leaves the name in the text empty.
    if (validLayout(layout) && index < static_cast<uintptr_t>(kMaxPictures))
        name = refName(catalogue_.lists[layout][index]);
    down_.reset();
    char text[128];
    std::snprintf(text, sizeof(text), kPictureDownloadFailedText, name.c_str());
    // snprintf cuts the text to 127 bytes, and the room is left only when no match runs and no
    // return to the lobby is under way.
    return Failure{text, !matchRunning && !returningToLobby};
}

}  // namespace zembla
