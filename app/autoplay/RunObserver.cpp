/*
 * Carries a run through three stages: the current record while it is played, the unpaid one while
 * the result dialog is open, and the completed list, which TakeCompleted empties. Payment is
 * settled before a new run is looked for, so one call can finish a run and start the next.
 */
#include "app/autoplay/RunObserver.h"

#include <algorithm>
#include <utility>

#include "game/model/Player.h"

namespace app {
namespace {
using Vantrel::Manager::DialogId;

std::int64_t Money() {
    const auto* profile = GameView::Profile();
    return profile ? profile->Money() : 0;
}

int UpgradeLevels() {
    const auto* profile = GameView::Profile();
    return profile ? profile->LevelPower() + profile->LevelHp() + profile->LevelEarning() : 0;
}
}  // namespace

void RunObserver::Observe(long long frame, const GameView::Snapshot& state) {
    const bool resultOpen = state.dialog == DialogId::ResultDialog;
    if (!upgradeLevels_) upgradeLevels_ = UpgradeLevels();
    // The balance read as the dialog opened is the base: 500 then and 620 once it has gone gives
    // paid 120.
    if (unpaid_ && !resultOpen) {
        unpaid_->paid = Money() - moneyAtResult_;
        unpaid_->money = Money();
        upgradeLevels_ = UpgradeLevels();
        completed_.push_back(*unpaid_);
        unpaid_.reset();
    }
    if (!current_ && state.isPlaying) {
        const auto* profile = GameView::Profile();
        RunRecord run;
        run.level = profile ? profile->LevelCount() : 0;
        run.attempt = ++attempts_[run.level];
        run.stage = GameView::StageName();
        run.bought = UpgradeLevels() - *upgradeLevels_;
        current_ = run;
        startFrame_ = frame;
    }
    if (!current_) return;
    current_->humansMax = std::max(current_->humansMax, state.crowd);
    // Zero means the end is not recorded yet, so later game-over frames keep the first values:
    // started at frame 100 and over at 400 gives 300.
    if (state.isGameOver && !current_->playFrames) {
        current_->playFrames = frame - startFrame_;
        current_->endY = state.ballY;
    }
    if (!resultOpen) return;
    current_->won = state.isPlayerWon;
    current_->coins = state.coins;
    current_->goalGates = state.goalGates;
    current_->frames = frame - startFrame_;
    unpaid_ = current_;
    current_.reset();
    moneyAtResult_ = Money();
}

std::vector<RunRecord> RunObserver::TakeCompleted() { return std::exchange(completed_, {}); }

}  // namespace app
