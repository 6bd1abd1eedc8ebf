// Battle zones: placing the enemies, the engage area, the target period, target assignment and
// conquest.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "army/BattleZone.h"
#include "army/ZoneWorld.h"
#include "engine/scene/SceneNode.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Runs BattleZone in a small real world and checks it from creation to conquest. Tables such as
// this one hold the placement and bad-value cases, while the ZoneTest fixture records the conquest
// events. Most behaviour hangs on the target update: a test calls Init, puts a player guy in the
// engage area, marks enemies dead and ticks to the next update before it looks. Without that
// player guy the zone neither counts its dead nor hands out targets.
struct RowCase {
    int enemies;
    int perRow;
    // Offsets from the zone's origin in units of the spacing, in placement order.
    std::vector<Vec2> offsets;
};

TEST(BattleZoneRows, EnemiesStandInRowsBelowTheOriginFilledFromTheMiddleOutward) {
    // A row with an odd number of enemies has one at 0, a row with an even number starts at half a
    // spacing on either side. Seven in rows of five give a full row at 0, -1, 1, -2, 2 and a
    // second row of two at 0.5 and -0.5.
    const std::vector<RowCase> cases = {
        {7, 5, {{0, -1}, {-1, -1}, {1, -1}, {-2, -1}, {2, -1}, {0.5f, -2}, {-0.5f, -2}}},
        {10,
         5,
         {{0, -1}, {-1, -1}, {1, -1}, {-2, -1}, {2, -1}, {0, -2}, {-1, -2}, {1, -2}, {-2, -2}, {2, -2}}},
        {4, 5, {{0.5f, -1}, {-0.5f, -1}, {1.5f, -1}, {-1.5f, -1}}},
        {0, 5, {}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.enemies) + " enemies, rows of " + std::to_string(c.perRow));
        ZoneWorld w;
        // Has to be set before Init, which places the enemies by it.
        w.zone->_maxGuysPerRow = c.perRow;
        w.Init(c.enemies);
        const float d = w.zone->_distanceBetweenGuys;
        ASSERT_EQ(w.zone->TotalBadGuys(), c.enemies);
        EXPECT_EQ(w.world.assets.badGuys->Pooled().Count(), static_cast<std::size_t>(c.enemies));
        for (int i = 0; i < c.enemies; ++i) {
            const Vec3 expected{c.offsets[i].x * d, w.Origin().y + c.offsets[i].y * d, 0};
            EXPECT_EQ(w.Enemy(i)->Node().Position(), expected) << "enemy " << i;
            EXPECT_EQ(w.Enemy(i)->GuyFaction(), GuyController::Faction::Bad);
        }
        // A zone without enemies still shows one, so that it does not look conquered before
        // anybody has reached it.
        EXPECT_EQ(w.zone->RemainingBadGuys(), std::max(1, c.enemies));
        EXPECT_FALSE(w.zone->Conquered());
    }
}

TEST(BattleZoneInit, CarvesTheZonesPitOutOfTheSoil) {
    ZoneWorld w;
    // Shows that there is soil to remove; otherwise an empty block after Init would prove nothing.
    ASSERT_FALSE(w.soil.terrain->BlockAt(3, 12)->Polygons().empty());
    w.Init(5);
    EXPECT_TRUE(w.soil.terrain->BlockAt(3, 12)->Polygons().empty()) << "inside the pit";
    EXPECT_FALSE(w.soil.terrain->BlockAt(3, 7)->Polygons().empty()) << "the soil below the pit";
}

// One bad value per case. `set` spoils the zone before it is created, and `placed` is 0 only where
// the enemy pool itself is missing.
struct DesignerFault {
    const char* what;
    std::function<void(BattleZone&)> set;
    const char* reported; // the start of the error line's fault
    int placed;           // enemies placed by Init(7)
};

