/*
 * Turns a command line into one PNG that shows several pictures in a grid. The arguments are
 * parsed in full before any picture is opened, then the pictures are loaded in the order given,
 * joined with their captions and saved. The first picture that cannot be read ends the run, so no
 * partial sheet is written. Failures go to the error stream, and the one-line summary goes to the
 * other stream once the sheet is saved.
 */
#include "tools/artgen/SheetCommand.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/ContactSheet.h"

#ifndef VL_ARTGEN_FONT
#define VL_ARTGEN_FONT "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
#endif

namespace artgen {

namespace {

constexpr std::string_view kUsage =
    "usage: vl_sheet OUTPUT.png [--columns N] [--cell WxH] [--font FILE] PICTURE.png[=CAPTION]...\n"
    "       the caption defaults to the file name without its extension\n";

struct Options {
    std::string output;
    int columns = 4;
    int cellWidth = 320;
    int cellHeight = 240;
    std::string font = VL_ARTGEN_FONT;
    std::vector<std::pair<std::string, std::string>> pictures;
};

// Accepts a number from 1 to 4096 that takes up the whole text: "12" passes, "12px" stops short of
// the end and "0" fails the range test. A failed call may still have changed value, so the caller
// drops its options.
bool readNumber(std::string_view text, int& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value > 0 && value <= 4096;
}

std::optional<Options> readOptions(std::span<const std::string_view> arguments) {
    Options options;
    // Element 0 is skipped, so the caller has to pass the program name first.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--columns" && hasValue) {
            if (!readNumber(arguments[++i], options.columns)) return std::nullopt;
        } else if (argument == "--cell" && hasValue) {
            const std::string_view size = arguments[++i];
            const auto x = size.find('x');
            // "320x240" splits at index 3 into 320 and 240. A second x stays in the height text
            // and makes readNumber fail.
            if (x == std::string_view::npos || !readNumber(size.substr(0, x), options.cellWidth) ||
                !readNumber(size.substr(x + 1), options.cellHeight))
                return std::nullopt;
        } else if (argument == "--font" && hasValue) {
            options.font = arguments[++i];
        } else if (argument.starts_with("--")) {
            // An option that needs a value but comes last also ends here, because hasValue is
            // false for it.
            return std::nullopt;
        } else if (options.output.empty()) {
            options.output = argument;
        } else {
            // Only the first equals sign splits, so "a.png=x=y" has the caption "x=y", and
            // "a.png=" asks for an empty caption.
            const auto equals = argument.find('=');
            std::string path(argument.substr(0, equals));
            std::string caption = equals == std::string_view::npos
                                      ? std::filesystem::path(path).stem().string()
                                      : std::string(argument.substr(equals + 1));
            options.pictures.emplace_back(std::move(path), std::move(caption));
        }
    }
    if (options.output.empty() || options.pictures.empty()) return std::nullopt;
    return options;
}

}  // namespace

int SheetCommand::run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
    const auto options = readOptions(arguments);
    if (!options) {
        err << kUsage;
        return 2;
    }
    std::vector<ContactSheet::Cell> cells;
    for (const auto& [path, caption] : options->pictures) {
        auto picture = readPng(path);
        if (!picture) {
            err << "vl_sheet: cannot read " << path << "\n";
            return 1;
        }
        cells.push_back({std::move(*picture), caption});
    }
    TextPainter text(options->font);
    const Canvas sheet =
        ContactSheet(options->columns, options->cellWidth, options->cellHeight).join(cells, text);
    if (!sheet.savePng(options->output)) {
        err << "vl_sheet: cannot write " << options->output << "\n";
        return 1;
    }
    out << "vl_sheet: " << cells.size() << " pictures in " << options->output << " (" << sheet.width() << "x"
        << sheet.height() << ")\n";
    return 0;
}

}  // namespace artgen
