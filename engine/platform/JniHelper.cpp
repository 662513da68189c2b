/*
 * Static Java methods are called by name along one of two routes. While a VM pointer is held, the
 * call gets this thread's JNI environment, looks up the class and method, calls it, then clears
 * any exception and drops the class reference. Otherwise the host is asked whether it has the
 * method and, if so, is called. Both routes tell "not reached" apart from "ran", and the observer
 * hears only of calls that ran. Nothing looked up is kept between calls.
 */
#include "engine/platform/JniHelper.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformHost.h"

#ifdef STAGE_HAVE_JNI
#include <jni.h>
#endif

namespace stage {
namespace {

// JNI descriptors: parameter types in parentheses, then the return type, V for void and Z for
// boolean. GetStaticMethodID matches them exactly, so a Java method declared with another return
// type counts as missing. The host is handed the same strings.
constexpr const char* kVoidSignature = "()V";
constexpr const char* kStringSignature = "(Ljava/lang/String;)V";
constexpr const char* kBooleanSignature = "()Z";

#ifdef STAGE_HAVE_JNI

// Detaches a thread that we attached ourselves when it ends; a thread left attached keeps the
// VM from shutting down.
struct ThreadAttachment {
    // Stays null until an attach has succeeded, so the destructor detaches only a thread that was
    // attached here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};

// A JNIEnv is valid only on its own thread, so it is fetched for each call instead of being stored
// beside the VM. Threads the VM already knows return at JNI_OK and are never detached by this
// code.
JNIEnv* environmentForThisThread(JavaVM* vm) {
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status == JNI_EDETACHED) {
#ifdef __ANDROID__
        // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK's as void**, hence
        // the two spellings.
        const jint attached = vm->AttachCurrentThread(&env, nullptr);
#else
        const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
        if (attached == JNI_OK) {
            // Built the first time this thread gets here and destroyed when the thread ends, which
            // is when the detach runs. Later calls on the thread find it attached and return
            // above.
            thread_local ThreadAttachment attachment;
            attachment.vm = vm;
            return env;
        }
    }
    logLine("jni", "cannot get a JNI environment for this thread");
    return nullptr;
}

// A failed lookup leaves an exception pending that must not reach the next JNI call.
void clearException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

// Prints what a Java method threw (its stack trace helps on the device) and clears it.
bool describeAndClearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    // Describing must come before clearing: once the exception is cleared there is no stack trace
    // left to print.
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// A successful lookup. `type` is a local reference that the receiver must delete, through
// finishCall or on its own early exit; `env` ties the whole struct to the current thread.
struct ResolvedMethod {
    JNIEnv* env;
    jclass type;
    jmethodID method;
};

std::optional<ResolvedMethod> resolveStaticMethod(JavaVM* vm, const std::string& classPath,
                                                  const std::string& method, const char* signature) {
    JNIEnv* env = environmentForThisThread(vm);
    if (env == nullptr) return std::nullopt;
    // FindClass takes the path with slashes, as in "java/lang/String", not with dots.
    jclass type = env->FindClass(classPath.c_str());
    if (type == nullptr) {
        clearException(env);
        logLine("jni", "no class " + classPath);
        return std::nullopt;
    }
    jmethodID id = env->GetStaticMethodID(type, method.c_str(), signature);
    if (id == nullptr) {
        clearException(env);
        // The caller gets nothing back to release on this path, so the class reference has to go
        // here.
        env->DeleteLocalRef(type);
        logLine("jni", "no static method " + classPath + "." + method + signature);
        return std::nullopt;
    }
    return ResolvedMethod{env, type, id};
}

// Clears what the Java method threw, if anything, and releases the class reference.
void finishCall(const ResolvedMethod& resolved, const std::string& classPath, const std::string& method) {
    if (describeAndClearException(resolved.env))
        logLine("jni", classPath + "." + method + " threw an exception");
    // Local references are freed by themselves only when native code returns to Java or the thread
    // detaches, so a long-running native thread would pile them up without this.
    resolved.env->DeleteLocalRef(resolved.type);
}

// True means the method was called, even if it then threw; false means it was never entered.
bool callVoidThroughJava(void* vm, const std::string& classPath, const std::string& method,
                         const std::optional<std::string>& argument) {
    const auto resolved = resolveStaticMethod(static_cast<JavaVM*>(vm), classPath, method,
                                              argument ? kStringSignature : kVoidSignature);
    if (!resolved) return false;
    if (argument) {
        jstring text = resolved->env->NewStringUTF(argument->c_str());
        // NewStringUTF gives null with an exception pending when it cannot build the string.
        // finishCall is not reached from here, so both the exception and the class reference are
        // dealt with on the spot.
        if (text == nullptr) {
            clearException(resolved->env);
            resolved->env->DeleteLocalRef(resolved->type);
            logLine("jni", "cannot pass the argument to " + classPath + "." + method);
            return false;
        }
        resolved->env->CallStaticVoidMethod(resolved->type, resolved->method, text);
        // DeleteLocalRef is one of the few JNI functions allowed while an exception is pending, so
        // it may run before finishCall looks for one.
        resolved->env->DeleteLocalRef(text);
    } else {
        resolved->env->CallStaticVoidMethod(resolved->type, resolved->method);
    }
    finishCall(*resolved, classPath, method);
    return true;
}

// A method that threw still ran; it answers false, as JNI reports it.
std::optional<bool> callBooleanThroughJava(void* vm, const std::string& classPath,
                                           const std::string& method) {
    const auto resolved = resolveStaticMethod(static_cast<JavaVM*>(vm), classPath, method, kBooleanSignature);
    // Nothing stands for "not reached", which callers can tell from a method that ran and answered
    // false.
    if (!resolved) return std::nullopt;
    const jboolean result = resolved->env->CallStaticBooleanMethod(resolved->type, resolved->method);
    finishCall(*resolved, classPath, method);
    return result == JNI_TRUE;
}

#else

// Never reached: without JNI compiled in, no VM is ever kept.
bool callVoidThroughJava(void*, const std::string&, const std::string&, const std::optional<std::string>&) {
    return false;
}

std::optional<bool> callBooleanThroughJava(void*, const std::string&, const std::string&) {
    return std::nullopt;
}

#endif

bool callVoidOnHost(PlatformHost* host, const std::string& classPath, const std::string& method,
                    const std::optional<std::string>& argument) {
    const char* signature = argument ? kStringSignature : kVoidSignature;
    // Asking first gives the host route the same outcome as a failed JNI lookup: no call, and
    // false to the caller.
    if (host == nullptr || !host->hasStaticMethod(classPath, method, signature)) return false;
    host->callStaticVoid(classPath, method, signature, argument);
    return true;
}

std::optional<bool> callBooleanOnHost(PlatformHost* host, const std::string& classPath,
                                      const std::string& method) {
    if (host == nullptr || !host->hasStaticMethod(classPath, method, kBooleanSignature)) return std::nullopt;
    return host->callStaticBoolean(classPath, method, kBooleanSignature);
}

}  // namespace

JniHelper& JniHelper::instance() {
    static JniHelper helper;
    return helper;
}

void JniHelper::attachJavaVm(void* vm) {
#ifdef STAGE_HAVE_JNI
    // From here on the host is no longer asked, even for methods Java lacks. Passing null switches
    // back to it.
    m_vm = vm;
#else
    // Without JNI compiled in the VM could not be used; the host keeps answering instead.
    if (vm != nullptr) logLine("jni", "built without JNI support; ignoring the Java VM");
#endif
}

bool JniHelper::callStaticVoidMethod(const std::string& classPath, const std::string& method) {
    const bool called = hasJavaVm() ? callVoidThroughJava(m_vm, classPath, method, std::nullopt)
                                    : callVoidOnHost(m_host, classPath, method, std::nullopt);
    // Told after the method has returned, so a call made from inside that method is reported
    // before the outer one.
    if (called && m_observer) m_observer(classPath, method, std::nullopt);
    return called;
}

bool JniHelper::callStaticVoidMethodWithString(const std::string& classPath, const std::string& method,
                                               const std::string& argument) {
    const bool called = hasJavaVm() ? callVoidThroughJava(m_vm, classPath, method, argument)
                                    : callVoidOnHost(m_host, classPath, method, argument);
    if (called && m_observer) m_observer(classPath, method, argument);
    return called;
}

std::optional<bool> JniHelper::callStaticBooleanMethod(const std::string& classPath,
                                                       const std::string& method) {
    const std::optional<bool> result = hasJavaVm() ? callBooleanThroughJava(m_vm, classPath, method)
                                                   : callBooleanOnHost(m_host, classPath, method);
    if (result && m_observer) m_observer(classPath, method, std::nullopt);
    return result;
}

}  // namespace stage

#ifdef STAGE_HAVE_JNI
// The VM calls this when it loads the game's shared library; from then on calls go to Java.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    stage::JniHelper::instance().attachJavaVm(vm);
    // The VM refuses to load the library if it does not support the version returned here. It is
    // the same version that GetEnv asks for.
    return JNI_VERSION_1_6;
}
#endif
