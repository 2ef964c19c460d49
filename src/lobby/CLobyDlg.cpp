#include "lobby/CLobyDlg.h"

#include <cstdio>
#include <ctime>

#include "app/MessageSend.h"
#include "gfx/CPage.h"
#include "lobby/LobbyGreeting.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "protocol/LobbyMessages.h"

namespace zembla {

namespace {
constexpr Rgb kBack{238, 232, 214};
constexpr Rgb kTitle{60, 60, 60};
constexpr Rect kChatRect = {16, 520, 700, 740};
}  // namespace

CLobyDlg::CLobyDlg(Font& font, SessionState& session, MessageSink& sink)
    : font_(font), session_(session), sink_(sink) {}

CLobyDlg::~CLobyDlg() {
    destroy();
}

bool CLobyDlg::createScreen(Window& mainWindow) {
    if (!create(mainWindow, Rect::ofSize(0, 0, 1024, 768), false)) return false;
    chat_.setFont(&font_);
    chat_.setBackground({255, 255, 255});
    return chat_.create(*this, kChatRect);
}

// The room list first, then the users, as the lobby asks on every entry.
void CLobyDlg::requestLists() {
    zembla::sendMessage(sink_, session_.gameSlot, MsgRoomListRequest{});
    zembla::sendMessage(sink_, session_.gameSlot, MsgUserListRequest{});
}

void CLobyDlg::greetAfterLogin(bool soundDeviceFailed) {
    LobbyGreeting::welcome(chat_, session_, soundDeviceFailed, std::time(nullptr));
}

void CLobyDlg::greetOnReturn() {
    LobbyGreeting::returned(chat_, session_, std::time(nullptr));
}

void CLobyDlg::tickRefuseWhispers() {
    refuseWhispers_ = true;
    MsgWhisperRefusalMode m;
    m.value = 1;
    zembla::sendMessage(sink_, session_.gameSlot, m);
}

void CLobyDlg::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kBack.to555());
    font_.draw(ctx.page, b.left + 16, b.top + 16, "대기실", kTitle.to555());
    const UserInfo& me = session_.localUser;
    char record[96];
    std::snprintf(record, sizeof record, "전적 : %d승 %d패   점수 : %d", me.wins, me.losses, me.points);
    font_.draw(ctx.page, b.left + 16, b.top + 40, record, kTitle.to555());
}

}  // namespace zembla
