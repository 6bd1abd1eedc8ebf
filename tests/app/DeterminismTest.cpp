// A headless run is reproducible: the same seed and the same touch timeline give bit-identical
// positions of every body after 600 frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "app/headless/GameSceneSession.h"
#include "engine/core/Random.h"
#include "engine/input/TouchTimeline.h"
#include "engine/physics/Body2D.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PersistentData.h"
#include "support/TemporaryDataFolder.h"

namespace {

void Mix(std::uint64_t& hash, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    hash = (hash ^ bits) * 1099511628211ull;
}

void HashBodies(const engine::SceneNode& node, std::uint64_t& hash, int& bodies) {
    if (node.ActiveInHierarchy() && node.GetComponent<engine::Body2D>()) {
        const engine::Vec3 p = node.Position();
        Mix(hash, p.x);
        Mix(hash, p.y);
        ++bodies;
    }
    for (const auto& child : node.Children())
        HashBodies(*child, hash, bodies);
}

// A stroke up the middle of the screen, the way a player would start digging.
engine::TouchTimeline ScriptedStroke() {
    engine::TouchTimeline t;
    t.Append(30, {0, engine::TouchPhase::Began, {360, 300}});
    for (int f = 31; f < 150; ++f)
        t.Append(f, {0, engine::TouchPhase::Moved, {360.0f + (f % 7) * 3.5f, 300.0f + (f - 30) * 5.25f}});
    t.Append(150, {0, engine::TouchPhase::Ended, {360, 925}});
    return t;
}

std::uint64_t PlayAndHash(std::uint32_t seed, int& bodies) {
    TemporaryDataFolder folder;
    engine::PersistentData::SetPath(folder.Path());
    engine::Analytics::Set(nullptr);
    engine::Random::Seed(seed);
    SessionOptions options;
    options.headless = true;
    GameSceneSession session(options);
    engine::TouchTimeline timeline = ScriptedStroke();
    for (std::int64_t frame = 0; frame < 600; ++frame) {
        session.PrepareFrame(frame);
        timeline.Feed(frame, session.Scene().GetInput());
        session.Scene().Tick(1.0f / 60.0f);
    }
    std::uint64_t hash = 1469598103934665603ull;
    bodies = 0;
    for (const auto& root : session.Scene().Roots())
        HashBodies(*root, hash, bodies);
    engine::PersistentData::SetPath({});
    return hash;
}

TEST(Determinism, SameSeedAndTimelineGiveBitIdenticalPositionsAfter600Frames) {
    int bodiesA = 0, bodiesB = 0, bodiesC = 0;
    const std::uint64_t a = PlayAndHash(11, bodiesA);
    const std::uint64_t b = PlayAndHash(11, bodiesB);
    EXPECT_GT(bodiesA, 20) << "the army and the zone's enemies are all bodies";
    EXPECT_EQ(bodiesA, bodiesB);
    EXPECT_EQ(a, b);
    // The hash does see the game: another seed scatters the army differently.
    const std::uint64_t c = PlayAndHash(12, bodiesC);
    EXPECT_NE(a, c);
}

} // namespace
