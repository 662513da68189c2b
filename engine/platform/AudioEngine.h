#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/AudioBackend.h"
#include "engine/platform/AudioCall.h"

namespace stage {

class FileUtils;

// The game's sound interface: background music and effects by file name, volumes in [0, 1].
// Resolves names through FileUtils and forwards to the backend; every call is reported to the
// observer, if any. A file that is missing or is no sound file (SoundFileCheck) is reported once
// (tag "audio") and plays as silence: the backend is given no path for it.
class AudioEngine {
public:
    using Observer = std::function<void(const AudioCall&)>;

    AudioEngine(FileUtils& files, std::unique_ptr<AudioBackend> backend);

    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    [[nodiscard]] float backgroundMusicVolume() const { return m_musicVolume; }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    [[nodiscard]] float effectsVolume() const { return m_effectsVolume; }

    void setObserver(Observer observer) { m_observer = std::move(observer); }
    [[nodiscard]] AudioBackend& backend() { return *m_backend; }

private:
    void report(AudioCall call);
    // The file's path for the backend, looked up and checked the first time it is asked for;
    // empty for a file that cannot play.
    [[nodiscard]] const std::string& soundPath(const std::string& file);

    FileUtils& m_files;
    std::unique_ptr<AudioBackend> m_backend;
    Observer m_observer;
    std::unordered_map<std::string, std::string> m_paths;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace stage
