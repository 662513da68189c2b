#include <gtest/gtest.h>

#include "tests/support/ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>

#include "common/GameGlobals.h"
#include "engine/harness/HeadlessEngine.h"
#include "engine/platform/AudioBackend.h"
#include "engine/platform/StoreWriter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "tests/support/GameBoot.h"

// The activity's native methods, as the Java VM finds them in the library.
extern "C" void Java_org_stagekit_cpp_AppActivity_callScaleMyView(void* env, void* self);
extern "C" void Java_org_stagekit_cpp_AppActivity_callBackOnKeyBack(void* env, void* self);

namespace {

using stage::HeadlessEngine;

TEST(NativeEntryPoints, ScaleMyViewLeavesTheGameAsItWas) {
    resetGameGlobals();
    HeadlessEngine headless(packOptions());
    launchGame();
    stage::Node* layer = headless.runningLayer();
    const float scale = layer->scaleX();
    Java_org_stagekit_cpp_AppActivity_callScaleMyView(nullptr, nullptr);
    EXPECT_EQ(headless.runningLayer(), layer);
    EXPECT_EQ(layer->scaleX(), scale);
    EXPECT_FALSE(headless.director().hasEnded());
    EXPECT_FALSE(headless.director().isPaused());
    // The game goes on: the title screen still follows.
    headless.advance(2.0);
    EXPECT_EQ(headless.runningLayer()->typeName(), "MainScreen");
}

// Says on the standard error when the settings are synced, for a process about to end.
class SyncTeller final : public stage::StoreWriter {
public:
    void write(std::string /*document*/) override {}
    void sync() override { std::fputs("settings synced\n", stderr); }
    std::vector<std::string> takeFailures() override { return {}; }
};

TEST(NativeEntryPointsDeathTest, KeyBackSyncsTheSettingsAndEndsTheProcessWithStatusZeroAndNothingAfter) {
    // The child never cleans up after itself: it keeps its files in a folder this process owns.
    const ScratchDirectory folder;
    EXPECT_EXIT(
        {
            resetGameGlobals();
            stage::EngineConfig config;
            config.writablePath = folder.folder();
            config.storeWriter = std::make_unique<SyncTeller>();
            stage::Engine engine(std::move(config));
            launchGame();
            std::fputs("game running\n", stderr);
            Java_org_stagekit_cpp_AppActivity_callBackOnKeyBack(nullptr, nullptr);
            // Reaching this line would end the process with another status.
            std::_Exit(3);
        },
        testing::ExitedWithCode(0), "game running\nsettings synced\n$");
}

}  // namespace
