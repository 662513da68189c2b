/*
 * Checks how particle descriptions in XML property lists are read, from raw bytes to a
 * ParticleConfig or nothing. Documents are put together as strings, by plist() where the usual
 * wrapper is wanted, and passed to parseParticleConfig along with a file name that turns up in log
 * messages. LogCapture collects those messages so that tests can check how many lines a load
 * writes. The cases cover number formats, defaults, blend values, limits on extreme input and
 * malformed documents, and one test runs an emitter on the clamped values to see that they stay
 * finite.
 */
#include "engine/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleEmitter.h"

namespace stage {
namespace {

// A view that owns nothing, so the string must outlive it. A temporary passed within the same call
// expression is fine, since it lives until the whole call is done; keeping the span beyond that
// would leave it dangling.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Wraps the entries in the header, document type and root element of a property list. They go in
// as they are, without escaping, so callers can also pass broken content on purpose.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           entries + "</dict></plist>";
}

// Collects log lines for the duration of a test.
class LogCapture {
public:
    // setLogSink returns the sink it replaces, which is kept so that it can be put back. The new
    // sink captures `this`, so the object must stay where it is while it is installed.
    LogCapture() : m_previous(setLogSink([this](std::string_view line) { m_lines.emplace_back(line); })) {}
    // Puts the earlier sink back before the members are destroyed, so no log line can reach a dead
    // vector. Nested captures have to end in the reverse order of their creation, which scopes do
    // by themselves.
    ~LogCapture() { setLogSink(m_previous); }
    // A copy would put the old sink back a second time, while the installed sink would still write
    // into the first object.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
    // Declared after m_lines on purpose: members are initialised in this order, and initialising
    // this one installs the sink. The vector must already exist by then.
    LogSink m_previous;
};

// A description as a tool writes it: numbers in every element kind the format allows.
const std::string kSparkle = plist(R"(
    <key>configName</key><string>sparkle</string>
    <key>maxParticles</key><integer>120</integer>
    <key>particleLifespan</key><real>1.5</real>
    <key>duration</key><real>-1.0</real>
    <key>emitterType</key><real>0</real>
    <key>speed</key><string> 42.5 </string>
    <key>gravityy</key><integer>-30</integer>
    <key>startColorAlpha</key><true/>
    <key>finishColorAlpha</key><false/>
    <key>sourcePositionx</key><real>512</real>
    <key>blendFuncSource</key><integer>770</integer>
    <key>blendFuncDestination</key><integer>1</integer>
    <key>textureFileName</key><string>star1.png</string>
    <key>textureImageData</key><string>H4sIAAAAAAAAA+3BMQEAAADCoPVP</string>
)");

// The sample mixes element kinds: whole numbers for float fields, a number in a string with spaces
// around it, and true and false read as 1 and 0. It also holds keys that the checks below do not
// look at, such as configName and sourcePositionx.
TEST(ParticleConfig, ReadsEveryKindOfValue) {
    LogCapture log;
    const std::optional<ParticleConfig> config = parseParticleConfig(bytesOf(kSparkle), "sparkle.plist");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxParticles, 120);
    EXPECT_FLOAT_EQ(config->particleLifespan, 1.5f);
    EXPECT_FLOAT_EQ(config->duration, -1.0f);
    EXPECT_EQ(config->emitterType, EmitterMode::Gravity);
    EXPECT_FLOAT_EQ(config->speed, 42.5f);
    EXPECT_FLOAT_EQ(config->gravity.y, -30.0f);
    EXPECT_FLOAT_EQ(config->startColor.a, 1.0f);
    EXPECT_FLOAT_EQ(config->finishColor.a, 0.0f);
    EXPECT_EQ(config->blend, BlendFunc::additive());
    EXPECT_EQ(config->textureFileName, "star1.png");
    // Not a key in the file but worked out from two others: 120 particles over a lifespan of 1.5 s
    // make 80 per second.
    EXPECT_FLOAT_EQ(config->emissionRate, 80.0f);
    // A complete, valid description is read without a word in the log, even with the extra keys.
    EXPECT_TRUE(log.lines().empty());
}

