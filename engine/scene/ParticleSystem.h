#pragma once

#include <memory>
#include <string>

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace stage {

class Texture;

// Where living particles are kept: free particles stay where they were born when the system
// moves (a trail); relative and grouped ones move with it.
enum class ParticlePositionType { Free, Relative, Grouped };

// A particle system node: an emitter simulated every frame while on the stage and drawn as
// tinted quads of its texture. A missing or malformed description gives an empty system that
// emits nothing.
class ParticleSystem : public Node {
public:
    static std::shared_ptr<ParticleSystem> create(const std::string& descriptionFile);
    static std::shared_ptr<ParticleSystem> createWithTotalParticles(int count);
    explicit ParticleSystem(const ParticleConfig& config);

    [[nodiscard]] std::string_view typeName() const override { return "ParticleSystem"; }
    // The description file it was made from; empty when made in code.
    [[nodiscard]] const std::string& fileName() const { return m_fileName; }

    void setTotalParticles(int count) { m_emitter.setTotalParticles(count); }
    [[nodiscard]] int totalParticles() const { return m_emitter.totalParticles(); }
    void setDuration(float seconds) { config().duration = seconds; }
    [[nodiscard]] float duration() const { return m_emitter.config().duration; }
    void setEmissionRate(float perSecond) { config().emissionRate = perSecond; }
    [[nodiscard]] float emissionRate() const { return m_emitter.config().emissionRate; }
    void setEmitterMode(EmitterMode mode) { config().emitterType = mode; }
    void setPosVar(Vec2 variance) { config().sourcePositionVariance = variance; }
    void setGravity(Vec2 gravity) { config().gravity = gravity; }
    void setSpeed(float speed) { config().speed = speed; }
    void setSpeedVar(float variance) { config().speedVariance = variance; }
    void setAngle(float degrees) { config().angle = degrees; }
    void setAngleVar(float degrees) { config().angleVariance = degrees; }
    void setLife(float seconds) { config().particleLifespan = seconds; }
    void setLifeVar(float seconds) { config().particleLifespanVariance = seconds; }
    void setStartSize(float size) { config().startParticleSize = size; }
    void setStartSizeVar(float variance) { config().startParticleSizeVariance = variance; }
    void setEndSize(float size) { config().finishParticleSize = size; }
    void setEndSizeVar(float variance) { config().finishParticleSizeVariance = variance; }
    void setStartSpin(float degrees) { config().rotationStart = degrees; }
    void setStartSpinVar(float degrees) { config().rotationStartVariance = degrees; }
    void setEndSpin(float degrees) { config().rotationEnd = degrees; }
    void setEndSpinVar(float degrees) { config().rotationEndVariance = degrees; }
    void setRadialAccel(float accel) { config().radialAcceleration = accel; }
    void setTangentialAccel(float accel) { config().tangentialAcceleration = accel; }
    void setStartColor(Color4F color) { config().startColor = color; }
    void setStartColorVar(Color4F color) { config().startColorVariance = color; }
    void setEndColor(Color4F color) { config().finishColor = color; }
    void setEndColorVar(Color4F color) { config().finishColorVariance = color; }
    void setBlendFunc(BlendFunc blend) { config().blend = blend; }
    void setBlendAdditive(bool additive) {
        config().blend = additive ? BlendFunc::additive() : BlendFunc::normal();
    }
    [[nodiscard]] BlendFunc blendFunc() const { return m_emitter.config().blend; }
    void setPositionType(ParticlePositionType type) { m_positionType = type; }
    [[nodiscard]] ParticlePositionType positionType() const { return m_positionType; }

    // A missing texture leaves the system invisible (it still simulates).
    void setTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    void setTexture(const std::string& fileName);
    [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return m_texture; }

    // Restarts emission from nothing; stopSystem lets the living particles finish.
    void resetSystem() { m_emitter.resetSystem(); }
    void stopSystem() { m_emitter.stop(); }
    [[nodiscard]] bool isActive() const { return m_emitter.isActive(); }
    [[nodiscard]] int particleCount() const { return m_emitter.particleCount(); }
    [[nodiscard]] const ParticleEmitter& emitter() const { return m_emitter; }
    [[nodiscard]] const ParticleConfig& description() const { return m_emitter.config(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(RenderContext& context, const AffineTransform& nodeToPixel) override;

private:
    [[nodiscard]] ParticleConfig& config() { return m_emitter.config(); }
    [[nodiscard]] Vec2 emissionOrigin() const;

    ParticleEmitter m_emitter;
    std::shared_ptr<Texture> m_texture;
    std::string m_fileName;
    ParticlePositionType m_positionType = ParticlePositionType::Free;
};

}  // namespace stage
