// The debug primitives: right extents, consistent winding, found by name.
#include <gtest/gtest.h>

#include "engine/render/MeshLibrary.h"
#include "support/LogCapture.h"

using namespace engine;

// Fetches the built-in meshes from MeshLibrary by name and checks their geometry and the lookup
// itself. The first two tests walk the triangle indices three at a time and use cross products,
// once for the facing and once for the area. The last one compares the returned pointers, so
// different spellings of a name must lead to the same mesh object.
TEST(MeshLibrary, PrimitivesHaveUnitExtentsAndFaceOutwards) {
    struct Case {
        const char* name;
        Vec3 min, max;
    };
    const Case cases[] = {
        {"circle", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
        {"cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"square", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Mesh> mesh = MeshLibrary::Get(c.name);
        ASSERT_NE(mesh, nullptr);
        // This must hold before the loops below, which index vertices and normals with the
        // triangle entries unchecked.
        ASSERT_TRUE(mesh->IsWellFormed());
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        Vec3 min, max;
        ASSERT_TRUE(mesh->Bounds(min, max));
        for (auto [got, want] : {std::pair{min, c.min}, std::pair{max, c.max}}) {
            EXPECT_NEAR(got.x, want.x, 1e-6f);
            EXPECT_NEAR(got.y, want.y, 1e-6f);
            EXPECT_NEAR(got.z, want.z, 1e-6f);
        }
        // Clockwise seen from outside: the triangle's own normal agrees with its vertex normals.
        const auto& v = mesh->vertices;
        const auto& t = mesh->triangles;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // For (0,0,0), (0,1,0), (1,0,0) this gives (0,0,-1), towards a viewer on the negative
            // z side. A triangle without area gives zero and fails the check too.
            const Vec3 faceNormal = Vec3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            for (int k = 0; k < 3; ++k)
                ASSERT_GT(Vec3::Dot(faceNormal, mesh->normals[t[i + k]]), 0.0f) << i;
        }
    }
}

TEST(MeshLibrary, CircleRimLiesAtRadiusHalfAndCoversTheDisc) {
    std::shared_ptr<Mesh> circle = MeshLibrary::Get("circle");
    // Vertex 0 is left out, since it need not lie on the rim.
    for (std::size_t i = 1; i < circle->vertices.size(); ++i)
        EXPECT_NEAR(circle->vertices[i].Magnitude(), 0.5f, 1e-6f);
    float area = 0.0f;
    const auto& v = circle->vertices;
    const auto& t = circle->triangles;
    for (std::size_t i = 0; i < t.size(); i += 3)
        area += 0.5f * Vec3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).Magnitude();
    // A polygon inside the circle falls short of the disc's 0.785: 16 rim points would give 0.765
    // and fail, 24 give 0.776 and pass.
    EXPECT_NEAR(area, 3.14159265f * 0.25f, 0.01f);
}

TEST(MeshLibrary, NamesIgnoreCaseAndPathAndUnknownOnesWarn) {
    EXPECT_EQ(MeshLibrary::Get("Meshes/Primitives/Circle"), MeshLibrary::Get("circle"));
    EXPECT_EQ(MeshLibrary::Get("CUBE"), MeshLibrary::Get("cube"));
    LogCapture log;
    EXPECT_EQ(MeshLibrary::Get("sphere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}
