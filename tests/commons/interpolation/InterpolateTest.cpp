#include "commons/interpolation/Interpolate.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Quat;
using engine::Rgba;
using engine::Rgba32;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::EasingUtility;
using Thornvale::Commons::Interpolation::Interpolate;
using Thornvale::Commons::Interpolation::LoopMode;
using Thornvale::Commons::Interpolation::ResponseCurve;

TEST(InterpolateTest, TimesUpToTheDelayGiveTheSource) {
    struct Case {
        float delay, time, expected;
    };
    const Case cases[] = {
        {0.0f, -1.0f, 10.0f},                      // negative time counts as 0
        {0.0f, 0.0f, 10.0f},  {0.5f, 0.5f, 10.0f}, // up to and including the delay
        {0.5f, 0.75f, 15.0f},                      // a quarter into the play after the delay
        {-2.0f, 0.0f, 10.0f},                      // a negative delay is no delay
        {-2.0f, 0.5f, 20.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Interpolate::Between(10.0f, 30.0f).In(1.0f).WithDelay(c.delay).At(c.time, false),
                        c.expected)
            << "delay " << c.delay << " time " << c.time;
    }
    // An ease that does not start at 0 shows that the delay's last instant still holds the source.
    EXPECT_EQ(Interpolate::Between(10.0f, 30.0f)
                  .In(1.0f)
                  .WithDelay(0.5f)
                  .WithEase(Ease::EaseInExpo)
                  .At(0.5f, false),
              10.0f);
    EXPECT_GT(Interpolate::Between(10.0f, 30.0f)
                  .In(1.0f)
                  .WithDelay(0.5f)
                  .WithEase(Ease::EaseInExpo)
                  .At(0.5001f, false),
              10.0f);
}

TEST(InterpolateTest, DurationIsAtLeastOneMillisecond) {
    for (float seconds : {0.0f, -1.0f, 0.001f}) {
        EXPECT_FLOAT_EQ(Interpolate::Between(0.0f, 1.0f).In(seconds).At(0.0005f, false), 0.5f) << seconds;
        EXPECT_EQ(Interpolate::Between(0.0f, 1.0f).In(seconds).At(0.001f, false), 1.0f) << seconds;
    }
    // A longer duration is kept as it is.
    EXPECT_FLOAT_EQ(Interpolate::Between(0.0f, 1.0f).In(4.0f).At(1.0f, false), 0.25f);
}

// A 1-second linear tween from 0 to 1 evaluated halfway through its second play tells how many
// plays there are: 1 play is over (1), 2 or more plays are mid-way (0.5).
TEST(InterpolateTest, ExtraLoopsCountThePlaysAfterTheFirst) {
    struct Case {
        int extraLoops;
        float expected;
    };
    const Case cases[] = {{0, 1.0f}, {-3, 1.0f}, {1, 0.5f}, {INT_MAX, 0.5f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Interpolate::Between(0.0f, 1.0f)
                            .In(1.0f)
                            .WithExtraLoops(c.extraLoops, LoopMode::Repeat)
                            .At(1.5f, false),
                        c.expected)
            << c.extraLoops;
    }
    // Even a huge play count neither overflows nor ends: a million seconds in, it still plays.
    EXPECT_FLOAT_EQ(Interpolate::Between(0.0f, 1.0f)
                        .In(1.0f)
                        .WithExtraLoops(INT_MAX, LoopMode::Repeat)
                        .At(1e6f + 0.5f, false),
                    0.5f);
}

