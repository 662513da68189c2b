/*
 * Turns the command line into a pack of generated files. The arguments are read into Options,
 * which choose between drawing the whole vocabulary and building from a manifest. For a manifest,
 * the text is joined from its files, parsed, and handed to PackBuilder with the bodies it defines;
 * mistakes found in parsing are traced back to the file and line they stand on. Each stage has to
 * succeed before the next one starts, and the stamp file comes last.
 */
#include "tools/artgen/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "tools/artgen/ManifestParser.h"
#include "tools/artgen/PackBuilder.h"
#include "tools/artgen/TextPainter.h"
#include "tools/artgen/Vocabulary.h"

#ifndef VL_ARTGEN_FONT
#define VL_ARTGEN_FONT "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
#endif

namespace artgen {

namespace {

constexpr std::string_view kUsage =
    "usage: vl_artgen MANIFEST FOLDER [--stamp FILE] [--jobs N] [--font FILE]\n"
    "       MANIFEST is one manifest file, or a folder whose *.txt files together are one\n"
    "       vl_artgen --vocabulary FOLDER [--font FILE]\n"
    "       draws every shape and scene of the vocabulary on its stand-in, one file each\n";

// Shapes are 160 by 160. Scenes are 160 * 4 / 3 wide, multiplied before dividing, so whole numbers
// give 213 by 160.
constexpr int kVocabularySide = 160;

struct Options {
    bool vocabulary = false;
    std::string manifest;
    std::string folder;
    std::string stamp;
    std::string font = VL_ARTGEN_FONT;
    // hardware_concurrency() may return 0 when the number is unknown; the clamp makes that 1. The
    // limit of 8 holds for this default, not for --jobs.
    int jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
};

// Reading starts at 1 because the first argument is the program's own name. An option that lacks
// its value at the end of the line fails its hasValue test, falls through to the check for a
// leading "--" and is refused like an unknown one.
std::optional<Options> readOptions(std::span<const std::string_view> arguments) {
    Options options;
    std::vector<std::string_view> positionals;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--stamp" && hasValue) {
            options.stamp = arguments[++i];
        } else if (argument == "--vocabulary") {
            options.vocabulary = true;
        } else if (argument == "--font" && hasValue) {
            options.font = arguments[++i];
        } else if (argument == "--jobs" && hasValue) {
            const std::string_view value = arguments[++i];
            const auto result = std::from_chars(value.data(), value.data() + value.size(), options.jobs);
            // The whole value has to be a number: for "4x" from_chars reads 4 and stops at the x,
            // which is refused, as are 0, negative numbers and those too large for an int.
            if (result.ec != std::errc() || result.ptr != value.data() + value.size() || options.jobs < 1)
                return std::nullopt;
        } else if (argument.starts_with("--")) {
            return std::nullopt;
        } else {
            positionals.push_back(argument);
        }
    }
    if (options.vocabulary) {
        if (positionals.size() != 1) return std::nullopt;
        options.folder = positionals[0];
        return options;
    }
    if (positionals.size() != 2) return std::nullopt;
    options.manifest = positionals[0];
    options.folder = positionals[1];
    return options;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The manifest's text, joined from its files when it is a folder, and which file each line
// came from, so that a mistake is reported where it stands.
struct ManifestText {
    // firstLine counts from 1 in the joined text, not in the file.
    struct Part {
        std::string file;
        int firstLine = 1;
    };
    std::string text;
    std::vector<Part> parts;

    [[nodiscard]] std::string place(int line) const {
        const Part* part = &parts.front();
        for (const Part& candidate : parts) {
            if (candidate.firstLine <= line) part = &candidate;
        }
        return part->file + ":" + std::to_string(line - part->firstLine + 1);
    }
};

// Gives nothing when a folder holds no .txt file or when one of the files cannot be opened; a
// partial manifest is not returned.
std::optional<ManifestText> readManifest(const std::string& path) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code a path that does not exist gives false instead of throwing; it is then
    // taken for a file and fails in readFile.
    if (std::filesystem::is_directory(path, error)) {
        for (const auto& item : std::filesystem::directory_iterator(path, error)) {
            if (item.path().extension() == ".txt") files.push_back(item.path());
        }
        // A directory is listed in no particular order; sorting keeps the joined text and its line
        // numbers the same from run to run. Names compare as text, so "10.txt" comes before
        // "2.txt".
        std::sort(files.begin(), files.end());
        if (files.empty()) return std::nullopt;
    } else {
        files.emplace_back(path);
    }
    ManifestText manifest;
    int lines = 0;
    for (const std::filesystem::path& file : files) {
        auto text = readFile(file);
        if (!text) return std::nullopt;
        // Without the added newline, the file's last line would run into the next file's first,
        // and the count below would be one short.
        if (!text->empty() && text->back() != '\n') text->push_back('\n');
        manifest.parts.push_back({file.string(), lines + 1});
        lines += static_cast<int>(std::count(text->begin(), text->end(), '\n'));
        manifest.text += *text;
    }
    return manifest;
}

