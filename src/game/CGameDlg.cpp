#include "game/CGameDlg.h"

#include "app/MessageSend.h"
#include "game/RoomHelp.h"
#include "gfx/CPage.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "protocol/RoomMessages.h"

namespace zembla {

namespace {
constexpr Rgb kBack{46, 70, 58};
constexpr Rgb kTitle{240, 240, 240};
constexpr Rect kChatRect = {16, 560, 700, 750};
}  // namespace

CGameDlg::CGameDlg(Font& font, SessionState& session, MessageSink& sink)
    : font_(font), session_(session), sink_(sink) {}

CGameDlg::~CGameDlg() {
    destroy();
}

bool CGameDlg::createScreen(Window& mainWindow) {
    if (!create(mainWindow, Rect::ofSize(0, 0, 1024, 768), false)) return false;
    chat_.setFont(&font_);
    chat_.setBackground({20, 36, 28});
    return chat_.create(*this, kChatRect);
}

// The server answers by taking the user back to the lobby.
void CGameDlg::leaveRoom() {
    MsgRoomLeave m;
    m.room = session_.currentRoom.room;
    m.seat = session_.localUser.serial;
    m.userId = session_.localUser.userId;
    zembla::sendMessage(sink_, session_.gameSlot, m);
}

void CGameDlg::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kBack.to555());
    font_.draw(ctx.page, b.left + 16, b.top + 16, "게임방", kTitle.to555());
}

void CGameDlg::resetChatPane() {
    chat_.clear();
    chat_.appendChat(kRoomHelpLine, kRoomHelpColour);
}

}  // namespace zembla
