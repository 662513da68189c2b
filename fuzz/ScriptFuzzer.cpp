// Any bytes as a headless driver script: parsing never crashes and either gives events or names
// the line it refused.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "desktop/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = Script::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const ScriptError* error = std::get_if<ScriptError>(&parsed)) {
        if (error->line < 1 || error->message.empty()) std::abort();
    }
    return 0;
}