TEST(InterpolateTest, ValueAfterAllPlaysDependsOnModeAndParity) {
    struct Case {
        LoopMode mode;
        int extraLoops;
        float expected;
    };
    const Case cases[] = {
        {LoopMode::Repeat, 0, 1.0f},  {LoopMode::Repeat, 1, 1.0f},  {LoopMode::Repeat, 2, 1.0f},
        {LoopMode::Rewind, 0, 1.0f},  {LoopMode::Rewind, 1, 0.0f},  {LoopMode::Rewind, 2, 1.0f},
        {LoopMode::Reverse, 0, 1.0f}, {LoopMode::Reverse, 1, 0.0f}, {LoopMode::Reverse, 2, 1.0f},
    };
    for (const Case& c : cases) {
        const float end = static_cast<float>(c.extraLoops + 1);
        for (float after : {0.0f, 0.5f, 100.0f}) {
            EXPECT_EQ(Interpolate::Between(0.0f, 1.0f)
                          .In(1.0f)
                          .WithEase(Ease::EaseOutQuad)
                          .WithExtraLoops(c.extraLoops, c.mode)
                          .At(end + after, false),
                      c.expected)
                << "mode " << static_cast<int>(c.mode) << " plays " << c.extraLoops + 1 << " at "
                << end + after;
        }
    }
}

// A quarter into the second play of an ease-out rise from 0 to 1.
TEST(InterpolateTest, SecondPlayFollowsTheLoopMode) {
    struct Case {
        LoopMode mode;
        float expected;
    };
    const Case cases[] = {
        {LoopMode::Repeat, 0.4375f},  // rises again: OutQuad(0.25)
        {LoopMode::Rewind, 0.9375f},  // retraces the rise backwards in time: OutQuad(0.75)
        {LoopMode::Reverse, 0.5625f}, // falls with the ease running forwards: 1 - OutQuad(0.25)
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Interpolate::Between(0.0f, 1.0f)
                            .In(1.0f)
                            .WithEase(Ease::EaseOutQuad)
                            .WithExtraLoops(1, c.mode)
                            .At(1.25f, false),
                        c.expected)
            << static_cast<int>(c.mode);
    }
}

// A quarter into each of ten plays of an ease-in rise: every odd play, the fourth and tenth too,
// runs back; Rewind retraces the rise (InQuad(0.75)), Reverse falls with the ease forwards.
TEST(InterpolateTest, EveryOddPlayRunsBackAndEveryEvenPlayForwards) {
    const float forwards = 0.0625f; // InQuad(0.25)
    struct Case {
        LoopMode mode;
        float odd;
    };
    for (const Case& c : {Case{LoopMode::Rewind, 0.5625f}, Case{LoopMode::Reverse, 0.9375f}}) {
        for (int play = 0; play < 10; ++play) {
            const float t = (static_cast<float>(play) + 0.25f) * 0.5f;
            EXPECT_NEAR(Interpolate::Between(0.0f, 1.0f)
                            .In(0.5f)
                            .WithEase(Ease::EaseInQuad)
                            .WithExtraLoops(9, c.mode)
                            .At(t, false),
                        play % 2 == 1 ? c.odd : forwards, 1e-5f)
                << "mode " << static_cast<int>(c.mode) << " play " << play;
        }
    }
}

// The value of a linear 0-to-1 tween of `plays` plays of `duration` at time t, from the exact
// play index: the largest n with n x duration <= t (products of a small n and a float are exact
// in double).
float ExactLinearTween(LoopMode mode, int plays, float duration, float t) {
    const double d = duration;
    double play = std::floor(static_cast<double>(t) / d);
    while (play * d > t)
        play -= 1.0;
    while ((play + 1.0) * d <= t)
        play += 1.0;
    if (play >= plays)
        return (plays % 2 == 1 || mode == LoopMode::Repeat) ? 1.0f : 0.0f;
    const auto p = static_cast<float>((static_cast<double>(t) - play * d) / d);
    const bool odd = static_cast<long long>(play) % 2 == 1;
    return odd && mode != LoopMode::Repeat ? 1.0f - p : p;
}

