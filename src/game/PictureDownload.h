// The room's side of the picture download: it turns the server's picture
// catalogue and the room's options into the downloader's list, keeps the
// number of the latest job, and decides what the room screen does with the
// downloader's notifications. Notifications of an older job are ignored, so a
// pass overtaken by a new catalogue neither reports progress nor fails the room.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/CPicDownMan.h"
#include "protocol/GameMessages.h"

namespace zembla {

inline constexpr const char* kPictureDownloadFailedText = "그림 다운로드가 실패하였습니다.\r\n(%s)";

class PictureDownload {
  public:
    explicit PictureDownload(CPicDownMan& downloader) : down_(downloader) {}

    // MSG_PICTURE_CATALOGUE, in any connection state: kept whole, its base
    // address set, and the download begun again.
    void onCatalogue(const PictureCatalogue& catalogue, int layout, int picturesPerGame);
    // The room's pictures per game or layout changed.
    void onOptionsChanged(int layout, int picturesPerGame);
    // Fills the list from the kept catalogue's list of the layout and starts;
    // a layout other than 0..2 starts nothing.
    void restart(int layout, int picturesPerGame);
    // Back in the lobby: the list is emptied.
    void onReturnToLobby() { down_.reset(); }

    int currentJob() const { return job_; }

    // kMsgPicturesDone: the progress message to send for my seat, or none for
    // another job.
    std::optional<MsgDownloadProgress> onPicturesDone(uintptr_t done, intptr_t job, int32_t room,
                                                      uint8_t seat) const;

    struct Failure {
        std::string text;  // for the message dialog
        bool leaveRoom = false;
    };
    // kMsgPictureFailed: none for another job; otherwise the list is emptied
    // and the text names the picture. The room is left only outside a match
    // and when no return to the lobby is under way.
    std::optional<Failure> onPictureFailed(uintptr_t index, intptr_t job, int layout, bool matchRunning,
                                           bool returningToLobby);

  private:
    CPicDownMan& down_;
    PictureCatalogue catalogue_{};
    int job_ = 0;
};

}  // namespace zembla
