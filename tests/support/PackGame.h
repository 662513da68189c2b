#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/harness/HeadlessEngine.h"
#include "tests/support/GameBoot.h"

namespace stage {
class Node;
class ParticleSystem;
class Scene;
}  // namespace stage

// The game booted headless through its real launch (device class, design resolution, the first
// loading screen) at a window size, with the generated placeholder pack, so that every tap lands
// on the pictures players see. Records the scenes that start showing.
class PackGame {
public:
    explicit PackGame(int width = 1024, int height = 768);

    [[nodiscard]] stage::HeadlessEngine& engine() { return m_engine; }

    // Shows `scene` at once in place of whatever runs.
    void open(std::shared_ptr<stage::Scene> scene);
    // Opens `scene` as level `level` (whichLevel set as the router would), waits `seconds` (its
    // touch registration) and returns its layer; throws when the layer is of another class.
    template <typename T>
    T& openLevel(int level, std::shared_ptr<stage::Scene> scene, double seconds) {
        setLevel(level);
        open(std::move(scene));
        m_engine.advance(seconds);
        T* opened = layer<T>();
        if (opened == nullptr) throw std::runtime_error("level " + std::to_string(level) + " did not open");
        return *opened;
    }
    // The running layer as the given class; null if it is another.
    template <typename T>
    [[nodiscard]] T* layer() const {
        return dynamic_cast<T*>(m_engine.runningLayer());
    }
    [[nodiscard]] std::string_view runningType() const;

    // Taps the middle of a node as the screen shows it.
    void tapOn(const stage::Node& node);
    // Steps until a layer of this type runs, for at most `seconds`; true if it came.
    bool advanceUntil(std::string_view type, double seconds);

    // Type names of the layers of the scenes that started showing since the game was opened.
    [[nodiscard]] const std::vector<std::string>& scenesShown() const { return m_scenesShown; }
    // The bursts under the running layer: small sparkles (one step done) and big ones.
    [[nodiscard]] std::vector<stage::ParticleSystem*> sparkles() const;
    [[nodiscard]] std::vector<stage::ParticleSystem*> celebrations() const;

private:
    static void setLevel(int level);
    [[nodiscard]] std::vector<stage::ParticleSystem*> burstsOf(int particles) const;

    stage::HeadlessEngine m_engine;
    std::vector<std::string> m_scenesShown;
};
