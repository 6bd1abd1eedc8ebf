/*
 * Checks that recorded touches survive being written as text and parsed back, that feeding them
 * frame by frame gives the input just that frame's touches, and that a finger's up or down state
 * turns into touch phases.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/TouchTimeline.h"
#include "support/LogCapture.h"

using namespace engine;

TEST(TouchTimeline, RoundTripsAndFeedsFramesInOrder) {
    TouchTimeline t;
    t.Append(0, {0, TouchPhase::Began, {10, 20}});
    t.Append(2, {0, TouchPhase::Moved, {11.5f, 21}});
    t.Append(3, {0, TouchPhase::Ended, {11.5f, 21}});
    std::stringstream text;
    t.Write(text);
    auto back = TouchTimeline::Parse(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Events().size(), 3u);

    Input input;
    int counts[5];
    for (int f = 0; f < 5; ++f) {
        back->Feed(f, input);
        counts[f] = input.TouchCount();
    }
    EXPECT_EQ(counts[0], 1);
    // No event was recorded for frame 1, and the touch of frame 0 must not linger.
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[4], 0);
}

TEST(TouchTimeline, FractionalPixelsReadBackBitForBit) {
    TouchTimeline t;
    // Six significant digits would turn the first number into 123.457, a different float, so the
    // text has to carry more.
    t.Append(0, {0, TouchPhase::Moved, {123.456789f, 0.1f + 1e-6f}});
    std::stringstream text;
    t.Write(text);
    auto back = TouchTimeline::Parse(text);
    ASSERT_TRUE(back && back->Events().size() == 1);
    EXPECT_EQ(back->Events()[0].touch.position, t.Events()[0].touch.position);
}

TEST(TouchTimeline, BadLinesAreSkippedWithAWarningNamingTheLine) {
    LogCapture log;
    std::stringstream text(
        "0 Began 1 2\n1 Flying 1 2\n2 Moved nan 2\n1 Moved 1 2\n# comment\n\n3 Ended 1 2 extra\n"
        "4 3 5 6\n");
    auto t = TouchTimeline::Parse(text, "t");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->Events().size(), 3u); // line 1, line 4 (frame 1 after frame 0), line 8
    // The last line gives its phase as the number 3, which is read as Ended.
    EXPECT_EQ(t->Events()[2].touch.phase, TouchPhase::Ended);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "t:2: malformed touch line skipped"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "t:3: malformed touch line skipped"));
    // Comment and blank lines count too, which makes the line with the extra word number 7.
    EXPECT_TRUE(log.Has(LogLevel::Warning, "t:7: malformed touch line skipped"));
}

TEST(FingerTracker, PhasesFollowTheFinger) {
    FingerTracker f;
    Touch t;
    EXPECT_FALSE(f.Update(false, {}, t));
    ASSERT_TRUE(f.Update(true, {1, 1}, t));
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // Same position as before, hence Stationary; a changed one gives Moved.
    f.Update(true, {1, 1}, t);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    f.Update(true, {2, 1}, t);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    ASSERT_TRUE(f.Update(false, {9, 9}, t));
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    // On release the position passed in is ignored and the last one held while down is reported,
    // so (9, 9) never appears.
    EXPECT_EQ(t.position, (Vec2{2, 1}));
    // Ended is reported once; after that there is no touch until the finger goes down again.
    EXPECT_FALSE(f.Update(false, {}, t));
}