// Every shape at one size and every scene at the design area's shape, named after itself. A
// shape drawn on a body is shown on a tile over the body's own picture (hand, foot, face,
// figure), whose names are those of the kinds of body.
int drawVocabulary(const Options& options, std::ostream& out, std::ostream& err) {
    std::vector<AssetEntry> entries;
    const ShapeInfo& tile = *Vocabulary::shape("category");
    for (const ShapeInfo& shape : Vocabulary::shapes()) {
        // The first body in a shape's list decides what it is shown on; a shape without bodies, or
        // one that is itself the body's picture, gets a plain entry.
        const std::string_view base =
            shape.bodies.empty() ? std::string_view() : Vocabulary::nameOf(shape.bodies.front());
        if (base.empty() || base == shape.name) {
            entries.push_back(Vocabulary::example(shape, false, kVocabularySide, kVocabularySide));
            continue;
        }
        AssetEntry layered = Vocabulary::example(tile, false, kVocabularySide, kVocabularySide);
        layered.fileName = std::string(shape.name) + ".png";
        // The body's name comes first and the shape's second, as in "figure/mala".
        layered.options["icon"].text = std::string(base) + "/" + std::string(shape.name);
        entries.push_back(std::move(layered));
    }
    for (const ShapeInfo& scene : Vocabulary::scenes())
        entries.push_back(Vocabulary::example(scene, true, kVocabularySide * 4 / 3, kVocabularySide));
    // Keeps a scene from being written over a shape of the same name.
    for (AssetEntry& entry : entries) {
        if (entry.kind == AssetKind::Background) entry.fileName = "scene-" + entry.fileName;
    }
    const PackResult result = PackBuilder(options.folder, options.font, options.jobs).build(entries);
    for (const std::string& failure : result.failures) err << "vl_artgen: " << failure << "\n";
    if (!result.failures.empty()) return 1;
    out << "vl_artgen: " << result.total() << " shapes and scenes in " << options.folder << "\n";
    return 0;
}

}  // namespace

// Returns 2 for arguments that make no sense, 1 when reading, building or writing the stamp fails,
// and 0 otherwise.
int CommandLine::run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    const auto options = readOptions(arguments);
    if (!options) {
        err << kUsage;
        return 2;
    }
    if (options->vocabulary) return drawVocabulary(*options, out, err);
    const auto text = readManifest(options->manifest);
    if (!text) {
        err << "vl_artgen: cannot read " << options->manifest << "\n";
        return 1;
    }
    const Manifest manifest = ManifestParser::parse(text->text);
    // All mistakes are listed at once, and the run stops here before anything is built.
    if (!manifest.errors.empty()) {
        for (const ManifestError& error : manifest.errors)
            err << text->place(error.line) << ": " << error.message << "\n";
        return 1;
    }
    // This painter is made only to try the font. A missing one is a warning, and the build goes
    // on.
    if (!TextPainter(options->font).hasFont())
        err << "vl_artgen: cannot open the font " << options->font << "; the pictures carry no names\n";

    const auto started = std::chrono::steady_clock::now();
    const PackResult result =
        PackBuilder(options->folder, options->font, options->jobs).build(manifest.entries, manifest.bodies);
    for (const std::string& failure : result.failures) err << options->manifest << ": " << failure << "\n";
    if (!result.failures.empty()) return 1;

    // Reached only after a build without failures, so a failed run leaves an earlier stamp as it
    // was.
    if (!options->stamp.empty()) {
        std::ofstream stamp(options->stamp, std::ios::trunc);
        for (const AssetEntry& entry : manifest.entries) stamp << entry.fileName << "\n";
        if (!stamp) {
            err << "vl_artgen: cannot write " << options->stamp << "\n";
            return 1;
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    // made is indexed by the numeric value of AssetKind, so the two have to keep the same order.
    const auto count = [&](AssetKind kind) { return result.made[static_cast<std::size_t>(kind)]; };
    out << "vl_artgen: " << result.total() << " files (" << count(AssetKind::Picture) << " pictures, "
        << count(AssetKind::Background) << " backgrounds, " << count(AssetKind::Sound) << " sounds, "
        << count(AssetKind::Music) << " music, " << count(AssetKind::Speech) << " spoken sentences, "
        << count(AssetKind::Particle) << " particle files) in " << static_cast<int>(took.count() * 1000.0)
        << " ms, workers: " << options->jobs;
    if (result.removedStale > 0) out << "; removed " << result.removedStale << " no longer listed";
    out << "\n";
    return 0;
}

}  // namespace artgen
