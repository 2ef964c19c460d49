#include "game/CGameDlg.h"

#include <cstdio>

#include "app/MessageSend.h"
#include "game/GameRoomCommands.h"
#include "game/RoomHelp.h"
#include "gfx/CPage.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "platform/EventLoop.h"
#include "platform/Font.h"
#include "platform/WindowManager.h"
#include "protocol/RoomMessages.h"

namespace zembla {

namespace {
constexpr Rgb kBack{46, 70, 58};
constexpr Rgb kTitle{240, 240, 240};
constexpr Rect kChatRect = {16, 560, 700, 750};
}  // namespace

CGameDlg::CGameDlg(Font& font, SessionState& session, MessageSink& sink, GameRoom& room,
                   CPicDownMan::Config download)
    : font_(font),
      session_(session),
      sink_(sink),
      room_(room),
      downloader_(
          std::move(download),
          // The worker waits until the room screen has handled its notice.
          [this](uint32_t id, uintptr_t w, intptr_t l) { sendMessage(id, w, l); },
          // While stop() joins the worker, the notices it is blocked sending run.
          [this] {
              if (manager()) manager()->loop().runSentMessages();
          }) {}

CGameDlg::~CGameDlg() {
    downloader_.stop();
    destroy();
}

bool CGameDlg::createScreen(Window& mainWindow) {
    if (!create(mainWindow, Rect::ofSize(0, 0, 1024, 768), false)) return false;
    chat_.setFont(&font_);
    chat_.setBackground({20, 36, 28});
    return chat_.create(*this, kChatRect);
}

void CGameDlg::onDestroy() {
    downloader_.stop();
}

// Command 1008 of the shell: the room is left as by its leave button.
void CGameDlg::leaveRoom() {
    if (commands_) commands_->leaveButton();
}

void CGameDlg::roomRequestAnswered(bool joined) {
    if (hooks_.roomRequestAnswered) hooks_.roomRequestAnswered(joined);
}

void CGameDlg::showRoomScreen() {
    if (hooks_.showRoomScreen) hooks_.showRoomScreen();
    invalidate();
}

void CGameDlg::showLobbyScreen() {
    if (hooks_.showLobbyScreen) hooks_.showLobbyScreen();
}

void CGameDlg::startPictureDownload(const PictureCatalogue& catalogue, int layout, int pictures) {
    download_.onCatalogue(catalogue, layout, pictures);
}

void CGameDlg::restartPictureDownload(int layout, int pictures) {
    download_.onOptionsChanged(layout, pictures);
}

intptr_t CGameDlg::onMessage(const WindowMessage& m) {
    if (m.id == kMsgPicturesDone) {
        picturesDone(m.wparam, m.lparam);
        return 1;
    }
    if (m.id == kMsgPictureFailed) {
        pictureFailed(m.wparam, m.lparam);
        return 1;
    }
    return Window::onMessage(m);
}

void CGameDlg::picturesDone(uintptr_t done, intptr_t job) {
    if (session_.connectionState != ConnectionState::GameRoom) return;
    const int mySeat = room_.seats().mySeat();
    if (auto m = download_.onPicturesDone(done, job, room_.info().room, static_cast<uint8_t>(mySeat))) {
        room_.picturesReady(mySeat, m->downloaded);
        zembla::sendMessage(sink_, session_.gameSlot, *m);
        invalidate();
    }
}

void CGameDlg::pictureFailed(uintptr_t index, intptr_t job) {
    const bool inRoom = session_.connectionState == ConnectionState::GameRoom;
    auto failure = download_.onPictureFailed(index, job, room_.options().layout, room_.inGame(), !inRoom);
    if (!failure) return;
    if (failure->leaveRoom && commands_) commands_->leaveRoom();
    if (hooks_.showMessage) hooks_.showMessage(failure->text);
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
