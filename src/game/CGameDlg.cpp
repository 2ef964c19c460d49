/*
 * Runs the game room screen. It owns the chat pane and input, the seat character views, a table of
 * picture buttons, the opening animation and a picture downloader, and it forwards the match to a
 * RoomMatchScreen made by attachMatch. A repeating timer runs logic ticks through a catch-up
 * counter, but only while the session is in the game room. Commands from buttons go through
 * kControls to member handlers, which call the room commands, the owner's hooks or the match.
 * Downloader notices come back as window messages and become server messages or a leave with a
 * message. onPaint builds the whole 1024×768 page in a fixed layer order.
 */
#include "game/CGameDlg.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "app/AvatarLibrary.h"
#include "app/ChatFilter.h"
#include "app/MessageSend.h"
#include "app/SharedSprites.h"
#include "app/ShellServices.h"
#include "app/SteadyTickClock.h"
#include "controls/SkinClickSound.h"
#include "game/GameRoomCommands.h"
#include "game/GameRoomLayout.h"
#include "game/RoomHelp.h"
#include "gfx/BlitFlags.h"
#include "gfx/CPage.h"
#include "match/MatchHandlers.h"
#include "model/banish/BanishProposal.h"
#include "model/match/PicturePlacement.h"
#include "model/results/LevelRule.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "platform/EventLoop.h"
#include "platform/Font.h"
#include "platform/WindowManager.h"
#include "protocol/RoomMessages.h"

