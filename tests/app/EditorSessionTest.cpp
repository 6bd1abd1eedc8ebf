// The editor screen as the front end drives it: touches paint with the chosen tool, the verdict
// follows every edit, and a test play runs the normal game and comes back without touching the
// player's save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/desktop/FrameStepper.h"
#include "app/desktop/GameRun.h"
#include "app/headless/EditorSession.h"
#include "commons/utilities/SerializationUtility.h"
#include "content/GameScene.h"
#include "content/loading/LevelLink.h"
#include "content/loading/ShippedContent.h"
#include "engine/core/Random.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/ScreenAnchor.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/SceneNode.h"
#include "flow/PlayerData.h"
#include "flow/PlayerDataManager.h"
#include "level/LevelAssembler.h"
#include "support/TemporaryDataFolder.h"

using Thornvale::Commons::Utilities::SerializationUtility;

namespace {

// An editor held still at a phone-sized screen, with a player's save at level 12 beside it. Tests
// press the bar through the session and touch the level through Tap, which goes by way of the
// camera and the frame stepper.
struct Editing {
    explicit Editing(bool autoFinger = false) {
        engine::Random::Seed(5);
        options.dataFolder = folder.Path();
        options.editor = true;
        options.autoFinger = autoFinger;
        SerializationUtility::SaveToPersistentDataPath(PlayerDataManager::PLAYER_DATA, PlayerData{12});
        // The raw bytes are kept, so a later comparison notices any change to the file and not
        // just another level number.
        savedBefore = folder.Read(PlayerDataManager::PLAYER_DATA);
        // The session is built here rather than as a plain member because its options must be
        // filled in and the save written first.
        session = std::make_unique<EditorSession>(options);
        session->Scene().SetScreen({390, 844, {}});
        stepper = std::make_unique<FrameStepper>(*session, options.frameTime);
        Settle();
    }
    // Runs frames until the session pauses itself, at most 600; an already paused session takes
    // none. A failed ASSERT leaves only this function, so the calling test still goes on.
    void Settle() {
        for (int i = 0; i < 600 && !session->Paused(); ++i)
            stepper->Step(nullptr);
        ASSERT_TRUE(session->Paused()) << "the field is held still for the designer";
    }
    // A tap (down and up) at a point of the level's column, through the screen.
    void Tap(engine::Vec2 point) {
        stepper->StepPaused(nullptr); // a paused frame, as the front end runs them: the view stands
        const GameContent& content = session->Game().Content();
        const engine::Vec3 origin = content.level->GetSite().origin;
        const engine::Vec3 pixel =
            content.camera->WorldToScreenPoint({origin.x + point.x, point.y, origin.z});
        engine::Touch touch;
        touch.position = {pixel.x, pixel.y};
        // Both phases come at the same pixel, so the editor sees a tap and not a stroke.
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            touch.phase = phase;
            stepper->StepPaused(&touch);
        }
        stepper->StepPaused(nullptr);
        // An edit may set the field moving again, so the next step waits until it is held still.
        Settle();
    }

    // The folder is declared first and so destroyed last, after the stepper and the session that
    // work with it.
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
    // Taps are placed relative to the first piece's centre, so they don't depend on where the
    // level starts.
    const float cave = editor.PieceCentre(0);
    const std::size_t spawners = editor.Level().pieces[0].section.spawners.size();

    editing.session->Press(EditorBar::Recruits);
    editing.Tap({1.5f, cave + 3.5f}); // solid soil
    EXPECT_EQ(editor.Level().pieces[0].section.spawners.size(), spawners + 1) << "the tap reached the level";
    EXPECT_FALSE(editor.Problem().empty()) << "recruits in solid soil are refused";
    engine::Vec2 mark;
    ASSERT_TRUE(editor.ProblemPlace(mark));
    // The place of the problem must be the tapped one to within half a unit, so the mark leads the
    // designer to the recruits at fault.
    EXPECT_NEAR(mark.x, 1.5f, 0.5f);
    EXPECT_NEAR(mark.y, cave + 3.5f, 0.5f);

    editing.session->Press(EditorBar::Dig);
    // The same point is tapped with another tool: the recruits stay and only the soil round them
    // goes, which is enough to clear the verdict.
    editing.Tap({1.5f, cave + 3.5f});
    EXPECT_TRUE(editor.Problem().empty())
        << "a cave dug round them makes the level playable: " << editor.Problem();

