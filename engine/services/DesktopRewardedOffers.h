#pragma once
#include <memory>

#include "engine/services/RewardedOffers.h"

namespace engine {

// The desktop has nothing to watch: a ready offer is granted at once. When an offer is ready
// is the game's rule; without one nothing is ever offered.
class DesktopRewardedOffers final : public RewardedOffers {
public:
    explicit DesktopRewardedOffers(std::unique_ptr<RewardedOfferRule> rule) : rule_(std::move(rule)) {}

    bool IsReady(std::string_view offer) override { return rule_ && rule_->IsReady(offer); }
    void Request(std::string_view offer, Answer answer) override {
        const bool granted = IsReady(offer);
        if (granted) rule_->Taken(offer);
        answer(granted);
    }

private:
    std::unique_ptr<RewardedOfferRule> rule_;
};

}  // namespace engine
