#include "tools/artgen/ManifestParser.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace artgen {

namespace {

constexpr int kMaxSide = 4096;
constexpr float kMaxSeconds = 60.0f;

struct KindInfo {
    std::string_view word;
    AssetKind kind;
    std::string_view extension;
};

constexpr KindInfo kKinds[] = {
    {"picture", AssetKind::Picture, ".png"},     {"background", AssetKind::Background, ".png"},
    {"sound", AssetKind::Sound, ".mp3"},         {"music", AssetKind::Music, ".mp3"},
    {"particle", AssetKind::Particle, ".plist"},
};

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string joined(const std::vector<std::string_view>& words) {
    std::string out;
    for (std::string_view word : words) {
        if (!out.empty()) out += ", ";
        out += word;
    }
    return out;
}

bool contains(const std::vector<std::string_view>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Splits at blanks; double quotes group blanks into one token and are removed.
std::optional<std::vector<std::string>> tokenize(std::string_view line) {
    std::vector<std::string> tokens;
    std::string current;
    bool inToken = false;
    bool inQuotes = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            inToken = true;
        } else if (!inQuotes && (c == ' ' || c == '\t')) {
            if (inToken) tokens.push_back(std::move(current));
            current.clear();
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    if (inQuotes) return std::nullopt;
    if (inToken) tokens.push_back(std::move(current));
    return tokens;
}

std::optional<std::pair<int, int>> parseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0;
    int h = 0;
    const auto first = std::from_chars(text.data(), text.data() + x, w);
    const auto second = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (first.ec != std::errc() || first.ptr != text.data() + x) return std::nullopt;
    if (second.ec != std::errc() || second.ptr != text.data() + text.size()) return std::nullopt;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return std::pair{w, h};
}

std::optional<Rgb> parseColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    const auto result = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    if (result.ec != std::errc() || result.ptr != text.data() + 7) return std::nullopt;
    return Rgb{static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
               static_cast<unsigned char>(value)};
}

std::optional<float> parseSeconds(std::string_view text) {
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    if (!(value > 0.0f && value <= kMaxSeconds)) return std::nullopt;
    return value;
}

std::optional<std::string> checkFileName(std::string_view name, std::string_view extension) {
    if (name.find_first_of("/\\") != std::string_view::npos || name.front() == '.')
        return "file name " + quoted(name) + " must be a plain name inside the pack";
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return "file name " + quoted(name) + " holds a control character";
    if (name.size() <= extension.size() || !name.ends_with(extension))
        return "file name " + quoted(name) + " should end in " + std::string(extension);
    return std::nullopt;
}

// The keys and positional values that each kind takes, in order.
struct LineShape {
    std::vector<std::string_view> keys;
    std::size_t positionals = 0;
};

LineShape shapeOf(AssetKind kind) {
    switch (kind) {
        case AssetKind::Picture:
            return {{"label", "colour"}, 2};
        case AssetKind::Background:
            return {{"label", "colour"}, 1};
        case AssetKind::Sound:
            return {{"seconds"}, 1};
        case AssetKind::Music:
            return {{"seconds"}, 0};
        case AssetKind::Particle:
            return {{"texture", "preset"}, 0};
    }
    return {};
}

}  // namespace

const std::vector<std::string_view>& ManifestParser::pictureShapes() {
    static const std::vector<std::string_view> shapes{"box",  "round", "frame", "arrow",
                                                      "star", "disc",  "text"};
    return shapes;
}

const std::vector<std::string_view>& ManifestParser::soundStyles() {
    static const std::vector<std::string_view> styles{"tap",     "chime", "sparkle", "fanfare",
                                                      "shutter", "hiss",  "hum",     "rub"};
    return styles;
}

const std::vector<std::string_view>& ManifestParser::particlePresets() {
    static const std::vector<std::string_view> presets{"shower", "air", "trail", "burst"};
    return presets;
}

Manifest ManifestParser::parse(std::string_view text) {
    Manifest manifest;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        if (auto entry = parseLine(line, number, manifest.errors))
            manifest.entries.push_back(std::move(*entry));
    }
    checkWholeManifest(manifest);
    std::stable_sort(manifest.errors.begin(), manifest.errors.end(),
                     [](const ManifestError& a, const ManifestError& b) { return a.line < b.line; });
    return manifest;
}

