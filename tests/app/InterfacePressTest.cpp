// Presses on the real game's interface, through the same frame path as a player's finger: a press
// on "重来" that slides off before lifting does nothing, and no press that starts on a button
// carves the soil, wherever the finger drags before it lifts.
#include <gtest/gtest.h>

#include <cmath>
#include <polyclipping/clipper.hpp>

#include "PlayedGame.h"
#include "army/GuyPool.h"
#include "engine/render/Button.h"
#include "engine/render/ScreenElement.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

constexpr int kWidth = 720, kHeight = 1280;

class InterfacePress : public ::testing::Test {
protected:
    const GameContent& Content() const { return game.Content(); }

    static Vec2 CentreOf(const engine::Button& button) {
        const engine::PixelRect r = button.GetComponent<engine::ScreenElement>()->Rect();
        return (r.min + r.max) * 0.5f;
    }

    // Finger 0 down at `from`, straight to `to` in `steps` frames, lifted there.
    void Drag(Vec2 from, Vec2 to, int steps = 40) {
        for (int i = 0; i <= steps; ++i) {
            const engine::Touch touch{
                0, i == 0 ? TouchPhase::Began : TouchPhase::Moved,
                Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps))};
            game.stepper->Step(&touch);
        }
        const engine::Touch up{0, TouchPhase::Ended, to};
        game.stepper->Step(&up);
    }

    // Soil left in the whole field, in square fixed-point units.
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

TEST_F(InterfacePress, PressesThatStartOnAButtonNeverCarve) {
    const Vec2 field{kWidth * 0.5f, kHeight * 0.35f}; // soil between the army's cave and the first zone
    const Vec2 restart = CentreOf(*Content().restartLevelButton);
    const double untouched = SoilArea();
    const std::size_t starts = game.session->Reports().size();

    Drag(restart, field); // slides off "重来" and lifts over the soil
    EXPECT_EQ(SoilArea(), untouched) << "the finger that pressed a button never reaches the soil";
    EXPECT_EQ(game.session->Reports().size(), starts);
    EXPECT_FALSE(Content().restartLevelButton->Pressed());

    Drag(restart, restart + Vec2{0, -300}, 20); // off the button and lifted there
    EXPECT_EQ(SoilArea(), untouched);

    Drag(field + Vec2{0, 200}, field); // the same path begun on the soil does carve
    EXPECT_LT(SoilArea(), untouched) << "the check above could see a carve";
}

TEST_F(InterfacePress, RestartFiresOnReleaseOverItAndNotWhenTheFingerSlidesOff) {
    // A soldier far up the level tells a restarted level (which places the army anew) from the
    // level going on.
    auto soldiers = [this] { return Content().army.goodGuys->Pooled().Count(); };
    const std::size_t army = soldiers();
    Content().army.goodGuys->Get(engine::Vec3{0, 20, 0});
    ASSERT_EQ(soldiers(), army + 1);

    const Vec2 restart = CentreOf(*Content().restartLevelButton);
    Drag(restart, restart + Vec2{-400, -200}, 10);
    EXPECT_EQ(soldiers(), army + 1) << "slid off before lifting: no restart";

    Drag(restart, restart + Vec2{4, -3}, 5);
    EXPECT_EQ(soldiers(), army) << "lifted over the button: the level starts again";
}
