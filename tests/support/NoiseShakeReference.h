#pragma once
// The pose a noise shaker (the toolkit's Shaker, the camera's ShakeableTransform) must give its
// node: channels 0..2 of the noise move it along x, y, z, channels 3..5 turn it about x, y, z
// (z first, then x, then y), each channel k sampled at (seed + k, game time x frequency) and
// mapped to -1..1, all scaled by `shake`. Written from the rule, not from either class, so a
// swapped channel, a wrong rotation order or a clock that does not advance shows.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/SceneNode.h"

struct NoiseShakeReference {
    float seed;
    float frequency;
    engine::Vec3 maxMove;
    engine::Vec3 maxTurn; // degrees

    float Channel(int k, float time) const {
        return 2.0f * engine::PerlinNoise(seed + static_cast<float>(k), time * frequency) - 1.0f;
    }
    engine::Vec3 Position(float time, float shake) const {
        return {maxMove.x * Channel(0, time) * shake, maxMove.y * Channel(1, time) * shake,
                maxMove.z * Channel(2, time) * shake};
    }
    engine::Quat Rotation(float time, float shake) const {
        const float x = maxTurn.x * Channel(3, time) * shake;
        const float y = maxTurn.y * Channel(4, time) * shake;
        const float z = maxTurn.z * Channel(5, time) * shake;
        return engine::Quat::AngleAxis(y, {0, 1, 0}) * engine::Quat::AngleAxis(x, {1, 0, 0}) *
               engine::Quat::AngleAxis(z, {0, 0, 1});
    }
    void ExpectPose(const engine::SceneNode& node, float time, float shake) const {
        const engine::Vec3 p = node.LocalPosition();
        const engine::Vec3 expected = Position(time, shake);
        EXPECT_NEAR(p.x, expected.x, 1e-5f) << "at " << time;
        EXPECT_NEAR(p.y, expected.y, 1e-5f) << "at " << time;
        EXPECT_NEAR(p.z, expected.z, 1e-5f) << "at " << time;
        EXPECT_NEAR(engine::Quat::Angle(node.LocalRotation(), Rotation(time, shake)), 0.0f, 0.02f)
            << "at " << time;
    }
};