std::optional<AssetEntry> ManifestParser::parseLine(std::string_view line, int number,
                                                    std::vector<ManifestError>& errors) {
    const auto fail = [&](std::string message) {
        errors.push_back({number, std::move(message)});
        return std::nullopt;
    };
    const auto tokens = tokenize(line);
    if (!tokens) return fail("a quote is not closed");
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [&](const KindInfo& info) { return info.word == (*tokens)[0]; });
    if (kind == std::end(kKinds))
        return fail("unknown kind " + quoted((*tokens)[0]) +
                    " (picture, background, sound, music or particle)");
    if (tokens->size() < 2 || (*tokens)[1].empty())
        return fail(std::string(kind->word) + " needs a file name");

    AssetEntry entry;
    entry.kind = kind->kind;
    entry.fileName = (*tokens)[1];
    entry.line = number;
    if (auto problem = checkFileName(entry.fileName, kind->extension)) return fail(*problem);

    const LineShape shape = shapeOf(entry.kind);
    std::vector<std::string> positionals;
    std::map<std::string, std::string, std::less<>> values;
    for (std::size_t i = 2; i < tokens->size(); ++i) {
        const std::string& token = (*tokens)[i];
        const auto equals = token.find('=');
        if (equals == std::string::npos) {
            if (positionals.size() == shape.positionals) return fail("unexpected value " + quoted(token));
            positionals.push_back(token);
            continue;
        }
        const std::string key = token.substr(0, equals);
        if (!contains(shape.keys, key))
            return fail("unknown key " + quoted(key) + " for " + std::string(kind->word) +
                        (shape.keys.empty() ? std::string() : " (" + joined(shape.keys) + ")"));
        if (values.contains(key)) return fail("key " + quoted(key) + " given twice");
        values[key] = token.substr(equals + 1);
    }

    switch (entry.kind) {
        case AssetKind::Picture:
        case AssetKind::Background: {
            if (positionals.empty()) return fail(std::string(kind->word) + " needs a size such as 220x120");
            const auto size = parseSize(positionals[0]);
            if (!size) return fail("bad size " + quoted(positionals[0]) + " (WxH, each 1 to 4096)");
            entry.width = size->first;
            entry.height = size->second;
            if (entry.kind == AssetKind::Picture) {
                entry.style = positionals.size() > 1 ? positionals[1] : "box";
                if (!contains(pictureShapes(), entry.style))
                    return fail("unknown shape " + quoted(entry.style) + " (" + joined(pictureShapes()) +
                                ")");
            }
            if (const auto it = values.find("label"); it != values.end()) entry.label = it->second;
            if (const auto it = values.find("colour"); it != values.end()) {
                entry.colour = parseColour(it->second);
                if (!entry.colour) return fail("bad colour " + quoted(it->second) + " (#rrggbb)");
            }
            break;
        }
        case AssetKind::Sound:
            if (positionals.empty()) return fail("sound needs a style (" + joined(soundStyles()) + ")");
            entry.style = positionals[0];
            if (!contains(soundStyles(), entry.style))
                return fail("unknown sound style " + quoted(entry.style) + " (" + joined(soundStyles()) +
                            ")");
            [[fallthrough]];
        case AssetKind::Music:
            if (const auto it = values.find("seconds"); it != values.end()) {
                const auto seconds = parseSeconds(it->second);
                if (!seconds)
                    return fail("bad length " + quoted(it->second) + " (seconds, above 0 up to 60)");
                entry.seconds = *seconds;
            }
            break;
        case AssetKind::Particle: {
            const auto texture = values.find("texture");
            const auto preset = values.find("preset");
            if (texture == values.end() || texture->second.empty())
                return fail("particle needs texture=FILE.png");
            if (preset == values.end())
                return fail("particle needs preset=NAME (" + joined(particlePresets()) + ")");
            if (!contains(particlePresets(), preset->second))
                return fail("unknown particle preset " + quoted(preset->second) + " (" +
                            joined(particlePresets()) + ")");
            entry.texture = texture->second;
            entry.style = preset->second;
            break;
        }
    }
    return entry;
}

void ManifestParser::checkWholeManifest(Manifest& manifest) {
    std::map<std::string, const AssetEntry*, std::less<>> byName;
    std::vector<std::size_t> duplicates;
    for (std::size_t i = 0; i < manifest.entries.size(); ++i) {
        const AssetEntry& entry = manifest.entries[i];
        const auto [it, added] = byName.emplace(entry.fileName, &entry);
        if (added) continue;
        manifest.errors.push_back({entry.line, "file name " + quoted(entry.fileName) +
                                                   " already given on line " +
                                                   std::to_string(it->second->line)});
        duplicates.push_back(i);
    }
    for (const AssetEntry& entry : manifest.entries) {
        if (entry.kind != AssetKind::Particle) continue;
        const auto texture = byName.find(entry.texture);
        if (texture == byName.end() || texture->second->kind != AssetKind::Picture)
            manifest.errors.push_back(
                {entry.line, "texture " + quoted(entry.texture) + " is not a picture of this manifest"});
    }
    for (auto it = duplicates.rbegin(); it != duplicates.rend(); ++it)
        manifest.entries.erase(manifest.entries.begin() + static_cast<std::ptrdiff_t>(*it));
}

}  // namespace artgen
