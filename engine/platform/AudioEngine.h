#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AudioBackend.h"
#include "engine/platform/AudioCall.h"

namespace stage {

class FileUtils;

// The game's sound interface: background music and effects by file name, volumes in [0, 1].
// Resolves names through FileUtils and forwards to the backend; every call is reported to the
// observer, if any.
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

    FileUtils& m_files;
    std::unique_ptr<AudioBackend> m_backend;
    Observer m_observer;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace stage
