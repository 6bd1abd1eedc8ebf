#pragma once
// Internal to the physics world: follows which collider pairs touch and delivers the contact
// reports to the components of the nodes involved.
//
// Box2D reports contacts per fixture child (a chain has one child per segment, a two-sided edge
// has two fixtures), so the tracker counts touching children per collider pair: a pair begins
// when its first child contact starts touching. Begins are collected while the world steps and
// delivered after it, when Box2D is no longer locked; persists are gathered from the world's
// contact list after the step, once per pair. Two single shapes (soldiers' circles) meet in one
// contact at most, so only pairs with a multi-child side are counted. A report that no component
// of either node listens to (engine::hooks) is not made.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "engine/physics/ContactPairTable.h"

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
    // Plain pointers: the scene frees what is destroyed only at the end of a frame, so a party
    // destroyed by a handler is still there to read as dead (IsAlive) until the reports are done.
    struct Report {
        Collider2D* first; // the lower creation number
        Collider2D* second;
        Kind kind;
    };

    static std::uint64_t PairKey(const Collider2D& a, const Collider2D& b);
    static std::uint32_t HookOf(Kind kind);
    static bool Counted(const Collider2D& a, const Collider2D& b);
    static bool Heard(Kind kind, const Collider2D& a, const Collider2D& b);
    static void DeliverTo(Kind kind, Collider2D& own, Collider2D& other);
    void DeliverList(std::vector<Report>& reports);

    ContactPairTable _pairs;
    std::vector<Report> _begins;
    std::vector<Report> _persists;
    bool _stepping = false;
};

} // namespace engine
