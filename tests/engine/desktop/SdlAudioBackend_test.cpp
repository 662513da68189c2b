#include "engine/desktop/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/ScratchDirectory.h"

namespace {

const std::string kPack = VL_BINARY_DIR "/assets/";

// Sound through SDL's driver of the given name ("dummy" mixes without a device), with the log
// collected.
class SdlAudioBackendOn : public ::testing::Test {
protected:
    void start(const char* driver) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        m_log.clear();
        m_started = true;
        m_previousSink = stage::setLogSink([this](std::string_view line) { m_log.emplace_back(line); });
        m_backend = std::make_unique<stage::SdlAudioBackend>();
    }
    void stop() {
        if (!std::exchange(m_started, false)) return;
        m_backend.reset();
        stage::setLogSink(std::move(m_previousSink));
        ::unsetenv("SDL_AUDIODRIVER");
    }
    void TearDown() override { stop(); }

    std::vector<std::string> m_log;
    stage::LogSink m_previousSink;
    std::unique_ptr<stage::SdlAudioBackend> m_backend;
    bool m_started = false;
};

TEST_F(SdlAudioBackendOn, PlaysTheGamesMp3MusicAndEffectsAndStopsThemById) {
    start("dummy");
    ASSERT_TRUE(m_backend->isOpen());
    m_backend->playBackgroundMusic(kPack + "music.mp3", true);
    EXPECT_TRUE(m_backend->isMusicPlaying());
    m_backend->pauseBackgroundMusic();
    EXPECT_FALSE(m_backend->isMusicPlaying());
    m_backend->resumeBackgroundMusic();
    EXPECT_TRUE(m_backend->isMusicPlaying());

    const unsigned loop = m_backend->playEffect(kPack + "TapItem.mp3", true, 1.0f, 0.0f, 1.0f);
    // Looping, so that neither can end by itself while the test looks.
    const unsigned other = m_backend->playEffect(kPack + "TapButton.mp3", true, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(loop, 0u);
    EXPECT_NE(loop, other);
    EXPECT_TRUE(m_backend->isEffectPlaying(loop));
    m_backend->stopEffect(loop);
    EXPECT_FALSE(m_backend->isEffectPlaying(loop));
    EXPECT_TRUE(m_backend->isEffectPlaying(other));
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

TEST_F(SdlAudioBackendOn, AnOldIdNeverStopsTheEffectThatReusedItsChannel) {
    start("dummy");
    const unsigned first = m_backend->playEffect(kPack + "TapItem.mp3", true, 1.0f, 0.0f, 1.0f);
    m_backend->stopAllEffects();
    const unsigned second = m_backend->playEffect(kPack + "TapItem.mp3", true, 1.0f, 0.0f, 1.0f);
    m_backend->stopEffect(first);
    EXPECT_TRUE(m_backend->isEffectPlaying(second));
}

TEST_F(SdlAudioBackendOn, NoPathPlaysNothingQuietlyAndAFileThatWillNotLoadIsReportedOnce) {
    start("dummy");
    // No path: the audio engine above has already said why.
    const unsigned a = m_backend->playEffect("", false, 1.0f, 0.0f, 1.0f);
    const unsigned b = m_backend->playEffect("", false, 1.0f, 0.0f, 1.0f);
    m_backend->playBackgroundMusic(kPack + "no-such-music.mp3", true);
    m_backend->playBackgroundMusic(kPack + "no-such-music.mp3", true);
    EXPECT_NE(a, b);
    EXPECT_FALSE(m_backend->isEffectPlaying(a));
    EXPECT_FALSE(m_backend->isMusicPlaying());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].rfind("[audio] cannot use " + kPack + "no-such-music.mp3: ", 0), 0u) << m_log[0];
}

// A PCM WAV file of silence: `seconds` long at `rate` samples a second, 16-bit stereo.
std::string silentWav(int seconds, std::uint32_t rate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(seconds) * rate * 4;
    std::string file;
    const auto put32 = [&file](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&file](std::uint16_t v) {
        file.push_back(static_cast<char>(v & 0xFF));
        file.push_back(static_cast<char>(v >> 8));
    };
    file += "RIFF";
    put32(36 + dataBytes);
    file += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(2);
    put32(rate);
    put32(rate * 4);
    put16(4);
    put16(16);
    file += "data";
    put32(dataBytes);
    file.append(dataBytes, '\0');
    return file;
}

// Effects are decoded whole, so a file too large, or one that would play for long, is refused
// before it is decoded, once, and remembered.
TEST_F(SdlAudioBackendOn, AnEffectTooLargeOrTooLongIsRefusedOnceAndPlaysNothing) {
    struct Case {
        const char* name;
        int seconds;
        std::uint32_t rate;
        const char* reason;  // null: it plays
    };
    const ScratchDirectory folder;
    for (const Case c :
         {Case{"short.wav", 2, 8000, nullptr}, Case{"long.wav", 61, 4000, "longer than an effect"},
          Case{"large.wav", 30, 44100, "more than the"}}) {
        SCOPED_TRACE(c.name);
        start("dummy");
        folder.write(c.name, silentWav(c.seconds, c.rate));
        const unsigned first = m_backend->playEffect(folder / c.name, true, 1.0f, 0.0f, 1.0f);
        const unsigned second = m_backend->playEffect(folder / c.name, true, 1.0f, 0.0f, 1.0f);
        EXPECT_EQ(m_backend->isEffectPlaying(first), c.reason == nullptr);
        EXPECT_EQ(m_backend->isEffectPlaying(second), c.reason == nullptr);
        if (c.reason == nullptr) {
            EXPECT_TRUE(m_log.empty()) << m_log.front();
        } else {
            ASSERT_EQ(m_log.size(), 1u);
            EXPECT_NE(m_log[0].find(c.reason), std::string::npos) << m_log[0];
        }
        stop();
    }
}

TEST_F(SdlAudioBackendOn, NoDeviceMeansSilenceSaidOnceButEffectsStillGetIds) {
    start("no-such-sound-driver");
    EXPECT_FALSE(m_backend->isOpen());
    const unsigned a = m_backend->playEffect(kPack + "TapItem.mp3", false, 1.0f, 0.0f, 1.0f);
    const unsigned b = m_backend->playEffect(kPack + "TapItem.mp3", false, 1.0f, 0.0f, 1.0f);
    m_backend->playBackgroundMusic(kPack + "music.mp3", true);
    m_backend->setEffectsVolume(0.5f);
    m_backend->stopEffect(a);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("silently"), std::string::npos);
}

TEST_F(SdlAudioBackendOn, TheSoundLibrariesOwnComplaintsStayOffTheTerminal) {
    // Without a sound card (as on a build machine) ALSA prints its lines straight to stderr;
    // with one it prints nothing. Either way only the game's own line may be heard of, in the log.
    ::testing::internal::CaptureStderr();
    start("alsa");
    m_backend.reset();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_LE(m_log.size(), 1u);
}

}  // namespace
