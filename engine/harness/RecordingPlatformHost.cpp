/*
 * Stands in for the platform by answering from two tables and logging what is called. Tests fill
 * m_removed and m_answers, both keyed by keyOf; the call methods append to m_calls, which count
 * and methods read back.
 */
#include "engine/harness/RecordingPlatformHost.h"

#include <algorithm>

namespace stage {
namespace {

// Class "a/B" with method "go" gives "a/B.go". The signature is not part of the key, so overloads
// share one entry.
std::string keyOf(const std::string& classPath, const std::string& method) {
    return classPath + "." + method;
}

}  // namespace

void RecordingPlatformHost::removeMethod(const std::string& classPath, const std::string& method) {
    m_removed.insert(keyOf(classPath, method));
}

void RecordingPlatformHost::setBooleanAnswer(const std::string& classPath, const std::string& method,
                                             bool answer) {
    // A later answer for the same method replaces the earlier one.
    m_answers[keyOf(classPath, method)] = answer;
}

bool RecordingPlatformHost::hasStaticMethod(const std::string& classPath, const std::string& method,
                                            const std::string& /*signature*/) const {
    return m_removed.count(keyOf(classPath, method)) == 0;
}

// Removal affects only hasStaticMethod; a call made anyway is still recorded.
void RecordingPlatformHost::callStaticVoid(const std::string& classPath, const std::string& method,
                                           const std::string& signature,
                                           const std::optional<std::string>& argument) {
    m_calls.push_back(Call{classPath, method, signature, argument});
}

bool RecordingPlatformHost::callStaticBoolean(const std::string& classPath, const std::string& method,
                                              const std::string& signature) {
    // Recorded before the lookup, so calls without a prepared answer show up as well.
    m_calls.push_back(Call{classPath, method, signature, std::nullopt});
    const auto it = m_answers.find(keyOf(classPath, method));
    return it != m_answers.end() && it->second;
}

int RecordingPlatformHost::count(const std::string& method) const {
    return static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.method == method; }));
}

std::vector<std::string> RecordingPlatformHost::methods() const {
    std::vector<std::string> names;
    names.reserve(m_calls.size());
    for (const Call& call : m_calls) names.push_back(call.method);
    return names;
}

}  // namespace stage