    // A copy, not a reference, so it keeps this moment while the editor changes. Undo takes back
    // the digging alone, which brings the problem back, and redo must give exactly this level
    // again.
    const HandMadeLevel drawn = editor.Level();
    editing.session->Press(EditorBar::Undo);
    EXPECT_FALSE(editor.Problem().empty());
    editing.session->Press(EditorBar::Redo);
    EXPECT_EQ(editor.Level(), drawn);

    // The last piece is the zone, and this button works on it at once, without a tap to choose a
    // place.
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
    // The link is opened with the shipped content and must give back the whole level, with the
    // extra enemies, the smaller army and the added section.
    EXPECT_EQ(LevelLink::Open(editing.session->SharedLink(), ShippedContent::Data()), editor.Level());
    EXPECT_FALSE(editing.folder.Read(EditorSession::kSharedFile).empty()) << "the level file is kept";
}

TEST(EditorSession, RemoveTakesAwayTheTappedSectionOrZoneAndUndoBringsItBack) {
    Editing editing;
    LevelEditor& editor = editing.session->Editor();
    editing.session->Press(EditorBar::AddSection);
    editing.Settle();
    // The new section goes in before the closing zone, so the pieces are section, section, zone.
    const HandMadeLevel three = editor.Level();
    ASSERT_EQ(three.pieces.size(), 3u);
    ASSERT_FALSE(three.pieces[1].zone);
    // The added section lies above the first screen.
    editing.session->Press(EditorBar::ViewUp);
    // Tap goes through the camera, so a piece must be in view before its centre can be touched.
    editing.session->Press(EditorBar::ViewUp);

    // Remove is a tool: pressing it takes nothing away, and the next tap says which piece goes.
    editing.session->Press(EditorBar::Remove);
    EXPECT_EQ(editing.session->Tool(), EditorBar::Remove);
    editing.Tap({0.0f, editor.PieceCentre(1)});
    ASSERT_EQ(editor.Level().pieces.size(), 2u) << "the tapped section is gone";
    EXPECT_EQ(editor.Level().pieces[0], three.pieces[0]);
    // What was piece 2 moves down to place 1, so the zone still closes the level and the verdict
    // stays clear.
    EXPECT_EQ(editor.Level().pieces[1], three.pieces[2]);
    EXPECT_TRUE(editor.Problem().empty()) << editor.Problem();

    editing.session->Press(EditorBar::Undo);
    EXPECT_EQ(editor.Level(), three);
    // Undo leaves the tool chosen, so this tap removes again without another press. Index 2 is the
    // zone, as all three pieces are back.
    editing.Tap({0.0f, editor.PieceCentre(2)});
    ASSERT_EQ(editor.Level().pieces.size(), 2u) << "the tapped zone is gone";
    EXPECT_FALSE(editor.Level().pieces.back().zone);
    // The edit itself is allowed though it leaves an unplayable level; it is the verdict that
    // reports it.
    EXPECT_FALSE(editor.Problem().empty()) << "a level must end in a zone, and the verdict says so";
}

