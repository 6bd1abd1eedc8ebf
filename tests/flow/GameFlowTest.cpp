#include <gtest/gtest.h>

#include "army/AreaSpawner.h"
#include "army/BloodSplatPool.h"
#include "army/GuyPool.h"
#include "commons/utilities/SerializationUtility.h"
#include "engine/render/Button.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"
#include "flow/GameManager.h"
#include "flow/LooseState.h"
#include "flow/PlayState.h"
#include "flow/PlayerData.h"
#include "flow/PlayerDataManager.h"
#include "flow/WinState.h"
#include "level/LevelManager.h"
#include "support/GameWorld.h"
#include "support/LogCapture.h"
#include "terrain/ClipPolygonBuilder.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/IClip.h"
#include "terrain/RuntimeCircleClipper.h"

using Report = RecordingAnalytics::Report;
using Thornvale::Commons::Utilities::SerializationUtility;

namespace {

class GameFlowTest : public ::testing::Test {
protected:
    // Starts the game at `level` (saved by an earlier run) and runs its frames until the level
    // stands complete (its sections and zones are built one a frame).
    void StartAt(int level) {
        if (level > 1)
            SerializationUtility::SaveToPersistentDataPath("player.data", PlayerData{level});
        world.Build();
        world.Frames(1);
        while (!c().levelManager->LevelComplete())
            world.Frames(1);
    }
    GameContent& c() { return *world.content; }
    template <class State> bool In() {
        return dynamic_cast<State*>(c().gameManager->CurrentState()) != nullptr;
    }
    int Level() { return c().playerData->CurrentLevel(); }

    GameWorld world{false};
};

} // namespace

TEST_F(GameFlowTest, TheSavedLevelIsBuiltAndPlayedWithoutAnyAction) {
    StartAt(4);
    EXPECT_TRUE(In<PlayState>());
    EXPECT_EQ(c().levelText->text, "关卡 4");
    EXPECT_TRUE(c().gameWindow->ActiveSelf());
    EXPECT_TRUE(c().tutorialHand->ActiveSelf());
    EXPECT_TRUE(c().clipper->Enabled());
    EXPECT_EQ(c().levelManager->BattleZones().size(), 2u) << "level 4 has two zones";
    EXPECT_EQ(static_cast<int>(c().army.goodGuys->Pooled().Count()), c().initialGuys->Count());
    EXPECT_EQ(world.analytics->reports, (std::vector<Report>{{false, "4", false, 0}}));

    const engine::PixelRect close =
        c().tutorialHand->FindChild("Close")->GetComponent<engine::ScreenElement>()->Rect();
    EXPECT_TRUE(engine::Button::PressAt(*world.scene, (close.min + close.max) * 0.5f))
        << "the hint's own button";
    EXPECT_FALSE(c().tutorialHand->ActiveSelf());
    c().gameManager->Play();
    EXPECT_TRUE(c().tutorialHand->ActiveSelf()) << "every level start shows it again";
}

TEST_F(GameFlowTest, TheLastEnemyDyingWinsOnceAndTheWonWindowWaitsForItsDelay) {
    StartAt(2);
    c().army.badGuys->ReturnAllPooled();
    world.Frames(1);
    EXPECT_TRUE(In<WinState>());
    EXPECT_EQ(world.analytics->reports.back(), (Report{true, "2", true, 0}));
    EXPECT_EQ(c().wonText->text, "关卡 2 通过!") << "the level just won";
    EXPECT_EQ(Level(), 3) << "the next level, in memory already";
    EXPECT_FALSE(c().clipper->Enabled());
    EXPECT_FALSE(c().gameWindow->ActiveSelf());

    auto* win = c().gameManager->Node().GetComponent<WinState>();
    int framesUntilShown = 0;
    while (!c().wonWindow->ActiveSelf() && framesUntilShown < 1000) {
        world.Frames(1);
        ++framesUntilShown;
    }
    EXPECT_GT(win->TimePassed(), win->_uiWindowDelay);
    EXPECT_LE(win->TimePassed() - GameWorld::kFrame, win->_uiWindowDelay)
        << "shown on the first tick past the delay";
    EXPECT_EQ(world.analytics->reports.size(), 2u) << "one finish report";

    // "下一关" comes once the window has counted the score up.
    for (int frame = 0; frame < 120 && !c().nextButton->IsActiveAndEnabled(); ++frame)
        world.Frames(1);
    c().nextButton->Click();
    EXPECT_TRUE(In<PlayState>());
    EXPECT_FALSE(c().wonWindow->ActiveSelf());
    EXPECT_EQ(c().levelText->text, "关卡 3");
    EXPECT_EQ(world.analytics->reports.back(), (Report{false, "3", false, 0}));
}

