/*
 * Draws the lobby's user list into an off-screen page and blits it on paint, in one of two layouts
 * chosen by the store's mode. In list mode it shows a scrolled page of users with sort headers and
 * a scroll bar. In room mode it shows the shown room's details, its member slots, the selected
 * member's record and a join button. Mouse points map to rows through rowAt, and presses change
 * the store's selection; scrolling and sorting are ignored in room mode. Profile requests are sent
 * from here, while whisper and join go to the parent lobby as commands. A timer drives held
 * arrows, hover repaints and the delayed nickname bubble.
 */
#include "lobby/CUserListView.h"

#include <cstdio>
#include <utility>

#include "app/MessageSend.h"
#include "controls/SkinClickSound.h"
#include "gfx/xSprite.h"
#include "model/core/TickClock.h"
#include "model/lobby/UserListStore.h"
#include "model/results/LevelRule.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "protocol/LobbyMessages.h"

namespace zembla {

namespace {
// Modes 1 and 2.
constexpr int kRowLeft = 11, kRowTop = 45, kRowWidth = 237, kRowHeight = 34;
// The scroll bar's pieces in the column at x 257, paged by UserListStore::kPageRows and reporting
// the up, down and thumb commands back to onCommand.
constexpr ListScrollBar::Layout kBarLayout = {{257, 5},
                                              {257, 328},
                                              {257, 24},
                                              Rect{257, 26, 257 + 21, 26 + 303},
                                              UserListStore::kPageRows,
                                              CUserListView::kScrollUp,
                                              CUserListView::kScrollDown,
                                              CUserListView::kThumb};
struct Header {
    int x;
    int command;
};
// The three sort headers: their x positions and the command each sends when clicked.
constexpr Header kHeaders[3] = {{10, 1227}, {148, 1228}, {198, 1229}};
// Mode 3.
constexpr int kMemberLeft = 16, kMemberTop = 113, kMemberWidth = 258;

constexpr uint16_t kInk = colourRef(0x484848);
constexpr uint16_t kSelectedInk = colourRef(0xB5578A);
constexpr uint16_t kHoveredInk = colourRef(0x295294);
constexpr uint16_t kWhite = 0x7FFF;

Rect box(int x, int y, int w, int h) {
    return Rect::ofSize(x, y, w, h);
}

// The share of wins among all games, as a percentage, e.g. 3 wins and 1 loss give 75.0. With no
// games it returns 0 instead of dividing by zero. The sum is taken in doubles.
double winRate(int32_t wins, int32_t losses) {
    const double games = double(wins) + double(losses);
    return games > 0 ? double(wins) * 100.0 / games : 0.0;
}

// The sex icon of a user: frames 2 and 3; other values draw nothing.
int sexFrame(int sex) {
    // Sex 0 gives frame 2 and sex 1 gives frame 3; the -1 for any other value makes the row skip
    // its icon.
    return sex == 0 || sex == 1 ? sex + 2 : -1;
}
}  // namespace

CUserListView::CUserListView(UserListStore& users, SessionState& session, MessageSink& sink,
                             const TickClock& clock)
    : users_(users), session_(session), sink_(sink), clock_(clock) {}

CUserListView::~CUserListView() {
    destroy();
}

// Fails when either the window or its page cannot be made. The page matches kRect's size and is
// drawn in local coordinates. Header i uses button frame 3+i.
bool CUserListView::create(Window& lobby, Font* font, const Sprites& sprites) {
    if (!Window::create(lobby, kRect, true, kControlId)) return false;
    if (!page_.create(kRect.width(), kRect.height())) return false;
    font_ = font;
    text_ = ListText(font);
    sprites_ = sprites;
    bar_.create(this, &page_, sprites_.buttons, kBarLayout);
    for (int i = 0; i < 3; ++i)
        headers_[i].create(this, &page_, sprites_.buttons, 3 + i, 3, kHeaders[i].x, 9, kHeaders[i].command);
    join_.create(this, &page_, sprites_.join, 0, 3, 216, 335, kJoinShownRoom);
    setTimer(kControlId, kTickMs);
    refresh();
    return true;
}

bool CUserListView::roomMode() const {
    return users_.mode() == UserListStore::kRoomMembers;
}

// The bar takes its position from the store's scroll, so this must follow any store change that
// moves the scroll.
void CUserListView::refresh() {
    bar_.sync(users_.scroll());
    invalidate();
}

// Hover is dropped because the row under the pointer belonged to the old layout.
void CUserListView::setMode(int mode) {
    users_.setMode(mode);
    hovered_ = -1;
    refresh();
}

void CUserListView::onDestroy() {
    killTimer(kControlId);
    menu_.close();
}

// --- Drawing ------------------------------------------------------------------------

void CUserListView::paintPage() {
    page_.enableClip(false);
    // Reset on every paint and set again only when paintBubble really draws, so the timer keeps
    // repainting while a bubble is still waiting.
    bubbleShown_ = false;
    if (roomMode())
        paintRoom();
    else
        paintUsers();
}

void CUserListView::paintUsers() {
    page_.drawFrame(0, 0, sprites_.list, 0);
    for (int r = 0; r < UserListStore::kPageRows; ++r) {
        // Rows are absolute store indexes, e.g. scroll top 10 and screen row 2 give index 12. A
        // null row past the end is skipped, leaving blank rows on a short page.
        const int index = users_.scroll().top() + r;
        const UserListEntry* u = users_.viewRow(index);
        if (!u) continue;
        const int top = kRowTop + kRowHeight * r;
        uint16_t ink = kInk;
        // Selection is compared by store index, while hover is compared by screen row.
        if (index == users_.selectedIndex()) {
            page_.drawFrame(kRowLeft, top, sprites_.list, 2);
            ink = kSelectedInk;
        } else if (r == hovered_) {
            page_.drawFrame(kRowLeft, top, sprites_.list, 3);
            ink = kHoveredInk;
        }
        text_.drawCp949(page_, box(kRowLeft + 16, top + 8, 110, 14), session_.displayName(u->nickname.view()),
                        TextAlign::Left, ink);
        if (const int f = sexFrame(u->sex); f >= 0) page_.drawFrame(166, top + 6, sprites_.icons, f);
        char place[24];
        place[0] = '\0';
        // Any other place leaves the text empty. A user in a room shows that room's number.
        if (u->place == UserListStore::kInLobby)
            std::snprintf(place, sizeof place, "대기실");
        else if (u->place == UserListStore::kInRoom)
            std::snprintf(place, sizeof place, "%d번방", u->room);
        text_.draw(page_, box(196, top + 8, 51, 14), place, TextAlign::Center, ink);
    }
    bar_.draw();
    for (ListButton& h : headers_) h.draw();
}

void CUserListView::paintRoom() {
    const RoomInfo& room = users_.shownRoom();
    page_.drawFrame(0, 0, sprites_.room, 0);
    // Frames in pairs: playing==1 gives 0, else 1; super room 4, else 5; secret 6, else 7.
    page_.drawFrame(12, 11, sprites_.icons, room.playing == 1 ? 0 : 1);
    page_.drawFrame(213, 11, sprites_.icons, room.superRoom ? 4 : 5);
    page_.drawFrame(243, 11, sprites_.icons, room.secret ? 6 : 7);
    char line[64];
    std::snprintf(line, sizeof line, "%d번방", room.room);
    text_.draw(page_, Rect{98, 19, 213, 40}, line, TextAlign::Center, kInk);
    text_.drawCp949(page_, Rect{11, 86, 276, 105}, room.title.view(), TextAlign::Center, kInk);
    // The picture count, followed by two labels chosen by itemMode and gameMode.
    std::snprintf(line, sizeof line, "%d장 : %s : %s", room.pictures, room.itemMode ? "노템" : "아템",
                  room.gameMode ? "경쟁" : "일반");
    text_.draw(page_, box(137, 53, 140, 14), line, TextAlign::Left, kInk);
    for (int slot = 0; slot < kMemberRows; ++slot) paintMember(slot);
    paintBubble();
    join_.draw();
}

void CUserListView::paintMember(int slot) {
    const UserInfo* m = users_.member(slot);
    // A missing slot, an empty user id or a negative serial counts as an empty seat and draws
    // nothing.
    if (!m || m->userId.empty() || m->serial < 0) return;
    const int left = kMemberLeft, top = kMemberTop + kRowHeight * slot;
    uint16_t ink = kInk;
    char line[64];
    // In room mode the store's selected index is a member slot.
    if (slot == users_.selectedIndex()) {
        page_.drawFrame(left, top, sprites_.room, 2);
        // The selected member's grade and record under the rows.
        const int level = LevelRule::levelOf(m->points);
        const std::string_view grade = LevelRule::gradeName(level);
        std::snprintf(line, sizeof line, "등급 : %.*s", int(grade.size()), grade.data());
        text_.draw(page_, box(89, 326, 120, 14), line, TextAlign::Left, kInk);
        std::snprintf(line, sizeof line, "전적 : %d승%d패", m->wins, m->losses);
        text_.draw(page_, box(89, 346, 180, 14), line, TextAlign::Left, kInk);
        std::snprintf(line, sizeof line, "승률 : %4.1f%%", winRate(m->wins, m->losses));
        text_.draw(page_, box(89, 366, 180, 14), line, TextAlign::Left, kInk);
        std::snprintf(line, sizeof line, "%d점", m->points);
        text_.draw(page_, box(89, 386, 180, 14), line, TextAlign::Left, kInk);
        ink = kSelectedInk;
    } else if (slot == hovered_) {
        page_.drawFrame(left, top, sprites_.room, 3);
        ink = kHoveredInk;
    }
    // Unlike sexFrame, any sex other than 1 draws frame 2 here.
    page_.drawFrame(left + 8, top + 5, sprites_.icons, m->sex == 1 ? 3 : 2);
    std::snprintf(line, sizeof line, "%d승 %d패 (%4.1f%%)", m->wins, m->losses, winRate(m->wins, m->losses));
    text_.draw(page_, Rect{left + 114, top + 8, left + 244, top + 23}, line, TextAlign::Right, ink);
    // The name is cut to the 88 px between left+22 and left+110; paintBubble tests the same width
    // to decide whether a bubble is needed.
    text_.drawCut(page_, Rect{left + 22, top + 8, left + 110, top + 23},
                  session_.displayName(m->nickname.view()), TextAlign::Left, ink);
}

// The full nickname of a hovered member whose name is cut, once the mouse has
// rested on it for 500 ms.
void CUserListView::paintBubble() {
    const UserInfo* m = users_.member(hovered_);
    const std::string_view name = m ? session_.displayName(m->nickname.view()) : std::string_view{};
    const bool cut = m && !m->userId.empty() && !text_.fits(name, 88);
    const uint32_t now = clock_.nowMs();
    // The wait restarts whenever the hovered slot changes or the name fits. bubbleSlot_ holds the
    // slot whose wait is running, or -1.
    if (!cut || hovered_ != bubbleSlot_) {
        bubbleSlot_ = cut ? hovered_ : -1;
        bubbleSince_ = now;
        return;
    }
    // The unsigned subtraction still gives the elapsed time when the millisecond clock wraps.
    if (now - bubbleSince_ < kBubbleDelayMs) return;
    const SpriteFrame* f = sprites_.bubble ? sprites_.bubble->frame(0) : nullptr;
    if (!f) return;
    const int rowTop = kMemberTop + kRowHeight * hovered_;
    // The bubble is centred on the hovered row, e.g. a 200 px frame gives x = 16 + (258 - 200) / 2
    // = 45.
    const int x = kMemberLeft + (kMemberWidth - f->width) / 2;
    const int y = rowTop + (kRowHeight - f->height) / 2;
    page_.drawFrame(x, y, sprites_.bubble, 0);
    // The name is drawn at its place and at +1,0 in ink, then in white at -1,-1 on top.
    const Rect at = box(x + (f->width - 120) / 2, y + 8, 120, 16);
    text_.drawCp949(page_, at, name, TextAlign::Center, kInk);
    text_.drawCp949(page_, at.offset(1, 0), name, TextAlign::Center, kInk);
    text_.drawCp949(page_, at.offset(-1, -1), name, TextAlign::Center, kWhite);
    bubbleShown_ = true;
}

void CUserListView::onPaint(PaintContext& ctx) {
    paintPage();
    ctx.page.blitPage(ctx.bounds.left, ctx.bounds.top, page_);
}

// --- Commands and the timer ------------------------------------------------------

// The list repaints on its 50 ms tick only when the pointer moved, an arrow is
// held, or a nickname's bubble is waiting for its 500 ms: an idle lobby draws
// nothing.
void CUserListView::onTimer(uint32_t id) {
    if (id != uint32_t(kControlId)) return;
    // tick returns the command of a held arrow, or 0. It is applied only in list mode.
    const int held = bar_.tick();
    if (held && !roomMode()) onCommand(held, 0, this);
    const bool bubbleDue = hovered_ >= 0 && !bubbleShown_;
    // Because of the short-circuit, the moved flag is only cleared on a tick with no held arrow
    // and no waiting bubble.
    if (held || bubbleDue || std::exchange(pointerMoved_, false)) invalidate();
}

void CUserListView::onCommand(int id, int, Window*) {
    // Profile, whisper and join work in both modes; every other command is ignored in room mode.
    if (id == kProfile) {
        requestProfile();
        return;
    }
    if (id == kWhisper || id == kJoinShownRoom) {
        forwardToLobby(id);
        return;
    }
    if (roomMode()) return;
    // The bar consumes the scroll commands. Hover is dropped because the rows moved, except while
    // the thumb is being dragged.
    if (bar_.command(id, users_.scroll())) {
        if (id != kThumb) hovered_ = -1;
    } else if (id >= kSortFirst && id <= kSortLast) {
        // The sort key is the command's offset from kSortFirst.
        users_.sortBy(static_cast<UserSortKey>(id - kSortFirst));
    } else {
        return;
    }
    refresh();
}

// Refused while another request waits for its answer; the server answers
// with the profile.
void CUserListView::requestProfile() {
    // The flag is set just before sending and is never cleared in this view, so a second request
    // waits for that answer.
    if (session_.requestPending == 1) return;
    SkinClickSound::play();
    MsgProfileRequest m;
    if (roomMode()) {
        const UserInfo* member = users_.selectedMember();
        if (!member) return;
        m.serial = member->serial;
        m.userId = member->userId;
    } else {
        const UserListEntry* u = users_.selectedUser(false);
        if (!u) return;
        m.serial = u->serial;
        m.userId = u->userId;
    }
    // A target without a user id is not requested.
    if (m.userId.empty()) return;
    session_.requestPending = 1;
    zembla::sendMessage(sink_, session_.gameSlot, m);
}

void CUserListView::forwardToLobby(int command) {
    if (command == kWhisper) SkinClickSound::play();
    // Without a parent nothing happens. Otherwise the lobby gets the command's low 16 bits as a
    // command message.
    if (Window* lobby = parent()) lobby->sendMessage(kMsgCommand, uintptr_t(command & 0xFFFF), 0);
}

// --- Mouse ----------------------------------------------------------------------------

int CUserListView::rowAt(Point p) const {
    const bool room = roomMode();
    const int left = room ? kMemberLeft : kRowLeft;
    const int width = room ? kMemberWidth : kRowWidth;
    const int top = room ? kMemberTop : kRowTop;
    const int rows = room ? kMemberRows : UserListStore::kPageRows;
    // The pointer maps to a screen row, e.g. y 120 in list mode gives (120 - 45) / 34 = 2. Points
    // left, right or above the rows give -1, and so do rows past the row count.
    if (p.x < left || p.x >= left + width || p.y < top) return -1;
    const int r = (p.y - top) / kRowHeight;
    return r < rows ? r : -1;
}

ListButton* CUserListView::buttonAt(Point p) {
    // In room mode the join button is the only button; the headers count only in list mode.
    if (roomMode()) return join_.contains(p.x, p.y) ? &join_ : nullptr;
    for (ListButton& h : headers_)
        if (h.contains(p.x, p.y)) return &h;
    return nullptr;
}

void CUserListView::onMouseDown(const MouseEvent& e) {
    const int row = rowAt(e.pos);
    if (e.button == kButtonRight) {
        // The menu opens only in list mode, on a row holding a user with a non-negative serial.
        // The row is pressed first, so the menu's profile and whisper commands act on that user.
        if (roomMode() || row < 0) return;
        const UserListEntry* u = users_.screenRow(row);
        if (!u || u->serial < 0) return;
        users_.pressRow(row);
        const CPopupMenu::Item items[] = {{"프로필 보기", kProfile, true}, {"귓말하기", kWhisper, true}};
        menu_.track(*this, e.pagePos, items, font_);
        invalidate();
        return;
    }
    if (e.button != kButtonLeft) return;
    setFocus();
    // Capturing the mouse makes the matching mouse-up arrive here even when it is released outside
    // the list.
    setCapture();
    // A press on the bar wins over the buttons and the rows.
    if (!roomMode() && bar_.press(e.pos, users_.scroll())) {
        hovered_ = -1;
        refresh();
        return;
    }
    // The pressed button is remembered, so onMouseUp releases that same button.
    if ((pressedButton_ = buttonAt(e.pos))) {
        pressedButton_->onButtonDown(e.pos.x, e.pos.y);
        return;
    }
    if (roomMode())
        users_.pressMember(row);
    else if (row >= 0)
        users_.pressRow(row);
    invalidate();
}

void CUserListView::onMouseUp(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    releaseCapture();
    if (bar_.release(e.pos)) refresh();  // a dragged thumb settles on its row
    if (ListButton* b = std::exchange(pressedButton_, nullptr)) b->onButtonUp(e.pos.x, e.pos.y);
}

void CUserListView::onMouseMove(const MouseEvent& e) {
    pointerMoved_ = true;
    if (!roomMode() && bar_.drag(e.pos, users_.scroll())) {
        invalidate();
        return;
    }
    if (!roomMode()) bar_.hover(e.pos);
    for (ListButton& h : headers_) h.onMouseMove(e.pos.x, e.pos.y);
    join_.onMouseMove(e.pos.x, e.pos.y);
    // Moving back inside a button that is still held shows it pressed again.
    if (pressedButton_ && pressedButton_->contains(e.pos.x, e.pos.y))
        pressedButton_->onButtonDown(e.pos.x, e.pos.y);
    const bool overButton = (!roomMode() && bar_.over(e.pos)) || buttonAt(e.pos);
    // The row highlight is dropped while the pointer is over the bar or a button.
    hovered_ = overButton ? -1 : rowAt(e.pos);
}

void CUserListView::onMouseLeave() {
    pointerMoved_ = true;
    bar_.leave();
    // A point far outside the list clears the buttons' hover.
    for (ListButton& h : headers_) h.onMouseMove(-10000, -10000);
    join_.onMouseMove(-10000, -10000);
    hovered_ = -1;
}

void CUserListView::onMouseWheel(const MouseEvent& e) {
    if (roomMode()) return;
    // Each wheel event scrolls one step, whatever its size.
    if (e.wheelY > 0)
        onCommand(kScrollUp, 0, this);
    else if (e.wheelY < 0)
        onCommand(kScrollDown, 0, this);
}

void CUserListView::onDoubleClick(const MouseEvent& e) {
    const int row = rowAt(e.pos);
    // A double-click off a row, on a button or on the bar is handled as a plain press.
    if (e.button != kButtonLeft || row < 0 || buttonAt(e.pos) || (!roomMode() && bar_.over(e.pos))) {
        onMouseDown(e);
        return;
    }
    if (roomMode()) {
        users_.pressMember(row);
    } else {
        const UserListEntry* u = users_.screenRow(row);
        if (!u || u->serial < 0) return;
        users_.pressRow(row);
    }
    invalidate();
    // After selecting the row, a double-click asks for that user's profile, under the same
    // pending-request rule.
    requestProfile();
}

}  // namespace zembla
