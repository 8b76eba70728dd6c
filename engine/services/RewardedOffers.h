#pragma once
#include <functional>
#include <string_view>

namespace engine {

// Rewards the player earns by watching something first, as a rewarded video does on a phone.
// Offers are named by the game; the backend decides when one is ready and whether a request
// ends in a grant.
class RewardedOffers {
public:
    using Answer = std::function<void(bool granted)>;

    virtual ~RewardedOffers() = default;
    virtual bool IsReady(std::string_view offer) = 0;
    // Asks for the offer; `answer` hears once whether it was granted. A grant may come at once
    // or frames later; an offer that is not ready is refused.
    virtual void Request(std::string_view offer, Answer answer) = 0;
};

// When the desktop's offers are ready: the game knows, so it installs the rule.
class RewardedOfferRule {
public:
    virtual ~RewardedOfferRule() = default;
    virtual bool IsReady(std::string_view offer) = 0;
    // The offer was granted: the rule counts it, so the next one waits its turn.
    virtual void Taken(std::string_view offer) = 0;
};

}  // namespace engine
