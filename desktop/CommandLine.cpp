/*
 * Turns the words of the command line into a set of options or a one-line error message, and
 * builds the help text. A cursor walks the words from left to right: flags are set on the spot,
 * while an option that takes a value is looked up in a list and handed with its value to one
 * function that converts and stores it. The first error ends the walk. Rules about which options
 * go together are checked after the last word, so they do not depend on the order in which the
 * options were given.
 */
#include "desktop/CommandLine.h"

#include <charconv>
#include <cmath>

#include "desktop/Script.h"

namespace {

// The limit itself is accepted: 16384 passes, 16385 is refused.
constexpr int kMaxSide = 16384;

// The times a run accepts, as the messages put them.
std::string secondsRange() {
    // The cast drops the fraction; to_string on a double would print six decimals.
    return "seconds from 0 to " + std::to_string(static_cast<long>(Script::kLongestRunSeconds)) +
           ", a day of play";
}

// Accepts the text only when the number uses up all of it: "12px" stops at the p and is refused,
// as are a leading space or plus sign. A number too large for T comes back as an error from
// from_chars, not as a wrapped value.
template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// from_chars also reads "inf" and "nan". The isfinite test is what stops NaN, since both range
// comparisons are false for it. Exponents work too: "1e3" is 1000 seconds.
std::optional<double> parseSeconds(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < 0.0 ||
        value > Script::kLongestRunSeconds)
        return std::nullopt;
    return value;
}

bool parseSize(std::string_view text, DesktopOptions& options) {
    // Splits at the first x, so "1920x1080x2" leaves "1080x2" as the height, which parseWhole
    // refuses because it stops at the second x.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto width = parseWhole<int>(text.substr(0, x));
    const auto height = parseWhole<int>(text.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0 || *width > kMaxSide || *height > kMaxSide)
        return false;
    // Stored only once both sides have passed, so a refused size never leaves half of itself in
    // the options.
    options.width = *width;
    options.height = *height;
    return true;
}

std::optional<TimedFile> parseTimedFile(std::string_view text) {
    // Only the first colon separates, so the file name may hold more of them: "2.5:a:b.png" is
    // time 2.5 and file "a:b.png".
    const std::size_t colon = text.find(':');
    // A colon with nothing after it names no file. A missing time, as in ":a.png", is refused
    // below by parseSeconds.
    if (colon == std::string_view::npos || colon + 1 >= text.size()) return std::nullopt;
    const auto time = parseSeconds(text.substr(0, colon));
    if (!time) return std::nullopt;
    return TimedFile{*time, std::string(text.substr(colon + 1))};
}

// A cursor that moves only forward over the words. Option names and their values are taken from
// the same cursor, so a word consumed as a value is never looked at again as an option.
class Reader {
public:
    explicit Reader(std::span<const std::string_view> args) : m_args(args) {}

    [[nodiscard]] bool done() const { return m_next >= m_args.size(); }
    // There is no bounds check here: the caller must have seen done() return false first.
    std::string_view take() { return m_args[m_next++]; }
    // The value after an option; nothing when the option is last.
    std::optional<std::string_view> valueOf() {
        // The next word is taken whatever it looks like, so a value may begin with a dash.
        if (done()) return std::nullopt;
        return take();
    }
    // The value after an option that may go without one: nothing when the next word is an option.
    std::optional<std::string_view> optionalValue() {
        // Looks at the next word without consuming it, so in "--check-pack --stats" the second
        // word is still there for the parse loop to read as an option.
        if (done() || m_args[m_next].starts_with("-")) return std::nullopt;
        return take();
    }

private:
    // Views of the caller's words, which must outlive the reader. The options keep copies as
    // strings, so they do not depend on these words afterwards.
    std::span<const std::string_view> m_args;
    std::size_t m_next = 0;
};

std::string invalid(std::string_view option, std::string_view value, const std::string& expected) {
    return "invalid value '" + std::string(value) + "' for " + std::string(option) + " (expected " +
           expected + ")";
}

// Applies one option that takes a value; returns an error message, empty on success.
std::string applyValue(std::string_view option, std::string_view value, DesktopOptions& options,
                       bool& usedHeadlessOption) {
    if (option == "--size")
        return parseSize(value, options) ? "" : invalid(option, value, "WxH, e.g. 1920x1080");
    if (option == "--seed") {
        // Read as unsigned 64-bit, so "-1" is refused instead of wrapping to a huge seed.
        const auto seed = parseWhole<std::uint64_t>(value);
        if (!seed) return invalid(option, value, "a whole number");
        options.seed = *seed;
        return "";
    }
    if (option == "--assets") {
        options.assetDir = std::string(value);
        return "";
    }
    if (option == "--writable") {
        options.writableDir = std::string(value);
        return "";
    }
    if (option == "--script") {
        options.scriptPath = std::string(value);
        return "";
    }
    if (option == "--record") {
        options.recordPath = std::string(value);
        return "";
    }
    // The options above have all returned by now, so what gets here works only with --headless. An
    // option that is also valid in a window must be handled before this line.
    usedHeadlessOption = true;
    if (option == "--events") {
        options.eventsPath = std::string(value);
        return "";
    }
    if (option == "--until") {
        const auto until = parseSeconds(value);
        if (!until) return invalid(option, value, secondsRange());
        options.until = *until;
        return "";
    }
    // No name is tested here: --dump-at and --screenshot-at are the two left. A new name added to
    // kValueOptions without a branch of its own above would be read as T:FILE and stored as a
    // screenshot.
    const auto timed = parseTimedFile(value);
    if (!timed) return invalid(option, value, "T:FILE, T in " + secondsRange() + ", e.g. 2.5:scene.json");
    (option == "--dump-at" ? options.dumps : options.screenshots).push_back(*timed);
    return "";
}

