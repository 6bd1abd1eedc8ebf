/*
 * Checks that turning a body about a pivot moves it round that point and adds the turn to its own
 * rotation without the y part, with the node's position following at once.
 */
#include "commons/extensions/PhysicsBodyExtensions.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

using engine::Quat;
using engine::Vec3;
using Thornvale::Commons::Extensions::PhysicsBodyExtensions;

namespace {

TEST(PhysicsBodyExtensionsTest, RotateAroundSwingsThePositionAndDropsTheYTurn) {
    struct Case {
        const char* name;
        Quat start, rotation;
        Vec3 expectedPosition;
        Quat expectedRotation;
    };
    // The body starts at offset (1, 0, 0) from the pivot (1, 1, 0). A quarter turn about z makes
    // that (0, 1, 0), so it lands at (1, 2, 0); about y it becomes (0, 0, -1), giving (1, 1, -1).
    const Case cases[] = {
        {"about z", Quat::Identity(), Quat::Euler(0, 0, 90), {1, 2, 0}, Quat::Euler(0, 0, 90)},
        {"about y", Quat::Identity(), Quat::Euler(0, 90, 0), {1, 1, -1}, Quat::Identity()},
        // The body's rotation comes first: tilt, then the turn about the tilted z.
        {"tilted, about z", Quat::Euler(20, 0, 0), Quat::Euler(0, 0, 90), {1, 2, 0}, Quat::Euler(20, 0, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene scene;
        auto* node = scene.CreateNode("Body");
        node->SetPosition({2, 1, 0});
        node->SetRotation(c.start);
        auto* body = node->AddComponent<engine::Body3D>();
        PhysicsBodyExtensions::RotateAround(*body, {1, 1, 0}, c.rotation);
        EXPECT_NEAR(Vec3::Distance(body->Position(), c.expectedPosition), 0.0f, 1e-5f);
        EXPECT_NEAR(Quat::Angle(body->Rotation(), c.expectedRotation), 0.0f, 0.05f);
        EXPECT_EQ(node->Position(), body->Position());
    }
}

} // namespace
