// Any bytes as the art manifest: parsing never crashes, and every error it reports names a line
// of the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/artgen/ManifestParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const artgen::Manifest manifest = artgen::ManifestParser::parse(text);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const artgen::ManifestError& error : manifest.errors) {
        if (error.line < 0 || error.line > lines) std::abort();
    }
    return 0;
}
