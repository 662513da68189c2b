/*
 * Keeps the first failure of each file: a set of names filters out repeats, and new ones are
 * logged, stored, then passed to the observer.
 */
#include "engine/platform/AssetProblems.h"

#include <utility>

#include "engine/core/Log.h"

namespace stage {

void AssetProblems::report(std::string_view module, const std::string& file, std::string reason) {
    if (!m_files.insert(file).second) return;
    logLine(module, "cannot use " + file + ": " + reason);
    m_problems.push_back({file, std::move(reason)});
    if (m_observer) m_observer(m_problems.back());
}

}  // namespace stage
