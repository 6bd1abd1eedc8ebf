// Frames per second of the headless game while the automatic finger plays: physics, carving,
// soldiers, zones, camera and interface, everything a frame of the real game runs (without
// drawing). The target is 2,000 frames per second on one desktop core, under 0.5 ms a frame,
// and no frame (a level's start included) over 4 ms: each benchmark reports the median, the
// 99th percentile and the worst frame in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "app/desktop/FrameTimes.h"
#include "app/headless/GameSceneSession.h"
#include "commons/utilities/BackgroundSaveWriter.h"
#include "commons/utilities/ImmediateSaveWriter.h"
#include "commons/utilities/ScopedSaveWriter.h"
#include "commons/utilities/SerializationUtility.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/IAnalytics.h"
#include "flow/PlayerData.h"
#include "flow/PlayerDataManager.h"
#include "flow/ProgressManager.h"
#include "level/LevelAssembler.h"
#include "support/AllocationCounter.cpp" // counting operator new for this program
#include "support/TemporaryDataFolder.h"
#include "terrain/ClippableTerrain.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Thornvale::Commons::Utilities::ScopedSaveWriter;

// Saves are written as the desktop game writes them, by a thread of their own, so a frame that
// saves (a win, a hint seen) does not wait for the disk. The "SavedInTheFrame" runs write them
// in the frame instead, as the page does and as the desktop did, for comparison in the same run.
const ScopedSaveWriter desktopSaves(std::make_shared<Thornvale::Commons::Utilities::BackgroundSaveWriter>());

std::unique_ptr<ScopedSaveWriter> SavedInTheFrame() {
    return std::make_unique<ScopedSaveWriter>(
        std::make_shared<Thornvale::Commons::Utilities::ImmediateSaveWriter>());
}

class NoAnalytics : public engine::IAnalytics {
public:
    void LevelStart(const std::string&) override {}
    void LevelFinish(const std::string&, bool, int) override {}
};

// A fresh game at `level`, played by the automatic finger.
std::unique_ptr<GameSceneSession> StartAt(int level, int levels, GameMode mode = GameMode::Game) {
    using Thornvale::Commons::Utilities::SerializationUtility;
    if (level > 1)
        SerializationUtility::SaveToPersistentDataPath("player.data", PlayerData{level});
    engine::Random::Seed(1);
    SessionOptions options;
    options.headless = true;
    options.autoFinger = true;
    options.maxLevels = levels;
    options.mode = mode;
    return std::make_unique<GameSceneSession>(options);
}

void Frame(GameSceneSession& session, std::int64_t frame) {
    session.Scene().GetInput().ClearTouches();
    session.PrepareFrame(frame);
    session.Scene().Tick(kFrame);
}