// Right at a play boundary the value is that of the play the time really falls in: never the
// other end for one instant (a Rewind tween of 0.1 s plays used to give 0.9999, 6e-08, 0.9999 at
// 0.49999, 0.5 and 0.50001 s). Swept over every boundary of ten plays, wrapped times included.
TEST(InterpolateTest, PlayBoundariesGiveThePlayTheTimeFallsIn) {
    constexpr float kDuration = 0.1f;
    constexpr int kPlays = 10;
    const float period = kDuration * static_cast<float>(kPlays); // as the tween sums its length
    for (LoopMode mode : {LoopMode::Repeat, LoopMode::Rewind, LoopMode::Reverse}) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode));
        auto at = [mode](float t, bool wrap) {
            return Interpolate::Between(0.0f, 1.0f)
                .In(kDuration)
                .WithExtraLoops(kPlays - 1, mode)
                .At(t, wrap);
        };
        std::vector<float> times{0.49999f, 0.5f, 0.50001f};
        for (int k = 1; k <= kPlays; ++k) {
            float summed = 0.0f;
            for (int i = 0; i < k; ++i)
                summed += kDuration;
            for (float boundary :
                 {static_cast<float>(k) * kDuration, summed, static_cast<float>(k) / 10.0f}) {
                times.push_back(std::nextafter(boundary, 0.0f));
                times.push_back(boundary);
                times.push_back(std::nextafter(boundary, 2.0f));
            }
        }
        for (float t : times) {
            EXPECT_NEAR(at(t, false), ExactLinearTween(mode, kPlays, kDuration, t), 1e-4f) << "at " << t;
            const float later = t + 3.0f * period;
            const float wrapped = std::fmod(later, period);
            EXPECT_NEAR(at(later, true), ExactLinearTween(mode, kPlays, kDuration, wrapped), 1e-4f)
                << "at " << later << " wrapped to " << wrapped;
        }
    }
}

TEST(InterpolateTest, RepeatStartsTheSecondPlayAtTheSource) {
    EXPECT_EQ(Interpolate::Between(3.0f, 7.0f).In(1.0f).WithExtraLoops(1, LoopMode::Repeat).At(1.0f, false),
              3.0f);
}

TEST(InterpolateTest, WrappingRepeatsTheTween) {
    auto at = [](float t, bool wrap) { return Interpolate::Between(0.0f, 8.0f).In(1.0f).At(t, wrap); };
    EXPECT_FLOAT_EQ(at(2.25f, true), at(0.25f, false));
    EXPECT_FLOAT_EQ(at(2.25f, true), 2.0f);
    EXPECT_EQ(at(2.25f, false), 8.0f);
}

