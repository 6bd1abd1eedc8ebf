/*
 * Checks that the first call creates the component and a second call returns that same pointer,
 * leaving a single component on the node instead of a duplicate.
 */
#include "commons/extensions/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

using Thornvale::Commons::Extensions::SceneObjectExtensions;

namespace {

TEST(SceneObjectExtensionsTest, GetOrAddComponentAddsOnlyWhenMissing) {
    engine::Scene scene;
    engine::SceneNode* node = scene.CreateNode("Node");
    engine::Camera* added = SceneObjectExtensions::GetOrAddComponent<engine::Camera>(*node);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<engine::Camera>(*node), added);
    EXPECT_EQ(node->Components().size(), 1u);
}

} // namespace
