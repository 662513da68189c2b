/*
 * Finds the generated picture pack, builds engine options around it, and launches the game or
 * swaps in a scene.
 */
#include "tests/support/GameBoot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace fs = std::filesystem;

std::string generatedPackDir() {
    // <build>/tests/<folder>_tests -> <build>/assets
    std::error_code error;
    // The link resolves to the test program itself: from /b/tests/x_tests the two parents leave
    // /b, and the result is /b/assets/.
    const fs::path exe = fs::canonical("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "assets").string() + "/";
}

stage::HeadlessEngine::Options packOptions(int width, int height, std::uint64_t seed) {
    // Looked up once per process, on the first call, but a missing pack fails every test that asks
    // for options.
    static const bool packBuilt = fs::exists(generatedPackDir() + "setting_Menu.png");
    if (!packBuilt) ADD_FAILURE() << "no placeholder pack in " << generatedPackDir() << ": build vl_assets";
    stage::HeadlessEngine::Options options;
    options.width = width;
    options.height = height;
    options.seed = seed;
    options.searchPaths.push_back(generatedPackDir());
    return options;
}

void launchGame() {
    GameApp app;
    app.applicationDidFinishLaunching();
}

void showScene(stage::HeadlessEngine& headless, std::shared_ptr<stage::Scene> scene) {
    headless.director().replaceScene(std::move(scene));
}
