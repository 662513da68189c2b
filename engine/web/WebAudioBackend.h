#pragma once

#include <set>
#include <string>

#include "engine/platform/AudioBackend.h"

namespace stage {

// Sound through the page's Web Audio graph (Module.stageAudio, web/shell/audio.js): the browser
// decodes each file once, the first time it plays, and the page starts the audio context on the
// first touch, as browsers require; music asked for before then starts from its beginning. A
// file the audio engine found missing or damaged comes without a path and plays nothing; one
// that is too large, or that the browser cannot decode, plays nothing and is logged once (tag
// "audio"), as on the desktop. Effect ids are handed out here, at once, whether or not
// the sound can play.
class WebAudioBackend final : public AudioBackend {
public:
    WebAudioBackend() = default;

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
    // Hands the file to the page the first time it is asked for; false when it cannot play.
    bool offer(const std::string& path, bool music);

    unsigned m_nextId = 1;
    std::set<std::string> m_offered;
    std::set<std::string> m_refused;
};

}  // namespace stage