namespace zembla {

namespace {
constexpr Rgb kBack{46, 70, 58};

// The shared clock is used when one is given; otherwise a steady clock is made and kept in `own`,
// so it lives as long as the dialog.
const TickClock& clockOr(const TickClock* shared, std::unique_ptr<TickClock>& own) {
    if (shared) return *shared;
    own = std::make_unique<SteadyTickClock>();
    return *own;
}

// The same for the chat limiter, which is built on the clock chosen above.
CNoChat& noChatOr(CNoChat* shared, std::unique_ptr<CNoChat>& own, const TickClock& clock) {
    if (shared) return *shared;
    own = std::make_unique<CNoChat>(clock);
    return *own;
}

// Out-of-range option values still land on one of the three columns: index 5 gives column 2 and -1
// gives column 0.
int markerColumn(int index) {
    return room::kMarkerColumns[std::clamp(index, 0, 2)];
}
}  // namespace

CGameDlg::CGameDlg(Font& font, SessionState& session, MessageSink& sink, GameRoom& room,
                   CPicDownMan::Config download, RoomScreenShared shared)
    : font_(font),
      session_(session),
      sink_(sink),
      room_(room),
      clock_(clockOr(shared.clock, ownClock_)),
      input_(noChatOr(shared.noChat, ownNoChat_, clock_), session, sink, chat_, *this, ChatSend::Mode::Room),
      opening_(clock_),
      ticks_(clock_, kLogicTickMs, kMaxLogicCatchUp),
      pictureFolder_(download.folder),
      downloader_(
          std::move(download),
          // The worker waits until the room screen has handled its notice.
          [this](uint32_t id, uintptr_t w, intptr_t l) { sendMessage(id, w, l); },
          // While stop() joins the worker, the notices it is blocked sending run.
          [this] {
              if (manager()) manager()->loop().runSentMessages();
          }) {}

CGameDlg::~CGameDlg() {
    // The worker is stopped before the window goes, so it can no longer send notices to a
    // destroyed window.
    downloader_.stop();
    destroy();
}

void CGameDlg::setSprites(SharedSprites* sprites) {
    sprites_ = sprites;
    // The buttons are made again so that they take the new art; with a null pointer they are made
    // without art.
    createButtons();
}

MatchView& CGameDlg::attachMatch(Match& match, MatchResults& results) {
    // Without shared sprites the match gets an owned empty set, kept alive in ownSprites_.
    if (!sprites_) ownSprites_ = std::make_unique<SharedSprites>();
    SharedSprites& sprites = sprites_ ? *sprites_ : *ownSprites_;
    match_ = std::make_unique<RoomMatchScreen>(
        *this,
        RoomMatchScreen::Parts{match, results, sprites, sound_ ? *sound_ : nullSound_, sink_, clock_, font_});
    match_->setPictureFolder(pictureFolder_);
    // The buttons are refreshed because previous, next and the hint now depend on the match.
    refreshRoomButtons();
    return *match_;
}

void CGameDlg::setMatchHandlers(MatchHandlers* handlers) {
    // Before attachMatch there is no match, so handlers given then are dropped.
    if (match_) match_->setHandlers(handlers);
}

void CGameDlg::setAvatar(const AvatarLibrary* avatar) {
    for (CCharacterView& c : characters_) c.setLibrary(avatar);
}

// Every button of the screen, where it sits and what a click on it does. The
// top bar's buttons (TopButton.spr image sets), the settings board's team and
// start buttons, then the match's previous, next and hint buttons.
const CGameDlg::Control CGameDlg::kControls[] = {
    {room::kLeave, room::ButtonArt::Top, 1, {996, 0}, Layer::TopBar, true, &CGameDlg::leaveButton},
    {room::kInvite, room::ButtonArt::Top, 5, {859, 0}, Layer::TopBar, true, &CGameDlg::inviteButton},
    {room::kFullScreen, room::ButtonArt::Top, 7, {971, 0}, Layer::TopBar, true, &CGameDlg::fullScreenButton},
    {room::kOptions, room::ButtonArt::Top, 3, {901, 0}, Layer::TopBar, true, &CGameDlg::optionsButton},
    {room::kBanish, room::ButtonArt::Top, 6, {817, 0}, Layer::TopBar, true, &CGameDlg::banishButton},
    {room::kMinimise, room::ButtonArt::Top, 0, {946, 0}, Layer::TopBar, true, &CGameDlg::minimiseButton},
    {room::kTeamNone, room::ButtonArt::Setting, 3, {586, 265}, Layer::Over, true, &CGameDlg::teamButton},
    {room::kTeam1, room::ButtonArt::Setting, 0, {590, 322}, Layer::Over, true, &CGameDlg::teamButton},
    {room::kTeam2, room::ButtonArt::Setting, 1, {636, 322}, Layer::Over, true, &CGameDlg::teamButton},
    {room::kTeam3, room::ButtonArt::Setting, 2, {682, 322}, Layer::Over, true, &CGameDlg::teamButton},
    {room::kStart, room::ButtonArt::Setting, 4, {585, 389}, Layer::Over, true, &CGameDlg::startButton},
    {room::kPreviousPicture,
     room::ButtonArt::Stage,
     0,
     {915, 651},
     Layer::Over,
     false,
     &CGameDlg::previousButton},
    {room::kNextPicture, room::ButtonArt::Stage, 1, {963, 651}, Layer::Over, false, &CGameDlg::nextButton},
    {room::kHint, room::ButtonArt::Eye, 0, {802, 607}, Layer::Over, false, &CGameDlg::hintButton},
    {room::kReport, room::ButtonArt::Chat, 3, {308, 741}, Layer::Over, true, &CGameDlg::reportButton},
};
void CGameDlg::createButtons() {
    // This keeps the table and the buttons_ array the same size.
    static_assert(std::size(kControls) == kButtons, "one button for every control of the table");
    for (size_t i = 0; i < kButtons; ++i) {
        const Control& c = kControls[i];
        // Without sprites every button gets null art.
        const xSprite* art = sprites_ ? sprites_->get(room::buttonSprite(c.art)) : nullptr;
        buttons_[i].create(this, nullptr, art, c.imageSet, room::kImagesPerButton, c.at.x, c.at.y, c.id);
        buttons_[i].setInGameRoom(true);
    }
    refreshRoomButtons();
}

// Searches kControls in order; an id that is not in the table gives kButtons.
size_t CGameDlg::controlIndex(int id) {
    size_t i = 0;
    while (i < kButtons && kControls[i].id != id) ++i;
    return i;
}

CGameDlg::PageButton& CGameDlg::buttonById(int id) {
    const size_t i = controlIndex(id);
    // An unknown id falls back to the first entry rather than reading past the array.
    return buttons_[i < kButtons ? i : 0];  // every caller names an id of the table
}

const CGraphButton* CGameDlg::button(int id) const {
    const size_t i = controlIndex(id);
    return i < kButtons ? &buttons_[i] : nullptr;
}

bool CGameDlg::createScreen(Window& mainWindow) {
    // The screen always covers the 1024×768 page at the origin of the main window.
    if (!create(mainWindow, Rect::ofSize(0, 0, 1024, 768), false)) return false;
    createButtons();
    chat_.setFont(&font_);
    chat_.setBackground(room::kChatBack);
    // `ok` gathers the pane's and the input's creation results; the seat views are created either
    // way and do not affect it.
    bool ok = chat_.create(*this, room::kChatPane);
    input_.setFont(&font_);
    CEditBox::Colours colours;
    colours.text = room::kInputInk.to555();
    colours.background = room::kInputBack.to555();
    input_.setColours(colours);
    ok = input_.create(*this, room::kChatInput, true, room::kChatInputId) && ok;
    createSeatViews();
    return ok;
}

void CGameDlg::createSeatViews() {
    for (int t = 0; t < SeatTable::kSize; ++t) {
        // Each character view sits at kSeatCharacter offset by its seat box's top-left. For a box
        // at (10,20) and a character rect of (5,6,50,60), the view is (15,26,60,80).
        const Rect box = room::seatBox(t);
        const Rect& c = room::kSeatCharacter;
        characters_[size_t(t)].create(
            *this, Rect{box.left + c.left, box.top + c.top, box.left + c.right, box.top + c.bottom});
    }
}

void CGameDlg::onDestroy() {
    // The downloader also stops when the window is destroyed without the destructor; the
    // destructor's later stop() then has the worker already ended.
    downloader_.stop();
}

// --- The room's state ---------------------------------------------------------------

// Command 1008 of the shell: the room is left as by its leave button.
void CGameDlg::leaveRoom() {
    // Goes through the commands' leaveButton, the same path as the leave button, while
    // leaveRoomNow calls their leaveRoom directly.
    if (commands_) commands_->leaveButton();
}

void CGameDlg::leaveRoomNow() {
    if (commands_) commands_->leaveRoom();
}

void CGameDlg::roomRequestAnswered(bool joined) {
    if (hooks_.roomRequestAnswered) hooks_.roomRequestAnswered(joined);
}

void CGameDlg::showRoomScreen() {
    if (hooks_.showRoomScreen) hooks_.showRoomScreen();
    // The opening starts before the tick counter restarts, so the first tick already sees it.
    startOpening();
    // A restarted counter keeps the time spent outside the room from being replayed as a burst of
    // ticks.
    ticks_.restart();
    if (exists()) {
        // The timer is set only when the window exists; refreshRoom still runs.
        setTimer(kTickTimer, kLogicTickMs);
        setFocus();
    }
    refreshRoom();
}

void CGameDlg::showLobbyScreen() {
    // The timer stops first, so no tick runs after the room is left.
    if (exists()) killTimer(kTickTimer);
    opening_.stop();
    if (match_) match_->leftRoom();
    refreshRoomButtons();
    if (hooks_.showLobbyScreen) hooks_.showLobbyScreen();
}

void CGameDlg::refreshRoom() {
    refreshRoomButtons();
    invalidate();
}

void CGameDlg::startOpening() {
    const xSprite* sprite = sprites_ ? sprites_->get(room::kOpeningSprite) : nullptr;
    // Without the opening sprite the opening gets length 0.
    opening_.start(sprite ? animationLength(*sprite, room::kOpeningAnimation) : 0);
    if (sound_) sound_->play(GameSound::Opening);
}

void CGameDlg::refreshRoomButtons() {
    PageButton& start = buttonById(room::kStart);
    // Start is hidden first and shown again only for a waiting player whose room shows it.
    start.show(false);
    const Player& me = room_.seats().me();
    const bool waiting = !me.playing && !me.finished;
    for (int id = room::kTeamNone; id <= room::kTeam3; ++id)
        buttonById(id).show(waiting && !opening_.pending());
    refreshMatchButtons(waiting);
    if (waiting) start.show(room_.startButtonShown());
}

// Previous and next wait for the reveal, the clear or perfect banner and the
// magic eye; the hint button for a full gauge.
void CGameDlg::refreshMatchButtons(bool waiting) {
    // Switching needs a match in progress for me (not waiting) and the match's own permission.
    const bool switching = !waiting && match_ && match_->switchingAllowed();
    buttonById(room::kPreviousPicture).enable(switching);
    buttonById(room::kNextPicture).enable(switching);
    buttonById(room::kHint).enable(!waiting && match_ && match_->hintReady());
}

void CGameDlg::takeFocus(bool unlessChat) {
    if (!exists() || !isShown()) return;
    // With unlessChat, a player typing in the chat input keeps the focus there.
    if (unlessChat && input_.exists() && input_.hasFocus()) return;
    setFocus();
}

void CGameDlg::leaveWithMessage(std::string_view text) {
    // The room is left first and the message shown after.
    if (commands_) commands_->leaveRoom();
    showMessage(text);
}

bool CGameDlg::inRoom() const {
    return session_.connectionState == ConnectionState::GameRoom;
}

bool CGameDlg::boardShown() const {
    const Player& me = room_.seats().me();
    return !me.playing && !me.participating && !opening_.pending();
}

void CGameDlg::tick() {
    // The buttons are refreshed only when the opening's update reports a change, for example so
    // the team buttons return once it ends.
    if (opening_.update()) refreshRoomButtons();
    if (match_) match_->tick();
}

void CGameDlg::onTimer(uint32_t id) {
    if (id != kTickTimer) return;
    // A timer still running outside the game room does nothing.
    if (session_.connectionState != ConnectionState::GameRoom) return;
    // due() counts the logic ticks owed since the last timer, within kMaxLogicCatchUp. If two
    // periods passed, tick runs twice, followed by one repaint.
    for (uint32_t n = ticks_.due(); n > 0; --n) tick();
    invalidate();
}

// --- Pictures ---------------------------------------------------------------------

void CGameDlg::startPictureDownload(const PictureCatalogue& catalogue, int layout, int pictures) {
    // These two calls only pass the catalogue and options to download_; jobs and their results
    // come back through onMessage.
    download_.onCatalogue(catalogue, layout, pictures);
}

void CGameDlg::restartPictureDownload(int layout, int pictures) {
    download_.onOptionsChanged(layout, pictures);
}

intptr_t CGameDlg::onMessage(const WindowMessage& m) {
    // Both downloader notices are handled here and return 1; every other message goes to
    // Window::onMessage.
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
    // Notices that arrive after the room was left are dropped.
    if (session_.connectionState != ConnectionState::GameRoom) return;
    const int mySeat = room_.seats().mySeat();
    // A message comes back only when download_ accepts the notice. My seat's ready count is then
    // updated locally, the message goes to the server on the game slot, and the room repaints.
    if (auto m = download_.onPicturesDone(done, job, room_.info().room, static_cast<uint8_t>(mySeat))) {
        room_.picturesReady(mySeat, m->downloaded);
        zembla::sendMessage(sink_, session_.gameSlot, *m);
        refreshRoom();
    }
}

void CGameDlg::pictureFailed(uintptr_t index, intptr_t job) {
    const bool inRoom = session_.connectionState == ConnectionState::GameRoom;
    auto failure = download_.onPictureFailed(index, job, room_.options().layout, room_.inGame(), !inRoom);
    if (!failure) return;
    // download_ decides whether the failure also leaves the room; its text is shown in both cases.
    if (failure->leaveRoom && commands_) commands_->leaveRoom();
    showMessage(failure->text);
}

void CGameDlg::showMessage(std::string_view text) {
    if (hooks_.showMessage) hooks_.showMessage(text);
}

// --- Mouse, keys and commands ---------------------------------------------------------

void CGameDlg::onMouseDown(const MouseEvent& e) {
    // Only button 1 is handled here.
    if (e.button != 1) return;
    for (PageButton& b : buttons_)
        if (b.takesMouse()) b.onButtonDown(e.pos.x, e.pos.y);
    // A press goes to the buttons first, then to the board, which returns early for presses on its
    // own buttons.
    if (room::kBoardRect.contains(e.pos)) boardClick(e.pos.x, e.pos.y);
    // During a match a seat box is where an item is thrown, not a profile.
    if (!room_.inGame() && seatClick(e.pos)) return;
    if (match_) match_->mousePress(e.pos.x, e.pos.y);
    invalidate();
}

void CGameDlg::onMouseUp(const MouseEvent& e) {
    if (e.button != 1) return;
    for (PageButton& b : buttons_)
        if (b.takesMouse()) b.onButtonUp(e.pos.x, e.pos.y);
    if (match_) match_->mouseRelease(e.pos.x, e.pos.y);
    invalidate();
}

void CGameDlg::onMouseMove(const MouseEvent& e) {
    for (PageButton& b : buttons_)
        if (b.takesMouse()) b.onMouseMove(e.pos.x, e.pos.y);
    if (match_) match_->mouseMove(e.pos.x, e.pos.y);
    invalidate();
}

bool CGameDlg::seatClick(Point at) {
    for (int t = 0; t < SeatTable::kSize; ++t) {
        if (!room::seatBox(t).contains(at)) continue;
        const UserInfo& user = room_.seats()[t].user;
        // An empty seat does not take the click, so it falls through to the match.
        if (user.userId.empty()) return false;
        SkinClickSound::play();
        profile_->showProfile(user, false);
        return true;
    }
    return false;
}

// A cell of the board: the master's new option goes to the server with a click.
void CGameDlg::boardClick(int x, int y) {
    // Board clicks count only while the board shows and room commands exist.
    if (!boardShown() || !commands_) return;
    // A press on a shown team or start button belongs to that button, so the board ignores it. The
    // loop walks the ids from kTeamNone to kStart.
    for (int id = room::kTeamNone; id <= room::kStart; ++id) {
        const PageButton& b = buttonById(id);
        if (b.takesMouse() && b.contains(x, y)) return;
    }
    // The click sounds only when the commands take the click.
    if (commands_->boardClick(x, y)) SkinClickSound::play();
}

// On the view Enter and Escape go to the chat input; Escape in the input
// comes back to the view (as the input's notice). A, D and S go to the
// play screen: previous, next and the hint.
bool CGameDlg::onKeyDown(const KeyEvent& e) {
    // Enter and Escape always go to the chat input and are never passed to the match.
    if (e.key == kKeyReturn || e.key == kKeyEscape) {
        focusChatInput();
        return true;
    }
    // Only keys 1 to 127 are offered as characters, so the cast to char keeps their value; keys
    // the match does not use as characters go to its item keys.
    if (match_ && e.key > 0 && e.key < 128 && match_->key(static_cast<char>(e.key))) {
        invalidate();
        return true;
    }
    if (match_ && match_->itemKey(e.key)) {
        invalidate();
        return true;
    }
    return false;
}

void CGameDlg::focusChatInput() {
    if (input_.exists() && isShown()) input_.setFocus();
}

void CGameDlg::onCommand(int id, int notifyCode, Window*) {
    if (id == room::kChatInputId) {
        // Other notices from the input are ignored here.
        if (notifyCode == CEditBox::kNotifyEscape) setFocus();
        return;
    }
    const size_t i = controlIndex(id);
    // Ids that are not in the table are ignored.
    if (i == kButtons) return;
    if (kControls[i].clickSound) SkinClickSound::play();
    (this->*kControls[i].action)(id);
}

void CGameDlg::leaveButton(int) {
    leaveRoom();
}

void CGameDlg::resetGame() {
    if (match_) match_->leftRoom();
}

void CGameDlg::showPointGained() {
    if (match_) match_->showPointGained();
}

void CGameDlg::inviteButton(int) {
    invitation_->toggleInvitation();
}

void CGameDlg::fullScreenButton(int) {
    if (hooks_.toggleFullScreen) hooks_.toggleFullScreen();
}

void CGameDlg::optionsButton(int) {
    if (hooks_.openOptions) hooks_.openOptions();
}

void CGameDlg::banishButton(int) {
    // Below the minimum head count the vote does not open and a message is shown instead.
    if (room_.people() < BanishProposal::kMinPeople) {
        showMessage(BanishProposal::kTooFew);
        return;
    }
    banishVote_->openBanishVote();
}

void CGameDlg::reportButton(int) {
    reporting_->reportBadUser();
}

void CGameDlg::minimiseButton(int) {
    if (hooks_.minimise) hooks_.minimise();
}

void CGameDlg::teamButton(int id) {
    // The team number is the id's offset from kTeamNone, so kTeamNone itself gives 0.
    if (commands_) commands_->chooseTeam(id - room::kTeamNone);
}

void CGameDlg::startButton(int) {
    if (commands_) commands_->pressStart();
}

void CGameDlg::previousButton(int) {
    if (match_) match_->previousPicture();
    // The screen repaints even without a match.
    invalidate();
}

void CGameDlg::nextButton(int) {
    if (match_) match_->nextPicture();
    invalidate();
}

void CGameDlg::hintButton(int) {
    if (match_) match_->requestMagicEye();
    invalidate();
}

// --- Chat links -------------------------------------------------------------------------

int32_t CGameDlg::serialOfNickname(std::string_view nickname) {
    // -1 when no chat links are set.
    return chatLinks_ ? chatLinks_->serialOfNickname(nickname) : -1;
}

std::string CGameDlg::filterChat(std::string_view text) {
    if (chatLinks_) return chatLinks_->filterChat(text);
    // Without chat links the text is cut to the prefix length ChatFilter::cp949Prefix gives for
    // ChatFilter::kLimit.
    return std::string(text.substr(0, ChatFilter::cp949Prefix(text, ChatFilter::kLimit)));
}

void CGameDlg::addChatHistory(std::string_view line) {
    if (chatLinks_) chatLinks_->addChatHistory(line);
}

void CGameDlg::resetChatPane() {
    // The pane is cleared, then it starts again with the room's help line.
    chat_.clear();
    chat_.appendChat(kRoomHelpLine, kRoomHelpColour);
}

// --- Painting: nothing here allocates ---------------------------------------------------

// The background (with the no-item cover), the play area's ground while I
// play, the title and information lines, the top buttons, the seats, the
// play screen or the settings board, the result board, the remaining
// buttons, the seats' flashes, the opening, and the play screen's top (the
// hint glow, the banner, the cursor) last.
void CGameDlg::onPaint(PaintContext& ctx) {
    CPage& page = ctx.page;
    const xSprite* back = sprites_ ? sprites_->get(room::kBackSprite) : nullptr;
    // The plain colour fills the page when the back sprite is missing or its frame cannot be
    // drawn; the right and bottom coordinates are inclusive.
    if (!back || !page.drawFrame(0, 0, back, room::kBackFrame)) page.fillRect(0, 0, 1023, 767, kBack.to555());
    // The cover is drawn whenever the items option is non-zero and sprites exist.
    if (room_.options().items != 0 && sprites_)
        page.drawFrame(room::kNoItemCover.x, room::kNoItemCover.y, sprites_->get(room::kItemSprite),
                       room::kNoItemCoverFrame);
    // The play area's ground is filled only while the local player plays.
    if (match_ && match_->localPlaying())
        page.fillRect(kPlayLeft, kPlayTop, kPlayRight, kPlayBottom, CPlayScr::kGround);
    paintTitle(page);
    paintInfoLine(page);
    // The table's layer splits the buttons into the top bar, drawn under the seats, and the rest,
    // drawn over the board.
    for (size_t i = 0; i < kButtons; ++i)
        if (kControls[i].layer == Layer::TopBar) buttons_[i].drawOn(page);
    for (int t = 0; t < SeatTable::kSize; ++t) paintSeat(page, t);
    if (match_) match_->draw(page);
    if (boardShown()) paintBoard(page);
    if (match_) match_->drawResult(page);
    if (match_) match_->drawFlights(page);
    for (size_t i = 0; i < kButtons; ++i)
        if (kControls[i].layer == Layer::Over) buttons_[i].drawOn(page);
    if (match_) match_->drawSlots(page);
    if (match_) match_->drawSeatFlashes(page);
    paintOpening(page);
    if (match_) match_->drawTop(page);
}

void CGameDlg::paintTitle(CPage& page) {
    const RoomInfo& info = room_.info();
    if (room_.options().superRoom)
        font_.draw(page, room::kSuperMark.x, room::kSuperMark.y, "[슈퍼방]", room::kSuperMarkInk.to555());
    char title[128];
    // Example: room 12 with the title "abc" gives "[12번방] : abc".
    const int n = std::snprintf(title, sizeof title, "[%d번방] : %s", static_cast<int>(info.room),
                                info.title.text().c_str());
    // snprintf returns the length it wanted, so a long title is cut at 127 bytes, and an error
    // gives empty text.
    const std::string_view text(title, size_t(std::clamp(n, 0, int(sizeof title) - 1)));
    const int x = room::kTitle.x, y = room::kTitle.y;
    const uint16_t outline = room::kTitleOutline.to555();
    // Four copies offset by one pixel in the outline colour, then the text in its ink on top, give
    // an outlined title.
    font_.draw(page, x - 1, y, text, outline);
    font_.draw(page, x + 1, y, text, outline);
    font_.draw(page, x, y - 1, text, outline);
    font_.draw(page, x, y + 1, text, outline);
    font_.draw(page, x, y, text, room::kTitleInk.to555());
}

void CGameDlg::paintInfoLine(CPage& page) {
    const RoomOptions& o = room_.options();
    const std::string_view layout = RoomOptions::layoutText(o.layout), time = RoomOptions::timeText(o.time),
                           items = RoomOptions::itemsText(o.items), mode = RoomOptions::modeText(o.mode);
    char line[128];
    // `%.*s` with explicit lengths is used because the option texts are string_views that need not
    // end in a null.
    const int n = std::snprintf(line, sizeof line, "%d/%d명  %2d장  %.*s  %.*s  %.*s  %.*s", room_.people(),
                                static_cast<int>(room_.info().maxPlayers), o.pictures, int(layout.size()),
                                layout.data(), int(time.size()), time.data(), int(items.size()), items.data(),
                                int(mode.size()), mode.data());
    font_.draw(page, room::kInfoLine.x, room::kInfoLine.y,
               std::string_view(line, size_t(std::clamp(n, 0, int(sizeof line) - 1))),
               room::kInfoInk.to555());
}

void CGameDlg::paintSeat(CPage& page, int t) {
    const Rect r = room::seatBox(t);
    const Player& p = room_.seats()[t];
    CCharacterView& character = characters_[size_t(t)];
    const xSprite* seatArt = sprites_ ? sprites_->get(room::kSeatSprite) : nullptr;
    const xSprite* plateArt = sprites_ ? sprites_->get(room::kPlateSprite) : nullptr;
    // An empty seat during a match whose departed player is still held shows that player's dimmed
    // box instead.
    if (!p.occupied() && room_.inGame() && room_.departed().at(t).held()) {
        character.clear();
        paintDeparted(page, t);
        return;
    }
    if (!p.occupied()) {
        character.clear();
        if (!page.drawFrame(r.left, r.top, seatArt, room::kSeatFrameEmpty))
            page.fillRect(r.left, r.top, r.right - 1, r.bottom - 1, room::kSeatEmpty.to555());
        page.drawFrame(r.left + room::kSeatPlate.x, r.top + room::kSeatPlate.y, plateArt,
                       room::kPlateFrameEmpty);
        return;
    }
    character.showUser(p.user.character);
    // A team outside 0 to 3 is drawn as no team.
    const int team = p.team >= 0 && p.team < 4 ? p.team : 0;
    // Team 2 gives kSeatFrameTeam1 + 1; without a team, seat 0 gets the mine frame and every other
    // seat the other frame.
    const int frame =
        team > 0 ? room::kSeatFrameTeam1 + team - 1 : (t == 0 ? room::kSeatFrameMine : room::kSeatFrameOther);
    const bool art = page.drawFrame(r.left, r.top, seatArt, frame);
    if (!art) {
        page.fillRect(r.left, r.top, r.right - 1, r.bottom - 1, room::kSeatFace.to555());
        // Without seat art, a six-pixel strip at the left edge shows the team colour.
        page.fillRect(r.left, r.top, r.left + 5, r.bottom - 1, room::kTeamColours[team].to555());
    }
    const bool plate = page.drawFrame(r.left + room::kSeatPlate.x, r.top + room::kSeatPlate.y, plateArt,
                                      t == 0 ? room::kPlateFrameMine : room::kPlateFrameOther);
    const auto nick = p.user.nickname.text();
    // The name's ink depends on whether the plate art was drawn; the grade and the picture count
    // below follow the seat art instead.
    font_.draw(page, r.left + room::kSeatName.x, r.top + room::kSeatName.y, session_.displayName(nick.view()),
               (plate ? room::kSeatDarkInk : room::kSeatInk).to555());
    const uint16_t ink = (art ? room::kSeatDarkInk : room::kSeatInk).to555();
    font_.draw(page, r.left + room::kSeatGrade.x, r.top + room::kSeatGrade.y,
               LevelRule::gradeName(LevelRule::levelOf(p.user.points)), ink);
    if (room_.seats().masterIndex() == t) {
        const xSprite* crown = sprites_ ? sprites_->get(room::kMasterSprite) : nullptr;
        // When the crown sprite cannot be drawn, a text mark stands in at the grade's x.
        if (!page.drawFrame(r.left + room::kSeatMaster.x, r.top + room::kSeatMaster.y, crown, 0))
            font_.draw(page, r.left + room::kSeatGrade.x, r.top + room::kSeatMaster.y, "방장",
                       room::kMasterInk.to555());
    }
    char ready[32];
    // For example 3 of 8 pictures ready gives "3/8장".
    const int n = std::snprintf(ready, sizeof ready, "%d/%d장", p.picturesReady, room_.options().pictures);
    font_.draw(page, r.left + room::kSeatPictures.x, r.top + room::kSeatPictures.y,
               std::string_view(ready, size_t(std::clamp(n, 0, int(sizeof ready) - 1))), ink);
}

// A player who left with a team during the match keeps his box, dimmed,
// until the match ends: his finds still count for the team.
void CGameDlg::paintDeparted(CPage& page, int t) {
    const Rect r = room::seatBox(t);
    const DepartedPlayer& d = room_.departed().at(t);
    const xSprite* seatArt = sprites_ ? sprites_->get(room::kSeatSprite) : nullptr;
    // The team is clamped so the colour index stays within the four team colours.
    const int team = std::clamp(d.team, 0, 3);
    const int frame = team > 0 ? room::kSeatFrameTeam1 + team - 1 : room::kSeatFrameOther;
    if (!page.drawFrame(r.left, r.top, seatArt, frame)) {
        page.fillRect(r.left, r.top, r.right - 1, r.bottom - 1, room::kSeatFace.to555());
        page.fillRect(r.left, r.top, r.left + 5, r.bottom - 1, room::kTeamColours[team].to555());
    }
    const auto nick = d.nickname.text();
    font_.draw(page, r.left + room::kSeatName.x, r.top + room::kSeatName.y, session_.displayName(nick.view()),
               room::kSeatInk.to555());
    // The whole box is blended toward the empty colour at kDepartedShade, which dims it.
    page.blendRect(r.left, r.top, r.right - 1, r.bottom - 1, room::kSeatEmpty.to555(), room::kDepartedShade);
}

void CGameDlg::paintBoard(CPage& page) {
    const xSprite* art = sprites_ ? sprites_->get(room::kSettingSprite) : nullptr;
    // Without board art nothing is drawn and there is no fallback.
    if (!art) return;
    page.drawFrame(room::kBoard.x, room::kBoard.y, art, room::kBoardFrame);
    const RoomOptions& o = room_.options();
    // The marker lights the chosen cell; its label shows through.
    auto mark = [&](int x, int y) {
        page.drawFrame(x, y, art, room::kMarkerFrame, kBlitTranslucent, room::kMarkerLevel);
    };
    // The picture count maps to a column: 6 gives 0, 8 gives 1 and 10 gives 2, and other counts
    // are clamped.
    mark(markerColumn((o.pictures - 6) / 2), room::kPicturesMarkerY);
    mark(markerColumn(o.layout), room::kLayoutMarkerY);
    // The time option is clamped to 0 to 3 and picks one of four columns.
    mark(room::kTimeMarkerColumns[std::clamp(o.time, 0, 3)], room::kTimeMarkerY);
    // Items 0 marks column 1; any other value marks column 0.
    mark(markerColumn(o.items == 0 ? 1 : 0), room::kItemsMarkerY);
    mark(markerColumn(o.mode), room::kModeMarkerY);
}

void CGameDlg::paintOpening(CPage& page) {
    if (opening_.shown() == RoomOpening::Shown::None) return;
    const xSprite* art = sprites_ ? sprites_->get(room::kOpeningSprite) : nullptr;
    if (!art) return;
    // Once the opening is held, the held animation is drawn with the hold flag; otherwise the
    // running animation plays at its elapsed time.
    const bool held = opening_.shown() == RoomOpening::Shown::Held;
    page.drawAnimation(room::kOpening.x, room::kOpening.y, art,
                       held ? room::kOpeningHeldAnimation : room::kOpeningAnimation, opening_.elapsed(), held,
                       0, 31, 0);
}

}  // namespace zembla
