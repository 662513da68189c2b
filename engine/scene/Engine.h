#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/StoreWriter.h"

namespace stage {

class ActionManager;
class AudioBackend;
class AudioEngine;
class Director;
class EventDispatcher;
class FileUtils;
class FontRasterizer;
class KeyValueStore;
class Random;
class Scheduler;
class TextureCache;

// How to boot the engine: window, files, sound and the random seed.
struct EngineConfig {
    int windowWidth = 1024;
    int windowHeight = 768;
    std::vector<std::string> searchPaths;
    std::string writablePath = "./";
    // Null gives the recording backend (no sound device).
    std::unique_ptr<AudioBackend> audioBackend;
    // How the settings reach lasting storage; null gives the file in the writable folder, written
    // on a thread of its own (kStoreFileName, KeyValueStore).
    std::unique_ptr<StoreWriter> storeWriter;
    std::uint64_t seed = 1;
};

// Owns every engine service for one run of the game. Exactly one engine is current at a time;
// game code reaches the services through Engine::current() (or the shorthand engine()).
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; asserts that one exists.
    [[nodiscard]] static Engine& current();
    [[nodiscard]] static Engine* currentOrNull();

    // Waits until what the game saved is on disk, before the process ends or goes to the
    // background, where it may be ended without warning.
    void syncStorage();

    [[nodiscard]] FileUtils& files() { return *m_files; }
    // The durable settings, in "settings.store" in the writable folder.
    [[nodiscard]] KeyValueStore& store() { return *m_store; }
    [[nodiscard]] AudioEngine& audio() { return *m_audio; }
    [[nodiscard]] TextureCache& textures() { return *m_textures; }
    [[nodiscard]] FontRasterizer& fonts() { return *m_fonts; }
    [[nodiscard]] Random& random() { return *m_random; }
    [[nodiscard]] ActionManager& actions() { return *m_actions; }
    [[nodiscard]] Scheduler& scheduler() { return *m_scheduler; }
    [[nodiscard]] EventDispatcher& events() { return *m_events; }
    [[nodiscard]] Director& director() { return *m_director; }

private:
    std::unique_ptr<FileUtils> m_files;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<AudioEngine> m_audio;
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<FontRasterizer> m_fonts;
    std::unique_ptr<Random> m_random;
    std::unique_ptr<ActionManager> m_actions;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<EventDispatcher> m_events;
    std::unique_ptr<Director> m_director;
};

[[nodiscard]] inline Engine& engine() {
    return Engine::current();
}

}  // namespace stage
