#pragma once
// Small builders shared by the physics tests: balls, floors, and a component that records the
// contact reports its node receives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"

namespace physics_test {

using namespace engine;

class ContactLog : public Component {
    ENGINE_COMPONENT(ContactLog)
public:
    std::vector<Contact2D> begins, persists, triggers;
    std::function<void(const Contact2D&)> onBegin; // runs inside the begin report

protected:
    void OnContactBegin(const Contact2D& c) override {
        begins.push_back(c);
        if (onBegin)
            onBegin(c);
    }
    void OnContactPersist(const Contact2D& c) override { persists.push_back(c); }
    void OnTriggerEnter(const Contact2D& c) override { triggers.push_back(c); }
};

struct Ball {
    SceneNode* node;
    Body2D* body;
    CircleCollider2D* collider;
};

// Built outside the scene and adopted, so the designer values are in place when it enters.
inline Ball MakeBall(Scene& scene, Vec2 at, float radius = 0.25f, std::string name = "ball") {
    auto tree = std::make_unique<SceneNode>(std::move(name));
    tree->SetPosition(Vec3(at.x, at.y, 0));
    auto* body = tree->AddComponent<Body2D>();
    auto* collider = tree->AddComponent<CircleCollider2D>();
    collider->radius = radius;
    SceneNode* node = scene.Adopt(std::move(tree));
    return {node, body, collider};
}

// A two-sided edge collider through `points` (world coordinates; the node sits at the origin).
inline EdgeCollider2D* MakeEdge(Scene& scene, const std::vector<Vec2>& points, std::string name = "floor") {
    SceneNode* node = scene.CreateNode(std::move(name));
    auto* edge = node->AddComponent<EdgeCollider2D>();
    edge->SetPoints(points);
    return edge;
}

inline void Steps(Scene& scene, int count) {
    for (int i = 0; i < count; ++i)
        scene.Physics().Step(0.02f);
}

} // namespace physics_test
