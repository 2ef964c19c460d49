/*
 * Keeps the current picture and the visited flags, and splits showing a picture into two steps.
 * begin draws the transition choice; finish commits the index and, on a first visit, draws the
 * transition kinds. All draws come from the match's seeded source, so the order of these calls
 * decides the sequence of random values.
 */
#include "model/match/PictureSwitcher.h"

#include "model/core/SeededRandom.h"
#include "model/match/FindMarks.h"

namespace zembla {

void PictureSwitcher::reset(int pictureCount) {
    *this = PictureSwitcher{};
    // A count outside 1..kMaxPictures becomes 0. Then every index query returns -1 and begin
    // rejects every n.
    pictureCount_ = pictureCount > 0 && pictureCount <= kMaxPictures ? pictureCount : 0;
}

int PictureSwitcher::previousIndex() const {
    if (pictureCount_ == 0 || current_ < 0) return -1;
    return current_ == 0 ? pictureCount_ - 1 : current_ - 1;
}

int PictureSwitcher::nextIndex() const {
    if (pictureCount_ == 0 || current_ < 0) return -1;
    return current_ + 1 >= pictureCount_ ? 0 : current_ + 1;
}

int PictureSwitcher::nextUndoneIndex(const FindMarks& marks) const {
    if (pictureCount_ == 0 || current_ < 0) return -1;
    for (int step = 1; step < pictureCount_; ++step) {
        // Starting at step 1 skips the current picture. For example, with 6 pictures and current
        // 4, it checks 5, 0, 1, 2, 3.
        const int n = (current_ + step) % pictureCount_;
        if (!marks.isPictureDone(n)) return n;
    }
    return -1;
}

PictureShow PictureSwitcher::begin(int n, const FindMarks& marks, SeededRandom& random) {
    PictureShow show;
    if (n < 0 || n >= pictureCount_) return show;
    show.index = n;
    show.firstVisit = !visited_[n];
    show.pictureDone = marks.isPictureDone(n);
    // The draw is made even when the lines below override it, so each accepted begin uses one
    // random value.
    show.transitionChoice = random.below(2);
    // Picture 0 gets the opening choice, but a done picture gets choice 1, and the done rule wins
    // because it is applied last.
    if (n == 0) show.transitionChoice = 0;
    if (show.pictureDone) show.transitionChoice = 1;
    return show;
}

void PictureSwitcher::finish(PictureShow& show, SeededRandom& random) {
    if (show.index < 0) return;
    current_ = show.index;
    // A revisit only changes the current index. The kinds stay -1 and nothing is drawn.
    if (!show.firstVisit) return;
    // Picture 0 always opens with an opening kind, even when its choice was forced to 1 because it
    // was done.
    const bool opening = show.index == 0 || show.transitionChoice == 0;
    for (int& kind : show.transitionKinds)
        kind = opening ? kOpeningTransitionFirst + random.below(kOpeningTransitionKinds)
                       : random.below(kPlainTransitionKinds);
    visited_[show.index] = true;
}

}  // namespace zembla
