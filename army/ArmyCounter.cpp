/*
 * Keeps the army's count label up to date: each frame it hides or places the label, notices a
 * changed count and animates the change. `_shown` ties these steps together: at zero or below, no
 * count is on show, so the next one appears at its target without a glide or a pop.
 */
#include "army/ArmyCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "army/GuyPool.h"
#include "army/IArmyCountPlace.h"
#include "commons/interpolation/Interpolate.h"
#include "engine/core/GameTime.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneNode.h"

using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::Interpolate;

engine::Vec3 ArmyCounter::Target() const {
    float sumX = 0, front = -1e30f;
    for (const GuyController* guy : _army->Pooled()) {
        const engine::Vec3 p = guy->Node().Position();
        sumX += p.x;
        front = std::max(front, p.y);
    }
    const float count = static_cast<float>(_army->Pooled().Count());
    return {sumX / count, front + _heightAboveFront, Node().Position().z};
}

engine::Vec3 ArmyCounter::ChosenTarget(bool fresh) {
    return _place ? _place->Where(*_label, Node().Position(), fresh) : Target();
}

void ArmyCounter::OnStart() {
    // Starts with the animation already over, so nothing pops before the first change.
    _timePassed = _animSeconds;
}

void ArmyCounter::OnFrame() {
    const int count = static_cast<int>(_army->Pooled().Count());
    engine::SceneNode& labelNode = _label->Node();
    const engine::SceneNode* with = _shownWith.Get();
    const bool playing = with == nullptr || with->ActiveInHierarchy();
    labelNode.SetActive(count > 0 && playing);
    if (count == 0 || !playing) {
        // Forgetting the count makes the label start afresh when it returns, even if the army is
        // the same size.
        _shown = 0;
        return;
    }
    // A new army (a level start) is met where it stands; after that the label glides.
    const engine::Vec3 target = ChosenTarget(_shown <= 0);
    if (_shown <= 0) {
        Node().SetPosition(target);
    } else {
        const float dt = Time().deltaTime;
        // The exponential makes the glide independent of the frame rate: 0.15 s at the default
        // setting covers about 63% of the gap, in one frame or in ten. Zero seconds jumps straight
        // there.
        const float blend = _followSeconds > 0 ? 1.0f - std::exp(-dt / _followSeconds) : 1.0f;
        const engine::Vec3 now = Node().Position();
        Node().SetPosition(now + (target - now) * blend);
    }
    if (count != _shown) {
        // The very first count of a level shows without a pop.
        if (_shown > 0) {
            // Only the net change since the last frame counts: two joining while one dies shows as
            // a join. A change during an animation restarts it.
            _lastWasLoss = count < _shown;
            _timePassed = 0;
        }
        _shown = count;
        _label->text = std::to_string(count);
    }
    _timePassed += Time().deltaTime;
    Animate();
}

void ArmyCounter::Animate() {
    // EaseOutBack runs a little past its end, so a pop from 1.5 dips just under 1 before settling.
    // The colour uses its own clamped, linear time instead: halfway through a loss, the default
    // green is 0.35 + 0.65 * 0.5 = 0.675.
    const float from = _lastWasLoss ? _dropScale : _popScale;
    const float s =
        Interpolate::Between(from, 1.0f).In(_animSeconds).WithEase(Ease::EaseOutBack).At(_timePassed, false);
    _label->Node().SetLocalScale({s, s, 1});
    const float t = std::clamp(_timePassed / _animSeconds, 0.0f, 1.0f);
    _label->color = _lastWasLoss ? engine::Rgba{_lossColor.r + (_color.r - _lossColor.r) * t,
                                                _lossColor.g + (_color.g - _lossColor.g) * t,
                                                _lossColor.b + (_color.b - _lossColor.b) * t, 1}
                                 : _color;
}
