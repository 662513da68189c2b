/*
 * Drives stage::AudioEngine from the game's side and looks at both of its outputs. The observer
 * hears each call with the file name as the game gave it, while the recording backend receives the
 * path found through FileUtils, or an empty path when the file is missing or holds no sound. The
 * fixture builds a new engine for each test, so effect ids start again at 1. Failed lookups also
 * land in the log and in the problem list of the shared FileUtils object.
 */
#include "engine/platform/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// Flattens a call to one line so that whole sequences compare as strings. to_string writes six
// decimals, so a volume of 0.5 reads "0.500000".
std::string describe(const stage::AudioCall& call) {
    return call.op + " file=" + call.file + " loop=" + (call.loop ? "1" : "0") +
           " id=" + std::to_string(call.id) + " value=" + std::to_string(call.value);
}

// An engine over a recording backend, with theme.ogg, tap.wav and a damaged drum.mp3 in its one
// asset folder.
class AudioEngineWithAssets : public ::testing::Test {
protected:
    AudioEngineWithAssets() {
        m_dir.write("sounds/theme.ogg", "OggS and the rest");
        // The header contains three zero bytes, so the length of 16 has to be given; without it
        // the string would end after the fifth byte.
        m_dir.write("sounds/tap.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + "and the rest");
        // This file is found by name and has to be turned down for its content.
        m_dir.write("sounds/drum.mp3", "<html>not found</html>");
        m_files.setSearchPaths({m_dir / "sounds"});
        auto backend = std::make_unique<stage::RecordingAudioBackend>();
        // The pointer is taken before the move empties the unique_ptr. The engine owns the
        // backend, so it is valid only as long as m_engine lives.
        m_backend = backend.get();
        m_engine = std::make_unique<stage::AudioEngine>(m_files, std::move(backend));
        m_engine->setObserver([this](const stage::AudioCall& call) { m_heard.push_back(describe(call)); });
    }

    ScratchDirectory m_dir;
    // Declared before m_engine and therefore destroyed after it, as the engine reports problems
    // into this object.
    stage::FileUtils m_files;
    stage::RecordingAudioBackend* m_backend = nullptr;
    std::unique_ptr<stage::AudioEngine> m_engine;
    std::vector<std::string> m_heard;
};

TEST_F(AudioEngineWithAssets, ObserverHearsEveryCallAsTheGameMadeIt) {
    m_engine->playBackgroundMusic("theme.ogg", true);
    m_engine->pauseBackgroundMusic();
    m_engine->resumeBackgroundMusic();
    m_engine->setBackgroundMusicVolume(0.5f);
    m_engine->stopBackgroundMusic();
    const unsigned first = m_engine->playEffect("tap.wav");
    const unsigned second = m_engine->playEffect("missing.wav", true);
    m_engine->stopEffect(first);
    m_engine->pauseAllEffects();
    m_engine->resumeAllEffects();
    m_engine->setEffectsVolume(0.25f);
    // The repeated volume is deliberate: the observer has to hear a call even when it changes
    // nothing.
    m_engine->setEffectsVolume(0.25f);
    m_engine->stopAllEffects();

    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    // Fields that a call does not use keep their empty or zero values. The missing file appears
    // under its name and with its id, just like one that plays.
    const std::vector<std::string> expected = {
        "playBackgroundMusic file=theme.ogg loop=1 id=0 value=0.000000",
        "pauseBackgroundMusic file= loop=0 id=0 value=0.000000",
        "resumeBackgroundMusic file= loop=0 id=0 value=0.000000",
        "setBackgroundMusicVolume file= loop=0 id=0 value=0.500000",
        "stopBackgroundMusic file= loop=0 id=0 value=0.000000",
        "playEffect file=tap.wav loop=0 id=1 value=0.000000",
        "playEffect file=missing.wav loop=1 id=2 value=0.000000",
        "stopEffect file= loop=0 id=1 value=0.000000",
        "pauseAllEffects file= loop=0 id=0 value=0.000000",
        "resumeAllEffects file= loop=0 id=0 value=0.000000",
        "setEffectsVolume file= loop=0 id=0 value=0.250000",
        "setEffectsVolume file= loop=0 id=0 value=0.250000",
        "stopAllEffects file= loop=0 id=0 value=0.000000",
    };
    EXPECT_EQ(m_heard, expected);
}

TEST_F(AudioEngineWithAssets, BackendGetsResolvedPaths) {
    m_engine->playBackgroundMusic("theme.ogg", true);
    EXPECT_EQ(m_backend->musicPath(), m_dir / "sounds/theme.ogg");
    EXPECT_TRUE(m_backend->musicPlaying());

    m_engine->playEffect("tap.wav", true);
    ASSERT_EQ(m_backend->effects().size(), 1u);
    EXPECT_EQ(m_backend->effects()[0].path, m_dir / "sounds/tap.wav");
}

TEST_F(AudioEngineWithAssets, MissingFilesPlayNothingButEffectsStillGetAnId) {
    m_engine->playBackgroundMusic("missing.ogg", true);
    EXPECT_EQ(m_backend->musicPath(), "");
    EXPECT_FALSE(m_backend->musicPlaying());

    // The effect is looped, so its absence from the playing list cannot mean that it simply came
    // to an end.
    const unsigned id = m_engine->playEffect("missing.wav", true);
    EXPECT_NE(id, 0u);
    ASSERT_EQ(m_backend->effects().size(), 1u);
    EXPECT_EQ(m_backend->effects()[0].path, "");
    EXPECT_TRUE(m_backend->playingEffects().empty());
}

TEST_F(AudioEngineWithAssets, AFileThatCannotPlayIsReportedOnceWithItsNameAndWhy) {
    LogCapture log;
    // Three rounds make nine failing calls but only two log lines, one for each file, even though
    // drum.mp3 fails both as an effect and as music.
    for (int i = 0; i < 3; ++i) {
        m_engine->playEffect("missing.wav");
        m_engine->playEffect("drum.mp3");
        m_engine->playBackgroundMusic("drum.mp3", true);
        m_engine->playEffect("tap.wav");
    }
    const std::vector<std::string> expected = {
        "[audio] cannot use missing.wav: not found",
        "[audio] cannot use drum.mp3: not a sound file (no MP3, WAVE or Ogg audio at its start)",
    };
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(m_files.problems().problems().size(), 2u);
    EXPECT_EQ(m_backend->musicPath(), "") << "a damaged file plays as silence";
    // Three playEffect calls a round make nine entries, in the order missing, drum, tap; index 1
    // is therefore the damaged file and index 2 the good one.
    ASSERT_EQ(m_backend->effects().size(), 9u);
    EXPECT_EQ(m_backend->effects()[1].path, "");
    EXPECT_EQ(m_backend->effects()[2].path, m_dir / "sounds/tap.wav");
}

TEST_F(AudioEngineWithAssets, VolumesAreClampedAndPassedOn) {
    struct Case {
        float requested;
        float kept;
    };
    // Neighbouring rows keep different values, so a call that did nothing would show. NaN has a
    // row of its own because its comparisons are all false: a plain clamp lets it through, and it
    // would then not even equal itself.
    const Case cases[] = {
        {0.25f, 0.25f},
        {-0.5f, 0.0f},
        {1.5f, 1.0f},
        {0.75f, 0.75f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        m_engine->setBackgroundMusicVolume(c.requested);
        m_engine->setEffectsVolume(c.requested);
        EXPECT_EQ(m_engine->backgroundMusicVolume(), c.kept);
        EXPECT_EQ(m_engine->effectsVolume(), c.kept);
        EXPECT_EQ(m_backend->musicVolume(), c.kept);
        EXPECT_EQ(m_backend->effectsVolume(), c.kept);
    }
}

}  // namespace
