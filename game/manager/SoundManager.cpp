#include "game/manager/SoundManager.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "game/services/GameSound.h"

namespace Vantrel::Manager {

using Sound::GameSound;

void SoundManager::OnCreate() {
    if (DestroyIfDuplicate()) return;
    GetSceneObject().KeepAcrossSceneLoads();
    GameSound::Reset();
    engine::Services::Audio().LoadEffects(GameSound::Effects());
    GameSound::ApplySoundSwitch();
    engine::Services::Audio().PlayMusic(GameSound::MUSIC, GameSound::MUSIC_VOLUME);
}

void SoundManager::OnUpdate() {
    if (GameSound::pendingDeaths == 0) return;
    // Deaths that come too soon after a pop wait for the next one and make it louder.
    const double now = engine::Time::Now();
    if (now - lastDeathPop < DEATH_POP_SECONDS) return;
    lastDeathPop = now;
    GameSound::PlayDeaths(std::exchange(GameSound::pendingDeaths, 0), deathPops++);
}

void SoundManager::OnPause(bool paused) { engine::Services::Audio().SetPaused(paused); }

}  // namespace Vantrel::Manager
