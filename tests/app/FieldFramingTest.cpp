// The game's camera on the screen shapes players have: the soil column fits the width (and fills
// it on a portrait phone, a good share of it on a landscape screen), the camera looks at the
// middle of the part below the in-play bar, and where the camera stops for the final zone its
// bridge and flag show below the bar. A level's start, until the first touch, may widen the
// framing to show the starting cave and the first recruits together: there the column keeps a
// share of its own, lower on landscape screens, where the height binds the lens.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayedGame.h"
#include "army/BattleZone.h"
#include "commons/controls/TouchManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenAnchor.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/SpriteDisplay.h"
#include "feedback/ArmyFollow.h"

namespace {

struct Shape {
    const char* name;
    engine::ScreenSize screen;
    float leastColumnShare;      // of the screen's width, in play
    float leastStartColumnShare; // ... and at a level's start, before the first touch
};

const Shape kShapes[] = {
    {"720 x 1280", {720, 1280, {}}, 0.8f, 0.8f},
    {"1080 x 2400 (20:9)", {1080, 2400, {}}, 0.8f, 0.8f},
    {"1536 x 2048 (4:3)", {1536, 2048, {}}, 0.8f, 0.8f},
    {"1080 x 2400, notch and home bar", {1080, 2400, {130, 70, 0, 0}}, 0.8f, 0.8f},
    {"1280 x 720", {1280, 720, {}}, 0.35f, 0.3f},
    {"1024 x 768 (4:3 landscape)", {1024, 768, {}}, 0.5f, 0.4f},
    {"2520 x 1080 (21:9 landscape), notch at the side", {2520, 1080, {0, 40, 110, 110}}, 0.28f, 0.23f},
};

// Pixels from the screen's bottom to the in-play bar's lower edge.
float BarBottom(const GameContent& content) {
    std::vector<engine::ScreenElement*> elements;
    content.gameWindow->GetComponentsInChildren(elements, true);
    for (const engine::ScreenElement* e : elements)
        if (e->topBar)
            return e->Rect().min.y;
    ADD_FAILURE() << "the game window has no top bar";
    return 0;
}

// The column's share of the screen's width; the column fits the width and the camera looks at the
// middle below the bar.
float ColumnShareLookingAtTheMiddle(const Shape& shape, const GameContent& content) {
    const engine::Camera& camera = *content.camera;
    const float halfColumn = content.data->terrain.Width() * 0.5f;
    const engine::Vec3 eye = camera.Node().Position();
    const float left = camera.WorldToScreenPoint({eye.x - halfColumn, eye.y, 0}).x;
    const float right = camera.WorldToScreenPoint({eye.x + halfColumn, eye.y, 0}).x;
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(right, static_cast<float>(shape.screen.width));
    const float bottom = engine::ScreenAnchor::SafeArea(shape.screen).min.y;
    EXPECT_NEAR(camera.WorldToScreenPoint({eye.x, eye.y, 0}).y, (bottom + BarBottom(content)) * 0.5f, 2.0f);
    return (right - left) / static_cast<float>(shape.screen.width);
}

TEST(FieldFraming, TheColumnFitsAndTheCameraLooksAtTheMiddleBelowTheBar) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        PlayedGame game(shape.screen);
        const GameContent& content = game.Content();
        EXPECT_GE(ColumnShareLookingAtTheMiddle(shape, content), shape.leastStartColumnShare)
            << "at the start";
        // The first touch ends the start's framing; once the finger lifts, the lens eases back.
        content.touch->OnTouchDown.Raise();
        content.touch->OnTouchUp.Raise();
        game.Run(240);
        EXPECT_GE(ColumnShareLookingAtTheMiddle(shape, content), shape.leastColumnShare) << "in play";
    }
}

TEST(FieldFraming, WhereTheCameraStopsForTheFinalZoneItsBridgeAndFlagShowBelowTheBar) {
    for (const Shape& shape : {kShapes[0], kShapes[1], kShapes[3]}) {
        SCOPED_TRACE(shape.name);
        PlayedGame game(shape.screen);
        const GameContent& content = game.Content();
        const BattleZone& zone = *content.finalZone;
        // The army has reached the zone: the camera rides at the zone's stop.
        ArmyFollow& follow = *content.armyFollow;
        engine::Vec3 rig = follow.Node().Position();
        rig.y = zone.Node().Position().y + follow._finalBattleZoneYOffset + follow._distance;
        follow.Node().SetPosition(rig);
        const engine::SpriteDisplay* flag = nullptr;
        for (const auto& child : zone.Node().Children())
            if (child->Name() == "Flag")
                flag = child->GetComponent<engine::SpriteDisplay>();
        ASSERT_NE(flag, nullptr);
        const engine::Vec3 flagAt = flag->Node().Position();
        const float flagTop =
            content.camera->WorldToScreenPoint({flagAt.x, flagAt.y + flag->size.y * 0.5f, flagAt.z}).y;
        EXPECT_LT(flagTop, BarBottom(content));
        const float zoneBottom =
            content.camera->WorldToScreenPoint({0, zone.Node().Position().y - BattleZone::Height * 0.5f, 0})
                .y;
        EXPECT_GT(zoneBottom, engine::ScreenAnchor::SafeArea(shape.screen).min.y)
            << "the zone's floor is in view too";
    }
}

} // namespace
