#include "army/GuyController.h"

#include "army/BloodSplatPool.h"
#include "army/GuyAnimator.h"
#include "army/GuyPool.h"
#include "engine/core/GameTime.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneNode.h"

void GuyController::OnCreate() {
    _animator = GetComponent<GuyAnimator>();
    _force = GetComponent<engine::ConstantForce2D>();
    // Partners in a contact find this guy through its circle, without a search.
    if (auto* collider = GetComponent<engine::Collider2D>())
        collider->SetContactOwner(this);
    _defaultDir = _defaultDir.Normalized();
    _layer = engine::Layers::NameToLayer("Guy");
    ResetGuy();
}

void GuyController::ResetGuy() {
    _force->SetForce(_defaultDir * _maxSpeed);
    _target = nullptr;
    _timeInCombat = 0.0f;
    _timeInCombatAtLastFrameStep = 0.0f;
    _animator->ResetBodyInfo();
}

void GuyController::NormalUpdate() {
    UpdateHealthAndTarget();
}
void GuyController::PhysicsUpdateAnimator() {
    _animator->UpdateBodyInfo();
}
void GuyController::LateFrameUpdateAnimator() {
    _animator->UpdateAnimation();
}

void GuyController::UpdateHealthAndTarget() {
    if (_target && _target->IsDead())
        _target = nullptr;
    if (IsOutOfTheFight()) {
        _target = nullptr;
        Die();
        // The step goes on: setting the default force on the now inactive guy changes nothing.
    }
    _timeInCombatAtLastFrameStep = _timeInCombat;
    SteerTowardTargetOrDefault();
}

bool GuyController::IsOutOfTheFight() const {
    if (_timeInCombat > _maxTimeInCombat)
        return true;
    // Exactly at the limit, a guy still in contact exceeds it at its next step; one whose contact
    // has ended never would.
    return IsDead() && _timeInCombat == _timeInCombatAtLastFrameStep;
}

void GuyController::SteerTowardTargetOrDefault() {
    if (!_target) {
        _force->SetForce(_defaultDir * _maxSpeed);
        return;
    }
    const engine::Vec3 toTarget = _target->Node().Position() - Node().Position();
    const engine::Vec3 direction = toTarget.Normalized();
    _force->SetForce(engine::Vec2{direction.x, direction.y} * _maxSpeed);
}

bool GuyController::IsOnGuyLayer(const engine::SceneNode* node) const {
    return node != nullptr && node->Layer() == _layer;
}

void GuyController::OnContactPersist(const engine::Contact2D& contact) {
    if (!IsOnGuyLayer(contact.otherNode) || contact.otherCollider == nullptr)
        return;
    const GuyController* other = contact.otherCollider->ContactOwner<GuyController>();
    if (other == nullptr || other->_guyFaction == _guyFaction)
        return;
    _timeInCombat += Time().fixedDeltaTime;
    bool sparked = false;
    for (const auto& effect : _combatEffects) {
        if (effect && !effect->IsPlaying()) {
            effect->Play();
            sparked = true;
        }
    }
    if (sparked)
        OnClash.Raise(this);
}

void GuyController::OnContactBegin(const engine::Contact2D& contact) {
    if (!IsOnGuyLayer(contact.otherNode) || !HasTarget() || contact.otherBody == nullptr)
        return;
    // Friends and enemies alike: a guy on its way to a target clears the road.
    const engine::Vec2 away = (contact.otherBody->Position() - Node().Position().XY()).Normalized();
    contact.otherBody->AddImpulse(away * _explosionForce);
}

void GuyController::Die() {
    OnDeath.Raise(this);
    _bloodPool->Get(_guyFaction, Node().Position().XY());
    // A pool refuses a guy it did not hand out (with its warning). Such a guy leaves play all the
    // same: left active it would die again on every frame step, a splat and a warning each time.
    const bool handedOutByItsPool = _pool->Pooled().Contains(this);
    _pool->Return(this);
    if (!handedOutByItsPool)
        Node().SetActive(false);
}
