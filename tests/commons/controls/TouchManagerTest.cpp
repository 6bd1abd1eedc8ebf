#include "commons/controls/TouchManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

using engine::TouchPhase;
using engine::Vec2;
using Thornvale::Commons::Controls::TouchManager;

namespace {

// A scene with a camera and a touch manager whose events are written into `events` as letters:
// D(own), U(p), M(oved), T(ouch). The screen is 720 x 1280 pixels; one frame is 0.02 s.
struct TouchFixture : ::testing::Test {
    engine::Scene scene;
    TouchManager* touch = nullptr;
    std::string events;

    void SetUp() override { scene.CreateNode("Camera")->AddComponent<engine::Camera>(); }

    // Margins are top, bottom, right, left.
    void Make(float top = 0, float bottom = 0, float right = 0, float left = 0, float minSwipe = 0,
              float maxTime = 0) {
        touch = scene.CreateNode("Touch")->AddComponent<TouchManager>();
        touch->_topMargin = top;
        touch->_bottomMargin = bottom;
        touch->_rightMargin = right;
        touch->_leftMargin = left;
        touch->_minSwipeViewportLength = minSwipe;
        touch->_maxSwipeTime = maxTime;
        touch->OnTouchDown.Add(this, [this] { events += 'D'; });
        touch->OnTouchUp.Add(this, [this] { events += 'U'; });
        touch->OnTouchMoved.Add(this, [this] { events += 'M'; });
        touch->OnTouch.Add(this, [this] { events += 'T'; });
    }
    // One frame with the given touches (none: no finger); returns the letters it raised.
    std::string Frame(std::vector<engine::Touch> touches, float dt = 0.02f) {
        events.clear();
        scene.GetInput().SetTouches(touches);
        scene.Tick(dt);
        return events;
    }
    std::string Frame(TouchPhase phase, Vec2 position, float dt = 0.02f) {
        return Frame({{0, phase, position}}, dt);
    }
};

TEST_F(TouchFixture, ATouchCountsOnlyWhenItBeginsInsideTheArea) {
    struct Case {
        float top, bottom, right, left;
        Vec2 pixel;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {0, 0}, true}, // screen corners with no margins
        {0, 0, 0, 0, {720, 1280}, true},
        {0.25f, 0, 0, 0, {360, 960}, true}, // exactly on the top bound (0.75)
        {0.25f, 0, 0, 0, {360, 961}, false},
        {0, 0.25f, 0, 0, {360, 320}, true}, // exactly on the bottom bound
        {0, 0.25f, 0, 0, {360, 319}, false},
        {0, 0, 0.5f, 0, {361, 640}, false},
        {0, 0, 0, 0.5f, {359, 640}, false},
        {0.1f, 0.1f, 0.1f, 0.1f, {360, 640}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixel.x << "," << c.pixel.y);
        Make(c.top, c.bottom, c.right, c.left);
        EXPECT_EQ(Frame(TouchPhase::Began, c.pixel), c.inside ? "D" : "");
        Frame({}); // finger gone
        touch->SetEnabled(false);
    }
}

TEST_F(TouchFixture, ATouchBegunInTheMarginRaisesOnlyOnTouchForItsWholeLife) {
    Make(0.1f);
    const Vec2 inMargin{360, 1250};
    std::string all;
    all += Frame(TouchPhase::Began, inMargin);
    all += Frame(TouchPhase::Moved, {360, 600}); // moves into the area: still not followed
    all += Frame(TouchPhase::Stationary, {360, 600});
    all += Frame(TouchPhase::Ended, {360, 600});
    EXPECT_EQ(all, "TT");
}

TEST_F(TouchFixture, OnlyTheFirstFingerIsFollowedAndACancelRaisesNoUp) {
    Make();
    const engine::Touch second{1, TouchPhase::Began, {100, 100}};
    EXPECT_EQ(Frame({{0, TouchPhase::Began, {360, 640}}, second}), "D");
    EXPECT_EQ(Frame({{0, TouchPhase::Stationary, {360, 640}}, {1, TouchPhase::Moved, {200, 200}}}), "T");
    EXPECT_EQ(Frame(TouchPhase::Canceled, {360, 640}), "");
}

