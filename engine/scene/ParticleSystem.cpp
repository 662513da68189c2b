#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/FileUtils.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RenderContext.h"

namespace stage {
namespace {

// Clamping first makes out-of-range channels saturate instead of wrapping; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The description in the file; nothing, reported once, when it is missing or damaged.
std::optional<ParticleConfig> readDescription(const std::string& file) {
    FileUtils& files = engine().files();
    // A description that failed once is not read again: it is asked for with every burst.
    if (files.problems().hasFailed(file)) return std::nullopt;
    std::string error;
    const auto bytes = files.readFile(file, {kMaxParticleFileBytes, {}}, error);
    if (!bytes) {
        files.problems().report("particle", file, error);
        return std::nullopt;
    }
    std::optional<ParticleConfig> config = parseParticleConfigReportingError(*bytes, file, error);
    if (!config) files.problems().report("particle", file, "damaged (" + error + ")");
    return config;
}

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& descriptionFile) {
    const std::optional<ParticleConfig> config = readDescription(descriptionFile);
    if (!config) {
        auto empty = std::make_shared<ParticleSystem>(ParticleConfig{});
        empty->m_emitter.stop();
        return empty;
    }
    auto system = std::make_shared<ParticleSystem>(*config);
    system->m_fileName = descriptionFile;
    if (!config->textureFileName.empty()) system->setTexture(config->textureFileName);
    return system;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithTotalParticles(int count) {
    ParticleConfig config;
    config.maxParticles = count;
    return std::make_shared<ParticleSystem>(config);
}

ParticleSystem::ParticleSystem(const ParticleConfig& config) : m_emitter(config) {
    setAnchorPoint({0.5f, 0.5f});
    m_emitter.setTotalParticles(config.maxParticles);
}

void ParticleSystem::setTexture(const std::string& fileName) {
    m_texture = fileName.empty() ? nullptr : engine().textures().addImage(fileName);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Nothing here resets the emitter, so particles alive on leaving are still there when the node
// enters again.
void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

Vec2 ParticleSystem::emissionOrigin() const {
    // Free particles live in world space; the others in the system's own space.
    return m_positionType == ParticlePositionType::Free ? convertToWorldSpace({}) : Vec2{};
}

void ParticleSystem::update(float dt) {
    m_emitter.update(dt, emissionOrigin(), engine().random());
}

void ParticleSystem::draw(RenderContext& context, const AffineTransform& nodeToPixel) {
    if (!m_texture || m_emitter.particleCount() == 0 || m_texture->image().empty()) return;
    // Free particles were born at world positions; drawn relative to where the system is now,
    // they stay behind when it moves. The node's rotation and scale still apply, so a rotated
    // system sprays in its own direction.
    const Vec2 shift = m_positionType == ParticlePositionType::Free ? convertToWorldSpace({}) : Vec2{};
    const BlendFunc blend = m_emitter.config().blend;
    for (int i = 0; i < m_emitter.particleCount(); ++i) {
        const Particle& p = m_emitter.particle(i);
        if (p.size <= 0.0f) continue;
        const float radians = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        const float cosR = std::cos(radians);
        const float sinR = std::sin(radians);
        const Vec2 at = p.pos - shift;
        const float half = p.size * 0.5f;
        // Rotate the quad about its centre and put the centre on the particle.
        const AffineTransform placed{
            cosR, sinR, -sinR, cosR, at.x - (cosR * half - sinR * half), at.y - (sinR * half + cosR * half)};
        QuadStyle style{toByte(p.color.a), {toByte(p.color.r), toByte(p.color.g), toByte(p.color.b)}, blend};
        style.sampling = context.sampling();
        style.extents = &m_texture->extents();
        context.drawImage(m_texture->image(), {p.size, p.size}, nodeToPixel.after(placed), style);
    }
}

}  // namespace stage
