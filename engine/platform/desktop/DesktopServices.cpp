/*
 * Fills five service slots with newly made desktop backends, handing each over as a unique_ptr.
 * The backends are built during this call, one after another, so the work of their constructors
 * happens here: the notification backend, for instance, starts libnotify at once.
 */
#include "engine/platform/desktop/DesktopServices.h"

#include <memory>

#include "engine/core/Paths.h"
#include "engine/platform/audio/MixerAudio.h"
#include "engine/platform/desktop/DesktopHaptics.h"
#include "engine/platform/desktop/DesktopNotifications.h"
#include "engine/platform/sdl/FileAnalytics.h"
#include "engine/platform/sdl/SdlSystemInfo.h"
#include "engine/services/Services.h"

namespace engine {

void InstallDesktopServices() {
    Services::InstallSystemInfo(std::make_unique<SdlSystemInfo>());
    Services::InstallHaptics(std::make_unique<DesktopHaptics>());
    Services::InstallAnalytics(std::make_unique<FileAnalytics>(Paths::DataFolder() / FileAnalytics::kFileName));
    Services::InstallNotifications(std::make_unique<DesktopNotifications>(SdlSystemInfo::kProductName));
    Services::InstallAudio(std::make_unique<MixerAudio>());
}

}  // namespace engine
