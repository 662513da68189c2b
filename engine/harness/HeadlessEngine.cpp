/*
 * Owns an Engine and drives it by hand: the caller alternates input with steps, and each step
 * ticks the director once. Touches are turned from design into view coordinates and handed to the
 * event dispatcher, while audio and platform calls end up in recorders that can be read
 * afterwards. The search methods walk the node tree of the running scene. The platform host is
 * installed in the shared JniHelper instance and taken out by the destructor, so engines should
 * live one after another, not side by side.
 */
#include "engine/harness/HeadlessEngine.h"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/Director.h"
#include "engine/scene/Engine.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

// The process id keeps concurrent processes apart and the counter keeps folders within one process
// apart. A folder left under the same name is deleted first. The result ends in a slash because
// callers append file names to it directly.
std::string freshTempDir(const char* purpose) {
    static std::atomic<int> counter{0};
    const fs::path dir =
        fs::temp_directory_path() /
        ("vl-" + std::string(purpose) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string() + "/";
}

Image solidImage(int width, int height, Color4B color) {
    Image image(width, height);
    image.clear(color);
    return image;
}

// Appends matches with a node before its children. With `firstOnly`, `out` must start empty: a
// non-empty `out` after a child is what carries the stop up through the recursion.
void collect(Node& node, const std::function<bool(const Node&)>& match, std::vector<Node*>& out,
             bool firstOnly) {
    if (match(node)) {
        out.push_back(&node);
        if (firstOnly) return;
    }
    for (const auto& child : node.children()) {
        collect(*child, match, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

}  // namespace

// The casts also succeed for classes derived from Sprite or ParticleSystem, so those nodes are
// found by file too.
std::string_view pictureFileOf(const Node& node) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) return sprite->fileName();
    if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node)) return particles->fileName();
    return {};
}

HeadlessEngine::HeadlessEngine() : HeadlessEngine(Options{}) {}

HeadlessEngine::HeadlessEngine(Options options) {
    // Remembered so that the destructor deletes only a folder made here, not one the caller
    // supplied.
    m_ownsWritable = options.writablePath.empty();
    m_writablePath = m_ownsWritable ? freshTempDir("writable") : options.writablePath;
    m_fixtureDir = freshTempDir("fixture");
    EngineConfig config;
    config.windowWidth = options.width;
    config.windowHeight = options.height;
    config.searchPaths.push_back(m_fixtureDir);
    for (auto& path : options.searchPaths) config.searchPaths.push_back(path);
    config.writablePath = m_writablePath;
    auto backend = std::make_unique<RecordingAudioBackend>();
    // Taken before ownership moves into the config; the pointer is good only as long as m_engine
    // lives.
    m_audio = backend.get();
    config.audioBackend = std::move(backend);
    config.seed = options.seed;
    m_engine = std::make_unique<Engine>(std::move(config));
    // The lambda keeps `this`, which stays valid because the class can be neither copied nor
    // moved.
    m_engine->audio().setObserver([this](const AudioCall& call) { m_audioCalls.push_back(call); });
    JniHelper::instance().setHost(&m_platform);
}

HeadlessEngine::~HeadlessEngine() {
    // The engine goes first, so its teardown still runs with the platform host installed and the
    // folders in place.
    m_engine.reset();
    JniHelper::instance().setHost(nullptr);
    JniHelper::instance().setObserver(nullptr);
    // With an error code remove_all reports a file system failure instead of throwing, and an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(m_fixtureDir, ignored);
    if (m_ownsWritable) fs::remove_all(m_writablePath, ignored);
}

Director& HeadlessEngine::director() {
    return m_engine->director();
}

// An empty `file` counts the calls of `op` for any file.
int HeadlessEngine::audioCount(std::string_view op, std::string_view file) const {
    int n = 0;
    for (const AudioCall& call : m_audioCalls) {
        if (call.op == op && (file.empty() || call.file == file)) ++n;
    }
    return n;
}

void HeadlessEngine::writePicture(const std::string& name, int width, int height, Color4B color) {
    writePng(solidImage(width, height, color), m_fixtureDir + name);
}

void HeadlessEngine::writeFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(m_fixtureDir + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void HeadlessEngine::addMemoryPicture(const std::string& name, int width, int height, Color4B color) {
    // The PNG bytes take a detour through a temporary file, which is removed again so that the
    // picture exists only in memory.
    const std::string path = m_fixtureDir + ".memory.png";
    writePng(solidImage(width, height, color), path);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    m_engine->files().addMemoryFile(name, std::move(bytes));
}

// The frame is counted before the observer runs, so now() inside the observer already includes the
// finished step.
void HeadlessEngine::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_engine->director().tick(kStep);
        ++m_frames;
        if (m_stepObserver) m_stepObserver();
    }
}

