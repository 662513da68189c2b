/*
 * Drives the SDL sound backend with the game's own files through a driver chosen by name, and
 * judges it by what it says is playing and by the log lines it leaves. Each test calls start
 * first, since the backend does not exist before that. The cases cover normal play, stale ids,
 * files that cannot be loaded, a missing device and stray output on stderr.
 */
#include "engine/desktop/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

const std::string kPack = VL_BINARY_DIR "/assets/";

// Sound through SDL's driver of the given name ("dummy" mixes without a device), with the log
// collected.
class SdlAudioBackendOn : public ::testing::Test {
protected:
    void start(const char* driver) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        // The driver variable and the sink both have to be in place before the backend is made,
        // because its constructor already tries the device and may log.
        m_previousSink = stage::setLogSink([this](std::string_view line) { m_log.emplace_back(line); });
        m_backend = std::make_unique<stage::SdlAudioBackend>();
    }
    void TearDown() override {
        // The backend goes first, while its last words can still reach m_log. The sink holds this,
        // so the old one must be back before the fixture is destroyed.
        m_backend.reset();
        stage::setLogSink(std::move(m_previousSink));
        ::unsetenv("SDL_AUDIODRIVER");
    }

    std::vector<std::string> m_log;
    stage::LogSink m_previousSink;
    std::unique_ptr<stage::SdlAudioBackend> m_backend;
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
    // first names an effect that has already been stopped. If an id were no more than a channel
    // number, this call would silence second.
    m_backend->stopEffect(first);
    EXPECT_TRUE(m_backend->isEffectPlaying(second));
}

TEST_F(SdlAudioBackendOn, AMissingFileIsReportedOnceAndPlaysNothing) {
    start("dummy");
    const unsigned a = m_backend->playEffect("", false, 1.0f, 0.0f, 1.0f);
    const unsigned b = m_backend->playEffect("", false, 1.0f, 0.0f, 1.0f);
    m_backend->playBackgroundMusic(kPack + "no-such-music.mp3", true);
    m_backend->playBackgroundMusic(kPack + "no-such-music.mp3", true);
    EXPECT_NE(a, b);
    EXPECT_FALSE(m_backend->isEffectPlaying(a));
    EXPECT_FALSE(m_backend->isMusicPlaying());
    // Four requests give two lines: one for the empty effect name and one for the missing music,
    // each asked for twice.
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_log[0].rfind("[audio]", 0), 0u);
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
    // One line has to cover the failed opening, two effects, the music and the calls after them.
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("silently"), std::string::npos);
}

TEST_F(SdlAudioBackendOn, TheSoundLibrariesOwnComplaintsStayOffTheTerminal) {
    // Without a sound card (as on a build machine) ALSA prints its lines straight to stderr;
    // with one it prints nothing. Either way only the game's own line may be heard of, in the log.
    ::testing::internal::CaptureStderr();
    start("alsa");
    // The backend is destroyed before the capture ends, so that whatever closing it prints is
    // caught too.
    m_backend.reset();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_LE(m_log.size(), 1u);
}

}  // namespace
