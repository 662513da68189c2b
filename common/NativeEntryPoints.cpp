// The two native methods the platform activity declares. They are declared here without the
// JNI headers: both take the environment and the class or object as opaque pointers and use
// neither.

#include <cstdio>
#include <cstdlib>

#include "common/GameGlobals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"

#define VL_EXPORT extern "C" __attribute__((visibility("default")))

VL_EXPORT void Java_org_stagekit_cpp_AppActivity_callScaleMyView(void* /*env*/, void* /*self*/) {}

VL_EXPORT void Java_org_stagekit_cpp_AppActivity_callBackOnKeyBack(void* /*env*/, void* /*self*/) {
    if (keyBackPopupAction != -1) return;
    if (stage::Engine* engine = stage::Engine::currentOrNull()) {
        engine->director().end();
        // The settings written last must not die with the process.
        engine->syncStorage();
    }
    // End at once: nothing of the game or of the host may run after the player chose to leave.
    std::fflush(nullptr);
    std::_Exit(0);
}
