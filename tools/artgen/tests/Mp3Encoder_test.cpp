#include "tools/artgen/Mp3Encoder.h"

#include <gtest/gtest.h>

#include "tools/artgen/ToneMaker.h"
#include "tools/artgen/tests/Entries.h"

namespace artgen {
namespace {

constexpr int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int kSampleRates[] = {44100, 48000, 32000};
constexpr std::size_t kSamplesPerFrame = 1152;

// Walks MPEG-1 Layer III frame headers from the start; nothing when a header is broken or the
// last frame runs past the end.
std::optional<std::size_t> countFrames(const std::vector<std::uint8_t>& mp3, int expectedRate) {
    std::size_t frames = 0;
    for (std::size_t at = 0; at < mp3.size(); ++frames) {
        if (at + 4 > mp3.size()) return std::nullopt;
        const unsigned header = (unsigned{mp3[at]} << 24) | (unsigned{mp3[at + 1]} << 16) |
                                (unsigned{mp3[at + 2]} << 8) | mp3[at + 3];
        if ((header >> 21) != 0x7FF) return std::nullopt;    // frame sync
        if (((header >> 19) & 3) != 3) return std::nullopt;  // MPEG-1
        if (((header >> 17) & 3) != 1) return std::nullopt;  // Layer III
        const unsigned bitrateIndex = (header >> 12) & 15;
        const unsigned rateIndex = (header >> 10) & 3;
        if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
        if (kSampleRates[rateIndex] != expectedRate) return std::nullopt;
        const std::size_t padding = (header >> 9) & 1;
        at += 144 * static_cast<std::size_t>(kBitrates[bitrateIndex]) * 1000 /
                  static_cast<std::size_t>(kSampleRates[rateIndex]) +
              padding;
        if (at > mp3.size()) return std::nullopt;
    }
    return frames;
}

TEST(Mp3Encoder, WritesWholeFramesThatCoverEverySample) {
    const AssetEntry sounds[] = {
        entries::sound("TapItem.mp3", "tap"),
        entries::sound("Shower.mp3", "hiss"),
        entries::music("music.mp3", 4.0f),
    };
    for (const AssetEntry& entry : sounds) {
        SCOPED_TRACE(entry.fileName);
        const std::vector<float> samples = ToneMaker::make(entry);
        const auto mp3 = Mp3Encoder::encode(samples, ToneMaker::kSampleRate, 96);
        ASSERT_TRUE(mp3.has_value());
        ASSERT_GE(mp3->size(), 2u);
        // Eleven set bits of frame sync: the top twelve bits masked to 0xFFE.
        EXPECT_EQ(((unsigned{(*mp3)[0]} << 4) | ((*mp3)[1] >> 4)) & 0xFFEu, 0xFFEu);
        const auto frames = countFrames(*mp3, ToneMaker::kSampleRate);
        ASSERT_TRUE(frames.has_value()) << "broken frame chain";
        // One info frame, then the audio, with at most the encoder's delay and padding on top.
        const std::size_t audioSamples = (*frames - 1) * kSamplesPerFrame;
        EXPECT_GE(audioSamples, samples.size());
        EXPECT_LE(audioSamples, samples.size() + 3 * kSamplesPerFrame);
    }
}

TEST(Mp3Encoder, EncodesSilenceAndEmptyInputWithoutFailing) {
    const std::vector<float> silence(ToneMaker::kSampleRate / 10, 0.0f);
    EXPECT_TRUE(Mp3Encoder::encode(silence, ToneMaker::kSampleRate, 96).has_value());
    EXPECT_TRUE(Mp3Encoder::encode({}, ToneMaker::kSampleRate, 96).has_value());
}

}  // namespace
}  // namespace artgen
