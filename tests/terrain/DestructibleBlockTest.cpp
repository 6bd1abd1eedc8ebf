/*
 * Checks that a block, once warmed up, rebuilds its geometry for new outlines without touching the
 * heap, by comparing an allocation count before and after two more updates.
 */
#include <gtest/gtest.h>

#include "GeometryTestUtil.h"
#include "engine/render/MeshDisplay.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"
#include "terrain/DestructibleBlock.h"

namespace {

TEST(DestructibleBlockTest, RebuildAllocatesNothingOnceItsBuffersHaveGrown) {
    engine::Scene scene;
    engine::SceneNode* node = scene.CreateNode("Block");
    node->AddComponent<engine::MeshDisplay>();
    auto* block = node->AddComponent<DestructibleBlock>(); // no pools: outlines, mesh and chains only
    block->Init(10, 10, 1);
    const SimplificationUtility::Bounds bounds{{100000, 100000}, {200000, 200000}};
    // Two shapes of the soil with the same number of points, notched in different places.
    const ClipperLib::Paths a{PathOf({{1, 2}, {1, 1}, {1.4f, 1}, {1.5f, 1.3f}, {1.6f, 1}, {2, 1}, {2, 2}})};
    const ClipperLib::Paths b{PathOf({{1, 2}, {1, 1}, {2, 1}, {2, 1.4f}, {1.7f, 1.5f}, {2, 1.6f}, {2, 2}})};
    // Alternating the shapes lets the buffers grow for both, and for the switch from one to the
    // other, before counting starts.
    for (int i = 0; i < 3; ++i) {
        block->UpdateGeometry(a, bounds);
        block->UpdateGeometry(b, bounds);
    }
    const auto before = AllocationCounter::Count();
    block->UpdateGeometry(a, bounds);
    block->UpdateGeometry(b, bounds);
    EXPECT_EQ(AllocationCounter::Count(), before);
    // Shape b was built last: its 7 outline points make the front face, and each of the notch's
    // two walls adds 4 vertices of its own, 15 in all.
    EXPECT_EQ(block->GetMesh()->vertices.size(), 7u + 4 * 2) << "front face and the notch's two walls";
}

} // namespace
