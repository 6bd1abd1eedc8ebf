/*
 * Works out the hop afresh each frame from the absolute game time, so the delay drawn at creation
 * is the only state kept between frames, and x and y stay as found.
 */
#include "army/SpawnJump.h"

#include "commons/interpolation/Interpolate.h"
#include "engine/core/GameTime.h"
#include "engine/core/Random.h"

using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::Interpolate;
using Thornvale::Commons::Interpolation::LoopMode;

void SpawnJump::OnCreate() {
    _delay = engine::Random::Range(_minDelay, _maxDelay);
}

void SpawnJump::OnFrame() {
    const engine::Vec3 local = _target->LocalPosition();
    // A round lasts the delay plus four durations: 1 s and 0.25 s repeat every 2 s.
    const float z = Interpolate::Between(0.0f, -_height)
                        .In(_duration)
                        .WithExtraLoops(1, LoopMode::Rewind)
                        .WithEase(Ease::EaseOutQuad)
                        .WithDelay(_delay)
                        .Between(0.0f, -_height)
                        .In(_duration)
                        .WithExtraLoops(1, LoopMode::Rewind)
                        .WithEase(Ease::EaseOutQuad)
                        .At(Time().time, true);
    _target->SetLocalPosition({local.x, local.y, z});
}
