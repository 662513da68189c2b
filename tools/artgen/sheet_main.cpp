/*
 * Passes the whole command line, program name included, to SheetCommand and exits with its result.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/artgen/SheetCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv, argv + argc);
    return artgen::SheetCommand::run(arguments, std::cout, std::cerr);
}
