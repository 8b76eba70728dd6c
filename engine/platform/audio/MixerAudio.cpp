/*
 * Plays effects and looping music through SDL_mixer channels. LoadEffects prepares every pitch and
 * gives each effect a group of channels; PlayEffect then only looks up the effect and starts a
 * free or the oldest channel of its group. Music keeps channel 0, where a callback on the audio
 * thread lowers its volume while a duck lasts; the game thread reaches that callback through two
 * atomic frame counters. If no device opens, open_ stays false and the calls make no sound.
 */
#include "engine/platform/audio/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/core/Log.h"
#include "engine/services/SoundFile.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 512;  // about 12 ms: a tap is heard with its touch
constexpr int kMusicChannel = 0;
constexpr float kDuckedGain = 0.3f;
// Headroom: a chime, a crunch and a burst of pops at once still stay below full scale.
constexpr int kMasterVolume = MIX_MAX_VOLUME * 3 / 4;
constexpr float kDuckRampPerFrame = 1.0f / 2205.0f;  // a full duck or return in 50 ms

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside the range are clamped first.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// On a machine without sound ALSA prints each failed probe to stderr itself; the game says
// once that it runs silent instead. SDL opens the same library later, so it is kept open.
void QuietAlsa() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    static void* const alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(IgnoreAlsaError);
#endif
}

}  // namespace

MixerAudio::MixerAudio() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("audio: SDL audio does not start (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) != 0) {
        // A machine without sound is no fault of the game: one plain line says so.
        Log::Info(std::string("audio: no sound device (") + Mix_GetError() + "); the game runs silent");
        // The destructor does nothing while open_ is false, so the subsystem has to be released
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // The pitch shifts, the duck length and the ducking callback all work from this format, so it
    // is read before any sound is loaded.
    Mix_QuerySpec(&format_.frequency, &format_.format, &format_.channels);
    Mix_AllocateChannels(1);
    Mix_ReserveChannels(1);
    Mix_MasterVolume(kMasterVolume);
}

