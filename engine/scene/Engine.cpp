/*
 * Builds the engine's services in the order they depend on each other, and takes them down so that
 * scenes die while the services they use still exist. The constructor registers the engine as the
 * current one, which current() and currentOrNull() then hand out until the destructor clears it.
 */
#include "engine/scene/Engine.h"

#include <cassert>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace stage {
namespace {

Engine*& currentEngine() {
    static Engine* engine = nullptr;
    return engine;
}

}  // namespace

Engine::Engine(EngineConfig config) {
    assert(currentEngine() == nullptr && "only one engine may run at a time");
    // Set before the services exist, so code they run while being built can find this engine, but
    // may use only the services made so far.
    currentEngine() = this;
    m_files = std::make_unique<FileUtils>();
    m_files->setSearchPaths(config.searchPaths);
    m_files->setWritablePath(config.writablePath);
    if (const int removed = AtomicFileWriter::removeLeftovers(m_files->writablePath())) {
        logLine("files", "removed " + std::to_string(removed) + " temporary file" +
                             (removed == 1 ? "" : "s") + " left by writes that did not finish");
    }
    // The parts are simply joined, so writablePath() has to end with a separator, as the default
    // "./" does.
    const std::string storePath = m_files->writablePath() + kStoreFileName;
    m_store = config.storeWriter ? std::make_unique<KeyValueStore>(storePath, std::move(config.storeWriter))
                                 : std::make_unique<KeyValueStore>(storePath, m_files->fileWriter());
    if (!config.audioBackend) config.audioBackend = std::make_unique<RecordingAudioBackend>();
    m_audio = std::make_unique<AudioEngine>(*m_files, std::move(config.audioBackend));
    m_textures = std::make_unique<TextureCache>(*m_files);
    m_fonts = std::make_unique<FontRasterizer>(m_files.get());
    m_random = std::make_unique<Random>(config.seed);
    m_actions = std::make_unique<ActionManager>();
    m_scheduler = std::make_unique<Scheduler>();
    // The dispatcher needs the director, so the director comes first and its constructor must not
    // call events() yet.
    m_director = std::make_unique<Director>(*this);
    m_events = std::make_unique<EventDispatcher>(*m_director);
    m_director->setFrameSize(config.windowWidth, config.windowHeight);
}

Engine::~Engine() {
    // Scenes go first: their nodes unregister from the services below as they die.
    m_director.reset();
    // Whatever dies with the actions here can still reach the scheduler and the dispatcher through
    // the current engine, but no longer the director.
    m_actions->removeAllActions();
    // Nodes still held by call-backs die below, with nothing left to unregister from.
    currentEngine() = nullptr;
    m_events.reset();
    m_scheduler.reset();
    // The other members follow in reverse order of declaration, so m_files, which several of them
    // were given, goes last.
    m_actions.reset();
}

void Engine::syncStorage() {
    m_store->sync();
}

Engine& Engine::current() {
    assert(currentEngine() != nullptr && "no engine is running");
    return *currentEngine();
}

Engine* Engine::currentOrNull() {
    return currentEngine();
}

}  // namespace stage
