#pragma once

#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"

namespace stage {

// Plays nothing; keeps the state a real backend would have, for tests and headless runs.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct Effect {
        unsigned id;
        std::string path;
        bool loop;
        bool playing;
        bool paused;
    };

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    [[nodiscard]] const std::string& musicPath() const { return m_musicPath; }
    [[nodiscard]] bool musicPlaying() const { return m_musicPlaying && !m_musicPaused; }
    [[nodiscard]] float musicVolume() const { return m_musicVolume; }
    [[nodiscard]] float effectsVolume() const { return m_effectsVolume; }
    [[nodiscard]] const std::vector<Effect>& effects() const { return m_effects; }
    // Effects started and not stopped (looping ones, or one-shots whose length we do not model).
    [[nodiscard]] std::vector<Effect> playingEffects() const;

private:
    std::string m_musicPath;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextId = 1;
    std::vector<Effect> m_effects;
};

}  // namespace stage
