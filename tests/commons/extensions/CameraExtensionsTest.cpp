#include "commons/extensions/CameraExtensions.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

using engine::Plane;
using engine::Vec3;
using Thornvale::Commons::Extensions::CameraExtensions;

namespace {

TEST(CameraExtensionsTest, ScreenToPlanePoint) {
    engine::Scene scene; // 720 x 1280; the camera at the origin looks along +z
    auto* camera = scene.CreateNode("Camera")->AddComponent<engine::Camera>();
    const Vec3 centre{360, 640, 0};
    struct Case {
        const char* name;
        Plane plane;
        bool hit;
        Vec3 point;
    };
    const Case cases[] = {
        {"in front", Plane{{0, 0, -1}, 10}, true, {0, 0, 10}},
        {"behind", Plane{{0, 0, -1}, -10}, false, {}},
        {"parallel", Plane{{1, 0, 0}, -5}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 result{7, 7, 7};
        EXPECT_EQ(CameraExtensions::ScreenToPlanePoint(*camera, centre, c.plane, result), c.hit);
        EXPECT_NEAR(result.x, c.point.x, 1e-4f);
        EXPECT_NEAR(result.y, c.point.y, 1e-4f);
        EXPECT_NEAR(result.z, c.point.z, 1e-4f);
    }
    // Off centre the point lies on the plane, where the camera projects it back to the pixel.
    Vec3 result;
    ASSERT_TRUE(CameraExtensions::ScreenToPlanePoint(*camera, {100, 1000, 0}, Plane{{0, 0, -1}, 10}, result));
    EXPECT_NEAR(result.z, 10, 1e-4f);
    const Vec3 back = camera->WorldToScreenPoint(result);
    EXPECT_NEAR(back.x, 100, 1e-2f);
    EXPECT_NEAR(back.y, 1000, 1e-2f);
}

} // namespace
