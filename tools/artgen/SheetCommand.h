#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace artgen {

// vl_sheet: joins PNG files into one contact sheet (ContactSheet).
class SheetCommand {
public:
    // Returns the exit status: 0 done, 1 a file could not be read or written, 2 bad arguments.
    static int run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);
};

}  // namespace artgen
