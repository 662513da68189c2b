#include "engine/web/WebAudioBackend.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Effects are short sounds decoded whole; a larger file is taken for a damaged one, as on the
// desktop. Music streams there; here it is decoded whole too, so it gets more room.
constexpr std::size_t kMaxEffectFileBytes = std::size_t{4} << 20;
constexpr std::size_t kMaxMusicFileBytes = std::size_t{32} << 20;

// clang-format off
EM_JS(void, stage_audio_offer, (const char* path, const std::uint8_t* bytes, int size, int isMusic), {
    Module.stageAudio.offer(UTF8ToString(path), HEAPU8.slice(bytes, bytes + size), isMusic !== 0);
});
EM_JS(void, stage_audio_music, (const char* path, int loop), {
    Module.stageAudio.playMusic(UTF8ToString(path), loop !== 0);
});
EM_JS(void, stage_audio_call, (const char* what, double value), {
    Module.stageAudio[UTF8ToString(what)](value);
});
EM_JS(void, stage_audio_effect, (unsigned id, const char* path, int loop, float pan, float gain), {
    Module.stageAudio.playEffect(id, UTF8ToString(path), loop !== 0, pan, gain);
});
// clang-format on

}  // namespace

// The page reports a file it could not decode, or one that plays too long, once.
extern "C" EMSCRIPTEN_KEEPALIVE void stage_audio_refused(const char* path, const char* reason) {
    stage::logLine("audio", std::string("cannot use ") + path + ": " + reason);
}

namespace stage {

bool WebAudioBackend::offer(const std::string& path, bool music) {
    // No path: the audio engine has already said why the file cannot play.
    if (path.empty() || m_refused.contains(path)) return false;
    if (m_offered.contains(path)) return true;
    std::string error;
    const auto bytes = readFileWithin(path, {music ? kMaxMusicFileBytes : kMaxEffectFileBytes, {}}, error);
    if (!bytes) {
        m_refused.insert(path);
        logLine("audio", "cannot use " + path + ": " + error);
        return false;
    }
    m_offered.insert(path);
    stage_audio_offer(path.c_str(), bytes->data(), static_cast<int>(bytes->size()), music ? 1 : 0);
    return true;
}

void WebAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    stage_audio_call("stopMusic", 0.0);
    if (offer(path, true)) stage_audio_music(path.c_str(), loop ? 1 : 0);
}

void WebAudioBackend::stopBackgroundMusic() {
    stage_audio_call("stopMusic", 0.0);
}

void WebAudioBackend::pauseBackgroundMusic() {
    stage_audio_call("pauseMusic", 0.0);
}

void WebAudioBackend::resumeBackgroundMusic() {
    stage_audio_call("resumeMusic", 0.0);
}

void WebAudioBackend::setBackgroundMusicVolume(float volume) {
    stage_audio_call("setMusicVolume", volume);
}

unsigned WebAudioBackend::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                     float gain) {
    const unsigned id = m_nextId++;
    if (offer(path, false)) stage_audio_effect(id, path.c_str(), loop ? 1 : 0, pan, gain);
    return id;
}

void WebAudioBackend::stopEffect(unsigned id) {
    if (id != 0) stage_audio_call("stopEffect", id);
}

void WebAudioBackend::stopAllEffects() {
    stage_audio_call("stopAllEffects", 0.0);
}

void WebAudioBackend::pauseAllEffects() {
    stage_audio_call("pauseEffects", 0.0);
}

void WebAudioBackend::resumeAllEffects() {
    stage_audio_call("resumeEffects", 0.0);
}

void WebAudioBackend::setEffectsVolume(float volume) {
    stage_audio_call("setEffectsVolume", volume);
}

}  // namespace stage