// Each of these would crash the zone (a division by zero, a missing pool) or leave it unconquerable
// for ever (a period or place that is not a number, an area nobody can stand in). The zone reports
// the value once, when it is created, and goes on with a working one: it places its enemies and is
// conquered when they die.
TEST(BattleZoneDesignerValues, ValuesThatWouldCrashOrStallAZoneAreReportedAtCreationAndReplaced) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<DesignerFault> faults = {
        {"no enemies per row", [](BattleZone& z) { z._maxGuysPerRow = 0; }, "_maxGuysPerRow is 0,", 7},
        {"negative enemies per row", [](BattleZone& z) { z._maxGuysPerRow = -3; }, "_maxGuysPerRow is -3,",
         7},
        {"spacing not a number", [=](BattleZone& z) { z._distanceBetweenGuys = nan; },
         "_distanceBetweenGuys is nan,", 7},
        {"endless offset", [=](BattleZone& z) { z._yOffset = inf; }, "_yOffset is inf,", 7},
        {"negative area",
         [](BattleZone& z) {
             z._engageZoneSize = {-1, 14};
         },
         "_engageZoneSize is (-1, 14),", 7},
        {"area without height",
         [=](BattleZone& z) {
             // NaN compares false with every number, so a check for negative sizes alone would let
             // this height through.
             z._engageZoneSize = {7, nan};
         },
         "_engageZoneSize is (7, nan),", 7},
        {"period not a number", [=](BattleZone& z) { z._targetUpdateFrequenceSeconds = nan; },
         "_targetUpdateFrequenceSeconds is nan,", 7},
        {"missing enemy pool", [](BattleZone& z) { z._badGuys = nullptr; }, "_badGuys is missing", 0},
        {"missing army pool", [](BattleZone& z) { z._goodGuys.insert(z._goodGuys.begin(), nullptr); },
         "_goodGuys lists a missing pool", 7},
    };
    for (const DesignerFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Must exist before the ZoneWorld, whose constructor creates the zone and so triggers the
        // report.
        LogCapture log;
        ZoneWorld w(fault.set);
        // Fatal on a mismatch, because the next check reads the first captured line.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        // rfind from position 0 can match only at the very start, so this is a test for a prefix;
        // the rest of the message is left open.
        EXPECT_EQ(log.lines[0].text.rfind(std::string("BattleZone: ") + fault.reported, 0), 0u)
            << log.lines[0].text;

        w.Init(7);
        ASSERT_EQ(w.zone->TotalBadGuys(), fault.placed);
        for (int i = 0; i < fault.placed; ++i)
            w.Enemy(i)->_maxTimeInCombat = 0.0f;
        // Conquest needs a player guy in the area, even in the case that placed no enemies. In the
        // missing army pool case the null entry is put in front of the real pool, so this guy is
        // found only if the zone gets past it.
        ArmyWorld::Still(w.world.Good({0, 17}));
        w.UntilTargetUpdate();
        EXPECT_TRUE(w.zone->Conquered());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "reported once, at creation";
    }
}

TEST(BattleZoneDesignerValues, AZoneWithoutAShapeIsReportedAndCarvesNothing) {
    LogCapture log;
    ArmyWorld world;
    Soil soil{world.scene, {-BattleZone::Width * 0.5f, 0}, 7, 30};
    // Built by hand because the zone that ZoneWorld makes does carve a pit. Position and pools are
    // filled in before Adopt, so that the missing shape is the only thing to report.
    auto tree = std::make_unique<engine::SceneNode>("BareZone");
    tree->SetLocalPosition({0, ZoneWorld::kZoneY, 0});
    auto* zone = tree->AddComponent<BattleZone>();
    zone->_goodGuys.push_back(world.assets.goodGuys.get());
    zone->_badGuys = world.assets.badGuys.get();
    world.scene.Adopt(std::move(tree));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "BattleZone: no clip shape among the zone's objects; the zone carves nothing."));

    // Only the carving is lost: the enemies are placed as usual, and the block that a complete
    // zone empties keeps its soil.
    zone->Init(3, *soil.terrain);
    EXPECT_EQ(zone->TotalBadGuys(), 3);
    EXPECT_FALSE(soil.terrain->BlockAt(3, 12)->Polygons().empty());
}

TEST(BattleZoneInit, ANegativeEnemyCountIsReportedAndPlacesNone) {
    ZoneWorld w;
    // Starts after the zone was created, so it captures what Init reports.
    LogCapture log;
    w.Init(-4);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "BattleZone.Init: enemy count -4 is negative; the zone places none."));
    EXPECT_EQ(w.zone->TotalBadGuys(), 0);
    EXPECT_EQ(w.world.assets.badGuys->Pooled().Count(), 0u);
    EXPECT_EQ(w.zone->RemainingBadGuys(), 1);
}

