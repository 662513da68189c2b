#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/harness/RecordingPlatformHost.h"
#include "engine/platform/AudioCall.h"
#include "engine/render/Image.h"
#include "engine/scene/EventListener.h"

namespace stage {

class Director;
class Engine;
class Node;
class RecordingAudioBackend;
class Scene;

// Boots the engine without a window for tests and the headless driver: a chosen window size,
// assets from fixture folders or memory, a fresh writable folder, exact 1/60 s steps, input at
// design coordinates sent through the real view-to-GL path, and records of what the game did
// to the outside (sound, platform calls).
class HeadlessEngine {
public:
    static constexpr double kStep = 1.0 / 60.0;

    // One input the engine was given, at the moment (whole frames since boot) it was given.
    struct Input {
        enum class Kind { Down, Move, Up, Cancel, BackKey };
        Kind kind;
        Vec2 point;  // design coordinates; none for the back key
        int id;
        double time;
    };

    struct Options {
        int width = 1024;
        int height = 768;
        std::vector<std::string> searchPaths;
        // Empty: a fresh temporary folder, removed again with the engine.
        std::string writablePath;
        std::uint64_t seed = 1;
    };

    HeadlessEngine();
    explicit HeadlessEngine(Options options);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    [[nodiscard]] Engine& engine() { return *m_engine; }
    [[nodiscard]] Director& director();
    [[nodiscard]] RecordingAudioBackend& audio() { return *m_audio; }
    [[nodiscard]] RecordingPlatformHost& platform() { return m_platform; }
    // Every audio call in order, as the observer saw it.
    [[nodiscard]] const std::vector<AudioCall>& audioCalls() const { return m_audioCalls; }
    [[nodiscard]] int audioCount(std::string_view op, std::string_view file = {}) const;
    [[nodiscard]] const std::string& writablePath() const { return m_writablePath; }

    // --- Assets -------------------------------------------------------------------------------
    // A folder of this engine's own, first on the search path, that fixtures write into.
    [[nodiscard]] const std::string& fixtureDir() const { return m_fixtureDir; }
    // Writes a PNG of one colour into the fixture folder.
    void writePicture(const std::string& name, int width, int height, Color4B color = {200, 120, 60, 255});
    // Writes any bytes (a corrupt picture, a particle description) into the fixture folder.
    void writeFile(const std::string& name, std::string_view bytes);
    // Adds a one-colour picture as an in-memory file.
    void addMemoryPicture(const std::string& name, int width, int height,
                          Color4B color = {200, 120, 60, 255});

    // --- Time ---------------------------------------------------------------------------------
    void step(int frames = 1);
    // Advances by whole frames: seconds / kStep, rounded to the nearest frame.
    void advance(double seconds);
    [[nodiscard]] std::uint64_t frames() const { return m_frames; }
    [[nodiscard]] double now() const { return static_cast<double>(m_frames) * kStep; }
    // Called after every step, e.g. to watch for a moment.
    void setStepObserver(std::function<void()> observer) { m_stepObserver = std::move(observer); }
    // Called for every input sent below, e.g. to write it down as a script.
    void setInputObserver(std::function<void(const Input&)> observer) {
        m_inputObserver = std::move(observer);
    }

    // --- Input at design coordinates (origin bottom-left) -------------------------------------
    void touchDown(Vec2 point, int id = 0);
    void touchMove(Vec2 point, int id = 0);
    void touchUp(Vec2 point, int id = 0);
    void touchCancel(Vec2 point, int id = 0);
    void tap(Vec2 point, int id = 0);
    // Down at `from`, `moves` moves in a straight line ending at `to`, one frame apart, then up.
    void drag(Vec2 from, Vec2 to, int moves = 10, bool lift = true);
    void keyReleased(KeyCode key);
    void keyBack() { keyReleased(KeyCode::Back); }

    // --- Looking -------------------------------------------------------------------------------
    [[nodiscard]] const Image& render();
    [[nodiscard]] Scene* runningScene() const;
    // The running scene's first child: the layer of the scene's own class.
    [[nodiscard]] Node* runningLayer() const;
    // Depth-first search (in child order) under `root`, or the running scene.
    [[nodiscard]] Node* find(const std::function<bool(const Node&)>& match, Node* root = nullptr) const;
    [[nodiscard]] std::vector<Node*> findAll(const std::function<bool(const Node&)>& match,
                                             Node* root = nullptr) const;
    // Sprites (and other nodes with a picture) showing this file.
    [[nodiscard]] Node* findByFile(std::string_view fileName, Node* root = nullptr) const;
    [[nodiscard]] std::vector<Node*> findAllByFile(std::string_view fileName, Node* root = nullptr) const;
    [[nodiscard]] Node* findByType(std::string_view typeName, Node* root = nullptr) const;
    // The node's bounding box centre in design (world) coordinates: where to tap it.
    [[nodiscard]] static Vec2 worldCentre(const Node& node);

private:
    void sendTouch(int phase, Vec2 designPoint, int id);

    std::string m_writablePath;
    bool m_ownsWritable = false;
    std::string m_fixtureDir;
    RecordingPlatformHost m_platform;
    RecordingAudioBackend* m_audio = nullptr;
    std::vector<AudioCall> m_audioCalls;
    std::unique_ptr<Engine> m_engine;
    Image m_frame;
    std::uint64_t m_frames = 0;
    std::function<void()> m_stepObserver;
    std::function<void(const Input&)> m_inputObserver;
};

// The picture file a node shows: a sprite's file name, a particle system's description file;
// empty for anything else.
[[nodiscard]] std::string_view pictureFileOf(const Node& node);

}  // namespace stage