namespace {
// A round hole in the soil, centred in the terrain's frame.
class Hole : public IClip {
public:
    Hole(engine::Vec2 centre, float radius)
        : _bounds{centre - engine::Vec2{radius, radius}, centre + engine::Vec2{radius, radius}} {
        ClipPolygonBuilder::Circle(centre, radius, 12, _vertices);
    }
    ClipBounds GetBounds() override { return _bounds; }
    const ClipperLib::Path& GetVertices() override { return _vertices; }

private:
    ClipBounds _bounds;
    ClipperLib::Path _vertices;
};
} // namespace

// While the won or the lost window is up, the soil the camera does not see is restored for the
// next start; what the player sees stays as it was until the next level starts.
TEST_F(GameFlowTest, TheEndWindowsRestoreTheSoilOutOfSightOnly) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        StartAt(2);
        ClippableTerrain& terrain = *c().terrain;
        const engine::Vec2 seen = c().camera->Node().Position().XY() - terrain.GetPosition();
        const engine::Vec2 unseen = seen + engine::Vec2{0, 60};
        ASSERT_LT(unseen.y, terrain._blockSize * static_cast<float>(terrain.ResolutionY() - 4));
        Hole near(seen, 1.0f), far(unseen, 1.0f);
        terrain.ExecuteClip(near);
        terrain.ExecuteClip(far);
        const int seenRow = static_cast<int>(seen.y / terrain._blockSize);
        const int unseenRow = static_cast<int>(unseen.y / terrain._blockSize);
        ASSERT_GE(terrain.CutRows().second, unseenRow);

        (won ? c().army.badGuys : c().army.goodGuys)->ReturnAllPooled();
        world.Frames(60);
        ASSERT_TRUE(won ? In<WinState>() : In<LooseState>());
        const auto [low, high] = terrain.CutRows();
        EXPECT_LE(low, seenRow) << "the hole in sight is still there";
        EXPECT_GE(high, seenRow);
        EXPECT_LT(high, unseenRow - 2) << "the soil out of sight is back";

        c().gameManager->Play();
        EXPECT_GT(terrain.CutRows().first, terrain.CutRows().second) << "the start restored the rest";
    }
}

TEST_F(GameFlowTest, LosingShowsTheLostWindowAndPlayRebuildsTheSameLevel) {
    StartAt(3);
    const std::vector<Section*> sections = c().levelManager->Sections();
    c().army.goodGuys->ReturnAllPooled();
    world.Frames(1);
    EXPECT_TRUE(In<LooseState>());
    EXPECT_TRUE(c().lostWindow->ActiveSelf());
    EXPECT_EQ(world.analytics->reports.back(), (Report{true, "3", false, 0}));
    EXPECT_EQ(Level(), 3);

    c().retryButton->Click();
    EXPECT_TRUE(In<PlayState>());
    EXPECT_FALSE(c().lostWindow->ActiveSelf());
    EXPECT_EQ(c().levelManager->Sections(), sections) << "the same level, the same sections";
    EXPECT_EQ(world.analytics->reports.back(), (Report{false, "3", false, 0}));
}

TEST_F(GameFlowTest, BothArmiesGoneInOneTickIsOneLoss) {
    StartAt(2);
    c().army.goodGuys->ReturnAllPooled();
    c().army.badGuys->ReturnAllPooled();
    world.Frames(3);
    EXPECT_TRUE(In<LooseState>());
    EXPECT_EQ(world.analytics->reports, (std::vector<Report>{{false, "2", false, 0}, {true, "2", false, 0}}));
}

