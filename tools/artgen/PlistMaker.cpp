/*
 * Turns a particle entry into the text of an XML property list. The entry's style selects one of
 * four constant presets, and make walks the fixed key list, asking the preset for each value and
 * writing zero where it has none. PlistWriter collects the elements in call order, between the
 * header from its constructor and the closing tags from finish. A compile-time check ties the two
 * tables together, so a preset cannot hold a key that would be left out of the file.
 */
#include "tools/artgen/PlistMaker.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string_view>

namespace artgen {

namespace {

// The value is a float even for whole-number keys; make converts those to int when it writes them.
struct Setting {
    std::string_view key;
    float value;
};

// The span views one of the constant arrays below, which last as long as the program, so presets
// can be copied and pointed to freely.
struct Preset {
    std::string_view name;
    std::span<const Setting> settings;  // keys not listed are zero
};

// Gravity mode throughout. The shower and the air are emitted towards the lower right and the
// upper right: the scenes that use them turn them by 100° and −100°, so the spray leaves to the
// left of the tool.
constexpr Setting kShower[] = {{"maxParticles", 150},
                               {"duration", -1},
                               {"angle", 280},
                               {"angleVariance", 10},
                               {"speed", 320},
                               {"speedVariance", 40},
                               {"particleLifespan", 0.5f},
                               {"particleLifespanVariance", 0.15f},
                               {"startParticleSize", 18},
                               {"startParticleSizeVariance", 6},
                               {"finishParticleSize", 10},
                               {"finishParticleSizeVariance", 4},
                               {"sourcePositionVariancex", 12},
                               {"sourcePositionVariancey", 4},
                               {"startColorRed", 0.55f},
                               {"startColorGreen", 0.8f},
                               {"startColorBlue", 1},
                               {"startColorAlpha", 0.9f},
                               {"startColorVarianceGreen", 0.05f},
                               {"startColorVarianceAlpha", 0.1f},
                               {"finishColorRed", 0.7f},
                               {"finishColorGreen", 0.9f},
                               {"finishColorBlue", 1}};

// Soft puffs that grow from about 24 to 70 while they fade: finishColorAlpha is not listed, so it
// is written as zero. A variance spreads a value both ways, so the angle runs from 68° to 92° and
// the lifespan from 0.4 to 0.8 seconds. At speed 220 an average puff travels about 132 units in
// its 0.6 seconds.
constexpr Setting kAir[] = {{"maxParticles", 80},
                            {"duration", -1},
                            {"angle", 80},
                            {"angleVariance", 12},
                            {"speed", 220},
                            {"speedVariance", 30},
                            {"particleLifespan", 0.6f},
                            {"particleLifespanVariance", 0.2f},
                            {"startParticleSize", 24},
                            {"startParticleSizeVariance", 8},
                            {"finishParticleSize", 70},
                            {"finishParticleSizeVariance", 15},
                            {"rotationStartVariance", 180},
                            {"rotationEndVariance", 180},
                            {"sourcePositionVariancex", 10},
                            {"sourcePositionVariancey", 10},
                            {"startColorRed", 1},
                            {"startColorGreen", 1},
                            {"startColorBlue", 1},
                            {"startColorAlpha", 0.5f},
                            {"startColorVarianceAlpha", 0.1f},
                            {"finishColorRed", 1},
                            {"finishColorGreen", 1},
                            {"finishColorBlue", 1}};

constexpr Setting kTrail[] = {{"maxParticles", 150},
                              {"duration", -1},
                              {"angle", 90},
                              {"angleVariance", 360},
                              {"speed", 60},
                              {"speedVariance", 20},
                              {"particleLifespan", 0.8f},
                              {"particleLifespanVariance", 0.3f},
                              {"startParticleSize", 60},
                              {"startParticleSizeVariance", 20},
                              {"finishParticleSize", 12},
                              {"finishParticleSizeVariance", 6},
                              {"rotationStartVariance", 180},
                              {"rotationEnd", 360},
                              {"rotationEndVariance", 180},
                              {"sourcePositionVariancex", 20},
                              {"sourcePositionVariancey", 20},
                              {"gravityy", -30},
                              {"startColorRed", 1},
                              {"startColorGreen", 0.9f},
                              {"startColorBlue", 0.4f},
                              {"startColorAlpha", 1},
                              {"startColorVarianceGreen", 0.1f},
                              {"startColorVarianceBlue", 0.2f},
                              {"finishColorRed", 1},
                              {"finishColorGreen", 1},
                              {"finishColorBlue", 1}};

// The celebration: white stars in every direction that keep their size.
constexpr Setting kBurst[] = {{"maxParticles", 100},
                              {"duration", 0.3f},
                              {"angle", 90},
                              {"angleVariance", 360},
                              {"speed", 20},
                              {"speedVariance", 5},
                              {"particleLifespan", 1},
                              {"particleLifespanVariance", 0.5f},
                              {"startParticleSize", 30},
                              {"startParticleSizeVariance", 10},
                              {"finishParticleSize", 30},
                              {"finishParticleSizeVariance", 10},
                              {"rotationStartVariance", 180},
                              {"rotationEndVariance", 180},
                              {"sourcePositionVariancex", 100},
                              {"sourcePositionVariancey", 100},
                              {"startColorRed", 1},
                              {"startColorGreen", 1},
                              {"startColorBlue", 1},
                              {"startColorAlpha", 1},
                              {"startColorVarianceRed", 1},
                              {"startColorVarianceGreen", 1},
                              {"startColorVarianceBlue", 1},
                              {"startColorVarianceAlpha", 1},
                              {"finishColorRed", 1},
                              {"finishColorGreen", 1},
                              {"finishColorBlue", 1},
                              {"finishColorAlpha", 1},
                              {"finishColorVarianceRed", 1},
                              {"finishColorVarianceGreen", 1},
                              {"finishColorVarianceBlue", 1},
                              {"finishColorVarianceAlpha", 1}};

// The first preset is also the fallback in make for a style that matches no name, so moving
// another one to the front changes what such entries get. The burst alone has a limited duration
// and a finishColorAlpha above zero; the others emit without end and fade out.
constexpr Preset kPresets[] = {{"shower", kShower}, {"air", kAir}, {"trail", kTrail}, {"burst", kBurst}};

// Every number key of the file, in the order written; the integers are written without a point.
constexpr std::string_view kIntegerKeys[] = {"maxParticles", "emitterType"};
// A key needs a place here to reach the file, even if a preset sets it. No preset lists
// emitterType, so it is written as 0, which is gravity mode, and the radius keys are written as
// zeros beside it. numberKeys hands this same list to callers.
constexpr std::string_view kNumberKeys[] = {"maxParticles",
                                            "duration",
                                            "emitterType",
                                            "angle",
                                            "angleVariance",
                                            "speed",
                                            "speedVariance",
                                            "particleLifespan",
                                            "particleLifespanVariance",
                                            "startParticleSize",
                                            "startParticleSizeVariance",
                                            "finishParticleSize",
                                            "finishParticleSizeVariance",
                                            "rotationStart",
                                            "rotationStartVariance",
                                            "rotationEnd",
                                            "rotationEndVariance",
                                            "sourcePositionx",
                                            "sourcePositiony",
                                            "sourcePositionVariancex",
                                            "sourcePositionVariancey",
                                            "gravityx",
                                            "gravityy",
                                            "radialAcceleration",
                                            "radialAccelVariance",
                                            "tangentialAcceleration",
                                            "tangentialAccelVariance",
                                            "maxRadius",
                                            "maxRadiusVariance",
                                            "minRadius",
                                            "minRadiusVariance",
                                            "rotatePerSecond",
                                            "rotatePerSecondVariance",
                                            "startColorRed",
                                            "startColorGreen",
                                            "startColorBlue",
                                            "startColorAlpha",
                                            "startColorVarianceRed",
                                            "startColorVarianceGreen",
                                            "startColorVarianceBlue",
                                            "startColorVarianceAlpha",
                                            "finishColorRed",
                                            "finishColorGreen",
                                            "finishColorBlue",
                                            "finishColorAlpha",
                                            "finishColorVarianceRed",
                                            "finishColorVarianceGreen",
                                            "finishColorVarianceBlue",
                                            "finishColorVarianceAlpha"};

// A misspelt key would silently read as zero.
consteval bool everySettingIsAKey() {
    // Runs in the compiler over all presets and stops at the first key that is not found. Keys are
    // compared by their characters, including upper and lower case, so "gravityY" would be
    // rejected where "gravityy" passes.
    for (const Preset& preset : kPresets) {
        for (const Setting& setting : preset.settings) {
            if (std::find(std::begin(kNumberKeys), std::end(kNumberKeys), setting.key) ==
                std::end(kNumberKeys))
                return false;
        }
    }
    return true;
}
// A wrong key therefore stops the build. The check covers the spelling of keys, not their values,
// nor whether a preset names one key twice.
static_assert(everySettingIsAKey(), "a preset names a key that the file does not have");

// Together the two factors give additive blending: the particle's colour times its alpha is added
// to what is already on the screen. A channel of 0.5 at alpha 0.5 adds 0.25, so overlapping
// particles grow brighter and black parts of a texture leave no mark.
constexpr int kBlendSourceAlpha = 770;  // GL_SRC_ALPHA
constexpr int kBlendOne = 1;            // GL_ONE

// Builds the document as one growing string. It does not look back at what it has written, so the
// order of calls is the order in the file, and a key written twice would appear twice.
class PlistWriter {
public:
    // Opens the plist and dict elements that finish closes. The XML declaration has to be the very
    // first text of the document, so nothing may be put in front of it.
    PlistWriter() {
        m_text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n<dict>\n";
    }
    void real(std::string_view key, float value) {
        // Large enough for any float in its shortest form, so the conversion cannot run out of
        // room.
        std::array<char, 32> digits{};
        // Without a format argument, to_chars writes the fewest digits that read back as the same
        // float and uses a point whatever the locale is: 0.55f becomes "0.55" and 320 becomes
        // "320". It adds no terminating zero, so the length is taken from the returned end
        // pointer.
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        entry(key, "real", std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
    }
    void integer(std::string_view key, int value) { entry(key, "integer", std::to_string(value)); }
    void text(std::string_view key, std::string_view value) {
        // Escaped one character at a time into a new string, so the & of an inserted "&lt;" is not
        // escaped again: "A&B<C" becomes "A&amp;B&lt;C". Quotes may stand as they are in element
        // text, and the bytes of UTF-8 characters pass through unchanged because the three special
        // characters are ASCII.
        std::string escaped;
        for (char c : value) {
            if (c == '&')
                escaped += "&amp;";
            else if (c == '<')
                escaped += "&lt;";
            else if (c == '>')
                escaped += "&gt;";
            else
                escaped += c;
        }
        entry(key, "string", escaped);
    }
    // Callable on an rvalue alone, which makes the caller write std::move and shows that the
    // writer is used up: its text is moved into the result, and nothing should be added
    // afterwards.
    [[nodiscard]] std::string finish() && { return std::move(m_text) + "</dict>\n</plist>\n"; }

private:
    // Writes key and value exactly as given. The keys are constants of this file without special
    // characters, and free text has to come through text, which escapes it first.
    void entry(std::string_view key, std::string_view type, std::string_view value) {
        m_text.append("    <key>").append(key).append("</key>\n    <").append(type).append(">");
        m_text.append(value).append("</").append(type).append(">\n");
    }
    std::string m_text;
};

}  // namespace

// The span points at a constant array, so it stays valid for the whole run, and its order is the
// order in the file.
std::span<const std::string_view> PlistMaker::numberKeys() {
    return kNumberKeys;
}

// The result depends on the entry's file name, style and texture and on the constant tables, so
// the same entry gives the same text on every run and from any thread.
std::string PlistMaker::make(const AssetEntry& entry) {
    // Starting from the first preset means the pointer cannot be null: an empty or unknown style
    // simply leaves the shower chosen.
    const Preset* preset = &kPresets[0];
    for (const Preset& candidate : kPresets) {
        if (candidate.name == entry.style) preset = &candidate;
    }
    // Captures the pointer by value, so it has to come after the loop that settles the preset. For
    // "gravityy" it gives -30 with the trail and 0 with the other three.
    const auto valueOf = [preset](std::string_view key) {
        // The first match wins if a preset lists a key twice.
        const auto it = std::find_if(preset->settings.begin(), preset->settings.end(),
                                     [key](const Setting& setting) { return setting.key == key; });
        return it == preset->settings.end() ? 0.0f : it->value;
    };
    PlistWriter out;
    // Cuts at the last dot: "spark.blue.plist" gives "spark.blue". Without a dot, rfind returns
    // npos and substr keeps the whole name.
    out.text("configName", entry.fileName.substr(0, entry.fileName.rfind('.')));
    for (std::string_view key : kNumberKeys) {
        // Keys in kIntegerKeys go out as integer elements, so 150 is written as
        // <integer>150</integer>, while a key such as duration becomes <real>-1</real> even though
        // its value is whole. The cast would drop a fraction, so values for integer keys should be
        // whole numbers.
        if (std::find(std::begin(kIntegerKeys), std::end(kIntegerKeys), key) != std::end(kIntegerKeys))
            out.integer(key, static_cast<int>(valueOf(key)));
        else
            out.real(key, valueOf(key));
    }
    // The blend factors are the same for all presets and are not in kNumberKeys, so they are
    // written separately after the loop.
    out.integer("blendFuncSource", kBlendSourceAlpha);
    out.integer("blendFuncDestination", kBlendOne);
    // The texture is referred to by name and its image is not embedded, so that name must be one
    // the program loading the file can find.
    out.text("textureFileName", entry.texture);
    return std::move(out).finish();
}

}  // namespace artgen
