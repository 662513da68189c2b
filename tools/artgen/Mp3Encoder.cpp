/*
 * Turns a buffer of float samples into a complete MP3 in memory. One LAME handle is configured,
 * fed block by block and flushed, with the bytes of each step appended to the result, and last the
 * info tag at the front is filled in. A LAME error during setup, encoding or flushing gives
 * nullopt rather than partial data.
 */
#include "tools/artgen/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

namespace artgen {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

constexpr int kBlockSamples = 8192;

}  // namespace

std::optional<std::vector<std::uint8_t>> Mp3Encoder::encode(std::span<const float> samples, int sampleRate,
                                                            int kilobitsPerSecond) {
    const std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) return std::nullopt;
    lame_set_num_channels(lame.get(), 1);
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kilobitsPerSecond);
    lame_set_quality(lame.get(), 5);
    // An ID3 tag at the front would push the info tag frame away from offset zero, where the last
    // step overwrites it.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) return std::nullopt;

    std::vector<std::uint8_t> out;
    // lame's documented worst case for one call: 1.25 × samples + 7200 bytes.
    std::vector<unsigned char> buffer(kBlockSamples * 5 / 4 + 7200);
    // 20000 samples go in as blocks of 8192, 8192 and 3616. A call may return 0 bytes while LAME
    // holds samples back.
    for (std::size_t done = 0; done < samples.size(); done += kBlockSamples) {
        const auto count = static_cast<int>(std::min<std::size_t>(kBlockSamples, samples.size() - done));
        const int written = lame_encode_buffer_ieee_float(lame.get(), samples.data() + done, nullptr, count,
                                                          buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) return std::nullopt;
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) return std::nullopt;
    out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);

    // The tag's totals are known only after the flush, so LAME reserves the frame at the start and
    // the final one replaces it here.
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), buffer.data(), buffer.size());
    if (tagSize > 0 && tagSize <= out.size()) std::copy_n(buffer.begin(), tagSize, out.begin());
    return out;
}

}  // namespace artgen
