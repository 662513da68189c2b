/*
 * Boots the game on the generated pack and gives tests a way to open scenes, tap nodes and wait
 * for a layer by its type name. A scene observer notes the type of each scene's first child, which
 * is what m_scenesShown holds. Particle bursts are told apart by their total particle count alone.
 */
#include "tests/support/PackGame.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "common/GameGlobals.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSparkleParticles = 50;
constexpr int kCelebrationParticles = 100;

}  // namespace

PackGame::PackGame(int width, int height) : m_engine(packOptions(width, height)) {
    resetGameGlobals();
    launchGame();
    // The settings written at launch are on disk before a test counts what frames allocate: the
    // writer's thread shares the heap.
    m_engine.engine().syncStorage();
    // Set after the launch, so the list starts with what follows it. The callback holds `this`, so
    // the game must stay at its address while the engine can call it.
    m_engine.director().setSceneObserver([this](stage::Scene& scene) {
        const auto& children = scene.children();
        m_scenesShown.emplace_back(children.empty() ? std::string_view{"(empty)"}
                                                    : children.front()->typeName());
    });
}

void PackGame::open(std::shared_ptr<stage::Scene> scene) {
    showScene(m_engine, std::move(scene));
    // Cleared after the scene is shown, so that the list holds only what comes later.
    m_scenesShown.clear();
}

void PackGame::setLevel(int level) {
    // A global, so the value outlives this object.
    whichLevel = level;
}

std::string_view PackGame::runningType() const {
    const stage::Node* layer = m_engine.runningLayer();
    return layer != nullptr ? layer->typeName() : std::string_view{};
}

void PackGame::tapOn(const stage::Node& node) {
    m_engine.tap(stage::HeadlessEngine::worldCentre(node));
}

bool PackGame::advanceUntil(std::string_view type, double seconds) {
    // The type is checked before each step: a layer that is already running costs no frame, and
    // the check after the loop catches one that came with the last step.
    for (double t = 0.0; t < seconds; t += stage::HeadlessEngine::kStep) {
        if (runningType() == type) return true;
        m_engine.step();
    }
    return runningType() == type;
}

std::vector<stage::ParticleSystem*> PackGame::sparkles() const {
    return burstsOf(kSparkleParticles);
}

std::vector<stage::ParticleSystem*> PackGame::celebrations() const {
    return burstsOf(kCelebrationParticles);
}

std::vector<stage::ParticleSystem*> PackGame::burstsOf(int particles) const {
    std::vector<stage::ParticleSystem*> found;
    for (stage::Node* node :
         m_engine.findAll([](const stage::Node& n) { return n.typeName() == "ParticleSystem"; },
                          m_engine.runningLayer())) {
        // The cast rests on the type name matched in the search above.
        auto* burst = static_cast<stage::ParticleSystem*>(node);
        if (burst->totalParticles() == particles) found.push_back(burst);
    }
    return found;
}
