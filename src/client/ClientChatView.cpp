#include "client/ClientChatView.h"

namespace zembla {

// One history for the program: the main window's, which the lobby and the room write into too.
void ClientChatView::appendReportLog(std::string_view line) {
    host_.appendReportLog(line);
}

void ClientChatView::playWhisperSound() {
    sound_.play(GameSound::Whisper);
}

}  // namespace zembla
