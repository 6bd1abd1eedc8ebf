// Meshes: copies are independent, every change shows in the version, and a cleared mesh refills
// without allocating.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Mesh.h"
#include "engine/render/MeshDisplay.h"
#include "engine/scene/SceneNode.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// Checks how Mesh handles copying, versions, refilling and validation, and how MeshDisplay chooses
// between a shared mesh and its own. Triangle builds the valid three-vertex mesh that the tests
// start from and then edit. The arrays are public and written directly, so code that edits them
// calls NotifyChanged afterwards to give the mesh a new version.
Mesh Triangle() {
    Mesh m("tri");
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.normals.assign(3, {0, 0, -1});
    m.uv = {{0, 0}, {0, 1}, {1, 0}};
    m.triangles = {0, 1, 2};
    return m;
}

} // namespace

TEST(Mesh, CopyIsIndependentAndHasItsOwnVersion) {
    Mesh source = Triangle();
    source.MarkDynamic();
    std::shared_ptr<Mesh> copy = Mesh::Copy(source);

    EXPECT_EQ(copy->name, "tri");
    EXPECT_TRUE(copy->IsDynamic());
    EXPECT_EQ(copy->vertices, source.vertices);
    // Equal contents do not mean an equal version, so a version number can tell the copy from its
    // source.
    EXPECT_NE(copy->Version(), source.Version());

    copy->vertices[0] = {5, 5, 5};
    copy->uv.clear();
    copy->triangles.push_back(0);
    EXPECT_EQ(source.vertices[0], (Vec3{0, 0, 0}));
    EXPECT_EQ(source.uv.size(), 3u);
    EXPECT_EQ(source.triangles.size(), 3u);
}

TEST(Mesh, EveryChangeGivesAVersionNotSeenBefore) {
    Mesh mesh = Triangle();
    std::set<std::uint64_t> seen{mesh.Version()};
    mesh.NotifyChanged();
    // The set's insert reports false for a value it already holds, so a reused version number
    // fails here.
    EXPECT_TRUE(seen.insert(mesh.Version()).second);
    mesh.Clear();
    EXPECT_TRUE(seen.insert(mesh.Version()).second);
    EXPECT_TRUE(mesh.vertices.empty() && mesh.normals.empty() && mesh.uv.empty() && mesh.triangles.empty());
    Mesh assigned;
    assigned = mesh; // assignment is a change of the target too
    // Had the assignment carried over the version of the source, that number would already be in
    // the set.
    EXPECT_TRUE(seen.insert(assigned.Version()).second);
}

TEST(Mesh, RefillAfterClearAllocatesNothing) {
    Mesh mesh = Triangle();
    // Built before the count is taken, because filling its arrays allocates.
    const Mesh filled = Triangle();
    const auto before = AllocationCounter::Count();
    for (int i = 0; i < 10; ++i) {
        // Clear has to keep the capacity of the arrays; the assigns below then fit into the memory
        // already there.
        mesh.Clear();
        mesh.vertices.assign(filled.vertices.begin(), filled.vertices.end());
        mesh.normals.assign(filled.normals.begin(), filled.normals.end());
        mesh.uv.assign(filled.uv.begin(), filled.uv.end());
        mesh.triangles.assign(filled.triangles.begin(), filled.triangles.end());
        mesh.NotifyChanged();
    }
    EXPECT_EQ(AllocationCounter::Count(), before);
}

TEST(Mesh, WellFormedRejectsArraysThatDoNotFit) {
    struct Case {
        const char* what;
        void (*spoil)(Mesh&);
    };
    // Each case breaks one rule of the valid triangle: with 3 vertices the highest index is 2, the
    // index count must divide by 3, and normals and uv need one entry per vertex.
    const Case cases[] = {
        {"index past the end", [](Mesh& m) { m.triangles[2] = 3; }},
        {"negative index", [](Mesh& m) { m.triangles[0] = -1; }},
        {"partial triangle", [](Mesh& m) { m.triangles.push_back(0); }},
        {"normals short", [](Mesh& m) { m.normals.pop_back(); }},
        {"uv long", [](Mesh& m) { m.uv.push_back({}); }},
    };
    EXPECT_TRUE(Triangle().IsWellFormed());
    for (const Case& c : cases) {
        Mesh m = Triangle();
        c.spoil(m);
        EXPECT_FALSE(m.IsWellFormed()) << c.what;
    }
}

TEST(MeshDisplay, OwnMeshCopiesTheSharedOneAndLeavesItAlone) {
    SceneNode node("n");
    auto* display = node.AddComponent<MeshDisplay>();
    display->sharedMesh = std::make_shared<Mesh>(Triangle());
    EXPECT_EQ(display->ActiveMesh(), display->sharedMesh.get());

    // The first call makes the private copy and switches ActiveMesh to it; later calls return the
    // same object.
    Mesh& own = display->OwnMesh();
    own.uv.assign(3, {0.25f, 0.75f});
    EXPECT_EQ(display->ActiveMesh(), &own);
    EXPECT_EQ(&display->OwnMesh(), &own); // made once
    EXPECT_EQ(display->sharedMesh->uv[1], (Vec2{0, 1}));
}
