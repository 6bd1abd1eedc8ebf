// Tween cost per frame: every soldier describes its hop and evaluates it once a frame, so the
// description and the evaluation together are what a frame pays per soldier.
#include "commons/interpolation/FloatTween.h"
#include "commons/interpolation/Interpolate.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::FloatTween;
using Thornvale::Commons::Interpolation::Interpolate;
using Thornvale::Commons::Interpolation::LoopMode;

constexpr int kSoldiers = 1000;
constexpr float kHopOffset = 0.25f;
constexpr float kHopDuration = 0.15f;
constexpr float kFrame = 1.0f / 60.0f;

// One frame of hops: each soldier has its own running time, as each started hopping at another moment.
void BM_SoldierHopFrame(benchmark::State& state) {
    float now = 0.0f;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kSoldiers; ++i) {
            const float timePassed = now + 0.0137f * static_cast<float>(i);
            sum += Interpolate::Between(0.0f, -kHopOffset)
                       .In(kHopDuration)
                       .WithEase(Ease::EaseOutQuad)
                       .WithExtraLoops(1, LoopMode::Rewind)
                       .At(timePassed, true);
        }
        benchmark::DoNotOptimize(sum);
        now += kFrame;
    }
    state.SetItemsProcessed(state.iterations() * kSoldiers);
}
BENCHMARK(BM_SoldierHopFrame);

// The same hops from a tween each soldier holds (as the soldiers' figures do): only its depth
// changes from frame to frame.
void BM_SoldierHopHeldFrame(benchmark::State& state) {
    const FloatTween hop = FloatTween(0.0f, -kHopOffset, kHopDuration)
                               .WithEase(Ease::EaseOutQuad)
                               .WithExtraLoops(1, LoopMode::Rewind);
    std::vector<FloatTween> hops(kSoldiers, hop);
    float now = 0.0f;
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kSoldiers; ++i) {
            const float timePassed = now + 0.0137f * static_cast<float>(i);
            FloatTween& own = hops[static_cast<std::size_t>(i)];
            own.target = -kHopOffset;
            sum += own.At(timePassed, true);
        }
        benchmark::DoNotOptimize(sum);
        now += kFrame;
    }
    state.SetItemsProcessed(state.iterations() * kSoldiers);
}
BENCHMARK(BM_SoldierHopHeldFrame);

// The spawn jump: a delayed two-segment sequence, the longest description the game builds. The
// times stay inside the jump (0.7 s) so that most evaluations run an ease, not the end value.
void BM_SpawnJumpFrame(benchmark::State& state) {
    int frame = 0;
    for (auto _ : state) {
        float sum = 0.0f;
        const float phase = kFrame * static_cast<float>(frame++ % 6);
        for (int i = 0; i < kSoldiers; ++i) {
            const float timePassed = phase + 0.0006f * static_cast<float>(i);
            sum += Interpolate::Between(0.0f, -kHopOffset)
                       .In(kHopDuration)
                       .WithExtraLoops(1, LoopMode::Rewind)
                       .WithEase(Ease::EaseOutQuad)
                       .WithDelay(0.1f)
                       .Between(0.0f, -kHopOffset)
                       .In(kHopDuration)
                       .WithExtraLoops(1, LoopMode::Rewind)
                       .WithEase(Ease::EaseOutQuad)
                       .At(timePassed, false);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSoldiers);
}
BENCHMARK(BM_SpawnJumpFrame);

} // namespace

BENCHMARK_MAIN();
