#pragma once
#include <map>
#include <optional>
#include <vector>

#include "app/GameView.h"
#include "app/autoplay/RunRecord.h"

namespace app {

// Watches the game frame by frame and writes down each run: it starts when the game starts
// playing, ends when the result dialog opens, and is complete once that dialog has gone, with
// what its collect button paid.
class RunObserver {
public:
    // After every frame, with that frame's number and state.
    void Observe(long long frame, const GameView::Snapshot& state);

    // Runs completed since the last call, oldest first.
    std::vector<RunRecord> TakeCompleted();
    // A run that has ended but whose result is still open (reported with nothing paid).
    std::optional<RunRecord> Unpaid() const { return unpaid_; }
    bool InRun() const { return current_.has_value(); }

private:
    std::optional<RunRecord> current_;
    long long startFrame_ = 0;
    std::optional<RunRecord> unpaid_;
    std::int64_t moneyAtResult_ = 0;
    // The upgrade levels when the last run was paid, or when watching began.
    std::optional<int> upgradeLevels_;
    std::vector<RunRecord> completed_;
    std::map<int, int> attempts_;
};

}  // namespace app
