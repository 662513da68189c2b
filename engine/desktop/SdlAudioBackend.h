#pragma once

#include <memory>
#include <string>

#include "engine/platform/AudioBackend.h"

namespace stage {

// Real sound through SDL2_mixer: one looping or one-shot music stream, effects on mixer
// channels. Pitch is not supported by the mixer and is ignored. When the sound device cannot
// be opened it says so once and stays silent; effects still get ids, so the game cannot tell.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Whether a sound device is open.
    [[nodiscard]] bool isOpen() const;
    // Whether music is loaded and playing (not paused).
    [[nodiscard]] bool isMusicPlaying() const;
    // Whether the effect with this id is still sounding (a paused one counts).
    [[nodiscard]] bool isEffectPlaying(unsigned id) const;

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

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    unsigned m_nextId = 1;
};

}  // namespace stage