// Pairs a key as it is spelled in the file with a function that reads the field it should end up
// in. Several tests go through the same table, so a new float key needs just one row to be covered
// by them.
struct KeyCase {
    const char* key;
    std::function<float(const ParticleConfig&)> field;
};

// Every float key lands in its own field: each gets a distinct value, so two keys swapped or one
// key written into its neighbour's field shows up.
const KeyCase kFloatKeys[] = {
    {"duration", [](const ParticleConfig& c) { return c.duration; }},
    {"angle", [](const ParticleConfig& c) { return c.angle; }},
    {"angleVariance", [](const ParticleConfig& c) { return c.angleVariance; }},
    {"speed", [](const ParticleConfig& c) { return c.speed; }},
    {"speedVariance", [](const ParticleConfig& c) { return c.speedVariance; }},
    {"particleLifespan", [](const ParticleConfig& c) { return c.particleLifespan; }},
    {"particleLifespanVariance", [](const ParticleConfig& c) { return c.particleLifespanVariance; }},
    {"startParticleSize", [](const ParticleConfig& c) { return c.startParticleSize; }},
    {"startParticleSizeVariance", [](const ParticleConfig& c) { return c.startParticleSizeVariance; }},
    {"finishParticleSize", [](const ParticleConfig& c) { return c.finishParticleSize; }},
    {"finishParticleSizeVariance", [](const ParticleConfig& c) { return c.finishParticleSizeVariance; }},
    {"rotationStart", [](const ParticleConfig& c) { return c.rotationStart; }},
    {"rotationStartVariance", [](const ParticleConfig& c) { return c.rotationStartVariance; }},
    {"rotationEnd", [](const ParticleConfig& c) { return c.rotationEnd; }},
    {"rotationEndVariance", [](const ParticleConfig& c) { return c.rotationEndVariance; }},
    {"sourcePositionVariancex", [](const ParticleConfig& c) { return c.sourcePositionVariance.x; }},
    {"sourcePositionVariancey", [](const ParticleConfig& c) { return c.sourcePositionVariance.y; }},
    {"gravityx", [](const ParticleConfig& c) { return c.gravity.x; }},
    {"gravityy", [](const ParticleConfig& c) { return c.gravity.y; }},
    {"radialAcceleration", [](const ParticleConfig& c) { return c.radialAcceleration; }},
    {"radialAccelVariance", [](const ParticleConfig& c) { return c.radialAccelVariance; }},
    {"tangentialAcceleration", [](const ParticleConfig& c) { return c.tangentialAcceleration; }},
    {"tangentialAccelVariance", [](const ParticleConfig& c) { return c.tangentialAccelVariance; }},
    {"maxRadius", [](const ParticleConfig& c) { return c.maxRadius; }},
    {"maxRadiusVariance", [](const ParticleConfig& c) { return c.maxRadiusVariance; }},
    {"minRadius", [](const ParticleConfig& c) { return c.minRadius; }},
    {"minRadiusVariance", [](const ParticleConfig& c) { return c.minRadiusVariance; }},
    {"rotatePerSecond", [](const ParticleConfig& c) { return c.rotatePerSecond; }},
    {"rotatePerSecondVariance", [](const ParticleConfig& c) { return c.rotatePerSecondVariance; }},
    {"startColorRed", [](const ParticleConfig& c) { return c.startColor.r; }},
    {"startColorGreen", [](const ParticleConfig& c) { return c.startColor.g; }},
    {"startColorBlue", [](const ParticleConfig& c) { return c.startColor.b; }},
    {"startColorAlpha", [](const ParticleConfig& c) { return c.startColor.a; }},
    {"startColorVarianceRed", [](const ParticleConfig& c) { return c.startColorVariance.r; }},
    {"startColorVarianceGreen", [](const ParticleConfig& c) { return c.startColorVariance.g; }},
    {"startColorVarianceBlue", [](const ParticleConfig& c) { return c.startColorVariance.b; }},
    {"startColorVarianceAlpha", [](const ParticleConfig& c) { return c.startColorVariance.a; }},
    {"finishColorRed", [](const ParticleConfig& c) { return c.finishColor.r; }},
    {"finishColorGreen", [](const ParticleConfig& c) { return c.finishColor.g; }},
    {"finishColorBlue", [](const ParticleConfig& c) { return c.finishColor.b; }},
    {"finishColorAlpha", [](const ParticleConfig& c) { return c.finishColor.a; }},
    {"finishColorVarianceRed", [](const ParticleConfig& c) { return c.finishColorVariance.r; }},
    {"finishColorVarianceGreen", [](const ParticleConfig& c) { return c.finishColorVariance.g; }},
    {"finishColorVarianceBlue", [](const ParticleConfig& c) { return c.finishColorVariance.b; }},
    {"finishColorVarianceAlpha", [](const ParticleConfig& c) { return c.finishColorVariance.a; }},
};

