#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace stage {

// Whether a file can be a sound the game plays, judged from its start alone, as cheaply as
// reading a few kilobytes: an MP3 (after any ID3 tag, two MPEG audio frames, the second where
// the first ends, or one that ends the file), a RIFF WAVE or an Ogg file. Nothing when it can
// be; otherwise why not. A real decoder may still find damage further in.
[[nodiscard]] std::optional<std::string> soundFileProblem(const std::string& path);

// The same for the bytes at the file's start, where `fileSize` is the size of the whole file;
// `start` may be cut short.
[[nodiscard]] std::optional<std::string> soundStartProblem(std::span<const std::uint8_t> start,
                                                           std::uint64_t fileSize);

}  // namespace stage