// On every screen shape the controls stay on the screen, apart from each other, and leave most of
// the level's column to the finger: a wide screen keeps them in the sky beside the column.
TEST(EditorSession, TheBarLeavesTheColumnToTheFingerOnEveryScreenShape) {
    const struct {
        int width, height;
        double columnLeftFree; // the least share of the visible column the finger may paint
    } screens[] = {{390, 844, 0.65}, {720, 1280, 0.65}, {844, 390, 0.97}, {1280, 720, 0.97}};
    Editing editing;
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        editing.session->Scene().SetScreen({screen.width, screen.height, {}});
        // One frame must run after the change of screen, so that the controls have moved to their
        // new places before they are read.
        editing.stepper->Step(nullptr);
        const GameContent& content = editing.session->Game().Content();
        const engine::ScreenSize size = editing.session->Scene().Screen();
        const float scale = content.canvas->GetComponent<engine::CanvasScaler>()->ScaleFor(size);
        std::vector<engine::PixelRect> buttons;
        for (int i = 0; i < EditorBar::kControlCount; ++i) {
            const engine::SceneNode& node =
                editing.session->Bar().Button(static_cast<EditorBar::Control>(i)).Node();
            // Sizes are in canvas units and positions in pixels, so half the size is scaled first:
            // a control 60 wide at scale 0.5 reaches 15 pixels to each side.
            const engine::Vec2 half = node.GetComponent<engine::ScreenElement>()->size * (0.5f * scale);
            const engine::Vec2 at{node.Position().x, node.Position().y};
            const engine::PixelRect box{at - half, at + half};
            EXPECT_GE(box.min.x, 0);
            EXPECT_GE(box.min.y, 0);
            EXPECT_LE(box.max.x, static_cast<float>(size.width));
            EXPECT_LE(box.max.y, static_cast<float>(size.height));
            // Two boxes overlap only if they do so in both directions, and shared edges don't
            // count. Comparing each box with the earlier ones covers every pair once.
            for (const engine::PixelRect& other : buttons)
                EXPECT_FALSE(box.min.x < other.max.x && other.min.x < box.max.x && box.min.y < other.max.y &&
                             other.min.y < box.max.y)
                    << EditorBar::Caption(static_cast<EditorBar::Control>(i)) << " overlaps another control";
            buttons.push_back(box);
        }
        // The column's visible points, sampled, and how many of them the bar leaves free.
        const engine::Vec3 origin = content.level->GetSite().origin;
        int visible = 0, free = 0;
        // Half-unit steps are exact in binary, so both ends are reached: 13 columns of 181 points,
        // 2353 in all, of which those on the screen are counted.
        for (float x = -3.0f; x <= 3.0f; x += 0.5f)
            for (float y = -30.0f; y <= 60.0f; y += 0.5f) {
                const engine::Vec3 pixel = content.camera->WorldToScreenPoint({origin.x + x, y, origin.z});
                // Points behind the camera have no place on the screen, and the far edges are
                // excluded because pixels run from 0 to the size less one.
                if (pixel.z <= 0 || pixel.x < 0 || pixel.y < 0 || pixel.x >= static_cast<float>(size.width) ||
                    pixel.y >= static_cast<float>(size.height))
                    continue;
                ++visible;
                free += editing.session->Bar().Covers({pixel.x, pixel.y},
                                                      engine::ScreenAnchor::SafeArea(size), scale)
                            ? 0
                            : 1;
            }
        // Guards the division below and keeps a handful of points from deciding the share.
        ASSERT_GT(visible, 100);
        // With 200 points visible and 130 free the share is 0.65, just enough for a tall screen
        // but far too little for a wide one.
        EXPECT_GE(static_cast<double>(free) / visible, screen.columnLeftFree);
    }
}

TEST(EditorSession, ATestPlayIsTheNormalGameAndLeavesTheSaveAlone) {
    Editing editing(true);
    const HandMadeLevel drawn = editing.session->Editor().Level();
    editing.session->Press(EditorBar::Play);
    ASSERT_TRUE(editing.session->Playing());
    // The automatic finger plays, so the loop normally stops when the play ends; the limit turns a
    // play that never ends into a failure at the next check.
    for (int i = 0; i < 20000 && editing.session->PlaysEnded() == 0; ++i)
        editing.stepper->Step(nullptr);
    ASSERT_EQ(editing.session->PlaysEnded(), 1);
    EXPECT_TRUE(editing.session->Game().Reports().back().won)
        << editing.session->Game().Reports().back().Line();
    // The comparison includes the limit, which allows one step more than the waiting time itself.
    for (int i = 0; i <= EditorSession::kBackAfterEndFrames && editing.session->Playing(); ++i)
        editing.stepper->Step(nullptr);
    EXPECT_FALSE(editing.session->Playing()) << "the editor comes back after the end";
    editing.Settle();
    EXPECT_EQ(editing.session->Editor().Level(), drawn);

    editing.session->Press(EditorBar::Play);
    // A moment of play, then back by the button.
    for (int i = 0; i < 60; ++i)
        editing.stepper->Step(nullptr);
    // This play is broken off rather than finished, the other way back to the editor, and it must
    // be just as harmless to the save.
    editing.session->BackToEditor();
    editing.Settle();
    // Without this the save could be unchanged simply because nothing had asked for it to be
    // written.
    editing.session->Scene().NotifyPause(true); // the app leaving, when the game saves
    EXPECT_EQ(editing.folder.Read(PlayerDataManager::PLAYER_DATA), editing.savedBefore);
}