// Gives 0.25, 1.25, 2.25 and so on. A quarter is exact in binary and survives being printed with
// six decimals, and the fraction would expose a value that was cut to a whole number on the way.
float distinctValue(std::size_t index) {
    return 0.25f + static_cast<float>(index);
}

TEST(ParticleConfig, ReadsEachFloatKeyIntoItsOwnField) {
    std::string entries;
    for (std::size_t i = 0; i < std::size(kFloatKeys); ++i) {
        // std::to_string prints a fixed six decimals, so the first entry reads 0.250000. All keys
        // go into one document, since a mix-up between two fields only shows when both are set.
        entries += std::string("<key>") + kFloatKeys[i].key + "</key><real>" +
                   std::to_string(distinctValue(i)) + "</real>";
    }
    const std::optional<ParticleConfig> config = parseParticleConfig(bytesOf(plist(entries)), "all.plist");
    ASSERT_TRUE(config);
    for (std::size_t i = 0; i < std::size(kFloatKeys); ++i) {
        // Colour keys stand late in the table and get values far above 1, so this also requires
        // such values to come through unchanged.
        EXPECT_FLOAT_EQ(kFloatKeys[i].field(*config), distinctValue(i)) << kFloatKeys[i].key;
    }
}

TEST(ParticleConfig, MissingKeysKeepTheirDefaults) {
    const std::optional<ParticleConfig> config = parseParticleConfig(bytesOf(plist("")), "empty.plist");
    ASSERT_TRUE(config);
    // Compared with a default-constructed config rather than with numbers written here, so a
    // changed default does not break the test.
    const ParticleConfig defaults;
    for (const KeyCase& key : kFloatKeys) EXPECT_FLOAT_EQ(key.field(*config), key.field(defaults)) << key.key;
    EXPECT_EQ(config->maxParticles, 0);
    // The rate is derived from the count, so no particles must give 0. A NaN from the division
    // would fail this check too.
    EXPECT_FLOAT_EQ(config->emissionRate, 0.0f);
    EXPECT_EQ(config->blend, defaults.blend);
    EXPECT_TRUE(config->textureFileName.empty());
}

TEST(ParticleConfig, ReadsRadiusEmitterType) {
    const std::optional<ParticleConfig> config =
        parseParticleConfig(bytesOf(plist("<key>emitterType</key><real>1</real>")), "ring.plist");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->emitterType, EmitterMode::Radius);
}

TEST(ParticleConfig, MapsGlBlendValuesAndFallsBackOnUnknownOnes) {
    // `src` and `dst` are whole elements with their tags, so a case can choose the element kind as
    // well as the value.
    struct Case {
        const char* src;
        const char* dst;
        BlendFunc expected;
    };
    // 770 is GL_SRC_ALPHA and 1 is GL_ONE; followed by 771 both read as the normal blend. In the
    // last row neither value is a known factor, 12345 being unknown and 770.5 not whole, and the
    // result is One with OneMinusSrcAlpha.
    const Case cases[] = {
        {"<integer>1</integer>", "<integer>771</integer>", BlendFunc::normal()},
        // Straight-alpha blends read as their premultiplied equivalents.
        {"<real>770.0</real>", "<real>1</real>", BlendFunc::additive()},
        {"<integer>770</integer>", "<integer>771</integer>", BlendFunc::normal()},
        {"<integer>0</integer>", "<string>769</string>", BlendFunc::eraseByColor()},
        {"<integer>774</integer>", "<integer>772</integer>", {BlendFactor::DstColor, BlendFactor::DstAlpha}},
        {"<integer>12345</integer>", "<real>770.5</real>", {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}},
    };
    for (const Case& c : cases) {
        const std::string entries =
            std::string("<key>blendFuncSource</key>") + c.src + "<key>blendFuncDestination</key>" + c.dst;
        const std::optional<ParticleConfig> config =
            parseParticleConfig(bytesOf(plist(entries)), "blend.plist");
        ASSERT_TRUE(config);
        EXPECT_EQ(config->blend, c.expected) << c.src << " / " << c.dst;
    }
}

