#pragma once
// What one chain of real edges is given in the scene: a one-sided edge collider along it and grass
// on every point and every edge's midpoint, taken from their pools and given back when the chain
// goes. The chain's points are in the terrain frame.
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {
class EdgeCollider2D;
class SceneNode;
} // namespace engine
class EdgePool;
class TransformPool;

class ChainParts {
public:
    // Where the parts come from and go: the block's pools, the node that carries every chain's
    // collider and grass (none: each collider sits at the terrain's position), and the terrain's
    // world position.
    struct Pools {
        EdgePool* edges = nullptr;
        TransformPool* grass = nullptr;
        engine::SceneNode* chainsNode = nullptr;
        engine::Vec2 terrainPosition{};
    };

    // Points a collider has room for from the start: a carved chain rarely has more.
    static constexpr std::size_t kReservedPoints = 128;

    bool Built() const { return _built; }
    // Takes a collider and grass for `points`, with the ghost vertices beyond its ends.
    void Build(std::span<const engine::Vec2> points, std::optional<engine::Vec2> ghostPrev,
               std::optional<engine::Vec2> ghostNext, const Pools& pools);
    // New ghost vertices for the built collider.
    void SetGhosts(std::span<const engine::Vec2> points, std::optional<engine::Vec2> ghostPrev,
                   std::optional<engine::Vec2> ghostNext);
    // Room for the grass of a chain of up to `points` points (records are reused for any chain).
    void ReserveFor(std::size_t points) { _bushes.reserve(2 * points); }
    // Gives the collider and grass back.
    void Release(const Pools& pools);

    engine::EdgeCollider2D* Collider() const { return _collider; }
    const std::vector<engine::SceneNode*>& Bushes() const { return _bushes; }

private:
    void SpawnGrass(std::span<const engine::Vec2> points, const Pools& pools);
    static engine::SceneNode* AdoptGrass(engine::SceneNode* tuft, const Pools& pools);

    engine::EdgeCollider2D* _collider = nullptr;
    std::vector<engine::SceneNode*> _bushes;
    bool _built = false;
};
