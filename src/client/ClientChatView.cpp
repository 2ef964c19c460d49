#include "client/ClientChatView.h"

#include "controls/SkinClickSound.h"

namespace zembla {

// The lobby keeps the lines for its report; the main window keeps its own copy.
void ClientChatView::appendReportLog(std::string_view line) {
    lobby_.addChatHistory(line);
    host_.appendReportLog(line);
}

void ClientChatView::playWhisperSound() {
    SkinClickSound::play("Sound\\whisper.wav");
}

}  // namespace zembla
