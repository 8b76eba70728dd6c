#pragma once
#include <cstdint>
#include <span>

#include "engine/services/Audio.h"

namespace Vantrel::Sound {

// The game's sounds, each played by the event it belongs to. The files are made by
// tools/make_sounds.py into assets/Sounds/.
class GameSound {
public:
    // The sound switch: stored encrypted, on when absent.
    static constexpr const char* KEY_ISSOUND = "KEY_ISSOUND";
    static constexpr const char* MUSIC = "music_loop";
    static constexpr float MUSIC_VOLUME = 0.35f;
    static constexpr double COIN_STREAK_SECONDS = 0.6;

    static std::span<const engine::SoundEffect> Effects();
    static bool IsSoundOn();
    // Mutes or unmutes the audio service as the stored switch says.
    static void ApplySoundSwitch();

    // Humans gained (above 0: a chime that climbs the scale with the gain) or lost (a low tone).
    static void GatePassed(std::int64_t gain);
    // Costs one count: the deaths of a frame are heard together (SoundManager plays them).
    static void HumanDied() { ++pendingDeaths; }
    static void FloorHit();
    static void GateBroken(bool bonusGate);
    // Coins picked within COIN_STREAK_SECONDS of each other climb the scale.
    static void CoinPicked();
    static void Confetti();
    static void ButtonTap();
    static void UpgradeBought();
    static void RunEnded(bool won);
    static void OfferGranted();
    static void SoundSwitchedOn();

    // Forgets the deaths waiting and the coin streak (a new game).
    static void Reset();

    // Deaths counted since they were last played.
    static inline std::int32_t pendingDeaths = 0;
    // Plays `deaths` deaths as one pop, louder for more; `variation` picks its pitch.
    static void PlayDeaths(std::int32_t deaths, std::uint32_t variation);

private:
    static inline int coinStreak = -1;  // -1 before the first coin
    static inline double lastCoinTime = 0.0;
};

}  // namespace Vantrel::Sound
