/*
 * Drives the process-wide JniHelper with no Java VM, through a fake host that knows a fixed set of
 * methods. A call first has to find its class, method and signature on the host; when it does, the
 * host runs it and the observer hears of it, and otherwise neither does. The host and the observer
 * are state shared by all tests through the singleton, so the fixture installs the observer before
 * each test and clears both afterwards.
 */
#include "engine/platform/JniHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/PlatformHost.h"

namespace {

constexpr const char* kActivity = "org/velvetlantern/GameActivity";

// Offers a fixed set of static methods and records each call that reaches one.
class FakeHost final : public stage::PlatformHost {
public:
    // Class, method and signature together form the key, so the same method name with two
    // signatures would be two separate entries.
    void offer(const std::string& classPath, const std::string& method, const std::string& signature) {
        m_methods.emplace(classPath, method, signature);
    }
    void answer(const std::string& method, bool value) { m_answers[method] = value; }

    [[nodiscard]] bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                       const std::string& signature) const override {
        return m_methods.contains({classPath, method, signature});
    }
    void callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                        const std::optional<std::string>& argument) override {
        m_calls.push_back(classPath + "." + method + signature + (argument ? " " + *argument : ""));
    }
    bool callStaticBoolean(const std::string& classPath, const std::string& method,
                           const std::string& signature) override {
        m_calls.push_back(classPath + "." + method + signature);
        // at() throws for a method without an answer, so each boolean method that a test lets
        // through needs answer() as well as offer().
        return m_answers.at(method);
    }

    [[nodiscard]] const std::vector<std::string>& calls() const { return m_calls; }

private:
    std::set<std::tuple<std::string, std::string, std::string>> m_methods;
    std::map<std::string, bool> m_answers;
    std::vector<std::string> m_calls;
};

// The helper is one per process: each test starts and leaves it without host or observer.
class JniHelperWithoutVm : public ::testing::Test {
protected:
    void SetUp() override {
        // With a VM present the helper would not be in the state these tests describe, so the
        // fixture stops here.
        ASSERT_FALSE(jni().hasJavaVm());
        // The callback holds this fixture, which the singleton outlives; TearDown has to remove it
        // before the fixture goes.
        jni().setObserver([this](const std::string& classPath, const std::string& method,
                                 const std::optional<std::string>& argument) {
            m_heard.push_back(classPath + "." + method + (argument ? " " + *argument : ""));
        });
    }
    void TearDown() override {
        // The host is a local of the test body and is gone by now, so the singleton must not carry
        // its pointer into the next test.
        jni().setHost(nullptr);
        jni().setObserver({});
    }

    static stage::JniHelper& jni() { return stage::JniHelper::instance(); }

    std::vector<std::string> m_heard;
};

TEST_F(JniHelperWithoutVm, DoesNothingWithoutAHost) {
    EXPECT_FALSE(jni().callStaticVoidMethod(kActivity, "vibrate"));
    EXPECT_FALSE(jni().callStaticVoidMethodWithString(kActivity, "openUrl", "https://example.org"));
    // nullopt means that no call took place, which a plain false could not tell from a method that
    // answered no.
    EXPECT_EQ(jni().callStaticBooleanMethod(kActivity, "isMusicOn"), std::nullopt);
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(JniHelperWithoutVm, CallsTheHostsMethodsWithTheirSignatures) {
    FakeHost host;
    host.offer(kActivity, "vibrate", "()V");
    host.offer(kActivity, "openUrl", "(Ljava/lang/String;)V");
    host.offer(kActivity, "isMusicOn", "()Z");
    host.offer(kActivity, "isTablet", "()Z");
    host.answer("isMusicOn", true);
    host.answer("isTablet", false);
    jni().setHost(&host);

    EXPECT_TRUE(jni().callStaticVoidMethod(kActivity, "vibrate"));
    EXPECT_TRUE(jni().callStaticVoidMethodWithString(kActivity, "openUrl", "https://example.org/a b"));
    EXPECT_EQ(jni().callStaticBooleanMethod(kActivity, "isMusicOn"), std::optional(true));
    // The counterpart of nullopt: the method ran and its answer was false.
    EXPECT_EQ(jni().callStaticBooleanMethod(kActivity, "isTablet"), std::optional(false));

    const std::string prefix = std::string(kActivity) + ".";
    EXPECT_EQ(host.calls(), (std::vector<std::string>{
                                prefix + "vibrate()V",
                                prefix + "openUrl(Ljava/lang/String;)V https://example.org/a b",
                                prefix + "isMusicOn()Z",
                                prefix + "isTablet()Z",
                            }));
    // The observer hears the calls in the same order as the host, with the argument but without
    // the signature.
    EXPECT_EQ(m_heard,
              (std::vector<std::string>{prefix + "vibrate", prefix + "openUrl https://example.org/a b",
                                        prefix + "isMusicOn", prefix + "isTablet"}));
}

TEST_F(JniHelperWithoutVm, MissingMethodsAreNotCalled) {
    // Each method exists only with another signature or on another class than the one asked for.
    FakeHost host;
    host.offer(kActivity, "vibrate", "()V");
    host.offer(kActivity, "openUrl", "(Ljava/lang/String;)V");
    host.offer(kActivity, "isMusicOn", "()Z");
    host.offer("org/velvetlantern/Other", "share", "()V");
    // Gives the fake an answer, so a call wrongly let through would return true and fail a check
    // instead of throwing.
    host.answer("isMusicOn", true);
    jni().setHost(&host);

    // openUrl is offered with a string parameter, while this call asks for ()V. Matching on the
    // name alone would let it pass.
    EXPECT_FALSE(jni().callStaticVoidMethod(kActivity, "openUrl"));
    EXPECT_FALSE(jni().callStaticVoidMethod(kActivity, "isMusicOn"));
    EXPECT_FALSE(jni().callStaticVoidMethod(kActivity, "share"));
    EXPECT_FALSE(jni().callStaticVoidMethodWithString(kActivity, "vibrate", "x"));
    EXPECT_EQ(jni().callStaticBooleanMethod(kActivity, "vibrate"), std::nullopt);
    // Both the class and the method are known to the host, but not as a pair.
    EXPECT_EQ(jni().callStaticBooleanMethod("org/velvetlantern/Other", "isMusicOn"), std::nullopt);

    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(m_heard.empty());
}

}  // namespace
