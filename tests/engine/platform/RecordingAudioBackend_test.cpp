/*
 * Checks the bookkeeping of an audio backend that records effects and music as state a test can
 * query. Starting an effect adds a record with a new id, and stop, pause and resume only change
 * the flags of existing records. effects() therefore keeps stopped ones, while playingEffects()
 * shows what is running now. Music is a single track with its own state.
 */
#include "engine/platform/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reduces the records to their ids, so a test can compare what is running, and in which order,
// with one vector.
std::vector<unsigned> playingIds(const stage::RecordingAudioBackend& backend) {
    std::vector<unsigned> ids;
    for (const auto& effect : backend.playingEffects()) ids.push_back(effect.id);
    return ids;
}

// Fixes all arguments but loop, the only one that these tests vary.
unsigned play(stage::RecordingAudioBackend& backend, bool loop) {
    return backend.playEffect("/sounds/effect.wav", loop, 1.0f, 0.0f, 1.0f);
}

TEST(RecordingAudioBackend, IdsStartAtOneAndKeepIncreasing) {
    stage::RecordingAudioBackend backend;
    EXPECT_EQ(play(backend, false), 1u);
    EXPECT_EQ(play(backend, true), 2u);
    backend.stopAllEffects();
    // Stopping everything does not restart the numbering, and even an empty path uses up an id.
    EXPECT_EQ(backend.playEffect("", false, 1.0f, 0.0f, 1.0f), 3u);
    EXPECT_EQ(play(backend, false), 4u);
}

TEST(RecordingAudioBackend, StopEffectStopsOnlyThatEffect) {
    stage::RecordingAudioBackend backend;
    const unsigned rain = play(backend, true);
    const unsigned wind = play(backend, true);
    const unsigned tap = play(backend, false);
    backend.stopEffect(wind);
    EXPECT_EQ(playingIds(backend), (std::vector<unsigned>{rain, tap}));

    // 0 is below the first id, 99 was not handed out, and wind has already stopped: none of them
    // may disturb the others.
    for (const unsigned unknown : {0u, 99u, wind}) backend.stopEffect(unknown);
    EXPECT_EQ(playingIds(backend), (std::vector<unsigned>{rain, tap}));

    ASSERT_EQ(backend.effects().size(), 3u);
    // Records stay in starting order, so index 1 is wind, with id 2.
    EXPECT_TRUE(backend.effects()[1].loop);
    EXPECT_FALSE(backend.effects()[1].playing);
    EXPECT_FALSE(backend.effects()[2].loop);
}

TEST(RecordingAudioBackend, StopAllEffectsStopsEveryEffect) {
    stage::RecordingAudioBackend backend;
    play(backend, true);
    play(backend, false);
    backend.pauseAllEffects();
    backend.stopAllEffects();
    // The effects were paused when they were stopped, so resuming must find nothing left to
    // restart.
    backend.resumeAllEffects();
    EXPECT_TRUE(backend.playingEffects().empty());
}

TEST(RecordingAudioBackend, ResumeRestartsOnlyWhatPauseHeld) {
    stage::RecordingAudioBackend backend;
    const unsigned rain = play(backend, true);
    const unsigned wind = play(backend, true);
    const unsigned stoppedEarlier = play(backend, true);
    backend.stopEffect(stoppedEarlier);

    backend.pauseAllEffects();
    EXPECT_TRUE(backend.playingEffects().empty());
    EXPECT_TRUE(backend.effects()[0].paused);
    // It had stopped before the pause, so it is not marked as held and the resume will pass it
    // over.
    EXPECT_FALSE(backend.effects()[2].paused);

    backend.stopEffect(wind);  // stopped while paused: must stay stopped
    // The pause covers only effects that were running at that moment; a new one plays at once.
    const unsigned during = play(backend, true);
    EXPECT_EQ(playingIds(backend), (std::vector<unsigned>{during}));

    backend.resumeAllEffects();
    EXPECT_EQ(playingIds(backend), (std::vector<unsigned>{rain, during}));
}

TEST(RecordingAudioBackend, MusicFollowsPlayPauseResumeAndStop) {
    stage::RecordingAudioBackend backend;
    // Without a track, pause and resume must leave the music silent.
    backend.pauseBackgroundMusic();
    backend.resumeBackgroundMusic();
    EXPECT_FALSE(backend.musicPlaying());

    backend.playBackgroundMusic("/music/theme.ogg", true);
    EXPECT_TRUE(backend.musicPlaying());
    EXPECT_EQ(backend.musicPath(), "/music/theme.ogg");
    backend.pauseBackgroundMusic();
    EXPECT_FALSE(backend.musicPlaying());
    backend.playBackgroundMusic("/music/other.ogg", true);
    EXPECT_TRUE(backend.musicPlaying());  // a new track starts unpaused
    backend.pauseBackgroundMusic();
    backend.resumeBackgroundMusic();
    EXPECT_TRUE(backend.musicPlaying());
    backend.stopBackgroundMusic();
    EXPECT_FALSE(backend.musicPlaying());
    // Stopping ends the track for good, unlike a pause, so resume has nothing to continue.
    backend.resumeBackgroundMusic();
    EXPECT_FALSE(backend.musicPlaying());
}

}  // namespace
