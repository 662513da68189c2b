/*
 * Passes the game's sound calls to a backend and tells the observer of each one, with the file
 * name as the game gave it. Play calls first turn that name into a checked path, kept in a map so
 * that the search and the check happen once per name. Volumes are clamped and remembered, and the
 * backend hears only of changes.
 */
#include "engine/platform/AudioEngine.h"

#include <cassert>
#include <optional>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SoundFileCheck.h"

namespace stage {
namespace {

// Brings a volume into [0, 1]: -0.5 and NaN give 0, 1.7 gives 1.
float clampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // also catches NaN
    return volume < 1.0f ? volume : 1.0f;
}

AudioCall named(const char* op) {
    AudioCall call;
    call.op = op;
    return call;
}

AudioCall withFile(const char* op, const std::string& file, bool loop, unsigned id = 0) {
    AudioCall call = named(op);
    call.file = file;
    call.loop = loop;
    call.id = id;
    return call;
}

AudioCall withId(const char* op, unsigned id) {
    AudioCall call = named(op);
    call.id = id;
    return call;
}

AudioCall withValue(const char* op, float value) {
    AudioCall call = named(op);
    call.value = value;
    return call;
}

}  // namespace

AudioEngine::AudioEngine(FileUtils& files, std::unique_ptr<AudioBackend> backend)
    : m_files(files), m_backend(std::move(backend)) {
    assert(m_backend != nullptr);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    m_backend->playBackgroundMusic(soundPath(file), loop);
    report(withFile("playBackgroundMusic", file, loop));
}

void AudioEngine::stopBackgroundMusic() {
    m_backend->stopBackgroundMusic();
    report(named("stopBackgroundMusic"));
}

void AudioEngine::pauseBackgroundMusic() {
    m_backend->pauseBackgroundMusic();
    report(named("pauseBackgroundMusic"));
}

void AudioEngine::resumeBackgroundMusic() {
    m_backend->resumeBackgroundMusic();
    report(named("resumeBackgroundMusic"));
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The observer hears the call as the game made it, even when it changes nothing.
    report(withValue("setBackgroundMusicVolume", volume));
    const float clamped = clampVolume(volume);
    // The stored volume starts at 1, so a first call with 3 clamps to 1 and does not reach the
    // backend.
    if (clamped == m_musicVolume) return;
    m_musicVolume = clamped;
    m_backend->setBackgroundMusicVolume(clamped);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = m_backend->playEffect(soundPath(file), loop, pitch, pan, gain);
    // Reported after the backend call, since the id to report is the one it returns.
    report(withFile("playEffect", file, loop, id));
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    m_backend->stopEffect(id);
    report(withId("stopEffect", id));
}

void AudioEngine::stopAllEffects() {
    m_backend->stopAllEffects();
    report(named("stopAllEffects"));
}

void AudioEngine::pauseAllEffects() {
    m_backend->pauseAllEffects();
    report(named("pauseAllEffects"));
}

void AudioEngine::resumeAllEffects() {
    m_backend->resumeAllEffects();
    report(named("resumeAllEffects"));
}

void AudioEngine::setEffectsVolume(float volume) {
    report(withValue("setEffectsVolume", volume));
    const float clamped = clampVolume(volume);
    if (clamped == m_effectsVolume) return;
    m_effectsVolume = clamped;
    m_backend->setEffectsVolume(clamped);
}

// An unusable file is remembered too, under an empty path, so a file that turns up later under
// that name stays silent for the life of this engine.
const std::string& AudioEngine::soundPath(const std::string& file) {
    if (const auto known = m_paths.find(file); known != m_paths.end()) return known->second;
    std::string path = m_files.fullPathForFilename(file);
    // An empty name asks for no file, so there is nothing to say about it.
    if (!file.empty()) {
        // Only a path that was found goes through the sound file check; a failed lookup already
        // has its reason.
        const std::optional<std::string> problem =
            path.empty() ? std::optional<std::string>("not found") : soundFileProblem(path);
        if (problem) {
            m_files.problems().report("audio", file, *problem);
            path.clear();
        }
    }
    // The returned reference points into the map and stays valid as entries are added, since
    // unordered_map does not move its elements when it grows.
    return m_paths.emplace(file, std::move(path)).first->second;
}

void AudioEngine::report(AudioCall call) {
    if (m_observer) m_observer(call);
}

}  // namespace stage