// Fingers are told apart by id, whatever their place in the list: when the followed finger
// lifts, the other one moving up to index 0 must not read as a jump of the followed touch.
// Finger 0 goes down first at (100, 640), finger 1 at (500, 640).
TEST_F(TouchFixture, TheFirstFingerIsFollowedByItsIdAndTheOthersIgnored) {
    using engine::Touch;
    const Touch aDown{0, TouchPhase::Began, {100, 640}}, bDown{1, TouchPhase::Began, {500, 640}};
    const Touch aRests{0, TouchPhase::Stationary, {100, 640}}, bRests{1, TouchPhase::Stationary, {500, 640}};
    const Touch aUp{0, TouchPhase::Ended, {100, 640}};
    struct Case {
        const char* name;
        std::vector<std::vector<Touch>> before; // frames that set the scene
        std::vector<Touch> last;                // the frame whose events are checked
        std::string events;
        Vec2 current; // CurrentPixelPosition after the last frame
    };
    const Case cases[] = {
        {"the second finger moves after the first lifted",
         {{aDown}, {aRests, bDown}, {bRests, aUp}},
         {{1, TouchPhase::Moved, {510, 640}}},
         "",
         {100, 640}},
        {"the first finger moves listed after the second",
         {{aDown}, {aRests, bDown}},
         {bRests, {0, TouchPhase::Moved, {110, 650}}},
         "MT",
         {110, 650}},
        {"the first finger lifts listed after the second",
         {{aDown}, {aRests, bDown}},
         {bRests, {0, TouchPhase::Ended, {120, 640}}},
         "U",
         {120, 640}},
        {"the second finger lifts",
         {{aDown}, {aRests, bDown}},
         {aRests, {1, TouchPhase::Ended, {500, 640}}},
         "T",
         {100, 640}},
        {"a new finger begins while the second is still down",
         {{aDown}, {aRests, bDown}, {bRests, aUp}, {bRests}},
         {bRests, {2, TouchPhase::Began, {300, 300}}},
         "D",
         {300, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        for (const auto& frame : c.before)
            Frame(frame);
        EXPECT_EQ(Frame(c.last), c.events);
        EXPECT_EQ(touch->CurrentPixelPosition(), c.current);
        Frame({});
        touch->SetEnabled(false);
    }
}

// A tap that was not a swipe leaves the touch followed; a new touch that begins in a margin must
// still not be followed, wherever it moves.
TEST_F(TouchFixture, ATouchBegunInAMarginAfterAValidTapIsNotFollowed) {
    Make(0.1f);
    ASSERT_EQ(Frame(TouchPhase::Began, {360, 640}), "D");
    ASSERT_EQ(Frame(TouchPhase::Ended, {360, 640}), "U");
    Frame({});
    std::string all;
    all += Frame(TouchPhase::Began, {360, 1250});
    all += Frame(TouchPhase::Moved, {360, 600});
    all += Frame(TouchPhase::Ended, {360, 600});
    EXPECT_EQ(all, "T");
    EXPECT_EQ(touch->CurrentPixelPosition(), (Vec2{360, 640}));
}

TEST_F(TouchFixture, PositionsTrackEachAcceptedMove) {
    Make();
    Frame(TouchPhase::Began, {100, 100});
    EXPECT_EQ(touch->DeltaPixelPosition(), (Vec2{0, 0}));
    for (Vec2 p : {Vec2{110, 100}, Vec2{110, 130}, Vec2{90, 125}}) {
        const Vec2 before = touch->CurrentPixelPosition();
        EXPECT_EQ(Frame(TouchPhase::Moved, p), "MT");
        EXPECT_EQ(touch->CurrentPixelPosition(), p);
        EXPECT_EQ(touch->PreviousPixelPos(), p);
        EXPECT_EQ(touch->DeltaPixelPosition(), p - before);
    }
    EXPECT_EQ(touch->FirstPixelPosition(), (Vec2{100, 100}));
}

// Whether a touch is still followed after it ends shows in a move reported afterwards without a
// new begin: a followed touch raises OnTouchMoved for it.
TEST_F(TouchFixture, OnlyASwipeStopsFollowingTheTouchAtItsEnd) {
    struct Case {
        const char* name;
        float minSwipe, maxTime;
        int framesDown; // frames of 0.02 s between begin and end
        float endX;     // from x = 100; 72 pixels are 0.1 of the width
        bool swipe;
    };
    const Case cases[] = {
        {"quick and long", 0.1f, 0.5f, 5, 180, true},
        {"quick and short", 0.1f, 0.5f, 5, 165, false},
        {"slow and long", 0.1f, 0.05f, 5, 400, false},
        {"same instant, zero limits", 0, 0, 0, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(0, 0, 0, 0, c.minSwipe, c.maxTime);
        Frame(TouchPhase::Began, {100, 640});
        for (int i = 0; i < c.framesDown; ++i)
            Frame(TouchPhase::Stationary, {100, 640});
        EXPECT_EQ(Frame(TouchPhase::Ended, {c.endX, 640}, c.framesDown == 0 ? 0.0f : 0.02f), "U");
        EXPECT_EQ(Frame(TouchPhase::Moved, {300, 300}), c.swipe ? "T" : "MT");
        touch->SetEnabled(false);
    }
}

TEST_F(TouchFixture, AFingerDraggedOutEndsEveryFrameAndResumesWhenBack) {
    Make(0, 0, 0.5f); // the right half is outside
    Frame(TouchPhase::Began, {100, 640});
    Frame(TouchPhase::Moved, {300, 640});
    for (float x : {400.0f, 500.0f, 600.0f}) {
        EXPECT_EQ(Frame(TouchPhase::Moved, {x, 640}), "UT");
        EXPECT_EQ(touch->CurrentPixelPosition(), (Vec2{300, 640}));
    }
    EXPECT_EQ(Frame(TouchPhase::Stationary, {600, 640}), "T");
    EXPECT_EQ(Frame(TouchPhase::Moved, {320, 650}), "MT"); // back inside, no new OnTouchDown
    EXPECT_EQ(touch->DeltaPixelPosition(), (Vec2{20, 10}));
}

TEST_F(TouchFixture, ASwipeOutOfTheAreaStopsFollowingAtOnce) {
    Make(0, 0, 0.5f, 0, 0.1f, 1.0f);
    Frame(TouchPhase::Began, {100, 640});
    Frame(TouchPhase::Moved, {300, 640});
    EXPECT_EQ(Frame(TouchPhase::Moved, {400, 640}), "UT");
    EXPECT_EQ(Frame(TouchPhase::Moved, {500, 640}), "T");
    EXPECT_EQ(Frame(TouchPhase::Moved, {320, 640}), "T");
}

TEST_F(TouchFixture, FallsBackToTheMainCameraAndKeepsMarginsFromCrossing) {
    Make(0.7f, 0.5f, 0.9f, 0.3f);
    Frame({});
    EXPECT_EQ(touch->Camera(), scene.MainCamera());
    touch->ValidateMargins();
    EXPECT_FLOAT_EQ(touch->_topMargin, 0.5f);
    EXPECT_FLOAT_EQ(touch->_rightMargin, 0.7f);
}

} // namespace
