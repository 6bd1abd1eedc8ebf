#pragma once
// The scene's 2D physics world (placeholder until the Box2D world lands).
namespace engine {

class Scene;
class SceneNode;

class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(Scene& scene) : _scene(scene) {}
    // One fixed step: constant forces, world step, node poses from bodies, contact hooks.
    void Step(float /*dt*/) {}
    // A node that carries physics objects was moved or turned by code: teleport its bodies.
    void NodeMoved(SceneNode& /*node*/) {}
    void NodeLayerChanged(SceneNode& /*node*/) {}

private:
    [[maybe_unused]] Scene& _scene;
};

} // namespace engine
