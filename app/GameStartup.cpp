#include "app/GameStartup.h"

#include <cstdio>
#include <memory>

#include "engine/core/Random.h"
#include "engine/services/DesktopRewardedOffers.h"
#include "engine/services/Services.h"
#include "game/GameComponents.h"
#include "game/services/NotificationManager.h"
#include "game/ui/RewardedOfferRule.h"
#include "game/util/ProfileStart.h"

namespace app {

StartUp StartUpGame(std::optional<std::uint32_t> seed, bool newProfile) {
    // First, so a refused start can still show a scene that says why.
    Vantrel::RegisterGameComponents();
    bool heldByAnother = false;
    if (const std::optional<std::string> refused = Vantrel::Util::ProfileStart::Open(newProfile, &heldByAnother)) {
        std::fprintf(stderr, "gatefall: %s\n", refused->c_str());
        return heldByAnother ? StartUp::ProfileInUse : StartUp::Refused;
    }
    CommonLibrary::NotificationManager::Initialize();
    // Nothing to watch here: the game's rule says when an offer is ready, and it is granted at once.
    engine::Services::InstallRewardedOffers(
        std::make_unique<engine::DesktopRewardedOffers>(std::make_unique<Vantrel::UI::RewardedOfferRule>()));
    if (seed) engine::Random::Seed(*seed);
    return StartUp::Ready;
}

}  // namespace app
