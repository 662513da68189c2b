/*
 * Turns the text of an asset manifest into checked entries and bodies, with a numbered message for
 * each line it refuses. A line is cut into tokens, its first word picks a reader from a table, and
 * that reader adds to the Manifest once the name, size and options have passed. The readers report
 * through a LineReader made for the line, which also checks key=value options against the type of
 * their key. Questions that span lines, such as repeated names, textures and bodies, wait for a
 * last pass, since a line may refer to one further down. That pass must run after the line loop
 * and before the errors are sorted by line.
 */
#include "tools/artgen/ManifestParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>

#include "tools/artgen/Palette.h"
#include "tools/artgen/Vocabulary.h"

namespace artgen {

namespace {

// Also the upper bound for span= and whole=. The messages for a bad size and a bad length spell
// out 4096 and 60 by hand, so a change to these limits has to reach those texts too.
constexpr int kMaxSide = 4096;
constexpr float kMaxSeconds = 60.0f;
constexpr float kMaxCoordinate = 100000.0f;

// The end pointer must reach the end of the text, so "3" and "007" pass while "3a", "" and "+3" do
// not. A negative number parses but falls to the range test.
bool isVariant(std::string_view text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= 1 && value <= 1000;
}

// %g drops trailing zeros, so 300.0 shows as "300" and 4096.5 as "4096.5", close to what the
// manifest's writer typed. Its six significant digits fit well within the buffer.
std::string formatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A template because the word lists come as vectors in some places and as other ranges in others;
// anything whose elements can be appended to a string will do.
template <typename Words>
std::string joined(const Words& words) {
    std::string out;
    for (const auto& word : words) {
        if (!out.empty()) out += ", ";
        out += word;
    }
    return out;
}

bool contains(std::span<const std::string_view> words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Splits at blanks; double quotes group blanks into one token and are removed.
std::optional<std::vector<std::string>> tokenize(std::string_view line) {
    // A quote may open in the middle of a token, so label="two words" becomes the single token
    // label=two words. There is no escape for a quote character: a quote inside a value just
    // toggles the state.
    std::vector<std::string> tokens;
    std::string current;
    bool inToken = false;
    bool inQuotes = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            // Marking the token as started here lets "" give an empty token; without it, an empty
            // pair of quotes would vanish and later tokens would move up one place.
            inToken = true;
        } else if (!inQuotes && (c == ' ' || c == '\t')) {
            if (inToken) tokens.push_back(std::move(current));
            // The string has just been moved from on one path, which leaves its content
            // unspecified, so it is cleared before the next token is gathered.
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

// Splits at the first x: "220x120" gives 220 and 120. Each number has to fill its whole side, so
// "220x", "220x120x3" and "220 x120" are refused, as is a number too large for an int.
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

// Palette names are tried first, then exactly # and six hex digits. "#ff8000" reads as 0xff8000,
// and the casts keep the low byte of each shift: 0xff, 0x80 and 0x00.
std::optional<Rgb> parseColour(std::string_view text) {
    if (auto named = palette::named(text)) return named;
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    // Unsigned matters here: from_chars accepts a minus sign for signed types, which would let
    // "#-12345" through.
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
    // Written as a negated range because from_chars also reads "nan", and a NaN fails both
    // comparisons; testing for value <= 0 or value > kMaxSeconds would let it pass.
    if (!(value > 0.0f && value <= kMaxSeconds)) return std::nullopt;
    return value;
}

// Numbers separated by the given marks, in order: "1,2>3,4" with ",>,".
std::optional<std::vector<float>> parseNumbers(std::string_view text, std::string_view marks) {
    // Returns one number more than there are marks, so callers can index the result without
    // checking its size. Empty marks read a single number. With ",", the text "1,2" gives two
    // numbers, while "1" stops at the missing mark and "1,2,3" at the leftover text.
    std::vector<float> numbers;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i <= marks.size(); ++i) {
        float value = 0.0f;
        const auto result = std::from_chars(at, end, value);
        // The negated comparison refuses NaN as well as infinity and numbers outside the limit on
        // either side of zero.
        if (result.ec != std::errc() || !(std::fabs(value) <= kMaxCoordinate)) return std::nullopt;
        numbers.push_back(value);
        at = result.ptr;
        // The last number has no mark after it, and marks[i] must not be read at this index.
        if (i == marks.size()) break;
        if (at == end || *at != marks[i]) return std::nullopt;
        ++at;
    }
    if (at != end) return std::nullopt;
    return numbers;
}

// Flattens the points into x, y, x, y: "1,2/3,4" gives four numbers. The count is even and at
// least two, because each piece must hold a full point. A trailing slash leaves an empty last
// piece, which fails.
std::optional<std::vector<float>> parsePoints(std::string_view text) {
    std::vector<float> numbers;
    while (true) {
        const auto slash = text.find('/');
        const auto point = parseNumbers(text.substr(0, slash), ",");
        if (!point) return std::nullopt;
        numbers.insert(numbers.end(), point->begin(), point->end());
        if (slash == std::string_view::npos) return numbers;
        text.remove_prefix(slash + 1);
    }
}

// The wording goes into messages for bad values and for missing required keys, so it should change
// together with the forms parseValue accepts.
std::string_view formatOf(ValueType type) {
    switch (type) {
        case ValueType::Number:
            return "a number";
        case ValueType::Point:
            return "X,Y";
        case ValueType::Segment:
            return "X,Y>X,Y";
        case ValueType::Pair:
            return "X,Y/X,Y";
        case ValueType::Points:
            return "X,Y/X,Y/...";
        case ValueType::Colour:
            return "a palette colour or #rrggbb";
        case ValueType::Shape:
            return "a shape";
        case ValueType::Shapes:
            return "shapes separated by /";
        case ValueType::Word:
        case ValueType::Text:
            break;
    }
    return "a word";
}

// The value of one key, or why it is wrong.
std::optional<OptionValue> parseValue(const KeySpec& key, const std::string& text, std::string& problem) {
    // The types fall into two groups. Number types fill `numbers` and share the check after the
    // switch; the others set colour or text and return from inside it. When nullopt is returned,
    // `problem` holds the message for the line.
    OptionValue value;
    std::optional<std::vector<float>> numbers;
    switch (key.type) {
        case ValueType::Number:
            numbers = parseNumbers(text, "");
            break;
        case ValueType::Point:
            numbers = parseNumbers(text, ",");
            break;
        case ValueType::Segment:
            numbers = parseNumbers(text, ",>,");
            break;
        case ValueType::Pair:
            numbers = parseNumbers(text, ",/,");
            break;
        case ValueType::Points:
            numbers = parsePoints(text);
            break;
        case ValueType::Colour:
            value.colour = parseColour(text);
            if (!value.colour) problem = "bad colour " + quoted(text) + " (a palette colour or #rrggbb)";
            return value.colour ? std::optional(value) : std::nullopt;
        case ValueType::Word:
            if (!contains(key.words, text)) {
                problem =
                    "bad " + std::string(key.name) + " " + quoted(text) + " (" + joined(key.words) + ")";
                return std::nullopt;
            }
            value.text = text;
            return value;
        case ValueType::Text:
            value.text = text;
            return value;
        case ValueType::Shape:
        case ValueType::Shapes: {
            // A view into `text`, moved along the list without copying. The stored value is the
            // full text, slashes and variants included, so whoever uses it has to split it again.
            std::string_view rest = text;
            while (true) {
                // For a single shape no slash is looked for, so the whole text is one name and the
                // loop runs once. For "a/b:2" the passes see "a" and then "b:2".
                const auto slash = key.type == ValueType::Shapes ? rest.find('/') : std::string_view::npos;
                std::string_view name = rest.substr(0, slash);
                // In a list, a shape may name its own variant: NAME:N.
                if (const auto colon = name.find(':');
                    key.type == ValueType::Shapes && colon != std::string_view::npos) {
                    if (!isVariant(name.substr(colon + 1))) {
                        problem =
                            "bad " + std::string(key.name) + " " + quoted(name) + " (SHAPE:N, N from 1)";
                        return std::nullopt;
                    }
                    // Cut off only after the variant has been checked, so the vocabulary is asked
                    // for the bare name while the message above can quote both parts.
                    name = name.substr(0, colon);
                }
                if (Vocabulary::shape(name) == nullptr) {
                    problem =
                        "bad " + std::string(key.name) + " " + quoted(name) + " (a shape of the vocabulary)";
                    return std::nullopt;
                }
                if (slash == std::string_view::npos) break;
                rest.remove_prefix(slash + 1);
            }
            value.text = text;
            return value;
        }
    }
    if (!numbers) {
        problem = "bad " + std::string(key.name) + " " + quoted(text) + " (" +
                  std::string(formatOf(key.type)) + ")";
        return std::nullopt;
    }
    value.numbers = std::move(*numbers);
    return value;
}

// Returns the message when the name is refused and nullopt when it is fine. The name must not be
// empty, because front() is called on it; parseLine turns empty names away before a reader runs.
std::optional<std::string> checkFileName(std::string_view name, std::string_view extension) {
    if (name.find_first_of("/\\") != std::string_view::npos || name.front() == '.')
        return "file name " + quoted(name) + " must be a plain name inside the pack";
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as control characters
    // where char is signed and they would be negative.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return "file name " + quoted(name) + " holds a control character";
    // A name must be longer than its ending, so the extension alone is not enough. The comparison
    // is case sensitive: "a.PNG" does not end in ".png".
    if (name.size() <= extension.size() || !name.ends_with(extension))
        return "file name " + quoted(name) + " should end in " + std::string(extension);
    return std::nullopt;
}

// Compares ASCII ranges directly instead of calling isalnum, so the answer does not depend on the
// locale and bytes above 0x7f are simply refused.
bool isBodyName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

// The tokens of a line after its kind and name: positional values and checked options.
struct LineParts {
    std::vector<std::string> positionals;
    Options options;
};

// Made anew for each line and bound to that line's number. It keeps a reference to the manifest's
// error list, so it must not outlive the manifest.
class LineReader {
public:
    LineReader(int number, std::vector<ManifestError>& errors) : m_number(number), m_errors(errors) {}

    // Returning nullopt lets a function with any optional result write `return reader.fail(...)`,
    // so recording the message and giving up on the line stay one step. Readers that return void
    // ignore the result.
    std::nullopt_t fail(std::string message) {
        m_errors.push_back({m_number, std::move(message)});
        return std::nullopt;
    }

    // Splits the tokens into positionals (at most `positionals`) and key=value options, each
    // checked against the keys of `keySets`.
    std::optional<LineParts> read(std::span<const std::string> tokens, std::size_t positionals,
                                  std::initializer_list<std::span<const KeySpec>> keySets,
                                  std::string_view what) {
        LineParts parts;
        // Gathered just for the message about an unknown key, in the order the key sets are given.
        std::vector<std::string_view> known;
        for (const auto& keys : keySets) {
            for (const KeySpec& key : keys) known.push_back(key.name);
        }
        for (const std::string& token : tokens) {
            // The first = divides key from value, so a value may contain further ones: "label=a=b"
            // gives the key label and the text "a=b". Quotes are already gone, so a quoted token
            // with = in it is treated as an option too.
            const auto equals = token.find('=');
            if (equals == std::string::npos) {
                if (parts.positionals.size() == positionals) return fail("unexpected value " + quoted(token));
                parts.positionals.push_back(token);
                continue;
            }
            const std::string name = token.substr(0, equals);
            const KeySpec* key = findKey(keySets, name);
            if (key == nullptr)
                return fail("unknown key " + quoted(name) + " for " + std::string(what) +
                            (known.empty() ? std::string() : " (" + joined(known) + ")"));
            if (parts.options.contains(name)) return fail("key " + quoted(name) + " given twice");
            std::string problem;
            auto value = parseValue(*key, token.substr(equals + 1), problem);
            // The first mistake ends the reading of the line, so one call adds at most one
            // message.
            if (!value) return fail(problem);
            parts.options.emplace(name, std::move(*value));
        }
        // Missing keys can be judged only after the last token, since options may come in any
        // order.
        for (const auto& keys : keySets) {
            for (const KeySpec& key : keys) {
                if (key.required && !parts.options.contains(key.name))
                    return fail(std::string(what) + " needs " + std::string(key.name) + "=" +
                                std::string(formatOf(key.type)));
            }
        }
        return parts;
    }

private:
    // Sets are searched in the order given, so the earlier one wins if two hold the same name. The
    // pointer leads into the key table behind the span, not into the initializer list, and stays
    // good as long as that table does.
    static const KeySpec* findKey(std::initializer_list<std::span<const KeySpec>> keySets,
                                  std::string_view name) {
        for (const auto& keys : keySets) {
            for (const KeySpec& key : keys) {
                if (key.name == name) return &key;
            }
        }
        return nullptr;
    }

    int m_number;
    std::vector<ManifestError>& m_errors;
};

std::vector<std::string_view> namesOf(std::span<const ShapeInfo> shapes) {
    std::vector<std::string_view> names;
    for (const ShapeInfo& shape : shapes) names.push_back(shape.name);
    return names;
}

// A drawing larger than its picture (span=, whole=) is at least the picture's size and at most
// the largest picture: the shapes draw over their whole box.
std::optional<std::string> drawingProblem(const AssetEntry& entry) {
    // Needs the width and height already set in the entry, and relies on the key types giving span
    // at least one number and whole at least two.
    if (entry.options.contains("span") && entry.options.contains("whole"))
        return std::string("span= and whole= cannot both be given");
    // Both ends are allowed: for a picture 220 wide, 220 and 4096 pass, while 219 and 4097 do not.
    const auto fits = [](float value, int least) {
        return value >= static_cast<float>(least) && value <= kMaxSide;
    };
    if (const auto it = entry.options.find("span");
        it != entry.options.end() && !fits(it->second.numbers[0], entry.width))
        return "span " + quoted(formatNumber(it->second.numbers[0])) +
               " must be from the picture's width to " + std::to_string(kMaxSide);
    if (const auto it = entry.options.find("whole"); it != entry.options.end()) {
        const std::vector<float>& size = it->second.numbers;
        if (!fits(size[0], entry.width) || !fits(size[1], entry.height))
            return "whole " + quoted(formatNumber(size[0]) + "," + formatNumber(size[1])) +
                   " must be from the picture's size to " + std::to_string(kMaxSide) + " a side";
    }
    return std::nullopt;
}

// Takes the tokens in a fixed order: size, then shape or scene, then options. `rest` shrinks as
// each is used. The entry is passed by value and comes back complete or not at all, so a
// half-filled one never reaches the manifest.
std::optional<AssetEntry> readPicture(LineReader& reader, AssetEntry entry, std::span<const std::string> rest,
                                      bool background) {
    const std::string_view kind = background ? "background" : "picture";
    if (rest.empty()) return reader.fail(std::string(kind) + " needs a size such as 220x120");
    const auto size = parseSize(rest[0]);
    if (!size) return reader.fail("bad size " + quoted(rest[0]) + " (WxH, each 1 to 4096)");
    entry.width = size->first;
    entry.height = size->second;
    rest = rest.subspan(1);

    const ShapeInfo* shape = nullptr;
    // A token with = in it is already an option, which means the shape was left out. That is an
    // error for a picture, while a background falls back to the plain scene.
    if (!rest.empty() && rest[0].find('=') == std::string::npos) {
        shape = background ? Vocabulary::scene(rest[0]) : Vocabulary::shape(rest[0]);
        if (shape == nullptr)
            return reader.fail(
                "unknown " + std::string(background ? "scene " : "shape ") + quoted(rest[0]) + " (" +
                joined(namesOf(background ? Vocabulary::scenes() : Vocabulary::shapes())) + ")");
        rest = rest.subspan(1);
    } else if (background) {
        // The result is used below without a null test, so the vocabulary has to keep a scene
        // called plain.
        shape = Vocabulary::scene("plain");
    } else {
        return reader.fail("picture needs a shape (" + joined(namesOf(Vocabulary::shapes())) + ")");
    }
    entry.style = shape->name;
    // Zero positionals are allowed because size and shape are already consumed, so a stray word
    // here is an error. The keys common to the kind are joined by those of the chosen shape, which
    // is why the shape must be known first.
    const auto parts = reader.read(
        rest, 0, {background ? Vocabulary::backgroundKeys() : Vocabulary::pictureKeys(), shape->keys},
        shape->name);
    if (!parts) return std::nullopt;
    entry.options = parts->options;
    // Label and colour get fields of their own but also remain in options.
    if (const auto it = entry.options.find("label"); it != entry.options.end()) entry.label = it->second.text;
    if (const auto it = entry.options.find("colour"); it != entry.options.end())
        entry.colour = it->second.colour;
    if (auto problem = drawingProblem(entry)) return reader.fail(*problem);
    // This much can be told from the line alone. Whether the named body exists and is of a fitting
    // kind is settled in checkWholeManifest, as its line may come later.
    if (entry.options.contains("body") && shape->bodies.empty())
        return reader.fail("shape " + quoted(shape->name) + " is not drawn on a body");
    if (entry.options.contains("body") && !entry.options.contains("at"))
        return reader.fail("a picture drawn on a body needs at=X,Y, where its centre stands in the scene");
    return entry;
}

// A line after its kind word: the name it gives and the tokens that follow.
struct LineBody {
    std::string_view name;
    std::span<const std::string> rest;
    int line = 0;
};

// An entry of `kind` for the file `body` names, if it is a plain file name with the right ending.
std::optional<AssetEntry> startAsset(LineReader& reader, AssetKind kind, std::string_view extension,
                                     const LineBody& body) {
    AssetEntry entry;
    entry.kind = kind;
    entry.fileName = std::string(body.name);
    entry.line = body.line;
    if (auto problem = checkFileName(entry.fileName, extension)) return reader.fail(*problem);
    return entry;
}

// Declared as text so that parseValue lets it through and readLength can apply the range with its
// own message.
constexpr KeySpec kLengthKeys[] = {{"seconds", ValueType::Text}};

// The length a sound or music line gives with seconds=, if any; false when it is malformed.
bool readLength(LineReader& reader, const Options& options, AssetEntry& entry) {
    const auto it = options.find("seconds");
    // Without the key, entry.seconds stays 0. A line cannot write that value itself, since
    // parseSeconds demands more than 0, so 0 clearly means that no length was given.
    if (it == options.end()) return true;
    const auto seconds = parseSeconds(it->second.text);
    if (!seconds) {
        reader.fail("bad length " + quoted(it->second.text) + " (seconds, above 0 up to 60)");
        return false;
    }
    entry.seconds = *seconds;
    return true;
}

void readPictureOrBackground(LineReader& reader, const LineBody& body, Manifest& manifest, bool background) {
    auto entry = startAsset(reader, background ? AssetKind::Background : AssetKind::Picture, ".png", body);
    if (!entry) return;
    if (auto picture = readPicture(reader, std::move(*entry), body.rest, background))
        manifest.entries.push_back(std::move(*picture));
}

void readPictureLine(LineReader& reader, const LineBody& body, Manifest& manifest) {
    readPictureOrBackground(reader, body, manifest, false);
}

void readBackgroundLine(LineReader& reader, const LineBody& body, Manifest& manifest) {
    readPictureOrBackground(reader, body, manifest, true);
}

// The style is a positional, so it may stand before or after seconds=. It is looked up after the
// options have been read, so a bad key is reported ahead of a bad style.
void readSoundLine(LineReader& reader, const LineBody& body, Manifest& manifest) {
    auto entry = startAsset(reader, AssetKind::Sound, ".mp3", body);
    if (!entry) return;
    const auto parts = reader.read(body.rest, 1, {kLengthKeys}, "sound");
    if (!parts) return;
    if (parts->positionals.empty()) {
        reader.fail("sound needs a style (" + joined(ManifestParser::soundStyles()) + ")");
        return;
    }
    entry->style = parts->positionals[0];
    if (!contains(ManifestParser::soundStyles(), entry->style)) {
        reader.fail("unknown sound style " + quoted(entry->style) + " (" +
                    joined(ManifestParser::soundStyles()) + ")");
        return;
    }
    if (readLength(reader, parts->options, *entry)) manifest.entries.push_back(std::move(*entry));
}

// No positional is allowed and no style is set, so entry.style stays empty for music.
void readMusicLine(LineReader& reader, const LineBody& body, Manifest& manifest) {
    auto entry = startAsset(reader, AssetKind::Music, ".mp3", body);
    if (!entry) return;
    const auto parts = reader.read(body.rest, 0, {kLengthKeys}, "music");
    if (parts && readLength(reader, parts->options, *entry)) manifest.entries.push_back(std::move(*entry));
}

constexpr std::size_t kLongestSentence = 200;

// One sentence, in double quotes, said aloud.
void readSpeechLine(LineReader& reader, const LineBody& body, Manifest& manifest) {
    auto entry = startAsset(reader, AssetKind::Speech, ".mp3", body);
    if (!entry) return;
    // The count is tested first so that rest[0] exists. The sentence bypasses LineReader::read, so
    // it may contain = without being taken for an option. The limit counts bytes, and letters
    // outside ASCII take several in UTF-8.
    if (body.rest.size() != 1 || body.rest[0].empty() || body.rest[0].size() > kLongestSentence) {
        reader.fail("speech needs one sentence in double quotes, of at most " +
                    std::to_string(kLongestSentence) + " characters");
        return;
    }
    entry->label = body.rest[0];
    manifest.entries.push_back(std::move(*entry));
}

void readParticleLine(LineReader& reader, const LineBody& body, Manifest& manifest) {
    static constexpr KeySpec kParticleKeys[] = {{"texture", ValueType::Text}, {"preset", ValueType::Text}};
    auto entry = startAsset(reader, AssetKind::Particle, ".plist", body);
    if (!entry) return;
    const auto parts = reader.read(body.rest, 0, {kParticleKeys}, "particle");
    if (!parts) return;
    const auto& presets = ManifestParser::particlePresets();
    const auto texture = parts->options.find("texture");
    const auto preset = parts->options.find("preset");
    // Only the presence of the texture is checked here; that it names a picture of the manifest is
    // checked once the lines have been read. An empty texture="" counts as missing.
    if (texture == parts->options.end() || texture->second.text.empty()) {
        reader.fail("particle needs texture=FILE.png");
        return;
    }
    if (preset == parts->options.end()) {
        reader.fail("particle needs preset=NAME (" + joined(presets) + ")");
        return;
    }
    if (!contains(presets, preset->second.text)) {
        reader.fail("unknown particle preset " + quoted(preset->second.text) + " (" + joined(presets) + ")");
        return;
    }
    entry->texture = texture->second.text;
    entry->style = preset->second.text;
    manifest.entries.push_back(std::move(*entry));
}

void readBodyLine(LineReader& reader, const LineBody& line, Manifest& manifest) {
    BodyEntry body{std::string(line.name), {}, {}, line.line};
    if (!isBodyName(body.name)) {
        reader.fail("body name " + quoted(body.name) + " should be letters, digits, - and _");
        return;
    }
    // An absent kind and an unknown one both give null and share one message. Past that test
    // `rest` is known to hold at least the kind, which makes the subspan(1) below valid.
    const BodyKindInfo* info = line.rest.empty() ? nullptr : Vocabulary::bodyKind(line.rest[0]);
    if (info == nullptr) {
        std::vector<std::string_view> kinds;
        for (const BodyKindInfo& known : Vocabulary::bodyKinds()) kinds.push_back(known.name);
        reader.fail("body needs a kind (" + joined(kinds) + ")");
        return;
    }
    body.kind = info->name;
    // The keys come from the kind just found, so a key that belongs to another kind of body is
    // reported as unknown.
    const auto parts = reader.read(line.rest.subspan(1), 0, {info->keys}, info->name);
    if (!parts) return;
    body.options = parts->options;
    manifest.bodies.push_back(std::move(body));
}

// The kinds of line the manifest knows, by their first word. A new kind is a row here and its
// reader above.
struct LineKind {
    std::string_view word;
    // What the word after the kind is: "file name" or "name".
    std::string_view names;
    void (*read)(LineReader& reader, const LineBody& body, Manifest& manifest);
};

// The order of the rows is the order in which kindWords lists them in the message for an unknown
// kind.
constexpr LineKind kLineKinds[] = {
    {.word = "picture", .names = "file name", .read = readPictureLine},
    {.word = "background", .names = "file name", .read = readBackgroundLine},
    {.word = "sound", .names = "file name", .read = readSoundLine},
    {.word = "music", .names = "file name", .read = readMusicLine},
    {.word = "particle", .names = "file name", .read = readParticleLine},
    {.word = "speech", .names = "file name", .read = readSpeechLine},
    {.word = "body", .names = "name", .read = readBodyLine},
};

// Matches the whole word, case included, and returns a pointer into the static table, or null for
// a word that is not there.
const LineKind* findLineKind(std::string_view word) {
    const auto* found = std::find_if(std::begin(kLineKinds), std::end(kLineKinds),
                                     [word](const LineKind& kind) { return kind.word == word; });
    return found == std::end(kLineKinds) ? nullptr : found;
}

// "picture, background, ... or body".
std::string kindWords() {
    std::string words;
    for (const LineKind& kind : kLineKinds) {
        // The last row is recognised by its address, so the loop variable has to be a reference; a
        // copy would never compare equal and the "or" would be lost.
        if (!words.empty()) words += &kind == std::end(kLineKinds) - 1 ? " or " : ", ";
        words += kind.word;
    }
    return words;
}

}  // namespace

// Returns the first body of that name, which decides between repeated ones, as those stay in the
// list. The pointer goes stale once `bodies` grows or is moved.
const BodyEntry* Manifest::body(std::string_view name) const {
    const auto it =
        std::find_if(bodies.begin(), bodies.end(), [name](const BodyEntry& b) { return b.name == name; });
    return it == bodies.end() ? nullptr : &*it;
}

const std::vector<std::string_view>& ManifestParser::soundStyles() {
    // Built on the first call and kept for the rest of the run, so callers may hold the reference,
    // and the views point at string literals.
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
        // Counted before blank and comment lines are skipped, so the numbers match those an editor
        // shows.
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still read, and a final newline does not add an empty
        // line, because the loop ends when the text is used up.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Removes the carriage return of Windows line ends, which would otherwise stick to the
        // last token.
        if (line.ends_with('\r')) line.remove_suffix(1);
        const auto first = line.find_first_not_of(" \t");
        // A # marks a comment only as the first character after the blanks; further along it
        // belongs to a token, as in colour=#ff8000. Skipping blank lines here also guarantees
        // parseLine at least one token.
        if (first == std::string_view::npos || line[first] == '#') continue;
        parseLine(line, number, manifest);
    }
    checkWholeManifest(manifest);
    // The whole-manifest messages were appended after those of the single lines, so the sort
    // brings them together by line. Being stable, it keeps messages for the same line in the order
    // they were found.
    std::stable_sort(manifest.errors.begin(), manifest.errors.end(),
                     [](const ManifestError& a, const ManifestError& b) { return a.line < b.line; });
    return manifest;
}

void ManifestParser::parseLine(std::string_view line, int number, Manifest& manifest) {
    LineReader reader(number, manifest.errors);
    const auto tokens = tokenize(line);
    if (!tokens) {
        reader.fail("a quote is not closed");
        return;
    }
    // Index 0 exists because parse passes on only lines with something other than blanks, and even
    // a bare pair of quotes gives a token.
    const LineKind* kind = findLineKind((*tokens)[0]);
    if (kind == nullptr) {
        reader.fail("unknown kind " + quoted((*tokens)[0]) + " (" + kindWords() + ")");
        return;
    }
    // Catches a missing name and an empty "" alike. checkFileName depends on this when it looks at
    // the first character.
    if (tokens->size() < 2 || (*tokens)[1].empty()) {
        reader.fail(std::string(kind->word) + " needs a " + std::string(kind->names));
        return;
    }
    // `tokens` must stay alive and unchanged through this call, since the name and the span refer
    // into it.
    kind->read(reader, {.name = (*tokens)[1], .rest = std::span(*tokens).subspan(2), .line = number},
               manifest);
}

void ManifestParser::checkWholeManifest(Manifest& manifest) {
    // Holds pointers into manifest.entries, so that vector must not change until the checks are
    // over; this is why repeated entries are noted by index and erased at the very end.
    std::map<std::string, const AssetEntry*, std::less<>> byName;
    std::vector<std::size_t> duplicates;
    for (std::size_t i = 0; i < manifest.entries.size(); ++i) {
        const AssetEntry& entry = manifest.entries[i];
        // emplace leaves an existing name alone and returns its element, so the first entry wins
        // and a third one is also reported against the first one's line. Names are compared across
        // kinds, so a sound and a music line cannot share a file.
        const auto [it, added] = byName.emplace(entry.fileName, &entry);
        if (added) continue;
        manifest.errors.push_back({entry.line, "file name " + quoted(entry.fileName) +
                                                   " already given on line " +
                                                   std::to_string(it->second->line)});
        duplicates.push_back(i);
    }
    std::map<std::string, int, std::less<>> bodyLines;
    for (const BodyEntry& body : manifest.bodies) {
        // Repeated bodies are reported but, unlike entries, not removed.
        const auto [it, added] = bodyLines.emplace(body.name, body.line);
        if (!added)
            manifest.errors.push_back({body.line, "body " + quoted(body.name) + " already given on line " +
                                                      std::to_string(it->second)});
    }
    for (const AssetEntry& entry : manifest.entries) {
        if (entry.kind == AssetKind::Particle) {
            const auto texture = byName.find(entry.texture);
            // Sharing the .png ending is not enough: a background cannot serve as a texture, only
            // an entry of kind Picture.
            if (texture == byName.end() || texture->second->kind != AssetKind::Picture)
                manifest.errors.push_back(
                    {entry.line, "texture " + quoted(entry.texture) + " is not a picture of this manifest"});
        }
        const auto bodyName = entry.options.find("body");
        if (bodyName == entry.options.end()) continue;
        const BodyEntry* body = manifest.body(bodyName->second.text);
        const ShapeInfo* shape = Vocabulary::shape(entry.style);
        if (body == nullptr) {
            manifest.errors.push_back(
                {entry.line, "body " + quoted(bodyName->second.text) + " is not given"});
            continue;
        }
        const BodyKindInfo* kind = Vocabulary::bodyKind(body->kind);
        // The kinds are compared only when both lookups succeed. A body kind missing from the
        // shape's list is an error, and the message names the kinds that would fit.
        if (shape != nullptr && kind != nullptr &&
            std::find(shape->bodies.begin(), shape->bodies.end(), kind->kind) == shape->bodies.end()) {
            std::vector<std::string_view> kinds;
            for (BodyKind k : shape->bodies) kinds.push_back(Vocabulary::nameOf(k));
            manifest.errors.push_back({entry.line, "shape " + quoted(entry.style) + " is drawn on a " +
                                                       joined(kinds) + ", not on the " + body->kind + " " +
                                                       quoted(body->name)});
        }
    }
    // Goes from the highest index down, because erasing shifts what follows. With 2 and 5 noted,
    // erasing 2 first would move entry 5 to place 4, and the wrong one would go next.
    for (auto it = duplicates.rbegin(); it != duplicates.rend(); ++it)
        manifest.entries.erase(manifest.entries.begin() + static_cast<std::ptrdiff_t>(*it));
}

}  // namespace artgen