void HeadlessEngine::advance(double seconds) {
    // 0.5 s gives 30 frames, 0.01 s (0.6 of a frame) gives one, and 0.005 s (0.3) gives none.
    step(static_cast<int>(std::lround(seconds / kStep)));
}

// `phase` is both an index into kKinds and a TouchPhase value, so the two must keep the same
// order. The observer is told before the dispatch and gets the design point, not the converted
// one.
void HeadlessEngine::sendTouch(int phase, Vec2 designPoint, int id) {
    if (m_inputObserver) {
        constexpr Input::Kind kKinds[] = {Input::Kind::Down, Input::Kind::Move, Input::Kind::Up,
                                          Input::Kind::Cancel};
        m_inputObserver({kKinds[phase], designPoint, id, now()});
    }
    const Vec2 view = m_engine->director().convertToUI(designPoint);
    m_engine->events().dispatchTouch(static_cast<TouchPhase>(phase), id, view);
}

void HeadlessEngine::touchDown(Vec2 point, int id) {
    sendTouch(static_cast<int>(TouchPhase::Began), point, id);
}
void HeadlessEngine::touchMove(Vec2 point, int id) {
    sendTouch(static_cast<int>(TouchPhase::Moved), point, id);
}
void HeadlessEngine::touchUp(Vec2 point, int id) {
    sendTouch(static_cast<int>(TouchPhase::Ended), point, id);
}
void HeadlessEngine::touchCancel(Vec2 point, int id) {
    sendTouch(static_cast<int>(TouchPhase::Cancelled), point, id);
}

// Both touches fall in the same frame, as no step is taken between them.
void HeadlessEngine::tap(Vec2 point, int id) {
    touchDown(point, id);
    touchUp(point, id);
}

// Each move is preceded by a step, and the lift follows the last move without another one. From
// (0, 0) to (100, 0) with 4 moves, the touch visits x = 25, 50, 75 and 100. With 0 moves it goes
// down at `from` and up at `to`.
void HeadlessEngine::drag(Vec2 from, Vec2 to, int moves, bool lift) {
    touchDown(from);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        step();
        touchMove(from + (to - from) * t);
    }
    if (lift) touchUp(to);
}

void HeadlessEngine::keyReleased(KeyCode key) {
    // Back is the only key that Input has a kind for; other keys are dispatched without telling
    // the observer.
    if (m_inputObserver && key == KeyCode::Back) m_inputObserver({Input::Kind::BackKey, {}, 0, now()});
    m_engine->events().dispatchKey(key, false);
}

// The same image is used for each call, so copy the result to compare two frames.
const Image& HeadlessEngine::render() {
    m_engine->director().drawScene(m_frame);
    return m_frame;
}

Scene* HeadlessEngine::runningScene() const {
    return m_engine->director().runningScene();
}

Node* HeadlessEngine::runningLayer() const {
    Scene* scene = runningScene();
    if (scene == nullptr || scene->children().empty()) return nullptr;
    return scene->children().front().get();
}

Node* HeadlessEngine::find(const std::function<bool(const Node&)>& match, Node* root) const {
    Node* start = root != nullptr ? root : runningScene();
    if (start == nullptr) return nullptr;
    std::vector<Node*> found;
    collect(*start, match, found, true);
    return found.empty() ? nullptr : found.front();
}

// The starting node itself is tested too. Without a root and a running scene the result is empty.
std::vector<Node*> HeadlessEngine::findAll(const std::function<bool(const Node&)>& match, Node* root) const {
    std::vector<Node*> found;
    Node* start = root != nullptr ? root : runningScene();
    if (start != nullptr) collect(*start, match, found, false);
    return found;
}

// An empty name matches nodes without a picture, since pictureFileOf gives an empty name for them.
Node* HeadlessEngine::findByFile(std::string_view fileName, Node* root) const {
    return find([fileName](const Node& n) { return pictureFileOf(n) == fileName; }, root);
}

std::vector<Node*> HeadlessEngine::findAllByFile(std::string_view fileName, Node* root) const {
    return findAll([fileName](const Node& n) { return pictureFileOf(n) == fileName; }, root);
}

Node* HeadlessEngine::findByType(std::string_view typeName, Node* root) const {
    return find([typeName](const Node& n) { return n.typeName() == typeName; }, root);
}

// The bounding box is in the parent's coordinates, so the parent does the conversion; without a
// parent the centre is taken as it is.
Vec2 HeadlessEngine::worldCentre(const Node& node) {
    const Rect box = node.boundingBox();
    const Vec2 centre{box.midX(), box.midY()};
    return node.parent() != nullptr ? node.parent()->convertToWorldSpace(centre) : centre;
}

}  // namespace stage
