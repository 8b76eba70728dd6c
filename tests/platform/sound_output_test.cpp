/*
 * Checks the mixer's sound by what reaches the far side of SDL: raw samples recorded by its disk
 * driver, log lines, stderr text and a count of heap allocations. The driver is picked through
 * environment variables, which have to be set before a MixerAudio is constructed, and a recording
 * is read only once its writer is gone. The fixture gathers error lines from the log and gives the
 * process a scratch folder. The last test runs the whole game as a child process, once with the
 * stored sound switch on and once with it off.
 */
#if defined(GATEFALL_HAS_WINDOW)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/audio/MixerAudio.h"
#include "engine/prefs/Preferences.h"
#include "game/util/EncryptedPlayerPrefs.h"
#include "game/util/PrefsSettings.h"
#include "tests/platform/VirtualDisplay.h"

// Every allocation of this test program is counted, so a test can show that a call makes none.
namespace {
// Atomic because any thread may allocate, so the count covers the whole process and not just the
// calling thread.
std::atomic<long> allocations{0};
}
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like exhausted memory here, so a request for 0
    // bytes asks for 1.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
// The nothrow forms too: the library's own would pair another allocator with this free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace engine {
namespace {

namespace fs = std::filesystem;

// What SDL's file-writing audio driver wrote: 16-bit stereo frames.
struct Recorded {
    std::vector<std::int16_t> samples;

    // Two samples make a frame and 44100 frames a second, so 88200 samples last 1.0 second.
    double Seconds() const { return samples.size() / 2.0 / 44100.0; }
    int Peak() const {
        int peak = 0;
        // Widened to int, the lowest sample, -32768, has the magnitude 32768, which 16 bits could
        // not hold.
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
    double Rms() const {
        double sum = 0;
        for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }

    // A file that can't be opened gives an empty recording, not an error, so callers check the
    // length before they trust a quiet result.
    static Recorded Read(const fs::path& file) {
        Recorded r;
        std::ifstream in(file, std::ios::binary);
        std::int16_t s;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s)) r.samples.push_back(s);
        return r;
    }
};

// Sets a variable for the length of a scope. Declare it before the MixerAudio that depends on it,
// so that it is also destroyed after it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::string old_;
};

class SoundOutputTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("gatefall-sound-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Log::SetSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        fs::remove_all(folder);
    }

    std::vector<std::string> errors;
};

// What a start on `driver` says through the log (errors and warnings marked) and prints to stderr
// past the log, while the game plays and mutes as usual; nullopt where the driver opens a device.
struct SilentStart {
    std::vector<std::string> logLines;
    std::string stderrText;
};

std::optional<SilentStart> StartWithout(const char* driver) {
    ScopedEnvironment chosen("SDL_AUDIODRIVER", driver);
    SilentStart start;
    Log::SetSink([&start](Log::Level level, std::string_view line) {
        // A warning "audio: x" is kept as "not plain: audio: x", which then fails the check that
        // the line starts with "audio: ".
        start.logLines.emplace_back((level == Log::Level::Info ? "" : "not plain: ") + std::string(line));
    });
    ::testing::internal::CaptureStderr();
    MixerAudio audio;
    const SoundEffect effects[] = {{"coin", 2}};
    audio.LoadEffects(effects);
    audio.PlayEffect("coin", 1.0f, 0);
    audio.PlayMusic("music_loop", 0.5f);
    audio.DuckMusic(1.0f);
    audio.SetPaused(true);
    audio.SetMuted(true);
    // Fetched before the early return, so that the capture of stderr ends on both paths.
    start.stderrText = ::testing::internal::GetCapturedStderr();
    if (audio.IsOpen()) return std::nullopt;
    return start;
}

void ExpectOnePlainSilentLine(const SilentStart& start) {
    EXPECT_EQ(start.stderrText, "");
    // Fatal, because the lines below index the first entry.
    ASSERT_EQ(start.logLines.size(), 1u);
    EXPECT_TRUE(start.logLines[0].starts_with("audio: ")) << start.logLines[0];
    EXPECT_NE(start.logLines[0].find("runs silent"), std::string::npos) << start.logLines[0];
}

TEST_F(SoundOutputTest, WithoutAnAudioDeviceTheGameRunsSilentAndSaysSoInOnePlainLine) {
    const std::optional<SilentStart> start = StartWithout("no-such-driver");
    ASSERT_TRUE(start);
    ExpectOnePlainSilentLine(*start);
}

TEST_F(SoundOutputTest, AMachineWithoutSoundCardsHearsNoProbesFromAlsa) {
    const std::optional<SilentStart> start = StartWithout("alsa");
    if (!start) GTEST_SKIP() << "this machine has a sound card";
    ExpectOnePlainSilentLine(*start);
}

