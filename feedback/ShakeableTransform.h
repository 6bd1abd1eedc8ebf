#pragma once
// Turns a trauma value in [0, 1] into a noise-driven offset of this node's local position and
// rotation, and lets the trauma decay. The node is a child of the camera rig, so the shake rides
// on top of the camera's own movement; its rest pose is the parent's origin.
//
// While a finger is down on the soil the node holds the pose the player last saw, so a stroke
// lands where it is drawn (the camera rig holds still then too); the trauma wears off meanwhile,
// so a shake that came while carving does not start late when the finger lifts.
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace Thornvale::Commons::Controls {
class TouchManager;
}

class ShakeableTransform : public engine::Component {
    ENGINE_COMPONENT(ShakeableTransform)
public:
    engine::Vec3 maximumTranslationShake{1, 1, 1}; // world units per axis
    engine::Vec3 maximumAngularShake{15, 15, 15};  // degrees per axis
    float frequency = 25.0f;                       // noise units per second
    float traumaExponent = 1.0f;
    float recoverySpeed = 1.0f; // trauma per second
    // The finger that carves; none: the shake never holds.
    engine::Ref<Thornvale::Commons::Controls::TouchManager> _input;

    void InduceStress(float stress);
    float Trauma() const { return trauma; }
    float Seed() const { return seed; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void FingerDown() { _fingerDown = true; }
    void FingerUp() { _fingerDown = false; }
    void Recover();

    float trauma = 0.0f;
    float seed = 0.0f;
    bool _fingerDown = false;
    engine::Subscription _onFingerDown;
    engine::Subscription _onFingerUp;
};
