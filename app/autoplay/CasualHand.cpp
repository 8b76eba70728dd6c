/*
 * Delays each wished position through a queue and adds a random miss, redrawn when the delayed
 * wish moves far enough.
 */
#include "app/autoplay/CasualHand.h"

#include <cmath>

namespace app {

float CasualHand::Steer(float wanted) {
    seen_.push_back(wanted);
    const float acted = seen_.front();
    // Until 16 wishes are queued, the first one since the grip stays in force.
    if (seen_.size() > REACTION_FRAMES) seen_.pop_front();
    if (!decision_ || std::abs(acted - *decision_) > NEW_DECISION) {
        decision_ = acted;
        miss_ = std::uniform_real_distribution<float>(-AIM_ERROR, AIM_ERROR)(random_);
    }
    return acted + miss_;
}

void CasualHand::Grip() {
    seen_.clear();
    decision_.reset();
}

}  // namespace app
