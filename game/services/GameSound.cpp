/*
 * Turns game events into calls to the audio service, choosing volume and pitch for each. Every
 * effect is a constant with a name and a base volume; the EFFECTS table registers those names, and
 * Play adds any extra loudness and sends the effect out. Gate gains and coins climb one shared
 * scale, while deaths are counted elsewhere and arrive here as one number. The pending deaths and
 * the coin streak are static, so Reset must clear them for a new game.
 */
#include "game/services/GameSound.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "game/util/EncryptedPlayerPrefs.h"

namespace Vantrel::Sound {
namespace {

struct Effect {
    const char* name;
    float volume;
};
// The table below and the play calls both take the name from these constants, so a renamed sound
// changes in one place.
constexpr Effect GATE_GAIN{"gate_gain", 0.55f};
constexpr Effect GATE_LOSS{"gate_loss", 0.6f};
constexpr Effect HUMAN_DEATH{"human_death", 0.3f};
constexpr Effect FLOOR_HIT{"floor_hit", 0.7f};
constexpr Effect FLOOR_BREAK{"floor_break", 0.75f};
constexpr Effect BONUS_BREAK{"bonus_break", 0.75f};
constexpr Effect COIN{"coin", 0.5f};
constexpr Effect CONFETTI{"confetti", 0.55f};
constexpr Effect BUTTON_TAP{"button_tap", 0.5f};
constexpr Effect UPGRADE{"upgrade", 0.65f};
constexpr Effect WON{"won", 0.8f};
constexpr Effect LOST{"lost", 0.7f};
constexpr Effect OFFER_GRANTED{"offer_granted", 0.75f};
constexpr Effect SOUND_ON{"sound_on", 0.6f};

// The chime climbs C major's pentatonic scale: one step for each doubling of the gain.
constexpr int PENTATONIC[] = {0, 2, 4, 7, 9, 12};
// The top step is 5, so the loudest chime is 0.55 + 5 * 0.06 = 0.85 and stays below full volume.
constexpr float GAIN_VOLUME_PER_STEP = 0.06f;
// Pops of many deaths at once grow louder by this much for each doubling, up to full.
constexpr float DEATH_VOLUME_PER_DOUBLING = 0.1f;
// Neighbouring entries differ, so successive pops do not sound alike. The values stay within the
// -3 and 3 given for HUMAN_DEATH in EFFECTS; a wider pitch here needs that row changed too.
constexpr int DEATH_PITCHES[] = {0, 2, -1, 3, 1, -2, -3};
constexpr float WON_DUCK_SECONDS = 1.8f;
constexpr float LOST_DUCK_SECONDS = 1.7f;
constexpr float OFFER_DUCK_SECONDS = 0.9f;

const engine::SoundEffect EFFECTS[] = {
    {GATE_GAIN.name, 3, 0, PENTATONIC[std::size(PENTATONIC) - 1]},
    {GATE_LOSS.name, 2},
    {HUMAN_DEATH.name, 6, -3, 3},
    {FLOOR_HIT.name, 2},
    {FLOOR_BREAK.name, 2},
    {BONUS_BREAK.name, 2},
    {COIN.name, 4, 0, PENTATONIC[std::size(PENTATONIC) - 1]},
    {CONFETTI.name, 2},
    {BUTTON_TAP.name, 2},
    {UPGRADE.name, 2},
    {WON.name, 1},
    {LOST.name, 1},
    {OFFER_GRANTED.name, 1},
    {SOUND_ON.name, 1},
};

void Play(const Effect& effect, float louder = 0.0f, int semitones = 0) {
    // Extra loudness is added to the base volume, and the sum stops at 1.
    engine::Services::Audio().PlayEffect(effect.name, std::min(1.0f, effect.volume + louder), semitones);
}

void PlayJingle(const Effect& effect, float duckSeconds) {
    // The music is lowered for about the length of the jingle, so that the jingle stands out.
    engine::Services::Audio().DuckMusic(duckSeconds);
    Play(effect);
}

}  // namespace

std::span<const engine::SoundEffect> GameSound::Effects() { return EFFECTS; }

void GameSound::Reset() {
    pendingDeaths = 0;
    // With -1 the next coin starts a new streak whatever lastCoinTime holds, so the time needs no
    // reset.
    coinStreak = -1;
}

bool GameSound::IsSoundOn() { return EncryptedPlayerPrefs::LoadBool(KEY_ISSOUND, true); }

void GameSound::ApplySoundSwitch() { engine::Services::Audio().SetMuted(!IsSoundOn()); }

void GameSound::GatePassed(std::int64_t gain) {
    // Losses leave first: a negative gain cast to unsigned below would look like a huge one.
    if (gain < 0) return Play(GATE_LOSS);
    if (gain == 0) return;
    // The bit width less one is the base-2 logarithm rounded down. A gain of 1 gives step 0; a
    // gain of 10 has 4 bits, so step 3, which is 7 semitones up at volume 0.73; from 32 on it is
    // the top step.
    const int doublings = std::bit_width(static_cast<std::uint64_t>(gain)) - 1;
    const int step = std::min(doublings, static_cast<int>(std::size(PENTATONIC)) - 1);
    Play(GATE_GAIN, GAIN_VOLUME_PER_STEP * static_cast<float>(step), PENTATONIC[step]);
}

void GameSound::PlayDeaths(std::int32_t deaths, std::uint32_t variation) {
    if (deaths <= 0) return;
    // One death adds nothing, 8 deaths add 0.3 to the base of 0.3, and 128 reach full volume. The
    // check above keeps zero and negative counts away from the logarithm.
    const float louder = DEATH_VOLUME_PER_DOUBLING * std::log2(static_cast<float>(deaths));
    Play(HUMAN_DEATH, louder, DEATH_PITCHES[variation % std::size(DEATH_PITCHES)]);
}

void GameSound::FloorHit() { Play(FLOOR_HIT); }
void GameSound::GateBroken(bool bonusGate) { Play(bonusGate ? BONUS_BREAK : FLOOR_BREAK); }
void GameSound::CoinPicked() {
    const double now = engine::Time::Now();
    // The gap is measured from the previous coin, not from the start of the streak, so a steady
    // flow keeps it alive. The first coin plays 0 semitones, one 0.5 seconds later plays 2, and
    // from the sixth on the pitch stays at 12.
    const bool inStreak = coinStreak >= 0 && now - lastCoinTime < COIN_STREAK_SECONDS;
    coinStreak = inStreak ? std::min(coinStreak + 1, static_cast<int>(std::size(PENTATONIC)) - 1) : 0;
    lastCoinTime = now;
    Play(COIN, 0.0f, PENTATONIC[coinStreak]);
}
void GameSound::Confetti() { Play(CONFETTI); }
void GameSound::ButtonTap() { Play(BUTTON_TAP); }
void GameSound::UpgradeBought() { Play(UPGRADE); }
void GameSound::RunEnded(bool won) { won ? PlayJingle(WON, WON_DUCK_SECONDS) : PlayJingle(LOST, LOST_DUCK_SECONDS); }
void GameSound::OfferGranted() { PlayJingle(OFFER_GRANTED, OFFER_DUCK_SECONDS); }
void GameSound::SoundSwitchedOn() { Play(SOUND_ON); }

}  // namespace Vantrel::Sound