double TimedFrame(GameSceneSession& session, std::int64_t frame) {
    const auto start = std::chrono::steady_clock::now();
    Frame(session, frame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Grows whenever the game has something new to save: a level won, a level's stars, a hint seen.
int SavedThings(GameSceneSession& session) {
    const GameContent& content = session.Content();
    int things = content.playerData ? content.playerData->ReachedLevel() : 0;
    if (content.progress) {
        things += static_cast<int>(content.progress->Progress().hintsSeen.size());
        for (int stars : content.progress->Progress().stars)
            things += stars;
    }
    return things;
}

void ReportFrames(benchmark::State& state, const FrameTimes& times) {
    state.counters["median_ms"] = times.Median();
    state.counters["p99_ms"] = times.Percentile(0.99);
    state.counters["worst_ms"] = times.Worst();
}

// One iteration plays level range(0) from its first frame to its end; the scene is built
// outside the timing.
void BM_PlayLevel(benchmark::State& state) {
    TemporaryDataFolder folder;
    engine::Analytics::Set(std::make_shared<NoAnalytics>());
    std::int64_t frames = 0;
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GameSceneSession> session = StartAt(static_cast<int>(state.range(0)), 1);
        state.ResumeTiming();
        std::int64_t frame = 0;
        while (!session->Finished() && frame < 40000)
            times.Add(TimedFrame(*session, frame++));
        frames += frame;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    ReportFrames(state, times);
    engine::Analytics::Set(nullptr);
}
BENCHMARK(BM_PlayLevel)->Arg(1)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3);

// One iteration plays range(0) levels in a row from level 1, as a player does: every level's
// start, won window and next level are in the frames measured (in the advert mode range(1) = 1,
// every restart of its one level).
void BM_PlayLevels(benchmark::State& state) {
    TemporaryDataFolder folder;
    engine::Analytics::Set(std::make_shared<NoAnalytics>());
    const int levels = static_cast<int>(state.range(0));
    const GameMode mode = state.range(1) == 1 ? GameMode::Advert : GameMode::Game;
    FrameTimes times, saving;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GameSceneSession> session = StartAt(1, levels, mode);
        state.ResumeTiming();
        for (std::int64_t frame = 0; !session->Finished() && frame < 40000 * levels;) {
            const int before = SavedThings(*session);
            const double wall = TimedFrame(*session, frame++);
            times.Add(wall);
            if (SavedThings(*session) != before)
                saving.Add(wall);
        }
        state.PauseTiming();
        for (const LevelReport& report : session->Reports())
            won += report.won ? 1 : 0;
        session.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(times.Count()) / static_cast<double>(state.iterations());
    state.counters["levels_won"] = static_cast<double>(won) / static_cast<double>(state.iterations());
    ReportFrames(state, times);
    state.counters["save_frames"] = static_cast<double>(saving.Count());
    state.counters["save_median_ms"] = saving.Median();
    state.counters["save_worst_ms"] = saving.Worst();
    engine::Analytics::Set(nullptr);
}
BENCHMARK(BM_PlayLevels)->Args({8, 0})->Args({6, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PlayLevelsSavedInTheFrame(benchmark::State& state) {
    const auto saves = SavedInTheFrame();
    BM_PlayLevels(state);
}
BENCHMARK(BM_PlayLevelsSavedInTheFrame)->Args({8, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

// One iteration starts each of levels 1 to range(0) in a fresh game, as one launch per level
// does, and times its first 60 frames: the level's start (the soil restored, the level built a
// piece a frame) with nothing else around it.
void BM_LevelStarts(benchmark::State& state) {
    TemporaryDataFolder folder;
    engine::Analytics::Set(std::make_shared<NoAnalytics>());
    constexpr std::int64_t kStartFrames = 60;
    FrameTimes times;
    for (auto _ : state) {
        for (int level = 1; level <= state.range(0); ++level) {
            state.PauseTiming();
            std::unique_ptr<GameSceneSession> session = StartAt(level, 1);
            state.ResumeTiming();
            for (std::int64_t frame = 0; frame < kStartFrames; ++frame)
                times.Add(TimedFrame(*session, frame));
            state.PauseTiming();
            session.reset();
            state.ResumeTiming();
        }
    }
    ReportFrames(state, times);
    engine::Analytics::Set(nullptr);
}
BENCHMARK(BM_LevelStarts)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One iteration plays range(0) levels in a row, as BM_PlayLevels; timed are the frames in which a
// level after the first begins (the won window's button pressed: the previous level's pools taken
// back, the soil restored, the starting army placed) and the 59 after them, which build the level
// a piece a frame. Wall clock and the thread's processor time apart: a save written in such a
// frame (a hint seen) waits for the disk, which the processor time leaves out.
void BM_NextLevelStart(benchmark::State& state) {
    TemporaryDataFolder folder;
    engine::Analytics::Set(std::make_shared<NoAnalytics>());
    constexpr std::int64_t kStartFrames = 60;
    const int levels = static_cast<int>(state.range(0));
    FrameTimes pressWall, pressCpu, buildWall, buildCpu;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GameSceneSession> session = StartAt(1, levels);
        int begun = 0;
        session->Content().level->OnLevelBegun.Add(&begun, [&begun](const LevelDescription&) { ++begun; });
        state.ResumeTiming();
        std::int64_t sinceStart = kStartFrames;
        for (std::int64_t frame = 0; !session->Finished() && frame < 40000 * levels; ++frame) {
            const int before = begun;
            const double cpu = ThreadMilliseconds();
            const double wall = TimedFrame(*session, frame);
            const double cpuSpent = ThreadMilliseconds() - cpu;
            if (begun != before && frame > 0) {
                sinceStart = 0;
                pressWall.Add(wall);
                pressCpu.Add(cpuSpent);
            } else if (++sinceStart < kStartFrames) {
                buildWall.Add(wall);
                buildCpu.Add(cpuSpent);
            }
        }
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["starts"] = static_cast<double>(pressWall.Count());
    state.counters["start_median_ms"] = pressWall.Median();
    state.counters["start_worst_ms"] = pressWall.Worst();
    state.counters["start_cpu_median_ms"] = pressCpu.Median();
    state.counters["start_cpu_worst_ms"] = pressCpu.Worst();
    state.counters["build_worst_ms"] = buildWall.Worst();
    state.counters["build_cpu_worst_ms"] = buildCpu.Worst();
    engine::Analytics::Set(nullptr);
}
BENCHMARK(BM_NextLevelStart)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NextLevelStartSavedInTheFrame(benchmark::State& state) {
    const auto saves = SavedInTheFrame();
    BM_NextLevelStart(state);
}
BENCHMARK(BM_NextLevelStartSavedInTheFrame)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

// Heap allocations per frame while the automatic finger plays levels 1 to range(0) in a row:
// steady play (every frame but the first 60 of each level, which build the level) and the level
// starts apart; steady play also split into frames that carved soil away and the others. Counted with a
// counting operator new, so the figures do not depend on load.
void BM_SteadyPlayAllocations(benchmark::State& state) {
    TemporaryDataFolder folder;
    engine::Analytics::Set(std::make_shared<NoAnalytics>());
    constexpr std::int64_t kStartFrames = 60;
    const int levels = static_cast<int>(state.range(0));
    std::vector<double> steady, starts, carving, other;
    for (auto _ : state) {
        std::unique_ptr<GameSceneSession> session = StartAt(1, levels);
        const ClippableTerrain& terrain = *session->Content().terrain;
        std::size_t levelsDone = 0;
        std::int64_t levelStart = 0;
        for (std::int64_t frame = 0; !session->Finished() && frame < 40000 * levels; ++frame) {
            const std::size_t before = AllocationCounter::Count();
            const std::uint64_t clipsBefore = terrain.CarvingClips();
            Frame(*session, frame);
            const auto allocations = static_cast<double>(AllocationCounter::Count() - before);
            const bool start = frame - levelStart < kStartFrames;
            (start ? starts : steady).push_back(allocations);
            // Steady frames in which the finger carved soil away, and the others.
            if (!start)
                (terrain.CarvingClips() != clipsBefore ? carving : other).push_back(allocations);
            if (session->Reports().size() != levelsDone) {
                levelsDone = session->Reports().size();
                levelStart = frame + 1;
            }
        }
        session.reset();
    }
    auto at = [](std::vector<double>& v, double q) {
        if (v.empty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
    };
    state.counters["steady_frames"] = static_cast<double>(steady.size());
    state.counters["steady_p50"] = at(steady, 0.5);
    state.counters["steady_p99"] = at(steady, 0.99);
    state.counters["steady_max"] = steady.empty() ? 0.0 : steady.back();
    state.counters["carving_frames"] = static_cast<double>(carving.size());
    state.counters["carving_p50"] = at(carving, 0.5);
    state.counters["carving_p99"] = at(carving, 0.99);
    state.counters["other_p99"] = at(other, 0.99);
    state.counters["other_max"] = other.empty() ? 0.0 : other.back();
    state.counters["start_p50"] = at(starts, 0.5);
    state.counters["start_max"] =
        starts.empty() ? 0.0 : (std::sort(starts.begin(), starts.end()), starts.back());
    engine::Analytics::Set(nullptr);
}
BENCHMARK(BM_SteadyPlayAllocations)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// One iteration is one frame of an endless game (the finger goes on from level to level), so the
// spread of frame costs over a whole game shows.
void BM_GameFrame(benchmark::State& state) {
    TemporaryDataFolder folder;
    engine::Analytics::Set(std::make_shared<NoAnalytics>());
    std::unique_ptr<GameSceneSession> session = StartAt(1, 0);
    std::int64_t frame = 0;
    for (auto _ : state)
        Frame(*session, frame++);
    state.SetItemsProcessed(state.iterations());
    state.counters["levels_won"] = static_cast<double>(session->Reports().size());
    session.reset();
    engine::Analytics::Set(nullptr);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

} // namespace

BENCHMARK_MAIN();
