#include "engine/platform/SoundFileCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace stage {
namespace {

// Decoders look this far past a tag for the first frame; junk before it is tolerated that far.
constexpr std::size_t kSearchBytes = 4096;
// The longest MPEG audio frame (layer II at 384 kbit/s and 8 kHz would be longer, but is not a
// valid combination) and a second frame's header.
constexpr std::size_t kMaxFrameBytes = 2881;
constexpr std::size_t kReadBytes = kSearchBytes + kMaxFrameBytes + 4;
constexpr std::size_t kId3HeaderBytes = 10;

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view text, std::size_t at = 0) {
    return bytes.size() >= at + text.size() && std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

// The kbit/s of a header's bitrate index 1..14, by MPEG version (1; 2 and 2.5) and layer (I, II, III).
constexpr std::array<std::array<std::array<int, 14>, 3>, 2> kBitrates = {{
    {{{32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
      {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
      {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}}},
    {{{32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
      {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
      {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}},
}};
constexpr std::array<int, 3> kMpeg1Rates = {44100, 48000, 32000};

// The length of the MPEG audio frame whose header starts at `at`; 0 when none starts there.
std::size_t frameLength(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (bytes.size() < at + 4) return 0;
    const std::uint8_t* h = bytes.data() + at;
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
    const int version = (h[1] >> 3) & 3;      // 0: 2.5, 1: reserved, 2: 2, 3: 1
    const int layer = 4 - ((h[1] >> 1) & 3);  // 4: reserved
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
    const bool mpeg1 = version == 3;
    const int kbits = kBitrates[mpeg1 ? 0 : 1][static_cast<std::size_t>(layer - 1)]
                               [static_cast<std::size_t>(bitrateIndex - 1)];
    const int rate = kMpeg1Rates[static_cast<std::size_t>(rateIndex)] / (mpeg1 ? 1 : (version == 2 ? 2 : 4));
    const int padding = (h[2] >> 1) & 1;
    if (layer == 1) return static_cast<std::size_t>((12 * kbits * 1000 / rate + padding) * 4);
    const int factor = (layer == 3 && !mpeg1) ? 72 : 144;
    return static_cast<std::size_t>(factor * kbits * 1000 / rate + padding);
}

// Where the audio starts: past an ID3v2 tag, whose size is written in 7-bit bytes.
std::uint64_t audioStart(std::span<const std::uint8_t> head) {
    if (!startsWith(head, "ID3") || head.size() < kId3HeaderBytes) return 0;
    std::uint64_t size = 0;
    for (std::size_t i = 6; i < 10; ++i) size = (size << 7) | (head[i] & 0x7F);
    const bool footer = (head[5] & 0x10) != 0;
    return kId3HeaderBytes + size + (footer ? kId3HeaderBytes : 0);
}

std::optional<std::string> mpegProblem(std::span<const std::uint8_t> bytes, std::uint64_t bytesLeft) {
    const std::size_t searched = std::min(bytes.size(), kSearchBytes);
    for (std::size_t at = 0; at < searched; ++at) {
        const std::size_t length = frameLength(bytes, at);
        if (length == 0) continue;
        // One frame that ends the file is a (very short) sound; otherwise the next must follow.
        if (at + length == bytesLeft) return std::nullopt;
        if (at + length > bytesLeft) return std::string("cut short in its first sound frame");
        if (frameLength(bytes, at + length) != 0) return std::nullopt;
    }
    return std::string("not a sound file (no MP3, WAVE or Ogg audio at its start)");
}

}  // namespace

std::optional<std::string> soundStartProblem(std::span<const std::uint8_t> start, std::uint64_t fileSize) {
    if (fileSize == 0) return std::string("empty file");
    if (startsWith(start, "OggS")) return std::nullopt;
    if (startsWith(start, "RIFF") && startsWith(start, "WAVE", 8)) return std::nullopt;
    return mpegProblem(start, fileSize);
}

std::optional<std::string> soundFileProblem(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::string(std::strerror(errno));
    std::optional<std::string> problem;
    struct stat info {};
    std::array<std::uint8_t, kId3HeaderBytes> head{};
    std::vector<std::uint8_t> audio(kReadBytes);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else {
        const ssize_t headBytes = ::pread(fd, head.data(), head.size(), 0);
        const auto size = static_cast<std::uint64_t>(info.st_size);
        const std::uint64_t start =
            audioStart(std::span(head.data(), static_cast<std::size_t>(std::max<ssize_t>(headBytes, 0))));
        const ssize_t got =
            start < size ? ::pread(fd, audio.data(), audio.size(), static_cast<off_t>(start)) : 0;
        if (headBytes < 0 || got < 0) {
            problem = std::strerror(errno);
        } else if (start >= size && size > 0) {
            problem = "a tag and no sound";
        } else {
            audio.resize(static_cast<std::size_t>(got));
            problem = soundStartProblem(audio, size - std::min(start, size));
        }
    }
    ::close(fd);
    return problem;
}

}  // namespace stage