TEST(ParticleConfig, ClampsMaxParticlesToASafeRange) {
    struct Case {
        const char* value;
        int expected;
    };
    // Negative counts become 0 and counts that are too high become the limit. 1e12 does not fit a
    // 32-bit int, so it has to be limited while it is still a floating-point number; converting
    // first would be undefined behaviour.
    const Case cases[] = {{"<integer>-5</integer>", 0},
                          {"<integer>100001</integer>", kParticleLimit},
                          {"<real>1e12</real>", kParticleLimit},
                          {"<real>250.0</real>", 250}};
    for (const Case& c : cases) {
        const std::string entries =
            std::string("<key>maxParticles</key>") + c.value + "<key>particleLifespan</key><real>2</real>";
        const std::optional<ParticleConfig> config =
            parseParticleConfig(bytesOf(plist(entries)), "many.plist");
        ASSERT_TRUE(config) << c.value;
        EXPECT_EQ(config->maxParticles, c.expected) << c.value;
        // The rate must follow from the clamped count, not from the number in the file: 250 over 2
        // s gives 125, and -5 gives 0.
        EXPECT_FLOAT_EQ(config->emissionRate, static_cast<float>(c.expected) / 2.0f) << c.value;
    }
}

TEST(ParticleConfig, TheWorstCountAndLifespanAreBoundedOnLoad) {
    // A huge count over a tiny lifespan is the worst case for the division behind the emission
    // rate. Even 250 particles over 1e-38 s would be 2.5e40 per second, more than a float can
    // hold, so the rate needs a bound of its own.
    const std::string entries =
        "<key>maxParticles</key><real>1e9</real><key>particleLifespan</key><real>1e-38</real>";
    LogCapture log;
    const std::optional<ParticleConfig> config = parseParticleConfig(bytesOf(plist(entries)), "storm.plist");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxParticles, kParticleLimit);
    EXPECT_LE(config->emissionRate, kMaxEmissionRate);
    ASSERT_EQ(log.lines().size(), 1u);
    // Names the count alone: the tiny lifespan is not listed as clamped, although the rate that
    // comes from it is bounded.
    EXPECT_EQ(log.lines()[0], "[particle] storm.plist: out-of-range values clamped: maxParticles");
}

