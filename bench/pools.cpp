// Cost of handing an object out of a pool and taking it back, once the pool has grown to its
// working size (the steady state of a level: soldiers, splats and blocks cycling).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "commons/pools/AObjectPool.h"
#include "commons/pools/ObjectPool.h"
#include "engine/scene/Scene.h"

namespace {

class Pooled : public engine::Component {
    ENGINE_COMPONENT(Pooled)
};

class PooledAssetPool : public Thornvale::Commons::Pools::AObjectPool<Pooled> {};

struct Setup {
    engine::Scene scene;
    std::unique_ptr<engine::SceneNode> tmpl = std::make_unique<engine::SceneNode>("Pooled");
    Setup() { tmpl->AddComponent<Pooled>(); }
};

// Get/Return pairs with `range(0)` objects out at once; reported per pair.
template <class Pool> void RunPairs(benchmark::State& state, Pool& pool) {
    const auto out = static_cast<std::size_t>(state.range(0));
    std::vector<Pooled*> held(out);
    for (auto& p : held)
        p = pool.Get();
    for (auto* p : held)
        pool.Return(p);
    std::size_t next = 0;
    for (auto*& p : held)
        p = pool.Get();
    for (auto _ : state) {
        // Return the oldest object that is out and take one back out: the pool stays at size.
        pool.Return(held[next]);
        held[next] = pool.Get(engine::Vec3{1, 2, 0});
        next = (next + 1) % out;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_AssetPoolGetReturn(benchmark::State& state) {
    Setup s;
    PooledAssetPool pool;
    pool.SetTemplate(s.tmpl->GetComponent<Pooled>());
    pool.SetScene(&s.scene);
    RunPairs(state, pool);
}
BENCHMARK(BM_AssetPoolGetReturn)->Arg(1)->Arg(100)->Arg(10000);

void BM_PlainPoolGetReturn(benchmark::State& state) {
    Setup s;
    ObjectPool<Pooled> pool(s.tmpl->GetComponent<Pooled>(), true, true, &s.scene);
    RunPairs(state, pool);
}
BENCHMARK(BM_PlainPoolGetReturn)->Arg(1)->Arg(100)->Arg(10000);

// A level reset: `range(0)` objects out, all taken back at once; reported per object.
void BM_AssetPoolReturnAllPooled(benchmark::State& state) {
    Setup s;
    PooledAssetPool pool;
    pool.SetTemplate(s.tmpl->GetComponent<Pooled>());
    pool.SetScene(&s.scene);
    const auto out = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::int64_t i = 0; i < out; ++i)
            pool.Get();
        state.ResumeTiming();
        pool.ReturnAllPooled();
    }
    state.SetItemsProcessed(state.iterations() * out);
}
BENCHMARK(BM_AssetPoolReturnAllPooled)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
