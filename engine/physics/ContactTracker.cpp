/*
 * Turns Box2D's contact callbacks into reports for the components of the two nodes involved.
 * During a step BeginContact counts the touching children of a pair and queues a report for the
 * first of them, while EndContact counts down. After the step CollectPersists queues the pairs
 * that still touch, and Deliver hands both queues to the handlers and empties them. SetStepping
 * must bracket the world's step, because EndContact wakes bodies only outside it.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/box2d.h>

#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentCalls.h"
#include "engine/scene/SceneNode.h"

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

} // namespace

// The lower id goes into the high half, so both argument orders give the same key: ids 7 and 3
// become 0x0000000300000007. Ids start at 1, which keeps the key off 0, the table's mark for an
// empty slot.
std::uint64_t ContactTracker::PairKey(const Collider2D& a, const Collider2D& b) {
    auto lo = static_cast<std::uint32_t>(std::min(a._live.id, b._live.id));
    auto hi = static_cast<std::uint32_t>(std::max(a._live.id, b._live.id));
    return (std::uint64_t{lo} << 32) | hi;
}

bool ContactTracker::Counted(const Collider2D& a, const Collider2D& b) {
    return !a._live.singleShape || !b._live.singleShape;
}

std::uint32_t ContactTracker::HookOf(Kind kind) {
    switch (kind) {
    case Kind::Begin:
        return hooks::kContactBegin;
    case Kind::TriggerEnter:
        return hooks::kTriggerEnter;
    case Kind::Persist:
        break;
    }
    return hooks::kContactPersist;
}

// One listening node is enough to queue a report; DeliverTo tests each node's own hooks again.
bool ContactTracker::Heard(Kind kind, const Collider2D& a, const Collider2D& b) {
    return ((a.Node().ComponentHooks() | b.Node().ComponentHooks()) & HookOf(kind)) != 0;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b)
        return;
    if (b->_live.id < a->_live.id)
        std::swap(a, b);
    // Counting comes before the Heard test, so that the count matches EndContact's whether or not
    // a component listens. A circle on two segments of a chain takes the count to 1, which
    // reports, then to 2, which returns here.
    if (Counted(*a, *b) && ++_pairs.FindOrAdd(PairKey(*a, *b)).touchingChildren != 1)
        return;
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    const Kind kind = trigger ? Kind::TriggerEnter : Kind::Begin;
    if (Heard(kind, *a, *b))
        _begins.push_back({a, b, kind});
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a && b && Counted(*a, *b)) {
        const std::uint64_t key = PairKey(*a, *b);
        // The entry goes with the last touching child, so the next touch counts from 1 again and
        // is reported as a new begin.
        if (ContactPairTable::Pair* pair = _pairs.Find(key); pair && --pair->touchingChildren <= 0)
            _pairs.Erase(key);
    }
    // A contact ends outside the step when code removes a collider or body. Box2D leaves the
    // bodies that rested on it asleep, floating; wake them so they fall.
    if (!_stepping) {
        contact->GetFixtureA()->GetBody()->SetAwake(true);
        contact->GetFixtureB()->GetBody()->SetAwake(true);
    }
}

void ContactTracker::CollectPersists(b2World& world, std::uint64_t stepIndex) {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
            continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b || !Heard(Kind::Persist, *a, *b))
            continue;
        if (b->_live.id < a->_live.id)
            std::swap(a, b);
        // Other pairs than two single shapes may meet in several contacts: one report per step.
        if (Counted(*a, *b)) {
            // The pair's first contact in the list stamps the entry with this step; its further
            // contacts find the stamp and are passed over.
            ContactPairTable::Pair& pair = _pairs.FindOrAdd(PairKey(*a, *b));
            if (pair.persistStep == stepIndex)
                continue;
            pair.persistStep = stepIndex;
        }
        _persists.push_back({a, b, Kind::Persist});
    }
}

void ContactTracker::Deliver() {
    DeliverList(_begins);
    DeliverList(_persists);
}

void ContactTracker::DeliverList(std::vector<Report>& reports) {
    // Handlers may destroy either party; a party that is gone gets nothing, and its partner
    // nothing more.
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const Report& r = reports[i];
        if (!r.first->IsAlive() || !r.second->IsAlive())
            continue;
        DeliverTo(r.kind, *r.first, *r.second);
        if (r.first->IsAlive() && r.second->IsAlive())
            DeliverTo(r.kind, *r.second, *r.first);
    }
    reports.clear();
}

void ContactTracker::DeliverTo(Kind kind, Collider2D& own, Collider2D& other) {
    // Each side gets a contact seen from its own end: the other node, collider and body first, its
    // own collider last.
    const Contact2D contact{&other.Node(), &other, other._live.body, &own};
    SceneNode& node = own.Node();
    const std::uint32_t hook = HookOf(kind);
    if (!(node.ComponentHooks() & hook))
        return;
    // By index: a handler may add components to the node.
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
        Component& c = *node.Components()[i];
        if (!ComponentCalls::Overrides(c, hook) || !c.IsActiveAndEnabled())
            continue;
        switch (kind) {
        case Kind::Begin:
            ComponentCalls::ContactBegin(c, contact);
            break;
        case Kind::TriggerEnter:
            ComponentCalls::TriggerEnter(c, contact);
            break;
        case Kind::Persist:
            ComponentCalls::ContactPersist(c, contact);
            break;
        }
    }
}

} // namespace engine
