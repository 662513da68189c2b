#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace artgen {

// vl_artgen MANIFEST FOLDER [--stamp FILE] [--jobs N] [--font FILE]
// Reads the manifest, reports every malformed line as MANIFEST:LINE: message and exits 1 without
// writing anything; otherwise generates the pack into FOLDER and then writes the stamp file.
class CommandLine {
public:
    [[nodiscard]] static int run(std::span<const std::string_view> arguments, std::ostream& out,
                                 std::ostream& err);
};

}  // namespace artgen
