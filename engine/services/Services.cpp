/*
 * Keeps one process-wide slot for each service and hands out references to the backend it holds.
 * The accessors reach their slot through Slots() and call Get, and the Install functions move a
 * new backend into that same slot. Installing destroys the backend that was there, so a reference
 * obtained earlier must not be used afterwards.
 */
#include "engine/services/Services.h"

#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/RecordingNotifications.h"
#include "engine/services/RecordingRewardedOffers.h"
#include "engine/services/RecordingSystemInfo.h"

namespace engine::Services {
namespace {

template <class Interface, class Recording>
class Slot {
public:
    Interface& Get() {
        // Made on first use, which also covers a slot emptied by installing null, so the
        // dereference below has an object behind it.
        if (!backend) backend = std::make_unique<Recording>();
        return *backend;
    }
    void Install(std::unique_ptr<Interface> installed) { backend = std::move(installed); }

private:
    std::unique_ptr<Interface> backend;
};

struct Installed {
    Slot<engine::Haptics, RecordingHaptics> haptics;
    Slot<engine::Analytics, RecordingAnalytics> analytics;
    Slot<engine::Notifications, RecordingNotifications> notifications;
    Slot<engine::SystemInfo, RecordingSystemInfo> systemInfo;
    Slot<engine::Audio, RecordingAudio> audio;
    Slot<engine::RewardedOffers, RecordingRewardedOffers> rewardedOffers;
};

Installed& Slots() {
    // Built at the first call, so code running during static initialisation elsewhere can use it
    // without depending on the order of source files.
    static Installed slots;
    return slots;
}

}  // namespace

engine::Haptics& Haptics() { return Slots().haptics.Get(); }
engine::Analytics& Analytics() { return Slots().analytics.Get(); }
engine::Notifications& Notifications() { return Slots().notifications.Get(); }
engine::SystemInfo& SystemInfo() { return Slots().systemInfo.Get(); }
engine::Audio& Audio() { return Slots().audio.Get(); }
engine::RewardedOffers& RewardedOffers() { return Slots().rewardedOffers.Get(); }

void InstallHaptics(std::unique_ptr<engine::Haptics> backend) { Slots().haptics.Install(std::move(backend)); }
void InstallAnalytics(std::unique_ptr<engine::Analytics> backend) { Slots().analytics.Install(std::move(backend)); }
void InstallNotifications(std::unique_ptr<engine::Notifications> backend) {
    Slots().notifications.Install(std::move(backend));
}
void InstallSystemInfo(std::unique_ptr<engine::SystemInfo> backend) { Slots().systemInfo.Install(std::move(backend)); }

void InstallAudio(std::unique_ptr<engine::Audio> backend) { Slots().audio.Install(std::move(backend)); }
void InstallRewardedOffers(std::unique_ptr<engine::RewardedOffers> backend) {
    Slots().rewardedOffers.Install(std::move(backend));
}

// Assigning an empty Installed destroys the current backends, recorded events included; the new
// recorders appear one by one, each at its service's next Get.
void InstallRecordingBackends() { Slots() = Installed(); }

}  // namespace engine::Services
