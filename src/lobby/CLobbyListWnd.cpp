/*
 * Draws and drives the lobby room list over the RoomListStore. create makes the window, an
 * off-screen page of the same size, the scroll bar, eight sort headers, two view buttons and a 50
 * ms timer. Every paint redraws the whole page from the store and then blits it. Mouse, wheel and
 * held-arrow input become command ids for onCommand, which updates the store's scroll, sort or
 * waiting filter and calls refresh to bring the bar and buttons in line. Join, create and room
 * information go to the parent, and releasing a pressed row sends the store's member request.
 */
#include "lobby/CLobbyListWnd.h"

#include <cstdio>
#include <utility>

#include "app/MessageSend.h"
#include "gfx/xSprite.h"
#include "model/lobby/RoomListStore.h"
#include "model/session/SessionState.h"
#include "protocol/RoomMessages.h"

namespace zembla {

namespace {
// The row tops are 40 + 34 × r, so row 2 starts at y 108; the bars are drawn from x 13.
constexpr int kRowLeft = 16, kRowTop = 40, kRowHeight = 34;
constexpr int kBarX = 13;
constexpr int kTextDy = 8, kTextHeight = 14;

struct Header {
    int x;
    int command;
};
constexpr Header kHeaders[8] = {{0, 1127},   {71, 1128},  {110, 1129}, {149, 1130},
                                {188, 1131}, {463, 1132}, {575, 1133}, {614, 1135}};

// The scroll bar's geometry in page coordinates, its page of RoomListStore::kPageRows rows and the
// three scroll command ids it reports.
constexpr ListScrollBar::Layout kBarLayout = {{667, 34},
                                              {667, 424},
                                              {667, 55},
                                              Rect{667, 54, 667 + 21, 54 + 371},
                                              RoomListStore::kPageRows,
                                              CLobbyListWnd::kScrollUp,
                                              CLobbyListWnd::kScrollDown,
                                              CLobbyListWnd::kThumb};

// The sort key of a header command 1127..1135.
RoomSortKey sortKeyOf(int command) {
    // Commands map onto keys by offset from kSortFirst, so 1129 gives key 2.
    return static_cast<RoomSortKey>(command - CLobbyListWnd::kSortFirst);
}

Rect column(int left, int top, int width) {
    // The text band starts 8 px below the row top and is 14 px high.
    return Rect::ofSize(left, top + kTextDy, width, kTextHeight);
}
}  // namespace

CLobbyListWnd::CLobbyListWnd(RoomListStore& rooms, SessionState& session, MessageSink& sink)
    : rooms_(rooms), session_(session), sink_(sink) {}

CLobbyListWnd::~CLobbyListWnd() {
    destroy();
}

bool CLobbyListWnd::create(Window& lobby, Font* font, const Sprites& sprites) {
    if (!Window::create(lobby, kRect, true, kControlId)) return false;
    // The page has the list's size and receives all drawing before onPaint blits it.
    if (!page_.create(kRect.width(), kRect.height())) return false;
    font_ = font;
    text_ = ListText(font);
    sprites_ = sprites;
    placeButtons();
    // The timer uses kControlId as its id; onTimer ignores any other id.
    setTimer(kControlId, kTickMs);
    // The initial refresh syncs the bar and the view buttons with the store.
    refresh();
    return true;
}

void CLobbyListWnd::placeButtons() {
    bar_.create(this, &page_, sprites_.buttons, kBarLayout);
    for (int i = 0; i < 8; ++i)
        headers_[size_t(i)].create(this, &page_, sprites_.buttons, 3 + i, 3, kHeaders[i].x, 0,
                                   kHeaders[i].command);
    allRooms_.create(this, &page_, sprites_.buttons, 12, 3, 314, 447, kAllRooms);
    waitingRooms_.create(this, &page_, sprites_.buttons, 13, 3, 488, 447, kWaitingRooms);
}

void CLobbyListWnd::refresh() {
    bar_.sync(rooms_.scroll());
    // Both view buttons mirror the store's one flag, so exactly one of them is selected.
    allRooms_.setSelected(!rooms_.waitingOnly());
    waitingRooms_.setSelected(rooms_.waitingOnly());
    invalidate();
}

void CLobbyListWnd::onDestroy() {
    // The timer and any open menu are closed with the window.
    killTimer(kControlId);
    menu_.close();
}

// --- Drawing ------------------------------------------------------------------------

void CLobbyListWnd::paintPage() {
    page_.enableClip(false);
    // Frame 0 of the list sprite is the background and covers the page before the rows.
    page_.drawFrame(0, 0, sprites_.list, 0);
    for (int r = 0; r < RoomListStore::kPageRows; ++r) drawRow(r);
    bar_.draw();
    for (ListButton& h : headers_) h.draw();
    allRooms_.draw();
    waitingRooms_.draw();
}

void CLobbyListWnd::drawRow(int r) {
    const RoomInfo* room = rooms_.screenRow(r);
    // Rows past the end of the store's list draw nothing over the background.
    if (!room) return;
    const int top = kRowTop + kRowHeight * r;
    uint32_t colour = kTextColour;
    // The selected bar takes precedence over the hovered bar when the pointer is over the selected
    // room.
    if (room->room == rooms_.selectedRoom()) {
        page_.drawFrame(kBarX, top, sprites_.list, 1);
        colour = kSelectedColour;
    } else if (r == rooms_.hoveredRow()) {
        page_.drawFrame(kBarX, top, sprites_.list, 2);
        colour = kHoveredColour;
    }
    const bool closed = room->players >= room->maxPlayers || room->playing == 1;
    // The icon index is 0 for an open room, 3 for a closed one, plus 4 for a secret one; a full
    // secret room gives 7.
    page_.drawFrame(kRowLeft + 6, top + 7, sprites_.icons, (closed ? 3 : 0) + (room->secret ? 4 : 0));
    // A super room keeps its bar but always uses the super-room text colour.
    if (room->superRoom) colour = kSuperRoomColour;
    const uint16_t ink = colourRef(colour);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", room->room);
    text_.draw(page_, column(kRowLeft + 23, top, 18), buf, TextAlign::Center, ink);
    std::snprintf(buf, sizeof buf, "%d장", room->pictures);
    text_.draw(page_, column(70, top, 38), buf, TextAlign::Center, ink);
    text_.draw(page_, column(110, top, 38), room->itemMode ? "노템" : "아템", TextAlign::Center, ink);
    text_.draw(page_, column(150, top, 38), room->gameMode ? "경쟁" : "일반", TextAlign::Center, ink);
    text_.drawCp949(page_, column(188, top, 258), room->title.view(), TextAlign::Center, ink);
    // The master's nickname passes through the session's displayName before drawing.
    text_.drawCp949(page_, column(464, top, 110), session_.displayName(room->masterNickname.view()),
                    TextAlign::Center, ink);
    std::snprintf(buf, sizeof buf, "%d/%d", room->players, room->maxPlayers);
    text_.draw(page_, column(575, top, 38), buf, TextAlign::Center, ink);
    text_.draw(page_, column(615, top, 40), room->playing ? "진행" : "대기", TextAlign::Center, ink);
}

void CLobbyListWnd::onPaint(PaintContext& ctx) {
    paintPage();
    ctx.page.blitPage(ctx.bounds.left, ctx.bounds.top, page_);
}

// --- Commands and the timer ------------------------------------------------------

// The list repaints on its 50 ms tick only when the pointer moved or an arrow
// is held since the last tick: an idle lobby draws nothing.
void CLobbyListWnd::onTimer(uint32_t id) {
    if (id != uint32_t(kControlId)) return;
    const int held = bar_.tick();
    // A held arrow repeats its scroll command on every tick.
    if (held) onCommand(held, 0, this);
    if (held || std::exchange(pointerMoved_, false)) invalidate();
}

void CLobbyListWnd::onCommand(int id, int, Window*) {
    // bar_.command handles the scroll ids. Scrolling by arrows or wheel clears the hovered row so
    // the highlight does not stay on a row that now shows another room; dragging the thumb keeps
    // it.
    if (bar_.command(id, rooms_.scroll())) {
        if (id != kThumb) rooms_.setHoveredRow(-1);
    } else if (id >= kSortFirst && id <= kSortLast) {
        rooms_.sortBy(sortKeyOf(id));
    } else if (id == kAllRooms || id == kWaitingRooms) {
        rooms_.setWaitingOnly(id == kWaitingRooms);
    } else if (id == kJoin || id == kCreateRoom || id == kRoomInfo) {
        forwardToLobby(id);
        // Lobby commands return here because refresh has nothing of the list to update.
        return;
    } else {
        return;
    }
    refresh();
}

void CLobbyListWnd::forwardToLobby(int command) {
    // Sent as a command message, with the id in the low 16 bits.
    if (Window* lobby = parent()) lobby->sendMessage(kMsgCommand, uintptr_t(command & 0xFFFF), 0);
}

// --- Mouse ----------------------------------------------------------------------------

ListButton* CLobbyListWnd::buttonAt(Point p) {
    for (ListButton& h : headers_)
        if (h.contains(p.x, p.y)) return &h;
    for (ListButton* b : {&allRooms_, &waitingRooms_})
        if (b->contains(p.x, p.y)) return b;
    return nullptr;
}

void CLobbyListWnd::onMouseDown(const MouseEvent& e) {
    if (e.button == kButtonRight) {
        // The menu opens only when the store accepts the row under the pointer as a context row.
        if (rooms_.contextRow(RoomListStore::rowAt(e.pos.x, e.pos.y))) openMenu(e.pagePos);
        return;
    }
    if (e.button != kButtonLeft) return;
    setFocus();
    // Capture makes the release arrive even when it happens outside the list.
    setCapture();
    // Cleared on every press so only a press that lands on a row can later send a request.
    rowPressed_ = false;
    if (bar_.press(e.pos, rooms_.scroll())) {
        rooms_.setHoveredRow(-1);
        refresh();
        return;
    }
    // The assignment is deliberate: the pressed button is remembered for the release and for
    // moves.
    if ((pressedButton_ = buttonAt(e.pos))) {
        pressedButton_->onButtonDown(e.pos.x, e.pos.y);
        return;
    }
    const int row = RoomListStore::rowAt(e.pos.x, e.pos.y);
    if (row < 0) return;
    rooms_.pressRow(row);
    rowPressed_ = true;
    invalidate();
}

void CLobbyListWnd::onMouseUp(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    releaseCapture();
    const bool onBar = bar_.release(e.pos);
    // A release after a button press goes only to that button, which decides whether it was
    // clicked; the row logic is skipped.
    if (ListButton* b = std::exchange(pressedButton_, nullptr)) {
        b->onButtonUp(e.pos.x, e.pos.y);
        return;
    }
    if (onBar) refresh();  // a dragged thumb settles on its row
    // A member request follows only a press that began on a row and did not end on the bar.
    if (onBar || !std::exchange(rowPressed_, false)) return;
    // The store may return no request, for example when the release leaves nothing selected.
    if (auto request = rooms_.releaseRequest()) zembla::sendMessage(sink_, session_.gameSlot, *request);
}

void CLobbyListWnd::onMouseMove(const MouseEvent& e) {
    pointerMoved_ = true;
    if (bar_.drag(e.pos, rooms_.scroll())) {
        invalidate();
        return;
    }
    bar_.hover(e.pos);
    for (ListButton& h : headers_) h.onMouseMove(e.pos.x, e.pos.y);
    allRooms_.onMouseMove(e.pos.x, e.pos.y);
    waitingRooms_.onMouseMove(e.pos.x, e.pos.y);
    // Moving back over the pressed button shows it pressed again.
    if (pressedButton_ && pressedButton_->contains(e.pos.x, e.pos.y))
        pressedButton_->onButtonDown(e.pos.x, e.pos.y);
    const bool overButton = bar_.over(e.pos) || buttonAt(e.pos);
    // Over the bar or any button no row is hovered.
    rooms_.setHoveredRow(overButton ? -1 : RoomListStore::rowAt(e.pos.x, e.pos.y));
}

void CLobbyListWnd::onMouseLeave() {
    pointerMoved_ = true;
    bar_.leave();
    // A point far outside the page makes every button drop its hover look.
    for (ListButton& h : headers_) h.onMouseMove(-10000, -10000);
    allRooms_.onMouseMove(-10000, -10000);
    waitingRooms_.onMouseMove(-10000, -10000);
}

void CLobbyListWnd::onMouseWheel(const MouseEvent& e) {
    // Wheel movement maps onto the arrow commands, one step per event whatever its size.
    if (e.wheelY > 0)
        onCommand(kScrollUp, 0, this);
    else if (e.wheelY < 0)
        onCommand(kScrollDown, 0, this);
}

void CLobbyListWnd::onDoubleClick(const MouseEvent& e) {
    // A double click on a control, or with another button, acts as an ordinary press.
    if (e.button != kButtonLeft || bar_.over(e.pos) || buttonAt(e.pos)) {
        onMouseDown(e);
        return;
    }
    if (rooms_.doubleClickRow(RoomListStore::rowAt(e.pos.x, e.pos.y)) < 0) return;
    // Clearing rowPressed_ stops the release that follows the double click from sending a member
    // request.
    rowPressed_ = false;
    invalidate();
    forwardToLobby(kJoin);
}

void CLobbyListWnd::openMenu(Point at) {
    // All three menu items are enabled and send lobby commands that onCommand forwards to the
    // lobby.
    const CPopupMenu::Item items[] = {
        {"참여자 정보", kRoomInfo, true},
        {"참여하기", kJoin, true},
        {"방 만들기", kCreateRoom, true},
    };
    invalidate();
    menu_.track(*this, at, items, font_);
}

}  // namespace zembla
