#pragma once
// Shakes its object with smooth noise whose strength follows a trauma level: each Shake adds the
// preset's stress to the trauma (at most 1), the shake grows with a power of the trauma, and
// after Stop the trauma fades. It owns its object's local position and rotation and writes both
// every frame once it has a preset, so it belongs on a child whose rest pose is the parent's
// origin (a camera under its rig, for instance).
#include <memory>

#include "commons/shaker/ShakerPreset.h"
#include "engine/scene/Component.h"

namespace Thornvale::Commons::Shaker {

class Shaker : public engine::Component {
    ENGINE_COMPONENT(Shaker)
public:
    // Makes `preset` the current one, adds its stress and keeps the trauma from fading.
    // A null preset is ignored.
    void Shake(std::shared_ptr<const ShakerPreset> preset);
    // Lets the trauma fade at the preset's recovery speed.
    void Stop() { _shaking = false; }

    float Trauma() const { return _trauma; }
    bool IsShaking() const { return _shaking; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    float _trauma = 0.0f;
    float _seed = 0.0f; // offsets this shaker's noise from the others'
    bool _shaking = false;
    std::shared_ptr<const ShakerPreset> _preset;
};

} // namespace Thornvale::Commons::Shaker
