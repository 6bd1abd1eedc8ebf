#pragma once
// Internal to the physics world: follows which collider pairs touch and delivers the contact
// reports to the components of the nodes involved.
//
// Box2D reports contacts per fixture child (a chain has one child per segment, a two-sided edge
// has two fixtures), so the tracker counts touching children per collider pair: a pair begins
// when its first child contact starts touching. Begins are collected while the world steps and
// delivered after it, when Box2D is no longer locked; persists are gathered from the world's
// contact list after the step, once per pair.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

class b2World;

namespace engine {

class Collider2D;

class ContactTracker : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void SetStepping(bool stepping) { _stepping = stepping; }
    // Records one persist for every touching, non-trigger collider pair of the world.
    void CollectPersists(b2World& world, std::uint64_t stepIndex);
    // Delivers the begins and trigger-enters of the step, then its persists, and forgets them.
    void Deliver();

private:
    enum class Kind { Begin, TriggerEnter, Persist };
    struct Report {
        Ref<Collider2D> first, second; // first has the lower creation number
        Kind kind;
    };
    struct PairState {
        int touchingChildren = 0;
        std::uint64_t persistStep = 0;
    };

    static std::uint64_t PairKey(const Collider2D& a, const Collider2D& b);
    static void DeliverTo(Kind kind, Collider2D& own, Collider2D& other);
    void DeliverList(std::vector<Report>& reports);

    // Looked up by key only, never iterated, so its order does not matter.
    std::unordered_map<std::uint64_t, PairState> _pairs;
    std::vector<Report> _begins;
    std::vector<Report> _persists;
    bool _stepping = false;
};

} // namespace engine
