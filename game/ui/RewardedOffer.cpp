/*
 * Hands offer requests to the engine's offer service and runs the caller's reward only on a
 * granted answer, after the shared grant sound.
 */
#include "game/ui/RewardedOffer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/services/GameSound.h"

namespace Vantrel::UI::RewardedOffer {

bool IsReady(std::string_view offer) { return engine::Services::RewardedOffers().IsReady(offer); }

void Request(std::string_view offer, std::function<void()> reward) {
    // The lambda keeps a view of the name, not its text, so that text has to live until the answer
    // comes.
    engine::Services::RewardedOffers().Request(offer, [offer, reward = std::move(reward)](bool granted) {
        if (!granted) {
            engine::Log::Info("the offer \"" + std::string(offer) + "\" was refused; nothing is granted");
            return;
        }
        Sound::GameSound::OfferGranted();
        reward();
    });
}

}  // namespace Vantrel::UI::RewardedOffer
