// What the scene's input keeps of the touches a front end or a timeline reports: a touch whose
// position is not a finite number or whose phase is no phase at all is dropped with a warning,
// and the touches around it keep their order.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "support/LogCapture.h"

using namespace engine;

TEST(Input, TouchesWithABadPositionOrPhaseAreDroppedWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::string badPosition = "Touch with a position that is not a number was dropped";
    const std::string badPhase = "Touch with an unknown phase was dropped";
    struct Case {
        const char* name;
        Touch touch;
        std::string warning; // empty: kept
    } cases[] = {
        {"x not a number", {1, TouchPhase::Began, {nan, 5}}, badPosition},
        {"y infinite", {1, TouchPhase::Moved, {5, -inf}}, badPosition},
        {"phase below the first", {1, static_cast<TouchPhase>(-1), {5, 5}}, badPhase},
        {"phase past the last", {1, static_cast<TouchPhase>(5), {5, 5}}, badPhase},
        {"phase far out", {1, static_cast<TouchPhase>(INT32_MIN), {5, 5}}, badPhase},
        {"huge but finite", {1, TouchPhase::Ended, {3e38f, -3e38f}}, ""},
        {"off the screen", {1, TouchPhase::Canceled, {-100, 1e6f}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Input input;
        input.SetTouches({{0, TouchPhase::Began, {1, 2}}, c.touch, {2, TouchPhase::Stationary, {3, 4}}});
        if (c.warning.empty()) {
            ASSERT_EQ(input.TouchCount(), 3);
            EXPECT_EQ(input.GetTouch(1).position, c.touch.position);
            EXPECT_TRUE(log.lines.empty());
        } else {
            ASSERT_EQ(input.TouchCount(), 2);
            EXPECT_EQ(input.GetTouch(1).fingerId, 2);
            EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1);
        }
        EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    }
}
