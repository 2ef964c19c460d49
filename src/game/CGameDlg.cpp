#include "game/CGameDlg.h"

#include <cstdio>
#include <string>

#include "app/MessageSend.h"
#include "app/SharedSprites.h"
#include "game/GameRoomCommands.h"
#include "game/GameRoomLayout.h"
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

void CGameDlg::setSprites(SharedSprites* sprites) {
    sprites_ = sprites;
    createButtons();
}

void CGameDlg::createButtons() {
    const xSprite* sprite = sprites_ ? sprites_->get(room::kTopButtonSprite) : nullptr;
    for (size_t i = 0; i < topButtons_.size(); ++i) {
        const room::SpriteButtonPlace& p = room::kTopButtons[i];
        topButtons_[i].create(this, nullptr, sprite, p.imageSet, room::kTopImagesPerButton, p.at.x, p.at.y,
                              p.id);
        topButtons_[i].setInGameRoom(true);
    }
}

const CGraphButton* CGameDlg::topButton(int id) const {
    for (const PageButton& b : topButtons_)
        if (b.commandId() == id) return &b;
    return nullptr;
}

bool CGameDlg::createScreen(Window& mainWindow) {
    if (!create(mainWindow, Rect::ofSize(0, 0, 1024, 768), false)) return false;
    createButtons();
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

void CGameDlg::onMouseDown(const MouseEvent& e) {
    if (e.button != 1) return;
    for (PageButton& b : topButtons_) b.onButtonDown(e.pos.x, e.pos.y);
    invalidate();
}

void CGameDlg::onMouseUp(const MouseEvent& e) {
    if (e.button != 1) return;
    for (PageButton& b : topButtons_) b.onButtonUp(e.pos.x, e.pos.y);
    invalidate();
}

void CGameDlg::onMouseMove(const MouseEvent& e) {
    for (PageButton& b : topButtons_) b.onMouseMove(e.pos.x, e.pos.y);
    invalidate();
}

void CGameDlg::onCommand(int id, int, Window*) {
    if (id == room::kLeave) leaveRoom();
}

void CGameDlg::onPaint(PaintContext& ctx) {
    CPage& page = ctx.page;
    const xSprite* back = sprites_ ? sprites_->get(room::kBackSprite) : nullptr;
    if (!back || !page.drawFrame(0, 0, back, room::kBackFrame)) page.fillRect(0, 0, 1023, 767, kBack.to555());
    paintTitle(page);
    for (int t = 0; t < SeatTable::kSize; ++t) paintSeat(page, t);
    for (PageButton& b : topButtons_) b.drawOn(page);
}

void CGameDlg::paintTitle(CPage& page) {
    const RoomInfo& info = room_.info();
    const RoomOptions& o = room_.options();
    if (o.superRoom)
        font_.draw(page, room::kSuperMark.x, room::kSuperMark.y, "[슈퍼방]", room::kSuperMarkInk.to555());
    char title[96];
    std::snprintf(title, sizeof title, "[%d번방] : %s", static_cast<int>(info.room),
                  info.title.text().c_str());
    const int x = room::kTitle.x, y = room::kTitle.y;
    const uint16_t outline = room::kTitleOutline.to555();
    font_.draw(page, x - 1, y, title, outline);
    font_.draw(page, x + 1, y, title, outline);
    font_.draw(page, x, y - 1, title, outline);
    font_.draw(page, x, y + 1, title, outline);
    font_.draw(page, x, y, title, room::kTitleInk.to555());
    std::string line = std::to_string(room_.people()) + "/" + std::to_string(info.maxPlayers) + "명  ";
    char count[16];
    std::snprintf(count, sizeof count, "%2d장", o.pictures);
    for (std::string_view part :
         {std::string_view(count), RoomOptions::layoutText(o.layout), RoomOptions::timeText(o.time),
          RoomOptions::itemsText(o.items), RoomOptions::modeText(o.mode)})
        line.append(part).append("  ");
    font_.draw(page, room::kInfoLine.x, room::kInfoLine.y, line, room::kInfoInk.to555());
}

void CGameDlg::paintSeat(CPage& page, int t) {
    const Rect r = room::seatBox(t);
    const Player& p = room_.seats()[t];
    if (!p.occupied()) {
        page.fillRect(r.left, r.top, r.right - 1, r.bottom - 1, room::kSeatEmpty.to555());
        return;
    }
    page.fillRect(r.left, r.top, r.right - 1, r.bottom - 1, room::kSeatFace.to555());
    const int team = p.team >= 0 && p.team < 4 ? p.team : 0;
    page.fillRect(r.left, r.top, r.left + 5, r.bottom - 1, room::kTeamColours[team].to555());
    const auto nick = p.user.nickname.text();
    font_.draw(page, r.left + 10, r.top + 6, session_.displayName(nick.view()), room::kSeatInk.to555());
    if (room_.seats().masterIndex() == t)
        font_.draw(page, r.left + 10, r.top + 24, "방장", room::kMasterInk.to555());
    char ready[32];
    std::snprintf(ready, sizeof ready, "%d/%d장", p.picturesReady, room_.options().pictures);
    font_.draw(page, r.left + 10, r.top + 60, ready, room::kSeatInk.to555());
}

void CGameDlg::resetChatPane() {
    chat_.clear();
    chat_.appendChat(kRoomHelpLine, kRoomHelpColour);
}

}  // namespace zembla