// Both conquest events write into one list, which therefore shows their order as well as how often
// each was raised.
struct ZoneTest : ::testing::Test {
    ZoneWorld w;
    std::vector<std::string> events;

    ZoneTest() {
        w.zone->OnConquered.Add(this, [this] { events.push_back("OnConquered"); });
        BattleZone::OnBattleZoneConquered.Add(this, [this](BattleZone* z) {
            events.push_back(z == w.zone ? "OnBattleZoneConquered(zone)" : "OnBattleZoneConquered(other)");
        });
    }
    // The global event is static and outlives the fixture; a listener left in it would be called
    // with a dangling `this` by the next test that conquers a zone.
    ~ZoneTest() override { BattleZone::OnBattleZoneConquered.Remove(this); }

    // A player guy that stands where it is put.
    GuyController* Visitor(Vec2 at) { return ArmyWorld::Still(w.world.Good(at)); }
    // Dead at once; it leaves play at its next frame step.
    void Kill(GuyController* guy) { guy->_maxTimeInCombat = 0.0f; }
};

TEST_F(ZoneTest, AnEmptyZoneShowsOneEnemyUntilAPlayerGuyArrivesThenIsConqueredWithNoneLeft) {
    w.Init(0);
    w.UntilTargetUpdate();
    EXPECT_EQ(w.zone->RemainingBadGuys(), 1);
    EXPECT_FALSE(w.zone->Conquered());
    Visitor({0, 10});
    w.UntilTargetUpdate();
    EXPECT_TRUE(w.zone->Conquered());
    EXPECT_EQ(w.zone->RemainingBadGuys(), 0);
}

TEST_F(ZoneTest, ConquestRaisesTheZonesEventThenTheGlobalOneOncePerInit) {
    w.Init(3);
    Visitor({0, 12});
    for (int i = 0; i < 3; ++i)
        Kill(w.Enemy(i));
    // The first update conquers the zone; the others would add further events if it were announced
    // more than once.
    for (int i = 0; i < 10; ++i)
        w.UntilTargetUpdate();
    EXPECT_EQ(events, (std::vector<std::string>{"OnConquered", "OnBattleZoneConquered(zone)"}));
    EXPECT_TRUE(w.zone->Conquered());
    EXPECT_EQ(w.zone->RemainingBadGuys(), 0);
    EXPECT_EQ(w.world.assets.badGuys->Pooled().Count(), 0u) << "back in their pool, and still counted dead";

    // A new Init arms the zone again.
    w.world.assets.badGuys->ReturnAllPooled();
    w.Init(1);
    EXPECT_FALSE(w.zone->Conquered());
    Kill(w.Enemy(0));
    w.UntilTargetUpdate();
    // Two events from each Init. The visitor of the first round was never returned, so it still
    // stands in the area and the second conquest needs no new one.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(ZoneTest, WithoutAPlayerGuyInTheAreaNothingIsCountedOrAssigned) {
    w.Init(4);
    // Half a unit below the area's lower edge at y 7.
    GuyController* outside = Visitor({0, 6.5f});
    Kill(w.Enemy(0));
    for (int i = 0; i < 4; ++i)
        w.UntilTargetUpdate();
    // The killed enemy is still included, since the zone does not recount while nobody is in its
    // area.
    EXPECT_EQ(w.zone->RemainingBadGuys(), 4);
    EXPECT_FALSE(outside->HasTarget());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w.Enemy(i)->HasTarget());
}

// The area is the zone's 7 x 14 footprint here; the lower edge is at y 7.
TEST_F(ZoneTest, APlayerGuyExactlyOnTheEdgeOfTheEngageAreaCountsAsInside) {
    w.Init(1);
    // Origin 14, less half of the height 14, plus an offset of 0, gives 7.
    const float edge = w.Origin().y - w.zone->_engageZoneSize.y * 0.5f + w.zone->_yOffset;
    // Checks a corner, where the right and the lower bound are both met exactly.
    EXPECT_TRUE(w.zone->IsInEngageArea({w.zone->_engageZoneSize.x * 0.5f, edge}));
    EXPECT_FALSE(w.zone->IsInEngageArea({0, std::nextafter(edge, 0.0f)}));
    GuyController* below = Visitor({2, std::nextafter(edge, 0.0f)});
    w.UntilTargetUpdate();
    EXPECT_FALSE(below->HasTarget());
    // The second visitor makes the zone engage, yet the one below the edge stays without a target:
    // the area is checked for each guy, not just for the zone as a whole.
    GuyController* onEdge = Visitor({0, edge});
    w.UntilTargetUpdate();
    EXPECT_TRUE(onEdge->HasTarget());
    EXPECT_FALSE(below->HasTarget());
}

