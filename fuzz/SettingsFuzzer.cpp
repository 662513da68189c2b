// Any bytes as a settings file: reading keeps what it can, and what it kept, written back and
// read again, is the same settings in a complete file.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/StoreDocument.h"

namespace {

// Floats compare by their bits, so that a NaN read back counts as the same value.
bool sameValues(const stage::StoreValues& a, const stage::StoreValues& b) {
    if (a.size() != b.size()) return false;
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
        if (left->first != right->first || left->second.index() != right->second.index()) return false;
        if (const bool* flag = std::get_if<bool>(&left->second)) {
            if (*flag != std::get<bool>(right->second)) return false;
        } else if (std::bit_cast<std::uint32_t>(std::get<float>(left->second)) !=
                   std::bit_cast<std::uint32_t>(std::get<float>(right->second))) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const stage::StoreDocument read =
        stage::readStoreDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    const stage::StoreDocument again = stage::readStoreDocument(stage::writeStoreDocument(read.values));
    if (!again.complete || again.badLines != 0 || !sameValues(read.values, again.values)) std::abort();
    return 0;
}
