// The pause window of the real game, pressed as a player's finger presses it: while it is open a
// tap anywhere else does nothing, then or after "继续"; "重来" starts the level again; the switches
// turn sound, music and vibration off and on.
#include <gtest/gtest.h>

#include "PlayedGame.h"
#include "army/GuyPool.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/render/Button.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"
#include "flow/GamePause.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

constexpr int kWidth = 720, kHeight = 1280;

class PauseWindow : public ::testing::Test {
protected:
    const GameContent& Content() const { return game.Content(); }
    bool Paused() const { return game.session->Paused(); }

    static Vec2 CentreOf(const engine::Button& button) {
        const engine::PixelRect r = button.GetComponent<engine::ScreenElement>()->Rect();
        return (r.min + r.max) * 0.5f;
    }

    // A drag from `from` to `to` and a lift, one frame per step, through the path the front end
    // takes: frames of play while the game runs, the interface alone while it is paused.
    void Drag(Vec2 from, Vec2 to, int steps = 1) {
        for (int i = 0; i <= steps + 1; ++i) {
            const TouchPhase phase = i == 0       ? TouchPhase::Began
                                     : i <= steps ? TouchPhase::Moved
                                                  : TouchPhase::Ended;
            const engine::Touch touch{0, phase,
                                      Vec2::Lerp(from, to, std::min(1.0f, static_cast<float>(i) / steps))};
            if (Paused())
                game.stepper->StepPaused(&touch);
            else
                game.stepper->Step(&touch);
        }
    }
    void Tap(const engine::Button& button) { Drag(CentreOf(button), CentreOf(button)); }

    std::size_t Soldiers() const { return Content().army.goodGuys->Pooled().Count(); }

    double SoilArea() const {
        const ClippableTerrain& terrain = *Content().terrain;
        double area = 0;
        for (int y = 0; y < terrain.ResolutionY(); ++y)
            for (int x = 0; x < terrain.ResolutionX(); ++x)
                for (const ClipperLib::Path& path : terrain.BlockAt(x, y)->Polygons())
                    area += ClipperLib::Area(path);
        return area;
    }

    PlayedGame game{{kWidth, kHeight}};
};

} // namespace

TEST_F(PauseWindow, ATapWhilePausedReachesOnlyThePauseWindow) {
    // A soldier far up the level tells a restarted level (which places the army anew) from the
    // level going on.
    Content().army.goodGuys->Get(engine::Vec3{0, 20, 0});
    const std::size_t army = Soldiers();
    const double untouched = SoilArea();

    Tap(*Content().pauseButton);
    ASSERT_TRUE(Paused());
    EXPECT_TRUE(Content().pauseWindow.window->ActiveInHierarchy());
    const std::int64_t frame = game.stepper->Frame();

    Tap(*Content().restartLevelButton); // the top bar's "重来", under the window
    Drag({kWidth * 0.5f, kHeight * 0.5f}, {kWidth * 0.5f, kHeight * 0.3f}, 20); // over the soil
    EXPECT_TRUE(Paused());
    EXPECT_EQ(game.stepper->Frame(), frame) << "no frame of the game runs while paused";

    Tap(*Content().pauseWindow.resume);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Content().pauseWindow.window->ActiveInHierarchy());
    game.Run(5);
    EXPECT_EQ(Soldiers(), army) << "the press on the bar's restart was not kept for later";
    EXPECT_EQ(SoilArea(), untouched) << "nor the drag over the soil";
}

TEST_F(PauseWindow, ItsEditorButtonAsksTheFrontEndForTheEditorOnce) {
    Tap(*Content().pauseButton);
    ASSERT_TRUE(Paused());
    EXPECT_FALSE(game.session->TakeSwapAsked());
    Tap(*Content().pauseWindow.editor);
    EXPECT_TRUE(game.session->TakeSwapAsked());
    EXPECT_FALSE(game.session->TakeSwapAsked()) << "asked once";
}

TEST_F(PauseWindow, RestartStartsTheLevelAgainAndResumes) {
    Content().army.goodGuys->Get(engine::Vec3{0, 20, 0});
    const std::size_t withExtra = Soldiers();
    game.session->SetPaused(true);
    Tap(*Content().pauseWindow.restart);
    EXPECT_FALSE(Paused());
    game.Run(2);
    EXPECT_EQ(Soldiers(), withExtra - 1) << "the level's army placed anew";
}

TEST_F(PauseWindow, TheSwitchesTurnEachSettingOffAndOn) {
    engine::PlayerSettings::Current() = {};
    game.session->SetPaused(true);
    const PauseWindowNodes& w = Content().pauseWindow;
    struct Case {
        engine::Button* button;
        engine::TextLabel* label;
        bool engine::PlayerSettings::*setting;
    };
    for (const Case& c : {Case{w.sound, w.soundLabel, &engine::PlayerSettings::sound},
                          Case{w.music, w.musicLabel, &engine::PlayerSettings::music},
                          Case{w.vibration, w.vibrationLabel, &engine::PlayerSettings::vibration}}) {
        const std::string on = c.label->text;
        Tap(*c.button);
        EXPECT_FALSE(engine::PlayerSettings::Current().*c.setting) << on;
        EXPECT_NE(c.label->text, on);
        EXPECT_NE(c.label->text.find("关"), std::string::npos) << c.label->text;
        Tap(*c.button);
        EXPECT_TRUE(engine::PlayerSettings::Current().*c.setting) << on;
        EXPECT_EQ(c.label->text, on);
    }
    EXPECT_EQ(engine::PlayerSettings::Current(), engine::PlayerSettings{})
        << "each switch moves its own setting";
    EXPECT_TRUE(Paused()) << "a switch leaves the window open";
}
