// Frame times as a front end may measure them (a stalled process, a clock that went backwards, a
// broken timer): the game never advances by more than its maximum frame time, never backwards,
// never by a number that is not one, and a frame never runs more than a bounded number of
// physics steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class StepCounter : public Component {
    ENGINE_COMPONENT(StepCounter)
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};

} // namespace

TEST(FrameTime, BadFrameTimesAdvanceTheGameByABoundedFiniteAmount) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float cases[] = {nan,   -nan,  inf,     -inf,
                           -1.0f, 1e30f, 3600.0f, std::numeric_limits<float>::denorm_min()};
    for (float frameTime : cases) {
        SCOPED_TRACE(frameTime);
        Scene scene;
        auto* counter = scene.CreateNode("Counter")->AddComponent<StepCounter>();
        for (int frame = 0; frame < 3; ++frame) {
            const float before = scene.Time().time;
            scene.Tick(frameTime);
            const float advanced = scene.Time().time - before;
            EXPECT_TRUE(std::isfinite(scene.Time().time));
            EXPECT_GE(advanced, 0.0f);
            EXPECT_LE(advanced, scene.Time().maximumDeltaTime);
            EXPECT_TRUE(std::isfinite(scene.Time().deltaTime));
        }
        // A third of a second a frame at most is 17 steps of 20 ms, spread over the frames.
        EXPECT_LE(counter->steps, 3 * 17);
        // One ordinary frame later the clock runs normally again.
        const float before = scene.Time().time;
        scene.Tick(0.02f);
        EXPECT_NEAR(scene.Time().time - before, 0.02f, 1e-6f);
    }
}
