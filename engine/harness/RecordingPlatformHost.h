#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/PlatformHost.h"

namespace stage {

// A platform activity for tests: every static method exists unless removed, void calls are
// recorded, boolean methods answer what the test set (false by default).
class RecordingPlatformHost final : public PlatformHost {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        std::optional<std::string> argument;
    };

    void removeMethod(const std::string& classPath, const std::string& method);
    void setBooleanAnswer(const std::string& classPath, const std::string& method, bool answer);

    [[nodiscard]] bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                       const std::string& signature) const override;
    void callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                        const std::optional<std::string>& argument) override;
    bool callStaticBoolean(const std::string& classPath, const std::string& method,
                           const std::string& signature) override;

    [[nodiscard]] const std::vector<Call>& calls() const { return m_calls; }
    // How many times a method was called, on any class.
    [[nodiscard]] int count(const std::string& method) const;
    // The method names in call order.
    [[nodiscard]] std::vector<std::string> methods() const;
    void clear() { m_calls.clear(); }

private:
    std::set<std::string> m_removed;
    std::map<std::string, bool> m_answers;
    std::vector<Call> m_calls;
};

}  // namespace stage
