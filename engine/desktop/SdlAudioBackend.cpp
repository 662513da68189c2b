#include "engine/desktop/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace stage {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChunkBytes = 1024;

// Effects are short sounds decoded whole into memory. A larger file, or one that would play
// longer, is taken for a damaged one rather than decoded: a small file that claims hours of
// sound would otherwise cost gigabytes.
constexpr std::size_t kMaxEffectFileBytes = std::size_t{4} << 20;
constexpr double kMaxEffectSeconds = 60.0;

int mixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Pan -1 is all left, 1 all right; the mixer wants a level of 0..255 per side, and full
// levels on both sides remove its panning stage.
void applyPan(int channel, float pan) {
    if (pan == 0.0f) {
        Mix_SetPanning(channel, 255, 255);
        return;
    }
    const float clamped = pan < -1.0f ? -1.0f : (pan > 1.0f ? 1.0f : pan);
    const auto right = static_cast<Uint8>(std::lround((clamped + 1.0f) * 127.5f));
    Mix_SetPanning(channel, static_cast<Uint8>(255 - right), right);
}

// Sends the process's standard error to nowhere while it lives.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) ::close(nowhere);
    }
    ~QuietStderr() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved = -1;
};

SDL_RWops* readerOf(const std::vector<std::uint8_t>& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// How long the sound in `bytes` plays, as its decoder tells without decoding it whole; negative
// when it cannot tell.
double secondsOf(const std::vector<std::uint8_t>& bytes) {
    Mix_Music* music = Mix_LoadMUS_RW(readerOf(bytes), 1);
    if (music == nullptr) return -1.0;
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    return seconds;
}

// The effect at `path` decoded, or null with the reason in `error`.
Mix_Chunk* loadEffect(const std::string& path, std::string& error) {
    const auto bytes = readFileWithin(path, {kMaxEffectFileBytes, {}}, error);
    if (!bytes) return nullptr;
    if (const double seconds = secondsOf(*bytes); seconds > kMaxEffectSeconds) {
        error = "it would play " + std::to_string(static_cast<long long>(seconds)) +
                " s, longer than an effect may";
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(readerOf(*bytes), 1);
    if (chunk == nullptr) error = Mix_GetError();
    return chunk;
}

}  // namespace

struct SdlAudioBackend::Impl {
    bool open = false;
    Mix_Music* music = nullptr;
    std::map<std::string, Mix_Chunk*> chunks;  // a failed load is kept as nullptr
    std::set<std::string> failedMusic;
    // The effect id each channel last played: a channel that finished and was reused by a
    // newer effect no longer answers to the older id.
    std::array<unsigned, kChannels> channelIds{};
    std::array<float, kChannels> channelGains{};
    float effectsVolume = 1.0f;
    bool reportedNoChannel = false;

    Impl() {
        std::vector<std::string> problems;
        {
            // The sound libraries below SDL (ALSA, JACK, ...) print their own lines straight to
            // the terminal when there is no device; the game's one line below says what matters.
            const QuietStderr quiet;
            open = openDevice(problems);
        }
        for (const std::string& problem : problems) logLine("audio", problem);
    }

    static bool openDevice(std::vector<std::string>& problems) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problems.push_back(std::string("cannot start the sound system, playing silently: ") +
                               SDL_GetError());
            return false;
        }
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
            problems.push_back(std::string("this SDL_mixer cannot decode MP3: ") + Mix_GetError());
        if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
            problems.push_back(std::string("cannot open the sound device, playing silently: ") +
                               Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        return true;
    }

    ~Impl() {
        if (!open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music != nullptr) Mix_FreeMusic(music);
        for (auto& [path, chunk] : chunks) {
            if (chunk != nullptr) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The last SDL user shuts the library down, with the desktop services it connected to.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    Mix_Chunk* chunkFor(const std::string& path) {
        if (const auto found = chunks.find(path); found != chunks.end()) return found->second;
        // No path: the audio engine has already said why the file cannot play.
        std::string error;
        Mix_Chunk* chunk = path.empty() ? nullptr : loadEffect(path, error);
        if (chunk == nullptr && !path.empty()) logLine("audio", "cannot use " + path + ": " + error);
        chunks.emplace(path, chunk);
        return chunk;
    }

    void releaseMusic() {
        if (music == nullptr) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }

    void applyChannelVolume(int channel) {
        Mix_Volume(channel, mixerVolume(effectsVolume * channelGains[static_cast<std::size_t>(channel)]));
    }
};

SdlAudioBackend::SdlAudioBackend() : m_impl(std::make_unique<Impl>()) {}

SdlAudioBackend::~SdlAudioBackend() = default;

bool SdlAudioBackend::isOpen() const {
    return m_impl->open;
}

bool SdlAudioBackend::isMusicPlaying() const {
    return m_impl->open && m_impl->music != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const {
    if (!m_impl->open || id == 0) return false;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (m_impl->channelIds[static_cast<std::size_t>(channel)] == id) return Mix_Playing(channel) != 0;
    }
    return false;
}

void SdlAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    if (!m_impl->open) return;
    m_impl->releaseMusic();
    if (m_impl->failedMusic.contains(path)) return;
    m_impl->music = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (m_impl->music == nullptr) {
        m_impl->failedMusic.insert(path);
        if (!path.empty()) logLine("audio", "cannot use " + path + ": " + Mix_GetError());
        return;
    }
    Mix_PlayMusic(m_impl->music, loop ? -1 : 1);
}

void SdlAudioBackend::stopBackgroundMusic() {
    if (m_impl->open) m_impl->releaseMusic();
}

void SdlAudioBackend::pauseBackgroundMusic() {
    if (m_impl->open) Mix_PauseMusic();
}

void SdlAudioBackend::resumeBackgroundMusic() {
    if (m_impl->open) Mix_ResumeMusic();
}

void SdlAudioBackend::setBackgroundMusicVolume(float volume) {
    if (m_impl->open) Mix_VolumeMusic(mixerVolume(volume));
}

unsigned SdlAudioBackend::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                     float gain) {
    const unsigned id = m_nextId++;
    if (!m_impl->open) return id;
    Mix_Chunk* chunk = m_impl->chunkFor(path);
    if (chunk == nullptr) return id;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        if (!m_impl->reportedNoChannel)
            logLine("audio", "every sound channel is busy; an effect was dropped");
        m_impl->reportedNoChannel = true;
        return id;
    }
    const auto slot = static_cast<std::size_t>(channel);
    m_impl->channelIds[slot] = id;
    m_impl->channelGains[slot] = gain;
    m_impl->applyChannelVolume(channel);
    applyPan(channel, pan);
    return id;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (!m_impl->open || id == 0) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        auto& owner = m_impl->channelIds[static_cast<std::size_t>(channel)];
        if (owner != id) continue;
        Mix_HaltChannel(channel);
        owner = 0;
    }
}

void SdlAudioBackend::stopAllEffects() {
    if (!m_impl->open) return;
    Mix_HaltChannel(-1);
    m_impl->channelIds.fill(0);
}

void SdlAudioBackend::pauseAllEffects() {
    if (m_impl->open) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (m_impl->open) Mix_Resume(-1);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    m_impl->effectsVolume = volume;
    if (!m_impl->open) return;
    for (int channel = 0; channel < kChannels; ++channel) m_impl->applyChannelVolume(channel);
}

}  // namespace stage
