#pragma once

#include <optional>
#include <string>

namespace stage {

// Stands in for the platform activity's static Java methods when no Java VM is attached:
// the desktop runner answers them, tests record them.
class PlatformHost {
public:
    virtual ~PlatformHost() = default;

    // Whether the class offers a static method of that name and signature.
    [[nodiscard]] virtual bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                               const std::string& signature) const = 0;
    // "()V" and "(Ljava/lang/String;)V" methods; `argument` is set for the string variant.
    virtual void callStaticVoid(const std::string& classPath, const std::string& method,
                                const std::string& signature, const std::optional<std::string>& argument) = 0;
    // "()Z" methods.
    virtual bool callStaticBoolean(const std::string& classPath, const std::string& method,
                                   const std::string& signature) = 0;
};

}  // namespace stage
