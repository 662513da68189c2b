#pragma once

#include <functional>
#include <optional>
#include <string>

namespace stage {

class PlatformHost;

// Calls static Java methods of the platform activity. With a Java VM attached (JNI_OnLoad ran,
// or attachJavaVm was called) it looks the method up and calls it through real JNI, releasing
// the local class reference afterwards; otherwise it asks the PlatformHost, if one is set.
// A missing class or method, or neither VM nor host, means the call does nothing.
class JniHelper {
public:
    // Told of every call that reached a method: class path, method name, string argument if any.
    using Observer = std::function<void(const std::string& classPath, const std::string& method,
                                        const std::optional<std::string>& argument)>;

    static JniHelper& instance();

    // `vm` is a JavaVM*; kept opaque so that callers need no JNI header.
    void attachJavaVm(void* vm);
    [[nodiscard]] bool hasJavaVm() const { return m_vm != nullptr; }
    void setHost(PlatformHost* host) { m_host = host; }
    void setObserver(Observer observer) { m_observer = std::move(observer); }

    // Returns whether the method was found and called.
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method);
    bool callStaticVoidMethodWithString(const std::string& classPath, const std::string& method,
                                        const std::string& argument);
    // Nothing when the method is missing.
    std::optional<bool> callStaticBooleanMethod(const std::string& classPath, const std::string& method);

private:
    JniHelper() = default;

    void* m_vm = nullptr;
    PlatformHost* m_host = nullptr;
    Observer m_observer;
};

}  // namespace stage