// An engage area of 2 x 4 lifted 3 units above the zone's origin: x from -1 to 1, y from 15 to 19.
// A player guy on each bound counts, one a float step beyond it does not.
TEST_F(ZoneTest, TheEngageAreaIsLiftedByItsOffsetAndHoldsAllFourOfItsBounds) {
    w.zone->_yOffset = 3.0f;
    w.zone->_engageZoneSize = {2.0f, 4.0f};
    w.Init(1);
    // An enemy that chased the visitors could knock them off their bounds.
    ArmyWorld::Still(w.Enemy(0));
    struct Bound {
        const char* name;
        Vec2 on;
        Vec2 beyond;
    };
    // With the origin at 14 the area is centred on 17 and reaches 2 either way, so its bounds are
    // y + 1 = 15 and y + 5 = 19. The two visitors of a case stand apart, for example at 16 and 18
    // on the left bound, because touching bodies would push each other.
    const float y = w.Origin().y;
    const std::vector<Bound> bounds = {
        {"left", {-1, y + 2}, {std::nextafter(-1.0f, -2.0f), y + 4}},
        {"right", {1, y + 2}, {std::nextafter(1.0f, 2.0f), y + 4}},
        {"bottom", {-0.5f, y + 1}, {0.5f, std::nextafter(y + 1, 0.0f)}},
        {"top", {-0.5f, y + 5}, {0.5f, std::nextafter(y + 5, 100.0f)}},
    };
    std::vector<std::pair<GuyController*, GuyController*>> visitors;
    // Kept in the order of `bounds`, so that one index finds both the case and its visitors.
    for (const Bound& b : bounds)
        visitors.emplace_back(Visitor(b.on), Visitor(b.beyond));
    w.UntilTargetUpdate();
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        SCOPED_TRACE(bounds[i].name);
        // The two positions differ by a single float step, so the slightest drift would make the
        // result meaningless.
        EXPECT_EQ(visitors[i].first->Node().Position().XY(), bounds[i].on) << "the visitor must stand still";
        EXPECT_EQ(visitors[i].second->Node().Position().XY(), bounds[i].beyond)
            << "the visitor must stand still";
        EXPECT_TRUE(visitors[i].first->HasTarget());
        EXPECT_FALSE(visitors[i].second->HasTarget());
    }
}

// The zone's enemies count wherever they are, inside its area, outside it, or far from the zone.
TEST_F(ZoneTest, TheZonesEnemiesCountWhereverTheyStand) {
    w.Init(2);
    GuyController* visitor = Visitor({0, 17});
    GuyController* nearby = ArmyWorld::Still(w.Enemy(0));
    GuyController* strayed = ArmyWorld::Still(w.Enemy(1));
    // Moved only after Init, so it is one of the zone's own enemies that is now far away.
    strayed->Node().SetPosition({40, -30, 0});
    ASSERT_FALSE(w.zone->IsInEngageArea(strayed->Node().Position().XY()));

    w.UntilTargetUpdate();
    EXPECT_EQ(w.zone->RemainingBadGuys(), 2);
    EXPECT_EQ(strayed->Target(), visitor) << "the strayed enemy is sent back to fight";
    Kill(nearby);
    w.UntilTargetUpdate();
    EXPECT_EQ(w.zone->RemainingBadGuys(), 1);
    EXPECT_FALSE(w.zone->Conquered()) << "the strayed enemy still holds the zone";
    Kill(strayed);
    w.UntilTargetUpdate();
    EXPECT_TRUE(w.zone->Conquered());
}

