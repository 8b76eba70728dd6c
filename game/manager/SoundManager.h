#pragma once
#include <cstdint>

#include "engine/scene/Fields.h"
#include "game/util/Singleton.h"

namespace Vantrel::Manager {

// Keeps the game's sound going across scene loads: loads the effects once, applies the sound
// switch, loops the music, holds it all while the game is paused, and turns the deaths of a
// crowd into a texture of pops: at most one pop every DEATH_POP_SECONDS, however many die.
class SoundManager : public Util::Singleton<SoundManager> {
public:
    static constexpr double DEATH_POP_SECONDS = 1.0 / 30.0;

    static void Fields(engine::FieldList<SoundManager>&) {}

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;

    double lastDeathPop = -DEATH_POP_SECONDS;
    std::uint32_t deathPops = 0;
};

}  // namespace Vantrel::Manager
