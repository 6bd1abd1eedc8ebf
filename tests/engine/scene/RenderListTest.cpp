// The render list holds exactly the drawing components that are enabled on active nodes, in the
// order they entered the scene, through any mix of enabling, disabling, deactivating, destroying
// and adding: the same answer as searching every component of the scene.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

std::vector<Component*> Searched(const Scene& scene) {
    std::vector<Component*> all, drawn;
    scene.FindComponents(all);
    for (Component* c : all)
        if (c->IsActiveAndEnabled() && c->DrawnAs() != RenderKind::None && c->DrawnAs() != RenderKind::Camera)
            drawn.push_back(c);
    return drawn;
}

TEST(RenderListTest, HoldsTheEnabledDrawingComponentsInOrderOfEntry) {
    std::mt19937 random(3);
    Scene scene;
    scene.CreateNode("camera")->AddComponent<Camera>();
    std::vector<SceneNode*> nodes;
    for (int step = 0; step < 3000; ++step) {
        const unsigned op = nodes.empty() ? 0 : random() % 6;
        SceneNode* node = nodes.empty() ? nullptr : nodes[random() % nodes.size()];
        switch (op) {
        case 0: { // a new node, maybe under another, with one or two drawing components
            SceneNode* added = scene.CreateNode("n", random() % 2 && node ? node : nullptr);
            added->AddComponent<SpriteDisplay>();
            if (random() % 2)
                added->AddComponent<MeshDisplay>();
            nodes.push_back(added);
            break;
        }
        case 1:
            node->SetActive(!node->ActiveSelf());
            break;
        case 2:
            node->Components().front()->SetEnabled(!node->Components().front()->Enabled());
            break;
        case 3:
            node->AddComponent<SpriteDisplay>();
            break;
        case 4:
            if (random() % 4 == 0) {
                scene.Destroy(node);
                std::erase_if(nodes, [](SceneNode* n) { return !n->IsAlive(); }); // its subtree too
                scene.Tick(0.0f);                                                 // frees them
            }
            break;
        default:
            break; // only asks
        }
        if (random() % 3 == 0) {
            ASSERT_EQ(scene.Renderables().Members(), Searched(scene)) << "step " << step;
        }
    }
    EXPECT_EQ(scene.Renderables().Members(), Searched(scene));
    EXPECT_NE(scene.MainCamera(), nullptr);
}

} // namespace