TEST_F(SoundOutputTest, EffectsAtEveryPitchAreHeardAndAnUnknownOneIsReportedOnce) {
    const fs::path out = folder / "mixer.raw";
    {
        ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
        ScopedEnvironment file("SDL_DISKAUDIOFILE", out.string());
        MixerAudio audio;
        ASSERT_TRUE(audio.IsOpen());
        const SoundEffect effects[] = {{"gate_gain", 2, 0, 12}, {"human_death", 3, -3, 3}};
        audio.LoadEffects(effects);
        // Pitches out of the range play at its nearest end; more pops than voices cut the oldest.
        for (int semitones : {-5, 0, 7, 12, 20}) {
            audio.PlayEffect("gate_gain", 0.7f, semitones);
            // The remainder keeps its sign: -5, 0, 7, 12 and 20 give -1, 0, 3, 0 and 0, all inside
            // this effect's range of -3 to 3.
            audio.PlayEffect("human_death", 0.5f, semitones % 4);
            ::usleep(60000);
        }
        audio.PlayEffect("no_such_effect", 1.0f, 0);
        audio.PlayEffect("no_such_effect", 1.0f, 0);
        ::usleep(300000);
    }
    const Recorded heard = Recorded::Read(out);
    // The sleeps add up to 0.6 seconds, so this bound leaves room for a slow start.
    EXPECT_GT(heard.Seconds(), 0.2);
    EXPECT_GT(heard.Peak(), 3000);
    EXPECT_LT(heard.Peak(), 32767);  // nothing clips
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no_such_effect"), std::string::npos) << errors[0];
}

TEST_F(SoundOutputTest, PlayingEffectsAndDuckingTheMusicAllocateNothing) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    MixerAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    const SoundEffect effects[] = {{"gate_gain", 3, 0, 12}, {"human_death", 6, -3, 3}, {"coin", 4}};
    audio.LoadEffects(effects);
    audio.PlayMusic("music_loop", 0.35f);
    // Counting starts after the effects are loaded and the music is started, so what those
    // allocate is left out.
    const long before = allocations.load();
    for (int i = 0; i < 1000; ++i) {
        // Runs through -3 to 3, while i % 13 below runs through 0 to 12, so both ranges are
        // covered to their ends.
        audio.PlayEffect("human_death", 0.4f, i % 7 - 3);
        audio.PlayEffect(i % 2 ? "gate_gain" : "coin", 0.6f, i % 13);
        if (i % 100 == 0) audio.DuckMusic(0.5f);
        audio.PlayMusic("music_loop", 0.35f);  // already playing: it carries on
    }
    audio.SetPaused(true);
    audio.SetPaused(false);
    EXPECT_EQ(allocations.load() - before, 0);
    // The message is evaluated only on failure, when the list has a first entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The game program itself, played by its bot in the window, its sound written to a file.
class GameSoundOutputTest : public SoundOutputTest {
protected:
    // Used to store the switch here and handed to the child as well, so both sides work with the
    // same pair.
    static constexpr const char* PASSPHRASE = "SoundTestPassPhrase1";
    static constexpr const char* SALT = "SoundTestSaltValue01";

    void SetUp() override {
        GATEFALL_REQUIRE_DISPLAY();
        SoundOutputTest::SetUp();
    }

    // The switch as a player left it: stored in the data folder the next start reads.
    static void StoreSoundSwitch(const fs::path& data, bool on) {
        Paths::SetDataFolder(data);
        Vantrel::Util::PrefsSettings::Install({PASSPHRASE, SALT});
        Preferences::Install(Preferences::Open(Preferences::DefaultFile()));
        EncryptedPlayerPrefs::SaveBool("KEY_ISSOUND", on);
        // Takes the run's store out of use in this process before the child starts on the same
        // folder.
        Preferences::Install(Preferences::Open(""));
    }

    Recorded PlayedRun(const std::string& name, bool soundOn) {
        const fs::path data = folder / name;
        fs::create_directories(data);
        StoreSoundSwitch(data, soundOn);
        const fs::path out = data / "sound.raw";
        // The single quotes keep a path with spaces in one piece for the shell.
        const std::string command = std::string("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='") + out.string() +
                                    "' GATEFALL_PREFS_PASSPHRASE=" + PASSPHRASE + " GATEFALL_PREFS_SALT=" + SALT +
                                    " '" + GATEFALL_BINARY + "' --screenshot '" + (data / "end.png").string() +
                                    "' --frames 420 --autoplay --seed 7 --data-dir '" + data.string() +
                                    "' > /dev/null 2>&1";
        // system returns a wait status, not the exit code: an exit with 1 arrives as 256, hence
        // the macros below.
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " ended with " << status;
        return Recorded::Read(out);
    }
};

TEST_F(GameSoundOutputTest, APlayedRunIsHeardAboveItsMusicAndIsSilentWithTheSwitchOff) {
    const Recorded on = PlayedRun("on", true);
    ASSERT_GT(on.Seconds(), 1.0);
    EXPECT_GT(on.Rms(), 300.0);
    // The music alone peaks near an eighth of full scale: louder moments are the run's effects.
    EXPECT_GT(on.Peak(), 32767 / 4);
    EXPECT_LT(on.Peak(), 32767);

    const Recorded off = PlayedRun("off", false);
    // An empty recording also peaks at 0, so the length must show first that sound was written at
    // all.
    ASSERT_GT(off.Seconds(), 1.0);
    EXPECT_EQ(off.Peak(), 0);
}

}  // namespace
}  // namespace engine
#endif
