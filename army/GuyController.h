#pragma once
// One soldier of either army. The physics engine moves the guy; the controller only steers it by
// setting the vector of the constant-force component on its node: toward its target when it has
// one, otherwise along its default direction. Health is time in contact with enemies, reported by
// the physics as contact-persist calls; a guy whose time in combat exceeds its limit leaves a
// blood splat and returns itself to its pool.
//
// The controller has no ticks of its own: its pool walks every guy it created and calls the three
// tick operations (see GuyPool), plain calls for every guy on every tick.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class ConstantForce2D;
class ParticleEffect;
} // namespace engine

class BloodSplatPool;
class GuyAnimator;
class GuyPool;

class GuyController final : public engine::Component {
    ENGINE_COMPONENT(GuyController)
public:
    enum class Faction : std::int32_t { Good = 0, Bad = 1 };

    // --- designer values (set on the template; the code reads them) ---
    std::vector<engine::Ref<engine::ParticleEffect>> _combatEffects; // started while touching an enemy
    GuyPool* _pool = nullptr;             // the pool this guy returns itself to when it dies
    BloodSplatPool* _bloodPool = nullptr; // source of the splat left on death
    Faction _guyFaction = Faction::Good;
    float _maxSpeed = 0.0f;        // magnitude of the steering force
    float _maxTimeInCombat = 1.0f; // seconds of enemy contact the guy survives
    engine::Vec2 _defaultDir{};    // steering direction without a target; unit length after creation

    // Dead for everyone else as soon as the combat time reaches the limit. Removed from play on the
    // first frame step at which it exceeds the limit, or at which it has reached the limit and
    // gained no combat time since the previous frame step: its fight is over, so it would never
    // exceed the limit and would stand in play for ever, counted as dead.
    bool IsDead() const { return _maxTimeInCombat <= _timeInCombat; }
    bool HasTarget() const { return static_cast<bool>(_target); }
    // Back to the starting state: default force, no target, no combat time.
    void ResetGuy();
    void SetTarget(GuyController* target) { _target = target; }

    GuyController* Target() const { return _target.Get(); }
    float TimeInCombat() const { return _timeInCombat; }
    Faction GuyFaction() const { return _guyFaction; }

    // For the sounds: a guy that dies, and a guy whose combat sparks start (a clash seen).
    static inline engine::Event<GuyController*> OnDeath;
    static inline engine::Event<GuyController*> OnClash;
    static constexpr float ExplosionForce() { return _explosionForce; }

    // Tick operations, called by the guy's pool.
    void NormalUpdate();            // frame tick: death, target check, steering
    void PhysicsUpdateAnimator();   // physics tick: the animator samples the body
    void LateFrameUpdateAnimator(); // late tick: the animator raises its event

protected:
    void OnCreate() override;
    void OnContactPersist(const engine::Contact2D& contact) override;
    void OnContactBegin(const engine::Contact2D& contact) override;

private:
    void UpdateHealthAndTarget();
    bool IsOutOfTheFight() const;
    void SteerTowardTargetOrDefault();
    void Die();
    bool IsOnGuyLayer(const engine::SceneNode* node) const;

    static constexpr float _explosionForce = 1.25f; // impulse of a knock

    GuyAnimator* _animator = nullptr;          // on the same node, found at creation
    engine::ConstantForce2D* _force = nullptr; // on the same node, found at creation
    engine::Ref<GuyController> _target;
    float _timeInCombat = 0.0f;
    float _timeInCombatAtLastFrameStep = 0.0f;
    int _layer = -1; // the physics layer named "Guy"
};
