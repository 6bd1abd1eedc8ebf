#include "commons/interpolation/FloatTween.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "commons/interpolation/Interpolate.h"

namespace {

using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::FloatTween;
using Thornvale::Commons::Interpolation::Interpolate;
using Thornvale::Commons::Interpolation::LoopMode;

// A held tween must give the described tween's value bit for bit (soldiers' hops feed the
// physics-free figure only, but replays and pictures compare exact positions): over times that
// run through delays, play boundaries, wraps and beyond the end, for each loop mode, with and
// without wrapping, for odd and even numbers of plays and a duration below the shortest play.
TEST(FloatTweenTest, GivesTheDescribedTweensValueBitForBit) {
    struct Case {
        float source, target, seconds, delay;
        int extraLoops;
        LoopMode mode;
        Ease ease;
    };
    const Case cases[] = {
        {0.0f, -0.25f, 0.15f, 0.0f, 1, LoopMode::Rewind, Ease::EaseOutQuad}, // the soldier's hop
        {0.0f, -0.1f, 0.2f, 0.0f, 1, LoopMode::Rewind, Ease::EaseOutQuad},
        {2.0f, 7.0f, 0.3f, 0.1f, 2, LoopMode::Reverse, Ease::EaseInOutSine},
        {-1.0f, 1.0f, 0.07f, 0.0f, 0, LoopMode::Repeat, Ease::Linear},
        {5.0f, 3.0f, 0.0001f, 0.0f, 3, LoopMode::Rewind, Ease::EaseOutQuad},
        {0.0f, 1.0f, 1.0f, 0.5f, 1, LoopMode::Repeat, Ease::EaseOutBack},
    };
    const float odd[] = {-1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 1e9f};
    for (const Case& c : cases) {
        const FloatTween held = FloatTween(c.source, c.target, c.seconds)
                                    .WithDelay(c.delay)
                                    .WithEase(c.ease)
                                    .WithExtraLoops(c.extraLoops, c.mode);
        auto expectSame = [&](float t, bool wrap) {
            const float want = Interpolate::Between(c.source, c.target)
                                   .In(c.seconds)
                                   .WithDelay(c.delay)
                                   .WithEase(c.ease)
                                   .WithExtraLoops(c.extraLoops, c.mode)
                                   .At(t, wrap);
            const float got = held.At(t, wrap);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
                << "seconds " << c.seconds << " at " << t << (wrap ? " wrapped" : "");
        };
        for (bool wrap : {false, true}) {
            for (int step = 0; step < 2000; ++step)
                expectSame(0.0013f * static_cast<float>(step), wrap);
            for (float t : odd)
                expectSame(t, wrap);
            // Exactly on the play boundaries.
            for (int k = 0; k <= c.extraLoops + 2; ++k)
                expectSame(c.delay + c.seconds * static_cast<float>(k), wrap);
        }
    }
}

} // namespace