TEST(ParticleConfig, ExtremeValuesAreClampedIntoRangesThatKeepParticlesFinite) {
    // Just inside the range of a float, so both values parse as finite numbers. Trouble would only
    // come later, when a variance is added to them or they build up over many steps.
    for (const char* extreme : {"3.4e38", "-3.4e38"}) {
        SCOPED_TRACE(extreme);
        std::string entries = std::string("<key>maxParticles</key><integer>200</integer>") +
                              "<key>particleLifespan</key><real>" + extreme + "</real>";
        for (const KeyCase& key : kFloatKeys) {
            // particleLifespan is already in the document and must not appear twice; duration is
            // left out so that it keeps its default.
            if (std::string_view(key.key) == "particleLifespan" || std::string_view(key.key) == "duration")
                continue;
            entries += std::string("<key>") + key.key + "</key><real>" + extreme + "</real>";
        }
        // Gravity and radius emitters use different fields to move their particles, so each
        // extreme is tried with both.
        for (const char* mode : {"0", "1"}) {
            LogCapture log;
            std::optional<ParticleConfig> config = parseParticleConfig(
                bytesOf(plist(entries + "<key>emitterType</key><real>" + mode + "</real>")), "extreme.plist");
            ASSERT_TRUE(config);
            // Dozens of values are out of range here, yet they are reported together in one line.
            EXPECT_EQ(log.lines().size(), 1u);
            // Whatever the file said, a minute of simulation gives only finite particles.
            config->particleLifespan = std::max(config->particleLifespan, 60.0f);
            // The lifespan is raised to at least 60 s so that particles can age through the whole
            // run, and a fixed rate of 100 per second replaces the one derived from the extreme
            // values.
            config->emissionRate = 100.0f;
            ParticleEmitter emitter(*config);
            // A fixed seed makes the run repeatable, so a failure shows up again with the same
            // particle.
            Random random(7);
            // 3600 steps of 1/60 s make the minute. Values that grow a little each step get time
            // to overflow if their limits are too wide.
            for (int step = 0; step < 3600; ++step) emitter.update(1.0f / 60.0f, {}, random);
            // Without living particles the loop below would check nothing and the test would pass
            // for no reason.
            ASSERT_GT(emitter.particleCount(), 0);
            for (int i = 0; i < emitter.particleCount(); ++i) {
                const Particle& p = emitter.particle(i);
                // Positions and sizes are checked together with the rates that change them, since
                // an infinite rate would spoil the value at the next update.
                for (float v : {p.pos.x, p.pos.y, p.size, p.rotation, p.color.r, p.color.a, p.dir.x, p.radius,
                                p.angle, p.deltaSize, p.deltaRotation, p.deltaRadius, p.deltaColor.r}) {
                    ASSERT_TRUE(std::isfinite(v)) << "mode " << mode << ", particle " << i;
                }
            }
        }
    }
}

TEST(ParticleConfig, RejectsMalformedDocumentsWithOneLogLine) {
    // `text` is a std::string and not a C string because one case contains a zero byte in the
    // middle.
    struct Case {
        const char* name;
        std::string text;
    };
    // One bad entry is enough to reject the whole document; nothing is returned in part. Numbers
    // must be readable to the last character, so 1.5x fails although it starts with a valid
    // number, and nan is refused although the C library's number parser would accept it. The
    // binary case passes its length of 11, eight letters and digits plus three raw bytes, as the
    // text would otherwise end at the zero byte.
    const Case cases[] = {
        {"empty", ""},
        {"not xml", "maxParticles = 50"},
        {"binary", std::string("bplist00\0\x01\x02", 11)},
        {"no dict", "<plist version=\"1.0\"><array><real>1</real></array></plist>"},
        {"unterminated", "<plist><dict><key>speed</key><real>20</real>"},
        {"word for a number", plist("<key>speed</key><real>fast</real>")},
        {"trailing garbage", plist("<key>angle</key><real>1.5x</real>")},
        {"not a number", plist("<key>gravityx</key><string>nan</string>")},
        {"empty number", plist("<key>maxParticles</key><integer></integer>")},
        {"nested value", plist("<key>duration</key><dict><key>a</key><real>1</real></dict>")},
        {"key without value", plist("<key>speed</key>")},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(parseParticleConfig(bytesOf(c.text), "bad.plist")) << c.name;
        // An assertion that stops the test, because the next line reads the first log entry and
        // would go out of bounds if there were none.
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        // rfind with position 0 can only match at the very start, so this asks whether the line
        // begins with the tag and file name. The wording after that is left open.
        EXPECT_EQ(log.lines()[0].rfind("[particle] bad.plist", 0), 0u) << c.name << ": " << log.lines()[0];
    }
}

// The dictionary may be the root element itself, with no XML header, document type or plist
// element around it. What counts is that a dictionary is found: the rejected "no dict" case has
// the wrapper but holds an array.
TEST(ParticleConfig, AcceptsABareDictionaryWithoutPlistWrapper) {
    const std::string text = "<dict><key>maxParticles</key><integer>7</integer></dict>";
    const std::optional<ParticleConfig> config = parseParticleConfig(bytesOf(text), "bare.plist");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxParticles, 7);
}

}  // namespace
}  // namespace stage
