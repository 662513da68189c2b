#include "tests/support/DecorGame.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "common/GameGlobals.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/MenuFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSparkleParticles = 50;
constexpr int kCelebrationParticles = 100;

stage::HeadlessEngine::Options packEngine(int width, int height) {
    stage::HeadlessEngine::Options options;
    options.width = width;
    options.height = height;
    options.searchPaths.push_back(generatedPackDir());
    return options;
}

}  // namespace

std::string generatedPackDir() {
    // <build>/tests/<folder>_tests -> <build>/assets
    std::error_code error;
    const fs::path exe = fs::canonical("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "assets").string() + "/";
}

DecorGame::DecorGame(int width, int height) : m_engine(packEngine(width, height)) {
    if (!fs::exists(generatedPackDir() + "setting_Menu.png")) {
        ADD_FAILURE() << "no placeholder pack in " << generatedPackDir() << ": build the vl_assets target";
    }
    resetGameGlobals();
    launchGame();
    m_engine.director().setSceneObserver([this](stage::Scene& scene) {
        const auto& children = scene.children();
        m_scenesShown.emplace_back(children.empty() ? std::string_view{"(empty)"}
                                                    : children.front()->typeName());
    });
}

void DecorGame::open(std::shared_ptr<stage::Scene> scene) {
    showScene(m_engine, std::move(scene));
    m_scenesShown.clear();
}

std::string_view DecorGame::runningType() const {
    const stage::Node* layer = m_engine.runningLayer();
    return layer != nullptr ? layer->typeName() : std::string_view{};
}

void DecorGame::tapOn(const stage::Node& node) {
    m_engine.tap(stage::HeadlessEngine::worldCentre(node));
}

bool DecorGame::advanceUntil(std::string_view type, double seconds) {
    for (double t = 0.0; t < seconds; t += stage::HeadlessEngine::kStep) {
        if (runningType() == type) return true;
        m_engine.step();
    }
    return runningType() == type;
}

std::vector<stage::ParticleSystem*> DecorGame::sparkles() const {
    return burstsOf(kSparkleParticles);
}

std::vector<stage::ParticleSystem*> DecorGame::celebrations() const {
    return burstsOf(kCelebrationParticles);
}

std::vector<stage::ParticleSystem*> DecorGame::burstsOf(int particles) const {
    std::vector<stage::ParticleSystem*> found;
    for (stage::Node* node :
         m_engine.findAll([](const stage::Node& n) { return n.typeName() == "ParticleSystem"; },
                          m_engine.runningLayer())) {
        auto* burst = static_cast<stage::ParticleSystem*>(node);
        if (burst->totalParticles() == particles) found.push_back(burst);
    }
    return found;
}