// The soldiers' hop: out to the offset with a decelerating ease, back along the same curve,
// repeating every two hop durations.
TEST(InterpolateTest, HopRetracesItsPathAndRepeats) {
    const float offset = 0.3f;
    const float duration = 0.2f;
    auto hop = [&](float t) {
        return Interpolate::Between(0.0f, -offset)
            .In(duration)
            .WithEase(Ease::EaseOutQuad)
            .WithExtraLoops(1, LoopMode::Rewind)
            .At(t, true);
    };
    EXPECT_EQ(hop(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(hop(duration), -offset);
    EXPECT_FLOAT_EQ(hop(0.25f * duration), hop(1.75f * duration));
    EXPECT_FLOAT_EQ(hop(0.25f * duration), -offset * EasingUtility::Evaluate01(Ease::EaseOutQuad, 0.25f));
    EXPECT_NEAR(hop(2.0f * duration), 0.0f, 1e-6f);
    EXPECT_NEAR(hop(7.0f * 2.0f * duration + 0.5f * duration), hop(0.5f * duration), 1e-6f);
}

// 0 to 1 in 1 s, then 10 to 20 in 2 s after a 0.5 s delay: 3.5 s in all.
float TwoSegments(float t, bool wrap) {
    return Interpolate::Between(0.0f, 1.0f)
        .In(1.0f)
        .Between(10.0f, 20.0f)
        .In(2.0f)
        .WithDelay(0.5f)
        .At(t, wrap);
}

TEST(InterpolateTest, SequenceEvaluatesTheSegmentTheTimeFallsIn) {
    struct Case {
        float time;
        bool wrap;
        float expected;
    };
    const Case cases[] = {
        {0.5f, false, 0.5f},        {1.0f, false, 1.0f},  // the end of the first segment still belongs to it
        {1.25f, false, 10.0f},                            // inside the second segment's delay
        {1.5f, false, 10.0f},       {2.5f, false, 15.0f}, // delay counts from the end of the first segment
        {3.5f, false, 20.0f},       {9.0f, false, 20.0f}, // the last segment holds its end
        {3.5f + 2.5f, true, 15.0f},                       // the period is the sum of both lengths
        {7.0f + 0.5f, true, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TwoSegments(c.time, c.wrap), c.expected) << c.time << (c.wrap ? " wrapped" : "");
    }
}

TEST(InterpolateTest, ShorterDescriptionIgnoresTheStaleSecondSegment) {
    ASSERT_FLOAT_EQ(TwoSegments(2.5f, false), 15.0f);
    EXPECT_EQ(Interpolate::Between(0.0f, 1.0f).In(1.0f).At(2.5f, false), 1.0f);
    EXPECT_FLOAT_EQ(Interpolate::Between(0.0f, 1.0f).In(1.0f).At(2.5f, true), 0.5f); // period 1, not 3.5
}

TEST(InterpolateTest, BetweenResetsTheReusedSegmentsOptions) {
    const ResponseCurve steep{{0.0f, 0.0f}, {0.1f, 1.0f}};
    const float shaped = Interpolate::Between(0.0f, 1.0f)
                             .In(1.0f)
                             .WithDelay(1.0f)
                             .WithEase(Ease::EaseOutBounce)
                             .WithExtraLoops(3, LoopMode::Reverse)
                             .WithCurve(&steep)
                             .Between(5.0f, 6.0f)
                             .In(1.0f)
                             .WithDelay(2.0f)
                             .WithEase(Ease::EaseInQuad)
                             .At(1.5f, false);
    ASSERT_EQ(shaped, 1.0f);
    EXPECT_FLOAT_EQ(Interpolate::Between(0.0f, 1.0f).In(1.0f).At(0.25f, false), 0.25f);
    EXPECT_FLOAT_EQ(Interpolate::Between(0.0f, 1.0f).In(1.0f).Between(5.0f, 6.0f).In(1.0f).At(1.25f, false),
                    5.25f);
}

TEST(InterpolateTest, SegmentsAreReusedAtEachDepth) {
    auto& first = Interpolate::Between(0.0f, 1.0f);
    auto& second = first.In(1.0f).Between(0.0f, 1.0f);
    EXPECT_EQ(&Interpolate::Between(2.0f, 3.0f), &first);
    EXPECT_EQ(&Interpolate::Between(2.0f, 3.0f).In(1.0f).Between(4.0f, 5.0f), &second);
    EXPECT_NE(&first, &second);
}

TEST(InterpolateTest, EachElementTypeHasItsOwnChain) {
    auto& scalar = Interpolate::Between(0.0f, 2.0f).In(1.0f);
    auto& vector = Interpolate::Between(Vec2{0, 0}, Vec2{2, 4}).In(1.0f);
    EXPECT_FLOAT_EQ(scalar.At(0.5f, false), 1.0f);
    EXPECT_EQ(vector.At(0.5f, false), (Vec2{1, 2}));
}

TEST(InterpolateTest, CurveShapesThePlaysInsteadOfTheEase) {
    const ResponseCurve hold{{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}};
    auto at = [&](float t) {
        return Interpolate::Between(0.0f, 10.0f)
            .In(1.0f)
            .WithEase(Ease::EaseOutQuad)
            .WithCurve(&hold)
            .At(t, false);
    };
    EXPECT_EQ(at(0.25f), 0.0f);
    EXPECT_FLOAT_EQ(at(0.75f), 5.0f);
    EXPECT_FLOAT_EQ(
        Interpolate::Between(0.0f, 10.0f).In(1.0f).WithCurve(&hold).WithCurve(nullptr).At(0.75f, false),
        7.5f);
}

TEST(InterpolateTest, NonFiniteTimesGiveAnEndValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto at = [](float t, bool wrap) {
        return Interpolate::Between(0.0f, 1.0f).In(1.0f).WithExtraLoops(1, LoopMode::Rewind).At(t, wrap);
    };
    EXPECT_EQ(at(nan, false), 0.0f); // counts as time 0
    EXPECT_EQ(at(nan, true), 0.0f);
    EXPECT_EQ(at(inf, false), 0.0f); // every play is over
    EXPECT_TRUE(std::isfinite(at(inf, true)));
    EXPECT_TRUE(std::isfinite(at(-inf, true)));
}

// Overshooting eases go past the target in every element type.
TEST(InterpolateTest, OvershootCarriesIntoEveryElementType) {
    const float t = 0.6f; // EaseOutBack is about 1.1 here
    const float k = EasingUtility::Evaluate01(Ease::EaseOutBack, t);
    ASSERT_GT(k, 1.05f);

    EXPECT_FLOAT_EQ(Interpolate::Between(0.0f, 10.0f).In(1.0f).WithEase(Ease::EaseOutBack).At(t, false),
                    10.0f * k);
    const Vec2 v2 =
        Interpolate::Between(Vec2{0, 0}, Vec2{1, -2}).In(1.0f).WithEase(Ease::EaseOutBack).At(t, false);
    EXPECT_FLOAT_EQ(v2.x, k);
    EXPECT_FLOAT_EQ(v2.y, -2.0f * k);
    const Vec3 v3 =
        Interpolate::Between(Vec3{1, 1, 1}, Vec3{2, 3, 4}).In(1.0f).WithEase(Ease::EaseOutBack).At(t, false);
    EXPECT_FLOAT_EQ(v3.z, 1.0f + 3.0f * k);
    const Vec4 v4 =
        Interpolate::Between(Vec4{}, Vec4{0, 0, 0, 1}).In(1.0f).WithEase(Ease::EaseOutBack).At(t, false);
    EXPECT_FLOAT_EQ(v4.w, k);
    const Rgba c = Interpolate::Between(Rgba{0, 0, 0, 0}, Rgba{1, 0.5f, 0, 1})
                       .In(1.0f)
                       .WithEase(Ease::EaseOutBack)
                       .At(t, false);
    EXPECT_FLOAT_EQ(c.r, k);
    EXPECT_FLOAT_EQ(c.g, 0.5f * k);

    // A rotation from 0 to 90 degrees about z is blended past 90 degrees and stays a unit quaternion.
    const Quat q = Interpolate::Between(Quat::Identity(), Quat::AngleAxis(90.0f, {0, 0, 1}))
                       .In(1.0f)
                       .WithEase(Ease::EaseOutBack)
                       .At(t, false);
    EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-6f);
    EXPECT_GT(Quat::Angle(Quat::Identity(), q), 90.5f);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
}

// 8-bit channels saturate instead of wrapping round when an ease leaves 0..1.
TEST(InterpolateTest, Color32ChannelsSaturateAndTruncate) {
    struct Case {
        float t;
        Rgba32 expected;
    };
    const Rgba32 from{0, 255, 100, 200};
    const Rgba32 to{255, 0, 200, 250};
    const Case cases[] = {
        {0.0f, from},
        {1.0f, to},
        {0.5f, {127, 127, 150, 225}}, // 127.5 truncates to 127
        {1.2f, {255, 0, 220, 255}},   // past the target: 306, -51, 220, 260
        {-0.5f, {0, 255, 50, 175}},   // before the source: -127.5, 382.5, 50, 175
    };
    for (const Case& c : cases) {
        const Rgba32 got = Interpolate::LerpColor32(from, to, c.t);
        EXPECT_EQ(got, c.expected) << "t " << c.t << ": " << int(got.r) << " " << int(got.g) << " "
                                   << int(got.b) << " " << int(got.a);
    }
    const Rgba32 bounced = Interpolate::Between(Rgba32{0, 0, 0, 0}, Rgba32{250, 250, 250, 250})
                               .In(1.0f)
                               .WithEase(Ease::EaseOutBack)
                               .At(0.8f, false);
    EXPECT_EQ(bounced, (Rgba32{255, 255, 255, 255}));
}

// The rotation blend does not switch to the shorter arc: 0 to 200 degrees turns through 100.
TEST(InterpolateTest, QuaternionBlendKeepsTheGivenDirection) {
    const Vec3 axis{1, 0, 0};
    const Quat half = Interpolate::Between(Quat::AngleAxis(0.0f, axis), Quat::AngleAxis(200.0f, axis))
                          .In(1.0f)
                          .At(0.5f, false);
    EXPECT_NEAR(Quat::Angle(half, Quat::AngleAxis(100.0f, axis)), 0.0f, 0.01f);
    EXPECT_NEAR(Quat::Dot(half, half), 1.0f, 1e-6f);
}

} // namespace

