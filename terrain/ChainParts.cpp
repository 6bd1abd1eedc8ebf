#include "terrain/ChainParts.h"

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/scene/SceneNode.h"
#include "terrain/EdgePool.h"
#include "terrain/TransformPool.h"

using engine::Vec2;
using engine::Vec3;

void ChainParts::Build(std::span<const Vec2> points, std::optional<Vec2> ghostPrev,
                       std::optional<Vec2> ghostNext, const Pools& pools) {
    _built = true;
    if (pools.edges) {
        _collider = pools.edges->Get();
        // The chain's points are in the terrain frame: the collider sits at the terrain's position.
        engine::SceneNode& node = _collider->Node();
        if (pools.chainsNode == nullptr) {
            node.SetPosition(Vec3(pools.terrainPosition));
        } else if (node.Parent() != pools.chainsNode) {
            node.SetParent(pools.chainsNode);
            node.SetLocalPosition({0, 0, 0});
        }
        // Colliders go round every block through the pool: room for a carved chain once, rather
        // than growth whenever one meets a longer chain than before.
        _collider->ReservePoints(kReservedPoints);
        _collider->SetPoints(points.data(), points.size(), ghostPrev, ghostNext);
    }
    SpawnGrass(points, pools);
}

void ChainParts::SetGhosts(std::span<const Vec2> points, std::optional<Vec2> ghostPrev,
                           std::optional<Vec2> ghostNext) {
    if (_collider)
        _collider->SetPoints(points.data(), points.size(), ghostPrev, ghostNext);
}

void ChainParts::Release(const Pools& pools) {
    if (_collider && pools.edges) {
        // Emptied first: a collider handed out again would otherwise enter the physics with its
        // old chain, only to be given the new one right after.
        _collider->SetPoints(nullptr, 0, std::nullopt, std::nullopt);
        pools.edges->Return(_collider);
    }
    if (pools.grass)
        pools.grass->Return(std::span<engine::SceneNode* const>(_bushes));
    _collider = nullptr;
    _bushes.clear();
    _built = false;
}

void ChainParts::SpawnGrass(std::span<const Vec2> points, const Pools& pools) {
    if (pools.grass == nullptr)
        return;
    const Vec2 P = pools.terrainPosition;
    const std::size_t k = points.size();
    for (std::size_t i = 0; i + 1 < k; ++i) {
        _bushes.push_back(AdoptGrass(pools.grass->Get(Vec3(points[i] + P), engine::Quat::Identity()), pools));
        _bushes.push_back(AdoptGrass(pools.grass->Get(Vec3((points[i] + points[i + 1]) / 2.0f + P)), pools));
    }
    _bushes.push_back(AdoptGrass(pools.grass->Get(Vec3(points[k - 1] + P), engine::Quat::Identity()), pools));
}

engine::SceneNode* ChainParts::AdoptGrass(engine::SceneNode* tuft, const Pools& pools) {
    // Grass that carries a collider (to be found by the grass burst) joins the chains' one static
    // body instead of getting a body of its own; its world pose stays where the pool put it.
    if (pools.chainsNode && tuft->Parent() != pools.chainsNode)
        tuft->SetParent(pools.chainsNode, true);
    return tuft;
}