TEST_F(GameFlowTest, PlayDuringPlayRebuildsTheLevelFromScratch) {
    StartAt(2);
    world.Frames(30);
    c().army.bloodSplats->Get(GuyController::Faction::Good, {0, -6});
    c().army.goodGuys->Get(engine::Vec3{0, 20, 0}); // a soldier far up the level
    EXPECT_TRUE(engine::Button::PressAt(*world.scene, {640, 1230})) << "the in-play window's restart";
    EXPECT_TRUE(In<PlayState>());
    EXPECT_TRUE(c().army.bloodSplats->Pooled().Empty()) << "the old level's splats went back";
    EXPECT_EQ(static_cast<int>(c().army.goodGuys->Pooled().Count()), c().initialGuys->Count());
    for (const GuyController* guy : c().army.goodGuys->Pooled())
        EXPECT_LT(guy->Node().Position().y, -3.0f) << "every soldier starts in the starting cave";
    EXPECT_EQ(world.analytics->reports.size(), 2u) << "a second start, no finish";
    EXPECT_TRUE(c().clipper->Enabled());
}

TEST_F(GameFlowTest, TriggersWithoutAnEdgeAreLoggedAndIgnored) {
    StartAt(2);
    c().army.goodGuys->ReturnAllPooled();
    world.Frames(1);
    LogCapture log;
    c().gameManager->SetTrigger(GameManager::Events::GameWon);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "There's no event GameWon for LooseState"));
    EXPECT_TRUE(In<LooseState>());
    EXPECT_TRUE(c().lostWindow->ActiveSelf()) << "the state was not left";
}

// The won window's delay counts from each win: a second win waits as long as the first.
TEST_F(GameFlowTest, EveryWinWaitsTheFullDelayBeforeItsWindow) {
    StartAt(2);
    auto framesUntilWonWindow = [&] {
        c().army.badGuys->ReturnAllPooled();
        world.Frames(1);
        EXPECT_TRUE(In<WinState>());
        int frames = 0;
        while (!c().wonWindow->ActiveSelf() && frames < 1000) {
            world.Frames(1);
            ++frames;
        }
        return frames;
    };
    const int first = framesUntilWonWindow();
    ASSERT_GT(first, 1);
    world.Frames(first); // the window stays up a while before the player goes on
    c().nextButton->Click();
    ASSERT_TRUE(In<PlayState>());
    while (!c().levelManager->LevelComplete())
        world.Frames(1); // the next level is built a piece a frame
    EXPECT_EQ(framesUntilWonWindow(), first);
}

// Every win is written at once, with the same safe write as a pause: a game killed before its next
// pause starts again at the level after its last win. A write that fails is logged and the game
// goes on with the level in memory, the last good save left on disk.
TEST_F(GameFlowTest, EveryWinIsSavedAtOnceAndAFailedSaveKeepsTheGameGoing) {
    auto saved = [] {
        return SerializationUtility::LoadFromPersistentDataPath<PlayerData>("player.data").Level;
    };
    StartAt(2);
    c().army.badGuys->ReturnAllPooled();
    world.Frames(1);
    ASSERT_TRUE(In<WinState>());
    EXPECT_EQ(saved(), 3) << "no pause was needed";

    c().gameManager->Play();
    ASSERT_TRUE(In<PlayState>());
    while (!c().levelManager->LevelComplete())
        world.Frames(1);
    std::filesystem::create_directory(
        world.folder.File("player.data.tmp")); // the temporary file cannot be made
    LogCapture log;
    c().army.badGuys->ReturnAllPooled();
    world.Frames(1);
    ASSERT_TRUE(In<WinState>());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(Level(), 4) << "the level in memory moved on";
    EXPECT_EQ(saved(), 3) << "the last good save stays";
    EXPECT_EQ(c().wonText->text, "关卡 3 通过!");
    world.Frames(200);
    EXPECT_TRUE(c().wonWindow->ActiveSelf()) << "the game goes on";
}