// Playback stops first, then the chunks are freed, and only then does the device close.
MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    FreeEffects();
    if (music_.chunk) Mix_FreeChunk(music_.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Each group is halted before its chunks are freed, so no channel is still reading them. The
// sample vectors go last, in clear(), because shifted chunks point into them.
void MixerAudio::FreeEffects() {
    for (LoadedEffect& loaded : effects_) {
        Mix_HaltGroup(loaded.group);
        for (Sound& sound : loaded.pitches)
            if (sound.chunk) Mix_FreeChunk(sound.chunk);
    }
    effects_.clear();
}

// The new chunk does not own its audio: it points into shifted.samples, so the two must stay
// together for as long as the chunk is used. Moving a Sound keeps the vector's buffer and the
// pointer valid; a copy's chunk would still point into the first Sound's buffer. An unreadable
// original or a failed shift gives a Sound without a chunk.
MixerAudio::Sound MixerAudio::Shifted(const Sound& original, int semitones) const {
    Sound shifted;
    if (!original.chunk) return shifted;
    shifted.samples = PitchShifted(original.chunk->abuf, original.chunk->alen, format_, semitones);
    if (!shifted.samples.empty())
        shifted.chunk = Mix_QuickLoad_RAW(shifted.samples.data(), static_cast<Uint32>(shifted.samples.size()));
    return shifted;
}

MixerAudio::Sound MixerAudio::Load(const std::string& name) {
    const auto file = SoundFile(name);
    Sound sound;
    sound.chunk = Mix_LoadWAV(file.string().c_str());
    if (!sound.chunk)
        Log::Error("audio: " + file.string() + " cannot be read (" + Mix_GetError() + "); it stays silent");
    return sound;
}

// Replaces the whole set of effects. A range of -2 to 3 semitones makes six pitches, with the
// original at index 2. At least one voice is kept per effect, and a highest pitch below the lowest
// is raised to it, so `pitches` is never empty.
void MixerAudio::LoadEffects(std::span<const SoundEffect> effects) {
    if (!open_) return;
    FreeEffects();
    int channel = kMusicChannel + 1;
    for (const SoundEffect& effect : effects) {
        LoadedEffect loaded{effect, static_cast<int>(effects_.size()) + 1, {}};
        loaded.effect.voices = std::max(effect.voices, 1);
        loaded.effect.highestSemitone = std::max(effect.highestSemitone, effect.lowestSemitone);
        Sound original = Load(effect.name);
        // Semitone 0 gets an empty placeholder, because the later shifts still read from the
        // original; it is moved into place after the loop.
        for (int semitones = loaded.effect.lowestSemitone; semitones <= loaded.effect.highestSemitone; ++semitones)
            loaded.pitches.push_back(semitones == 0 ? Sound{} : Shifted(original, semitones));
        if (loaded.effect.lowestSemitone <= 0 && 0 <= loaded.effect.highestSemitone)
            loaded.pitches[static_cast<std::size_t>(-loaded.effect.lowestSemitone)] = std::move(original);
        else if (original.chunk)
            Mix_FreeChunk(original.chunk);
        effects_.push_back(std::move(loaded));
        channel += effects_.back().effect.voices;
    }
    // Channels must exist before they can be grouped, hence the second pass. Effects with 2 and 3
    // voices get channels 1-2 and 3-5, six in all with the music's.
    Mix_AllocateChannels(channel);
    channel = kMusicChannel + 1;
    for (const LoadedEffect& loaded : effects_) {
        Mix_GroupChannels(channel, channel + loaded.effect.voices - 1, loaded.group);
        channel += loaded.effect.voices;
    }
    // Find searches by halves and needs this order. Each entry carries its group number, so
    // sorting does not disturb the channels.
    std::sort(effects_.begin(), effects_.end(),
              [](const LoadedEffect& a, const LoadedEffect& b) { return a.effect.name < b.effect.name; });
}

const MixerAudio::LoadedEffect* MixerAudio::Find(std::string_view name) const {
    const auto found = std::lower_bound(effects_.begin(), effects_.end(), name,
                                        [](const LoadedEffect& e, std::string_view n) { return e.effect.name < n; });
    return found != effects_.end() && found->effect.name == name ? &*found : nullptr;
}

// Logs a name only the first time, so an effect requested over and over does not flood the log.
void MixerAudio::Report(std::string_view name, const char* problem) {
    if (reported_.contains(name)) return;
    reported_.emplace(name);
    Log::Error("audio: the effect \"" + std::string(name) + "\" " + problem);
}

// While muted or paused the effect is dropped, not kept for later. A pitch outside the loaded
// range plays at the nearest one: with -2 to 3 loaded, a request for 5 becomes 3 and index 5. An
// effect without a chunk is skipped silently.
void MixerAudio::PlayEffect(std::string_view name, float volume, int semitones) {
    if (!open_ || muted_ || paused_) return;
    const LoadedEffect* loaded = Find(name);
    if (!loaded) return Report(name, "was never loaded");
    const int lowest = loaded->effect.lowestSemitone;
    const int index = std::clamp(semitones, lowest, loaded->effect.highestSemitone) - lowest;
    Mix_Chunk* chunk = loaded->pitches[static_cast<std::size_t>(index)].chunk;
    if (!chunk) return;
    int channel = Mix_GroupAvailable(loaded->group);
    // With all voices busy, the new sound cuts off the one that started first.
    if (channel < 0) channel = Mix_GroupOldest(loaded->group);
    if (channel < 0) return;
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

// Asking for the music that already plays only changes its volume, so the track does not start
// over.
void MixerAudio::PlayMusic(std::string_view name, float volume) {
    if (!open_) return;
    Mix_Volume(kMusicChannel, MixerVolume(volume));
    if (musicName_ == name && Mix_Playing(kMusicChannel)) return;
    StopMusic();
    musicName_ = name;
    if (!music_.chunk) music_ = Load(musicName_);
    if (!music_.chunk || Mix_PlayChannel(kMusicChannel, music_.chunk, -1) < 0) return;
    // The mixer drops a channel's effects when it stops, so the callback is registered again at
    // each start. It reads the stream as native 16-bit samples, and in any other format the music
    // plays without ducking.
    if (format_.format == AUDIO_S16SYS) Mix_RegisterEffect(kMusicChannel, DuckMusicSamples, nullptr, this);
    // Music started during a pause waits at its beginning until SetPaused(false).
    if (paused_) Mix_Pause(kMusicChannel);
}

void MixerAudio::StopMusic() {
    if (!open_) return;
    Mix_HaltChannel(kMusicChannel);
    if (music_.chunk) Mix_FreeChunk(music_.chunk);
    music_ = {};
    musicName_.clear();
}

// The end of the duck is counted in music frames, not clock time: 0.5 s at 44100 Hz adds 22050
// frames, and the count stands still while the music is paused. A later end replaces an earlier
// one, so a short duck cannot shorten a longer one under way.
void MixerAudio::DuckMusic(float seconds) {
    const auto until = musicFrames_.load() + static_cast<std::int64_t>(seconds * static_cast<float>(format_.frequency));
    if (until > duckUntil_.load()) duckUntil_.store(until);
}

// Runs on the audio thread, which alone advances musicFrames_ and musicGain_. In 16-bit stereo,
// 2048 bytes are 512 frames. The gain moves by one small step per frame, the same for every
// channel, and stops exactly at the target, which avoids a click. It is kept between calls, so a
// ramp can span several buffers.
void MixerAudio::DuckMusicSamples(int, void* stream, int bytes, void* self) {
    auto& audio = *static_cast<MixerAudio*>(self);
    auto* samples = static_cast<Sint16*>(stream);
    const int channels = audio.format_.channels;
    const int frames = bytes / static_cast<int>(sizeof(Sint16)) / channels;
    std::int64_t frame = audio.musicFrames_.load();
    const std::int64_t duckUntil = audio.duckUntil_.load();
    float gain = audio.musicGain_;
    for (int i = 0; i < frames; ++i, ++frame) {
        const float target = frame < duckUntil ? kDuckedGain : 1.0f;
        gain = gain < target ? std::min(target, gain + kDuckRampPerFrame) : std::max(target, gain - kDuckRampPerFrame);
        for (int c = 0; c < channels; ++c, ++samples) *samples = static_cast<Sint16>(*samples * gain);
    }
    audio.musicGain_ = gain;
    audio.musicFrames_.store(frame);
}

// The flag is stored even without a device. It also makes PlayEffect and PlayMusic respect the
// pause for sounds requested later.
void MixerAudio::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void MixerAudio::SetMuted(bool muted) {
    muted_ = muted;
    if (!open_) return;
    // The effects stop; the music keeps its place, unheard.
    if (muted)
        for (const LoadedEffect& loaded : effects_) Mix_HaltGroup(loaded.group);
    Mix_MasterVolume(muted ? 0 : kMasterVolume);
}

}  // namespace engine
