// The master limiter: loud passages come out under the ceiling with their peaks rounded as the
// waveform's own, never cut flat; quiet ones come out unchanged, only later by the look-ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Limiter.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The longest run of neighbouring samples of one value at `level` or louder.
std::size_t LongestFlatRunNear(const std::vector<float>& x, float level) {
    std::size_t longest = 0, run = 1;
    for (std::size_t i = 1; i < x.size(); ++i) {
        run = x[i] == x[i - 1] && std::fabs(x[i]) >= level ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

TEST(Limiter, LoudBurstsStayUnderTheCeilingWithoutFlatPeaks) {
    struct Case {
        int rate;
        float loudness; // times the ceiling
        double hertz;
    };
    for (const Case c : {Case{44100, 1.5f, 110.0}, Case{48000, 4.0f, 440.0}, Case{44100, 20.0f, 60.0},
                         Case{48000, 1.05f, 1000.0}}) {
        engine::Limiter limiter(0.9f, 0.15f, c.rate);
        std::vector<float> out;
        // Silence, then a sudden loud tone: a limiter that only reacts once a loud sample is
        // there sets each rising sample of a peak to the ceiling itself, a flat top.
        for (int i = 0; i < c.rate / 2; ++i) {
            const double t = static_cast<double>(i) / c.rate;
            const float loud = i < c.rate / 10 ? 0.0f : static_cast<float>(std::sin(2.0 * kPi * c.hertz * t));
            out.push_back(limiter.Process(loud * 0.9f * c.loudness));
        }
        float peak = 0.0f;
        for (float x : out)
            peak = std::max(peak, std::fabs(x));
        EXPECT_LE(peak, 0.9f) << c.rate << " Hz, " << c.loudness << " times the ceiling";
        EXPECT_GT(peak, 0.85f) << "loud stays loud";
        // Two samples either side of a rounded peak may share a value; a cut peak holds many.
        EXPECT_LE(LongestFlatRunNear(out, 0.89f), 2u) << c.rate << " Hz, " << c.loudness;
    }
}

TEST(Limiter, QuietSoundPassesUnchangedAfterTheLookAhead) {
    for (int rate : {1000, 44100, 48000}) {
        engine::Limiter limiter(0.9f, 0.15f, rate);
        EXPECT_EQ(limiter.Latency(), static_cast<std::size_t>(std::lround(0.002 * rate)) - 1);
        std::vector<float> in, out;
        for (int i = 0; i < 2000; ++i) {
            in.push_back(0.8f * static_cast<float>(std::sin(0.05 * i)));
            out.push_back(limiter.Process(in.back()));
        }
        for (std::size_t i = limiter.Latency(); i < out.size(); ++i)
            ASSERT_EQ(out[i], in[i - limiter.Latency()]) << "rate " << rate << " sample " << i;
    }
}
