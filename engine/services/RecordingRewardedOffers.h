#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/services/RewardedOffers.h"

namespace engine {

// Every offer ready and every request granted unless a test says otherwise; keeps the
// requests made, for tests to read.
class RecordingRewardedOffers final : public RewardedOffers {
public:
    std::set<std::string, std::less<>> notReady;
    bool grants = true;
    std::vector<std::string> requests;

    bool IsReady(std::string_view offer) override { return !notReady.contains(offer); }
    void Request(std::string_view offer, Answer answer) override {
        requests.emplace_back(offer);
        answer(grants && IsReady(offer));
    }
};

}  // namespace engine
