#include "client/ClientChatView.h"

namespace zembla {

// The lobby keeps the lines for its report; the main window keeps its own copy.
void ClientChatView::appendReportLog(std::string_view line) {
    lobby_.addChatHistory(line);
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
