#include "client/ClientChatView.h"

namespace zembla {

// One history for the program: the main window's, which the lobby and the room write into too.
void ClientChatView::appendReportLog(std::string_view line) {
    host_.appendReportLog(line);
}

bool ClientChatView::whisperMuted(std::string_view id) {
    const int seat = room_.seats().findById(id);
    return seat > 0 && room_.seats()[seat].whisperMuted != 0;
}

void ClientChatView::playWhisperSound() {
    sound_.play(GameSound::Whisper);
}

}  // namespace zembla
