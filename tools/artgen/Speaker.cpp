#include "tools/artgen/Speaker.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace artgen {
namespace {

// A clear, unhurried voice for small children; its errors go nowhere, its sound to the pipe.
constexpr const char* kCommand = "espeak-ng -v en -s 140 -p 60 --stdout ";

// The sentence as one word for the shell, whatever it holds.
std::string quotedForShell(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::uint32_t little32(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8U |
           static_cast<std::uint32_t>(b[at + 2]) << 16U | static_cast<std::uint32_t>(b[at + 3]) << 24U;
}

// The 16-bit mono samples of a WAV file; a stream that says it goes on without end (as a pipe's
// does) runs to the end of what was read.
std::optional<Speaker::Speech> fromWav(const std::vector<unsigned char>& wav) {
    if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 ||
        std::memcmp(wav.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Speaker::Speech speech;
    std::size_t at = 12;
    while (at + 8 <= wav.size()) {
        const std::uint32_t size = little32(wav, at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(wav.data() + at, "fmt ", 4) == 0 && body + 16 <= wav.size()) {
            const unsigned channels = wav[body + 2] | wav[body + 3] << 8U;
            const unsigned bits = wav[body + 14] | wav[body + 15] << 8U;
            if (channels != 1 || bits != 16) return std::nullopt;
            speech.sampleRate = static_cast<int>(little32(wav, body + 4));
        } else if (std::memcmp(wav.data() + at, "data", 4) == 0) {
            const std::size_t end = size > wav.size() - body ? wav.size() : body + size;
            for (std::size_t i = body; i + 1 < end; i += 2) {
                const auto sample = static_cast<std::int16_t>(wav[i] | wav[i + 1] << 8U);
                speech.samples.push_back(static_cast<float>(sample) / 32768.0f);
            }
            break;
        }
        if (size > wav.size() - body) break;
        at = body + size + (size & 1U);
    }
    if (speech.sampleRate <= 0 || speech.samples.empty()) return std::nullopt;
    return speech;
}

}  // namespace

std::optional<Speaker::Speech> Speaker::speak(const std::string& sentence) {
    const std::string command = kCommand + quotedForShell(sentence) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::vector<unsigned char> wav;
    unsigned char chunk[8192];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        wav.insert(wav.end(), chunk, chunk + got);
    if (pclose(pipe) != 0) return std::nullopt;
    return fromWav(wav);
}

}  // namespace artgen
