/*
 * Creates the desktop implementation of each service and hands its ownership to Services,
 * constructing each one just before it is installed.
 */
#include "engine/platform/DesktopServices.h"

#include <memory>

#include "engine/core/Paths.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopSystemInfo.h"
#include "engine/platform/MixerAudio.h"
#include "engine/services/Services.h"

namespace engine {

void InstallDesktopServices() {
    Services::InstallSystemInfo(std::make_unique<DesktopSystemInfo>());
    Services::InstallHaptics(std::make_unique<DesktopHaptics>());
    // The folder is looked up once, here, and the backend keeps the full path, so the data folder
    // must be settled before this call.
    Services::InstallAnalytics(std::make_unique<DesktopAnalytics>(Paths::DataFolder() / DesktopAnalytics::kFileName));
    Services::InstallNotifications(std::make_unique<DesktopNotifications>(DesktopSystemInfo::kProductName));
    Services::InstallAudio(std::make_unique<MixerAudio>());
}

}  // namespace engine
