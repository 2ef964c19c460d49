// ProfileCard: what the profile dialog writes about a user — the level and
// grade of his points with the grade's icon frame, the sex icon, the title
// line, the record, the win rate and the points. Frames are clamped to the
// strips they index, whatever the record says.
#pragma once

#include <string>
#include <string_view>

#include "protocol/UserInfo.h"

namespace zembla {

class SessionState;

class ProfileCard {
  public:
    static constexpr int kGradeFrames = 5;  // grades 2..6
    static constexpr int kSexFrames = 2;

    ProfileCard(const UserInfo& user, const SessionState& session);

    int level() const { return level_; }
    // 2 for levels 1-10 … 6 for 41-50.
    int grade() const { return grade_; }
    std::string_view gradeName() const;
    // The frame of a strip of `frames` grade icons (grade - 2, kept inside it).
    int gradeFrame(int frames = kGradeFrames) const;
    // The first of the two sex icons for sex 1, else the second.
    int sexFrame() const { return sex_ == 1 ? 0 : 1; }
    bool leader() const { return leader_; }

    const std::string& title() const { return title_; }  // "nickname(ID:id)", display forms
    std::string levelText() const;                       // "Lv.%d"
    std::string recordText() const;                      // "%d승 %d패"
    std::string rateText() const;                        // "%4.1f%%"
    std::string pointsText() const;                      // "%d점"

  private:
    int level_;
    int grade_;
    int sex_;
    bool leader_;
    int32_t wins_, losses_, points_;
    std::string title_;
};

}  // namespace zembla