// The names that applyValue handles; a name missing here is reported as unknown before applyValue
// is ever called.
constexpr std::string_view kValueOptions[] = {"--size",    "--seed",         "--assets", "--writable",
                                              "--script",  "--record",       "--events", "--until",
                                              "--dump-at", "--screenshot-at"};

bool takesValue(std::string_view option) {
    for (const std::string_view known : kValueOptions) {
        if (known == option) return true;
    }
    return false;
}

}  // namespace

// Expects the words without the program's name, because the first one is already read as an
// option. When an option with a single value is repeated, the last one wins; dumps and screenshots
// add up in the order given.
std::variant<DesktopOptions, std::string> CommandLine::parse(std::span<const std::string_view> args) {
    DesktopOptions options;
    bool usedHeadlessOption = false;
    Reader reader(args);
    while (!reader.done()) {
        const std::string_view option = reader.take();
        if (option == "--help" || option == "-h") {
            // Does not end the loop: the words after it are still checked, and a wrong one still
            // gives an error.
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--levels") {
            options.listLevels = true;
        } else if (option == "--check-pack") {
            options.checkPack = true;
            // Shares its field with --assets, so the later of the two wins. Without a folder the
            // field keeps what it had.
            if (const auto folder = reader.optionalValue()) options.assetDir = std::string(*folder);
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--offline") {
            options.offline = true;
        } else if (option == "--stats") {
            options.stats = true;
        } else if (option == "--log-touches") {
            options.logTouches = true;
        } else if (option == "--draw-every-frame") {
            options.drawEveryFrame = true;
            // This flag takes no value and so bypasses applyValue, which marks the other headless
            // options.
            usedHeadlessOption = true;
        } else if (takesValue(option)) {
            const auto value = reader.valueOf();
            if (!value) return std::string(option) + " needs a value";
            if (std::string error = applyValue(option, *value, options, usedHeadlessOption); !error.empty())
                return error;
        } else {
            return "unknown option '" + std::string(option) + "'";
        }
    }
    // Checked after the loop so that --headless may come after the options that need it. Help,
    // version and the level list lift the rule.
    if (usedHeadlessOption && !options.headless && !options.help && !options.version && !options.listLevels)
        return "--events, --until, --dump-at, --screenshot-at and --draw-every-frame need --headless";
    // The opposite case: --record is stored without being marked as headless, and here it is
    // refused together with --headless.
    if (options.headless && !options.recordPath.empty())
        return "--record writes down a session in the window; a headless run plays its --script";
    return options;
}

std::string CommandLine::usage() {
    // Nothing ties this text to the parser: an option added, renamed or given another default must
    // be changed here by hand. Only the time limit at the end is computed, from the same constant
    // that parseSeconds checks.
    return "usage: velvetlantern [options]\n"
           "\n"
           "Opens the game in a resizable window (F11: full screen). Options:\n"
           "  --size WxH             the game's screen in pixels (default 1024x768); the window shows\n"
           "                         it scaled to fit, the game always sees WxH\n"
           "  --offline              answer the connectivity check with \"offline\" (no ads)\n"
           "  --seed N               seed of the game's random draws\n"
           "  --assets DIR           pictures, sounds and particles (default: the built pack)\n"
           "  --writable DIR         saved settings and shared pictures (default in a window:\n"
           "                         $XDG_DATA_HOME/velvetlantern or ~/.local/share/velvetlantern;\n"
           "                         headless: a fresh temporary folder, removed at the end)\n"
           "  --stats                print frame timings when the game ends; headless, also the speed\n"
           "                         from launch, the longest step and the peak memory\n"
           "  --log-touches          print the touch points the scenes log when a touch ends (headless,\n"
           "                         they are in the --events file either way)\n"
           "  --version              print the version and stop\n"
           "  --levels               list the level numbers, the scene each opens and the scenes it\n"
           "                         hands over to, and stop\n"
           "  --check-pack [DIR]     play every level's playthrough headless on the pack in DIR (default:\n"
           "                         the built pack), report per level the files it asked for that are\n"
           "                         missing or damaged and whether the level can still be finished, and\n"
           "                         stop; status 1 when any level is affected\n"
           "  --record FILE          in the window: write down what the player does as a script\n"
           "  --script FILE          in the window: play a script at real speed, as a demo\n"
           "\n"
           "  --headless             no window and no sound device; exact 1/60 s steps, the same run\n"
           "                         for the same seed (default seed 1). With it:\n"
           "  --script FILE          input, one event per line: 'T down X Y', 'T move X Y', 'T up X Y',\n"
           "                         'T cancel X Y', 'T key back', 'T background', 'T foreground'\n"
           "                         (T seconds since launch, X Y in design units, origin bottom-left,\n"
           "                         inside the window; one finger: move, up and cancel need it down)\n"
           "  --until T              stop at T seconds (default: at the last event, dump or screenshot)\n"
           "  --dump-at T:FILE       write the scene graph at T as JSON (repeatable)\n"
           "  --screenshot-at T:FILE write the frame at T as a PNG (repeatable)\n"
           "  --events FILE          write everything the game did to the outside as JSON lines\n"
           "  --draw-every-frame     draw every frame and decode pictures ahead as the window does\n"
           "                         (slower; with --stats, measures the window's longest frame)\n"
           "Times are at most " +
           std::to_string(static_cast<long>(Script::kLongestRunSeconds)) + " s, a day of play.\n";
}
