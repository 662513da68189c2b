/*
 * Each call only updates fields that can be read back later: one music track with its flags and
 * volume, and a list of every effect ever started. Stopping an effect changes its flags but keeps
 * its entry, so the list is also a history in starting order. Paused is set only on sound that is
 * playing.
 */
#include "engine/platform/RecordingAudioBackend.h"

namespace stage {

void RecordingAudioBackend::playBackgroundMusic(const std::string& path, bool /*loop*/) {
    m_musicPath = path;
    m_musicPlaying = !path.empty();
    m_musicPaused = false;
}

void RecordingAudioBackend::stopBackgroundMusic() {
    m_musicPath.clear();
    m_musicPlaying = false;
    m_musicPaused = false;
}

void RecordingAudioBackend::pauseBackgroundMusic() {
    // With no music playing this stays false, so a pause leaves nothing behind for a later resume.
    m_musicPaused = m_musicPlaying;
}

void RecordingAudioBackend::resumeBackgroundMusic() {
    m_musicPaused = false;
}

void RecordingAudioBackend::setBackgroundMusicVolume(float volume) {
    m_musicVolume = volume;
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float /*pitch*/, float /*pan*/,
                                           float /*gain*/) {
    // Ids count up from 1 and are not given back when an effect stops.
    const unsigned id = m_nextId++;
    // A missing file still gets an id, as a real backend's would, but never sounds.
    m_effects.push_back({.id = id, .path = path, .loop = loop, .playing = !path.empty(), .paused = false});
    return id;
}

// An unknown id changes nothing.
void RecordingAudioBackend::stopEffect(unsigned id) {
    for (Effect& effect : m_effects) {
        if (effect.id != id) continue;
        effect.playing = false;
        effect.paused = false;
        return;
    }
}

void RecordingAudioBackend::stopAllEffects() {
    for (Effect& effect : m_effects) {
        effect.playing = false;
        effect.paused = false;
    }
}

void RecordingAudioBackend::pauseAllEffects() {
    // Stopped effects stay unpaused, so resuming cannot bring them back.
    for (Effect& effect : m_effects) effect.paused = effect.playing;
}

void RecordingAudioBackend::resumeAllEffects() {
    for (Effect& effect : m_effects) effect.paused = false;
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
}

std::vector<RecordingAudioBackend::Effect> RecordingAudioBackend::playingEffects() const {
    std::vector<Effect> playing;
    for (const Effect& effect : m_effects) {
        if (effect.playing && !effect.paused) playing.push_back(effect);
    }
    return playing;
}

}  // namespace stage
