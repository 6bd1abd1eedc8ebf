// The editor screen as the front end drives it: touches paint with the chosen tool, the verdict
// follows every edit, and a test play runs the normal game and comes back without touching the
// player's save.
#include <gtest/gtest.h>

#include "app/desktop/FrameStepper.h"
#include "app/headless/EditorSession.h"
#include "commons/utilities/SerializationUtility.h"
#include "content/GameScene.h"
#include "content/loading/LevelLink.h"
#include "content/loading/ShippedContent.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneNode.h"
#include "flow/PlayerData.h"
#include "flow/PlayerDataManager.h"
#include "level/LevelAssembler.h"
#include "support/TemporaryDataFolder.h"

using Thornvale::Commons::Utilities::SerializationUtility;

namespace {

struct Editing {
    explicit Editing(bool autoFinger = false) {
        engine::Random::Seed(5);
        options.dataFolder = folder.Path();
        options.editor = true;
        options.autoFinger = autoFinger;
        SerializationUtility::SaveToPersistentDataPath(PlayerDataManager::PLAYER_DATA, PlayerData{12});
        savedBefore = folder.Read(PlayerDataManager::PLAYER_DATA);
        session = std::make_unique<EditorSession>(options);
        session->Scene().SetScreen({390, 844, {}});
        stepper = std::make_unique<FrameStepper>(*session, options.frameTime);
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 600 && !session->Paused(); ++i)
            stepper->Step(nullptr);
        ASSERT_TRUE(session->Paused()) << "the field is held still for the designer";
    }
    // A tap (down and up) at a point of the level's column, through the screen.
    void Tap(engine::Vec2 point) {
        const GameContent& content = session->Game().Content();
        const engine::Vec3 origin = content.level->GetSite().origin;
        const engine::Vec3 pixel =
            content.camera->WorldToScreenPoint({origin.x + point.x, point.y, origin.z});
        engine::Touch touch;
        touch.position = {pixel.x, pixel.y};
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            touch.phase = phase;
            stepper->StepPaused(&touch);
        }
        stepper->StepPaused(nullptr);
        Settle();
    }

    TemporaryDataFolder folder;
    SessionOptions options;
    std::vector<std::uint8_t> savedBefore;
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<FrameStepper> stepper;
};

TEST(EditorSession, TouchesPaintWithTheChosenToolAndTheVerdictFollows) {
    Editing editing;
    LevelEditor& editor = editing.session->Editor();
    ASSERT_TRUE(editor.Problem().empty());
    const float cave = editor.PieceCentre(0);
    const std::size_t spawners = editor.Level().pieces[0].section.spawners.size();

    editing.session->Press(EditorBar::Recruits);
    editing.Tap({1.5f, cave + 3.5f}); // solid soil
    EXPECT_EQ(editor.Level().pieces[0].section.spawners.size(), spawners + 1) << "the tap reached the level";
    EXPECT_FALSE(editor.Problem().empty()) << "recruits in solid soil are refused";
    engine::Vec2 mark;
    ASSERT_TRUE(editor.ProblemPlace(mark));
    EXPECT_NEAR(mark.x, 1.5f, 0.5f);
    EXPECT_NEAR(mark.y, cave + 3.5f, 0.5f);

    editing.session->Press(EditorBar::Dig);
    editing.Tap({1.5f, cave + 3.5f});
    EXPECT_TRUE(editor.Problem().empty())
        << "a cave dug round them makes the level playable: " << editor.Problem();

    const HandMadeLevel drawn = editor.Level();
    editing.session->Press(EditorBar::Undo);
    EXPECT_FALSE(editor.Problem().empty());
    editing.session->Press(EditorBar::Redo);
    EXPECT_EQ(editor.Level(), drawn);

    const int enemies = editor.Level().pieces.back().enemies;
    editing.session->Press(EditorBar::MoreEnemies);
    EXPECT_EQ(editor.Level().pieces.back().enemies, enemies + EditorSession::kEnemyStep);
    editing.session->Press(EditorBar::FewerArmy);
    EXPECT_EQ(editor.Level().army, drawn.army - EditorSession::kArmyStep);
    editing.session->Press(EditorBar::AddSection);
    EXPECT_EQ(editor.Level().pieces.size(), drawn.pieces.size() + 1);
    EXPECT_TRUE(editor.Problem().empty()) << editor.Problem();
    editing.Settle();

    editing.session->Press(EditorBar::Share);
    ASSERT_FALSE(editing.session->SharedLink().empty());
    EXPECT_EQ(LevelLink::Open(editing.session->SharedLink(), ShippedContent::Data()), editor.Level());
    EXPECT_FALSE(editing.folder.Read(EditorSession::kSharedFile).empty()) << "the level file is kept";
}

TEST(EditorSession, ATestPlayIsTheNormalGameAndLeavesTheSaveAlone) {
    Editing editing(true);
    const HandMadeLevel drawn = editing.session->Editor().Level();
    editing.session->Press(EditorBar::Play);
    ASSERT_TRUE(editing.session->Playing());
    for (int i = 0; i < 20000 && editing.session->PlaysEnded() == 0; ++i)
        editing.stepper->Step(nullptr);
    ASSERT_EQ(editing.session->PlaysEnded(), 1);
    EXPECT_TRUE(editing.session->Game().Reports().back().won)
        << editing.session->Game().Reports().back().Line();
    for (int i = 0; i <= EditorSession::kBackAfterEndFrames && editing.session->Playing(); ++i)
        editing.stepper->Step(nullptr);
    EXPECT_FALSE(editing.session->Playing()) << "the editor comes back after the end";
    editing.Settle();
    EXPECT_EQ(editing.session->Editor().Level(), drawn);

    editing.session->Press(EditorBar::Play);
    // A moment of play, then back by the button.
    for (int i = 0; i < 60; ++i)
        editing.stepper->Step(nullptr);
    editing.session->BackToEditor();
    editing.Settle();
    editing.session->Scene().NotifyPause(true); // the app leaving, when the game saves
    EXPECT_EQ(editing.folder.Read(PlayerDataManager::PLAYER_DATA), editing.savedBefore);
}

} // namespace
