/*
 * Keeps the channel's rooms in a vector that only sortBy re-orders, and after adds, updates,
 * removes and sorts rebuilds an index view of at most 80 rows holding every room or only the
 * waiting ones. Mouse handlers reach rooms through screenRow, which adds the scroll's top to a
 * screen row. They record the chosen room by number in selected_, so a selection outlives sorts
 * and rebuilds, and releaseRequest turns that number into a member request.
 */
#include "model/lobby/RoomListStore.h"

#include <algorithm>

#include "model/lobby/TextOrder.h"

namespace zembla {

namespace {
// Negative, 0 or positive as a's key is below, equal to or above b's.
int compareKey(RoomSortKey key, const RoomInfo& a, const RoomInfo& b) {
    auto diff = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // Byte fields compare as signed, so a stored 200 reads as -56 and sorts before 1.
    auto sbyte = [](uint8_t v) { return static_cast<int8_t>(v); };
    switch (key) {
        case RoomSortKey::Number:
            return diff(a.room, b.room);
        case RoomSortKey::Pictures:
            return diff(sbyte(a.pictures), sbyte(b.pictures));
        case RoomSortKey::NoItem:
            return diff(sbyte(a.itemMode), sbyte(b.itemMode));
        case RoomSortKey::Competition:
            return diff(sbyte(a.gameMode), sbyte(b.gameMode));
        case RoomSortKey::Title:
            return TextOrder::compare(a.title.view(), b.title.view());
        case RoomSortKey::Host:
            return TextOrder::compare(a.masterNickname.view(), b.masterNickname.view());
        case RoomSortKey::Players:
            return diff(a.players, b.players);
        case RoomSortKey::Private:
            return diff(sbyte(a.secret), sbyte(b.secret));
        case RoomSortKey::Playing:
            return diff(sbyte(a.playing), sbyte(b.playing));
    }
    // Reached only for a key outside the enum; such rooms compare equal.
    return 0;
}

bool waiting(const RoomInfo& r) {
    // A room in play, or with every seat taken, is left out of the waiting view.
    return r.playing == 0 && r.players < r.maxPlayers;
}
}  // namespace

RoomListStore::RoomListStore() {
    rooms_.reserve(kViewRows);
    // Every direction starts at 1, so the first sortBy on a key flips it to 0 and sorts
    // descending.
    std::fill(std::begin(directions_), std::end(directions_), uint8_t{1});
    clear();
}

bool RoomListStore::add(const RoomInfo& room) {
    // A duplicate number is refused rather than replacing the stored room, so indexOf never has
    // two matches.
    if (indexOf(room.room) >= 0) return false;
    rooms_.push_back(room);
    rebuild();
    return true;
}

void RoomListStore::update(const MsgRoomUpdate& change) {
    int i = indexOf(change.room);
    if (i >= 0) {
        RoomInfo& r = rooms_[i];
        r.itemMode = change.itemMode;
        r.masterId.setBytes(change.masterId.view());
        r.players = change.players;
        r.maxPlayers = change.maxPlayers;
        r.gameMode = change.gameMode;
        r.pictures = change.pictures;
        r.playing = change.playing;
    }
    // The view is rebuilt even when the number was unknown.
    rebuild();
}

void RoomListStore::remove(int32_t room) {
    // An empty store returns without a rebuild; otherwise the view is rebuilt whether or not the
    // room was found.
    if (rooms_.empty()) return;
    int i = indexOf(room);
    if (i >= 0) rooms_.erase(rooms_.begin() + i);
    rebuild();
}

void RoomListStore::clear() {
    rooms_.clear();
    view_.fill(-1);
    shown_ = 0;
    scroll_.setCount(0, false);
    hovered_ = -1;
    selected_ = -1;
}

int RoomListStore::indexOf(int32_t room) const {
    for (size_t i = 0; i < rooms_.size(); ++i) {
        if (rooms_[i].room == room) return static_cast<int>(i);
    }
    return -1;
}

const RoomInfo* RoomListStore::find(int32_t room) const {
    // Negative numbers are refused before the scan.
    if (room < 0) return nullptr;
    int i = indexOf(room);
    return i >= 0 ? &rooms_[i] : nullptr;
}

void RoomListStore::setWaitingOnly(bool waitingOnly) {
    waitingOnly_ = waitingOnly;
    rebuild();
}

void RoomListStore::sortBy(RoomSortKey key) {
    uint8_t& dir = directions_[static_cast<int>(key)];
    dir = dir ? 0 : 1;
    bool ascending = dir == 1;
    // std::sort is not stable, so rooms with equal keys may land in any order among themselves.
    std::sort(rooms_.begin(), rooms_.end(), [key, ascending](const RoomInfo& a, const RoomInfo& b) {
        int c = compareKey(key, a, b);
        return ascending ? c < 0 : c > 0;
    });
    rebuild();
}

void RoomListStore::rebuild() {
    view_.fill(-1);
    shown_ = 0;
    // Rooms past the 80th view row stay in the store but are not shown.
    for (size_t i = 0; i < rooms_.size() && shown_ < kViewRows; ++i) {
        if (waitingOnly_ && !waiting(rooms_[i])) continue;
        view_[shown_++] = static_cast<int32_t>(i);
    }
    // The waiting view scrolls from its twelfth room on.
    bool enabled = waitingOnly_ ? shown_ > kPageRows - 1 : shown_ > kPageRows;
    scroll_.setCount(shown_, enabled);
    // Without scrolling the hovered row is dropped.
    if (!enabled) hovered_ = -1;
}

const RoomInfo* RoomListStore::viewRow(int index) const {
    if (index < 0 || index >= shown_) return nullptr;
    return &rooms_[view_[index]];
}

int RoomListStore::rowAt(int x, int y) {
    // Rows are 34 pixels tall from y 40 within x 16..654; y 110 falls in row 2, which spans
    // 108..141.
    if (x < 16 || x >= 16 + 639) return -1;
    for (int r = 0; r < kPageRows; ++r) {
        int top = 40 + 34 * r;
        if (y >= top && y < top + 34) return r;
    }
    return -1;
}

void RoomListStore::pressRow(int row) {
    const RoomInfo* room = screenRow(row);
    // Rooms numbered 0 or below are ignored; pressing the selected room again deselects it.
    if (!room || room->room <= 0) return;
    selected_ = (selected_ == room->room) ? -1 : room->room;
}

std::optional<MsgRoomInfoRequest> RoomListStore::releaseRequest() const {
    // -1 means nothing is selected, so no request is made.
    if (selected_ < 0) return std::nullopt;
    MsgRoomInfoRequest m;
    m.room = selected_;
    return m;
}

int RoomListStore::doubleClickRow(int row) {
    const RoomInfo* room = screenRow(row);
    // Unlike pressRow and contextRow, a room numbered 0 is accepted here.
    if (!room || room->room < 0) return -1;
    selected_ = room->room;
    return selected_;
}

bool RoomListStore::contextRow(int row) {
    const RoomInfo* room = screenRow(row);
    if (!room || room->room <= 0) return false;
    selected_ = room->room;
    return true;
}

}  // namespace zembla