namespace {

// Two-segment descriptions of every element type, evaluated; returns a checksum so nothing is
// optimised away.
float DescribeAndEvaluateEveryType(float t) {
    const ResponseCurve* none = nullptr;
    float sum = Interpolate::Between(0.0f, -0.3f)
                    .In(0.2f)
                    .WithEase(Ease::EaseOutQuad)
                    .WithExtraLoops(1, LoopMode::Rewind)
                    .WithDelay(0.1f)
                    .WithCurve(none)
                    .Between(0.0f, -0.3f)
                    .In(0.2f)
                    .WithExtraLoops(1, LoopMode::Rewind)
                    .At(t, true);
    sum += Interpolate::Between(Vec2{0, 0}, Vec2{1, 1})
               .In(1.0f)
               .Between(Vec2{1, 1}, Vec2{2, 0})
               .In(1.0f)
               .At(t, false)
               .x;
    sum += Interpolate::Between(Vec3{}, Vec3{1, 2, 3})
               .In(1.0f)
               .WithEase(Ease::EaseInOutElastic)
               .Between(Vec3{}, Vec3{1, 2, 3})
               .In(1.0f)
               .At(t, true)
               .z;
    sum += Interpolate::Between(Vec4{}, Vec4{1, 1, 1, 1})
               .In(1.0f)
               .Between(Vec4{}, Vec4{})
               .In(1.0f)
               .At(t, false)
               .w;
    sum += Interpolate::Between(Quat::Identity(), Quat{0, 0, 1, 0})
               .In(1.0f)
               .WithEase(Ease::EaseOutBounce)
               .Between(Quat::Identity(), Quat{0, 1, 0, 0})
               .In(1.0f)
               .At(t, false)
               .z;
    sum +=
        Interpolate::Between(Rgba{}, Rgba::White()).In(1.0f).Between(Rgba{}, Rgba{}).In(1.0f).At(t, true).g;
    sum += Interpolate::Between(Rgba32{}, Rgba32{255, 255, 255, 255})
               .In(1.0f)
               .WithEase(Ease::Spring)
               .Between(Rgba32{}, Rgba32{})
               .In(1.0f)
               .At(t, false)
               .b;
    return sum;
}

TEST(InterpolateAllocationTest, DescribingAndEvaluatingAtAReachedDepthAllocatesNothing) {
    volatile float sink = DescribeAndEvaluateEveryType(0.0f); // grows every chain to depth 2
    const ResponseCurve curve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    const auto before = AllocationCounter::Count();
    for (int frame = 0; frame < 200; ++frame) {
        const float t = 0.013f * static_cast<float>(frame);
        sink = sink + DescribeAndEvaluateEveryType(t);
        sink = sink + Interpolate::Between(0.0f, 1.0f).In(1.0f).WithCurve(&curve).At(t, true);
    }
    EXPECT_EQ(AllocationCounter::Count(), before);
    (void)sink;
}

} // namespace
