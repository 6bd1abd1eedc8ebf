// A zone engages the player guys of every pool in its list, not only the first.
#include <gtest/gtest.h>

#include <memory>

#include "army/BattleZone.h"
#include "army/ZoneWorld.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(BattleZoneGoodPools, EveryListedPoolsGuysInTheAreaEngageAndConquer) {
    struct Case {
        const char* name;
        bool firstInside, secondInside;
    };
    const Case cases[] = {
        {"the first pool's guy", true, false}, {"the second pool's guy", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneWorld w;
        // A second army pool of the same soldiers, e.g. a squad that joins from elsewhere.
        auto squad = std::make_unique<GuyPool>();
        squad->SetTemplate(w.world.assets.goodGuys->ObjectTemplate());
        squad->SetScene(&w.world.scene);
        w.zone->_goodGuys.push_back(squad.get());
        w.Init(2);
        for (int i = 0; i < 2; ++i)
            ArmyWorld::Still(w.Enemy(i));
        // The area's lower edge is at y 7.
        GuyController* first = ArmyWorld::Still(w.world.Good(c.firstInside ? Vec2{0, 12} : Vec2{0, 6}));
        GuyController* second = ArmyWorld::Still(squad->Get(c.secondInside ? Vec3{1, 12, 0} : Vec3{1, 6, 0}));

        w.UntilTargetUpdate();
        EXPECT_EQ(first->HasTarget(), c.firstInside);
        EXPECT_EQ(second->HasTarget(), c.secondInside);
        for (int i = 0; i < 2; ++i) {
            const GuyController* target = w.Enemy(i)->Target();
            EXPECT_TRUE((target == first && c.firstInside) || (target == second && c.secondInside))
                << "enemy " << i << " chases a guy in the area";
        }

        for (int i = 0; i < 2; ++i)
            w.Enemy(i)->_maxTimeInCombat = 0.0f; // dead, still in play
        w.UntilTargetUpdate();
        EXPECT_TRUE(w.zone->Conquered());
    }
}

} // namespace