// The E key's swap with the real game: the editor comes and goes and the player's save is as it
// was, the game coming back at the level reached.
TEST(EditorSession, SwappedInForTheGameAndBackItLeavesTheSaveAlone) {
    TemporaryDataFolder folder;
    LaunchOptions options;
    options.session.dataFolder = folder.Path();
    options.session.seed = 5;
    options.headless = true;
    // No finger plays, so the frames below aren't spent winning levels, which would rightly change
    // the save.
    options.noAutoFinger = true;
    // The save is written before the run exists, so the path has to be set by hand here for it to
    // land in this folder.
    engine::PersistentData::SetPath(folder.Path());
    SerializationUtility::SaveToPersistentDataPath(PlayerDataManager::PLAYER_DATA, PlayerData{12});
    const std::vector<std::uint8_t> savedBefore = folder.Read(PlayerDataManager::PLAYER_DATA);
    GameRun run(options);
    std::ostringstream errors;
    ASSERT_TRUE(run.Begin(390, 844, errors)) << errors.str();
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            run.Stepper().Step(nullptr);
    };
    play(30);
    ASSERT_TRUE(run.SwapSession());
    // The session behind the run changes with every swap, so it is fetched again each time; the
    // cast gives null if the wrong kind came.
    auto* editor = dynamic_cast<EditorSession*>(&run.Session());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(run.Session().Scene().Screen().height, 844);
    play(30);
    editor->Press(EditorBar::Play); // a test play, then the bar's way back to the game
    play(60);
    editor->Press(EditorBar::ToGame);
    // The button only leaves a request, and reading it also clears it. The swap is then made by
    // whoever runs the frames, here the test.
    EXPECT_TRUE(run.Session().TakeSwapAsked());
    EXPECT_FALSE(run.Session().TakeSwapAsked()) << "asked once";
    ASSERT_TRUE(run.SwapSession());
    auto* game = dynamic_cast<GameSceneSession*>(&run.Session());
    ASSERT_NE(game, nullptr);
    play(30);
    EXPECT_EQ(game->Content().playerData->ReachedLevel(), 12);
    // Gives the returned game its occasion to save, so equal bytes mean that it would write the
    // same state and not that it never wrote.
    run.Session().Scene().NotifyPause(true);
    EXPECT_EQ(folder.Read(PlayerDataManager::PLAYER_DATA), savedBefore);
}

// A level file reaches the editor from outside (dropped on the window, imported in the page): a
// good one opens in the editor, swapped in for the game, and stays undoable; a refused one
// changes nothing, whichever session is shown.
TEST(EditorSession, ALevelFileOpensInTheEditorAndARefusedOneChangesNothing) {
    TemporaryDataFolder folder;
    LaunchOptions options;
    options.session.dataFolder = folder.Path();
    options.headless = true;
    options.noAutoFinger = true;
    LevelEditor drawn(ShippedContent::Data());
    ASSERT_TRUE(drawn.AddSection(""));
    // An added section and an army of 33 set this level apart from the one a new editor starts
    // with, so finding it later proves that the file was read.
    ASSERT_TRUE(drawn.SetArmy(33));
    const std::filesystem::path good = folder.Path() / "good.json", bad = folder.Path() / "bad.json";
    std::ofstream(good) << drawn.Json();
    // The text is valid JSON, so it must be refused for what it says, a negative number of
    // enemies, and not for its form.
    std::ofstream(bad) << R"({"army": 30, "pieces": [{"zone": true, "enemies": -4}]})";
    std::filesystem::create_directory(folder.Path() / "a folder.json");
    GameRun run(options);
    std::ostringstream errors;
    ASSERT_TRUE(run.Begin(390, 844, errors)) << errors.str();

    // The three fail in different ways: a bad value, a path that exists but is no file, and
    // nothing there at all. Each must return a reason.
    for (const char* refused : {"bad.json", "a folder.json", "missing.json"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(run.OpenLevelFile(folder.Path() / refused).empty());
        EXPECT_FALSE(run.EditorShown()) << "the game stays for a file the editor would refuse";
    }
    EXPECT_EQ(run.OpenLevelFile(good), "");
    ASSERT_TRUE(run.EditorShown());
    // A reference cast throws on the wrong type, which is why the check that the editor is shown
    // comes first and stops the test.
    auto& editor = dynamic_cast<EditorSession&>(run.Session());
    EXPECT_EQ(editor.Editor().Level(), drawn.Level());
    EXPECT_FALSE(run.OpenLevelFile(bad).empty());
    EXPECT_EQ(editor.Editor().Level(), drawn.Level()) << "a refused file leaves the drawing as it was";
    // One undo must be enough to pass back over the good file, so the refused one can't have left
    // a step of its own in the history.
    editor.Press(EditorBar::Undo);
    EXPECT_EQ(editor.Editor().Level(), LevelEditor(ShippedContent::Data()).Level())
        << "the drawing before the file comes back";
}

} // namespace
