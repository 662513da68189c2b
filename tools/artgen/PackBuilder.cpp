/*
 * Builds the pack by turning manifest entries into files in one folder and reporting what was
 * made, what failed and how many old files were deleted. Worker threads draw entry indexes from a
 * shared counter and pass each entry to makeOne, which picks the generator by kind and writes
 * under a temporary name before renaming. Outcomes are stored by entry index and read after the
 * threads have been joined, so the result needs no lock. The clean-up of old files runs last, and
 * is skipped when an entry has failed.
 */
#include "tools/artgen/PackBuilder.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "tools/artgen/Mp3Encoder.h"
#include "tools/artgen/PictureMaker.h"
#include "tools/artgen/PlistMaker.h"
#include "tools/artgen/Speaker.h"
#include "tools/artgen/ToneMaker.h"

namespace artgen {

namespace {

constexpr int kEffectKilobits = 96;
constexpr int kMusicKilobits = 128;
constexpr std::string_view kPartSuffix = ".part";

// A stream that failed to open stays in its failed state through write, so the returned value
// covers both opening and writing.
bool writeBytes(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(file);
}

// The comparison is case-sensitive and looks at the last extension alone: "a.png.part" counts as
// ".part", which lets a later run clear what an interrupted one left behind.
bool isPackFile(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".png" || extension == ".mp3" || extension == ".plist" || extension == kPartSuffix;
}

// The samples at another rate, by straight lines between them: the speech comes at the
// synthesiser's rate and is stored at the pack's.
std::vector<float> resampled(const std::vector<float>& samples, int from, int to) {
    // An empty input must return here, because samples.size() - 1 below would wrap around.
    if (from == to || from <= 0 || samples.empty()) return samples;
    // Input samples per output sample: going from 22050 to 44100 gives 0.5, so 100 samples become
    // 200.
    const double step = static_cast<double>(from) / static_cast<double>(to);
    const auto count = static_cast<std::size_t>(static_cast<double>(samples.size()) / step);
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto left = static_cast<std::size_t>(at);
        // Past the last input sample there is no right neighbour, so that sample is held. With 100
        // samples and a step of 0.5, output 199 lies at 99.5 and mixes sample 99 with itself.
        const std::size_t right = std::min(left + 1, samples.size() - 1);
        const auto t = static_cast<float>(at - static_cast<double>(left));
        out[i] = samples[left] * (1.0f - t) + samples[right] * t;
    }
    return out;
}

// Writes next to the final name and renames, so an interrupted run leaves no half-written asset.
std::optional<std::string> makeOne(const AssetEntry& entry, const std::filesystem::path& folder,
                                   PictureMaker& pictures) {
    const std::filesystem::path target = folder / entry.fileName;
    std::filesystem::path part = target;
    // += joins the suffix to the name itself, giving "a.png.part" in the same folder, where /
    // would have made a subfolder path.
    part += kPartSuffix;
    bool written = false;
    switch (entry.kind) {
        case AssetKind::Picture:
        case AssetKind::Background:
            written = pictures.make(entry).savePng(part.string());
            break;
        case AssetKind::Sound:
        case AssetKind::Music: {
            const std::vector<float> samples = ToneMaker::make(entry);
            const auto mp3 =
                Mp3Encoder::encode(samples, ToneMaker::kSampleRate,
                                   entry.kind == AssetKind::Music ? kMusicKilobits : kEffectKilobits);
            if (!mp3)
                return "line " + std::to_string(entry.line) + ": " + entry.fileName +
                       ": the MP3 encoder failed";
            written = writeBytes(part, mp3->data(), mp3->size());
            break;
        }
        case AssetKind::Speech: {
            const auto speech = Speaker::speak(entry.label);
            // The speech is brought to the pack's rate first because that is the rate the encoder
            // is told.
            const auto mp3 = speech ? Mp3Encoder::encode(resampled(speech->samples, speech->sampleRate,
                                                                   ToneMaker::kSampleRate),
                                                         ToneMaker::kSampleRate, kEffectKilobits)
                                    : std::nullopt;
            if (!mp3)
                return "line " + std::to_string(entry.line) + ": " + entry.fileName +
                       ": espeak-ng could not say " + entry.label;
            written = writeBytes(part, mp3->data(), mp3->size());
            break;
        }
        case AssetKind::Particle: {
            const std::string plist = PlistMaker::make(entry);
            written = writeBytes(part, plist.data(), plist.size());
            break;
        }
    }
    std::error_code error;
    // Rename replaces an existing target, so the old asset stays in place until the new one is
    // complete.
    if (written) std::filesystem::rename(part, target, error);
    if (!written || error) {
        std::filesystem::remove(part, error);
        return "line " + std::to_string(entry.line) + ": cannot write " + target.string();
    }
    return std::nullopt;
}

}  // namespace

int PackResult::total() const {
    int sum = 0;
    for (int count : made) sum += count;
    return sum;
}

// Zero or a negative worker count becomes one.
PackBuilder::PackBuilder(std::filesystem::path folder, std::string fontPath, int workers)
    : m_folder(std::move(folder)), m_fontPath(std::move(fontPath)), m_workers(std::max(1, workers)) {}

PackResult PackBuilder::build(const std::vector<AssetEntry>& entries,
                              const std::vector<BodyEntry>& bodies) const {
    PackResult result;
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(m_folder, error);
    if (error) {
        result.failures.push_back("cannot create " + m_folder.string() + ": " + error.message());
        return result;
    }

    // Sized before the threads start and not resized afterwards. Each slot is written by the one
    // thread that drew its index, and failures come out in entry order whichever thread finishes
    // first.
    std::vector<std::optional<std::string>> outcomes(entries.size());
    std::atomic<std::size_t> nextEntry{0};
    const auto work = [&] {
        // Each worker has its own PictureMaker, since make is not const and the text painter
        // inside would otherwise be shared between threads.
        PictureMaker pictures(m_fontPath, bodies);
        for (std::size_t i = nextEntry++; i < entries.size(); i = nextEntry++)
            outcomes[i] = makeOne(entries[i], m_folder, pictures);
    };
    // The calling thread counts as a worker: with 8 allowed and 3 entries, 3 workers run, 2 of
    // them as new threads.
    const auto workers =
        std::min<std::size_t>(static_cast<std::size_t>(m_workers), std::max<std::size_t>(1, entries.size()));
    std::vector<std::jthread> threads;
    for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    // Destroying a jthread joins it, so the outcomes are complete before the loop below reads
    // them.
    threads.clear();

    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (outcomes[i])
            result.failures.push_back(*outcomes[i]);
        else
            ++result.made[static_cast<std::size_t>(entries[i].kind)];
    }
    if (result.failures.empty()) removeStale(entries, result);
    return result;
}

void PackBuilder::removeStale(const std::vector<AssetEntry>& entries, PackResult& result) const {
    std::set<std::string, std::less<>> wanted;
    for (const AssetEntry& entry : entries) wanted.insert(entry.fileName);
    std::error_code error;
    // Paths are collected first and deleted afterwards, because it is unspecified whether a
    // directory iterator notices changes made while it runs.
    std::vector<std::filesystem::path> stale;
    for (const auto& item : std::filesystem::directory_iterator(m_folder, error)) {
        const std::filesystem::path& path = item.path();
        if (item.is_regular_file() && isPackFile(path) && !wanted.contains(path.filename().string()))
            stale.push_back(path);
    }
    for (const auto& path : stale) {
        if (std::filesystem::remove(path, error)) ++result.removedStale;
    }
}

}  // namespace artgen
