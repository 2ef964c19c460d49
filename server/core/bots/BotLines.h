// Who the server's bots are and what they say in a room: a small cast of
// names of their own (not the residents'), and short lines for the waiting
// room and for after a match.
#pragma once

#include <array>
#include <string_view>

#include "core/lobby/ResidentLines.h"

namespace zembla::bots {

inline constexpr std::array<residents::Name, 12> kNames = {{
    {"sunny_j", "햇살가득", 1},
    {"kkomi", "꼬미", 1},
    {"daebak7", "대박나라", 0},
    {"yuna.s", "유나", 1},
    {"hwarang", "화랑도", 0},
    {"mandu_k", "만두왕", 0},
    {"bomnal", "봄날의곰", 1},
    {"seoyeon", "서연이", 1},
    {"jjang_gu", "짱구는못말려", 0},
    {"taeyang", "태양의아들", 0},
    {"miso_33", "미소천사", 1},
    {"ddalgi", "딸기우유", 1},
}};

inline constexpr std::array<std::string_view, 10> kRoomLines = {
    "안녕하세요~",     "반가워요 ^^",        "잘 부탁드려요!",     "시작해요~", "준비됐어요",
    "한 판 해요 ㅎㅎ", "오늘 컨디션 좋아요", "살살 해주세요 ㅋㅋ", "화이팅!",   "그림 다 받았어요",
};

inline constexpr std::array<std::string_view, 8> kAfterLines = {
    "수고하셨어요~",          "잘하시네요!",     "아깝다 ㅠㅠ", "한 판 더 해요", "ㅋㅋㅋ 재밌었어요",
    "마지막 그림 어려웠어요", "다음엔 안 져요!", "GG",
};

}  // namespace zembla::bots
