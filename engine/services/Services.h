#pragma once
#include <memory>

#include "engine/services/Analytics.h"
#include "engine/services/Audio.h"
#include "engine/services/Haptics.h"
#include "engine/services/Notifications.h"
#include "engine/services/RewardedOffers.h"
#include "engine/services/SystemInfo.h"

namespace engine::Services {

// The installed backends. Until one is installed, and after installing null, a recording backend
// (engine/services/Recording*.h) stands in. Main thread only.
engine::Haptics& Haptics();
engine::Analytics& Analytics();
engine::Notifications& Notifications();
engine::SystemInfo& SystemInfo();
engine::Audio& Audio();
engine::RewardedOffers& RewardedOffers();

void InstallHaptics(std::unique_ptr<engine::Haptics> backend);
void InstallAnalytics(std::unique_ptr<engine::Analytics> backend);
void InstallNotifications(std::unique_ptr<engine::Notifications> backend);
void InstallSystemInfo(std::unique_ptr<engine::SystemInfo> backend);
void InstallAudio(std::unique_ptr<engine::Audio> backend);
void InstallRewardedOffers(std::unique_ptr<engine::RewardedOffers> backend);

// Puts fresh recording backends in every place, so each test starts from nothing recorded.
void InstallRecordingBackends();

}  // namespace engine::Services
