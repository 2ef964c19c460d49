// What the lobby's residents are called and what they say: a small cast of
// names and a phrase list of their own, and the titles of the rooms they open.
#pragma once

#include <array>
#include <string_view>

namespace zembla::residents {

struct Name {
    std::string_view userId;
    std::string_view nickname;  // UTF-8
    int sex;                    // 0 or 1, as the user record carries it
};

inline constexpr std::array<Name, 12> kNames = {{
    {"haneul77", "하늘바라기", 1},
    {"byeolbit", "별빛소녀", 1},
    {"doldori", "돌돌이", 0},
    {"minsu_k", "민수짱", 0},
    {"sora.love", "소라빵", 1},
    {"tiger82", "호랑이형님", 0},
    {"jiwoo99", "지우개", 1},
    {"nabi_c", "나비야", 1},
    {"gomdori", "곰돌이푸", 0},
    {"eunbi", "은비까비", 1},
    {"joon_ho", "준호", 0},
    {"dalbit", "달빛산책", 0},
}};

inline constexpr std::array<std::string_view, 16> kPhrases = {
    "안녕하세요~",
    "다들 반가워요 ^^",
    "같이 한 판 하실 분?",
    "틀린그림 찾기 너무 재밌어요 ㅎㅎ",
    "방금 5연승 했어요!",
    "오늘 날씨 좋네요",
    "초보인데 잘 부탁드려요",
    "돋보기 아이템 쓸만한가요?",
    "ㅋㅋㅋㅋ",
    "저녁 먹고 올게요~",
    "마지막 그림 진짜 어렵더라구요",
    "고수님들 한 수 배우고 싶어요",
    "아 아깝다 한 개 차이로 졌네요",
    "좋은 하루 되세요!",
    "방 만들었어요 들어오세요~",
    "다음 판은 꼭 이긴다!",
};

// What a resident whispers back.
inline constexpr std::array<std::string_view, 5> kReplies = {
    "네 안녕하세요!", "귓말 고마워요 ^^", "지금 방 구경중이에요~", "나중에 같이 한 판 해요 ㅎㅎ", "반가워요~",
};

// What a resident answers when he declines an invitation.
inline constexpr std::array<std::string_view, 4> kInviteRefusals = {
    "지금은 좀 쉴게요~ 다음에 같이 해요",
    "죄송해요 곧 나가봐야 해요 ㅠㅠ",
    "초대 고마워요! 이번 판은 구경만 할게요",
    "조금 있다가 들어갈게요 ^^",
};

// What he answers when he accepted but the room would not take him.
inline constexpr std::string_view kInviteRoomClosed = "방에 들어갈 수가 없네요 ㅠㅠ";

inline constexpr std::array<std::string_view, 6> kRoomTitles = {
    "초보만 오세요", "즐겜해요~", "빠르게 한 판", "고수 환영", "심심한 사람 모여라", "매너 게임해요",
};

}  // namespace zembla::residents