TEST_F(ZoneTest, TargetsAreAssignedOnTheFrameTheTimeReachesThePeriodThenTheTimerStartsAgain) {
    w.zone->_targetUpdateFrequenceSeconds = 0.1f; // two frames of 0.05 s sum to it exactly
    w.Init(1);
    GuyController* visitor = Visitor({0, 12});
    GuyController* enemy = w.Enemy(0);
    ArmyWorld::Still(enemy);
    // The time is 0.05 after the first frame and 0.1 after the second, which reaches the period
    // and assigns; the timer then starts again from zero, so every second frame assigns.
    const std::vector<bool> assignedAfterFrame = {false, true, false, true, false, true};
    for (std::size_t frame = 0; frame < assignedAfterFrame.size(); ++frame) {
        w.world.scene.Tick(0.05f);
        EXPECT_EQ(visitor->HasTarget(), assignedAfterFrame[frame]) << "frame " << frame + 1;
        EXPECT_EQ(enemy->HasTarget(), assignedAfterFrame[frame]) << "frame " << frame + 1;
        if (visitor->HasTarget()) {
            // With one guy on each side the choice of target can only fall on the other.
            EXPECT_EQ(visitor->Target(), enemy);
            EXPECT_EQ(enemy->Target(), visitor);
        }
        // Cleared after each frame so that a target seen in the next one is newly assigned; a
        // living target would be kept and hide the rhythm.
        visitor->SetTarget(nullptr);
        enemy->SetTarget(nullptr);
    }
}

TEST_F(ZoneTest, AGuyWithALivingTargetKeepsIt) {
    w.Init(5);
    GuyController* visitor = Visitor({0, 12});
    for (int i = 0; i < 5; ++i)
        ArmyWorld::Still(w.Enemy(i));
    visitor->SetTarget(w.Enemy(4));
    w.Enemy(2)->SetTarget(visitor);
    w.UntilTargetUpdate();
    // A new choice among five enemies could have fallen on any of the other four.
    EXPECT_EQ(visitor->Target(), w.Enemy(4));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.Enemy(i)->Target(), visitor);
}

TEST_F(ZoneTest, TargetUpdatesAllocateNothing) {
    w.Init(20);
    for (int i = 0; i < 20; ++i)
        ArmyWorld::Still(w.Enemy(i));
    // They stand from x -2 to 2.05, well inside the area. The step of 0.45 is more than a
    // soldier's width of 0.4 (radius 0.2 in TestArmy), so they do not touch.
    for (int i = 0; i < 10; ++i)
        Visitor({-2.0f + 0.45f * static_cast<float>(i), 12});
    for (int i = 0; i < 5; ++i)
        w.UntilTargetUpdate(); // the engine's own lists reach their size
    // Gives the measured update real work: guys that still had living targets would need no new
    // ones.
    for (GuyController* guy : w.world.assets.goodGuys->Pooled())
        guy->SetTarget(nullptr);
    const auto before = AllocationCounter::Count();
    w.UntilTargetUpdate();
    EXPECT_EQ(AllocationCounter::Count(), before);
    // Confirms that the measured update did assign targets.
    EXPECT_TRUE(w.world.assets.goodGuys->Pooled()[0]->HasTarget());
}

TEST(BattleZonePoolList, HoldsAThousandGuysAndOverwritesTheLastSlotWhenFull) {
    ArmyWorld world;
    GuyController* a = world.Good({0, 0});
    GuyController* b = world.Good({1, 0});
    BattleZone::Pool list;
    EXPECT_EQ(list.Count(), 0);
    // Caught by hand because the message is checked as well as the failure.
    try {
        list.GetRandom();
        FAIL() << "GetRandom on an empty list must fail";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Empty pool!");
    }
    const auto before = AllocationCounter::Count();
    // Fills slots 0 to 999. The extra Add below then replaces slot 999 and leaves 998 and the
    // count as they were.
    for (int i = 0; i < BattleZone::Pool::_bufferSize; ++i)
        list.Add(a);
    list.Add(b);
    EXPECT_EQ(list.Count(), 1000);
    EXPECT_EQ(list[999], b);
    EXPECT_EQ(list[998], a);
    list.Clear();
    list.Add(b);
    EXPECT_EQ(list.Count(), 1);
    // After Clear only slot 0 is in use, so a random pick has a single possible result.
    EXPECT_EQ(list.GetRandom(), b);
    EXPECT_EQ(AllocationCounter::Count(), before);
    // Index 1 lies within the buffer of 1000 but beyond the count of 1, and the count is what
    // limits access. This comes after the allocation check because throwing may itself allocate.
    EXPECT_THROW(list[1], std::out_of_range);
}

} // namespace
