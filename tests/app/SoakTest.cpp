// A long run of the headless game: level after level with the automatic finger, random strokes
// of a careless player across the screen, restarts in the middle of play and pause notifications
// (each one a save). It checks as it goes that every level ends or is restarted, that no pool
// creates objects beyond the most it ever had out at once (nothing leaks across levels), and at
// the end that the process memory stayed flat after the first levels.
//
// Frames: CARVE_SOAK_FRAMES (default 12000, a few levels; scripts/soak.sh runs 150000), seed:
// CARVE_SOAK_SEED. The numbers at the start and the end are printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/desktop/FrameStepper.h"
#include "app/headless/AutoFinger.h"
#include "app/headless/GameSceneSession.h"
#include "army/BattleZone.h"
#include "army/BloodSplat.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "commons/utilities/SerializationUtility.h"
#include "content/TerrainContent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/SceneNode.h"
#include "flow/PlayerData.h"
#include "flow/PlayerDataManager.h"
#include "level/LevelManager.h"
#include "support/TemporaryDataFolder.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

long EnvironmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text ? std::strtol(text, nullptr, 10) : fallback;
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One pool of the game: how many objects it has created (they are never destroyed, so every one
// of them is still in the scene) and how many are out now.
struct PoolWatch {
    std::string name;
    std::function<std::size_t(engine::Scene&)> created;
    std::function<std::size_t()> inUse;
    std::size_t mostInUse = 0;
};

template <class T> std::size_t CountOf(engine::Scene& scene) {
    std::vector<T*> found;
    scene.FindComponents(found);
    return found.size();
}

std::size_t GuysOf(engine::Scene& scene, GuyController::Faction faction) {
    std::vector<GuyController*> all;
    scene.FindComponents(all);
    std::size_t count = 0;
    for (const GuyController* guy : all)
        count += guy->GuyFaction() == faction ? 1 : 0;
    return count;
}

void CountNodes(const engine::SceneNode& node, int grassLayer, std::size_t& nodes, std::size_t& grass) {
    ++nodes;
    if (node.Layer() == grassLayer && node.Name() == "Grass")
        ++grass;
    for (const auto& child : node.Children())
        CountNodes(*child, grassLayer, nodes, grass);
}

struct HeldBySoil {
    std::size_t grass = 0;
    std::size_t colliders = 0;
};

HeldBySoil HeldBy(const ClippableTerrain& terrain) {
    HeldBySoil held;
    for (int x = 0; x < terrain.ResolutionX(); ++x) {
        for (int y = 0; y < terrain.ResolutionY(); ++y) {
            held.grass += terrain.BlockAt(x, y)->Bushes().size();
            held.colliders += terrain.BlockAt(x, y)->Colliders().size();
        }
    }
    return held;
}

struct Census {
    std::size_t nodes = 0;
    std::size_t grass = 0;
};

Census Count(engine::Scene& scene) {
    Census census;
    const int grassLayer = engine::Layers::NameToLayer(TerrainContent::kGrassLayer);
    for (const auto& root : scene.Roots())
        CountNodes(*root, grassLayer, census.nodes, census.grass);
    return census;
}

// A careless player: now and then a straight stroke from a random point of the screen in a random
// direction, which may carve anywhere or press a button of the interface.
class RandomStrokes {
public:
    explicit RandomStrokes(std::uint32_t seed) : _random(seed) {}

    // The stroke's touch this frame, or false when no stroke is under way.
    bool Next(engine::ScreenSize screen, engine::Touch& out) {
        if (_left == 0) {
            if (_lifting) {
                _lifting = false;
                out = {0, engine::TouchPhase::Ended, _at};
                return true;
            }
            if (Uniform(0, 1) > 1.0f / 400)
                return false; // about one stroke every 400 frames
            _left = static_cast<int>(Uniform(5, 60));
            _at = {Uniform(0, static_cast<float>(screen.width)),
                   Uniform(0, static_cast<float>(screen.height))};
            const float angle = Uniform(0, 6.2831853f), speed = Uniform(2, 25);
            _step = {std::cos(angle) * speed, std::sin(angle) * speed};
            ++strokes;
            out = {0, engine::TouchPhase::Began, _at};
            return true;
        }
        if (--_left == 0)
            _lifting = true;
        _at = _at + _step;
        out = {0, engine::TouchPhase::Moved, _at};
        return true;
    }

    int strokes = 0;

private:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_random); }

    std::mt19937 _random;
    int _left = 0;
    bool _lifting = false;
    engine::Vec2 _at{}, _step{};
};

class LogCounter {
public:
    LogCounter() {
        engine::Log::SetConsoleEnabled(false);
        _id = engine::Log::AddSink([this](const engine::LogLine& line) {
            int& count = line.level == engine::LogLevel::Error     ? errors
                         : line.level == engine::LogLevel::Warning ? warnings
                                                                   : infos;
            if (++count <= 3 && line.level != engine::LogLevel::Info)
                firstLines.push_back(line.text);
        });
    }
    ~LogCounter() {
        engine::Log::RemoveSink(_id);
        engine::Log::SetConsoleEnabled(true);
    }
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;

    int errors = 0, warnings = 0, infos = 0;
    std::vector<std::string> firstLines;

private:
    int _id = 0;
};

struct Snapshot {
    std::int64_t frame = 0;
    std::size_t levelsEnded = 0;
    long residentKb = 0;
    Census census;
    std::vector<std::size_t> created, mostInUse;
};

} // namespace

TEST(Soak, LevelsBackToBackKeepPoolsBoundedAndMemoryFlat) {
    const std::int64_t frames = EnvironmentNumber("CARVE_SOAK_FRAMES", 12000);
    const auto seed = static_cast<std::uint32_t>(EnvironmentNumber("CARVE_SOAK_SEED", 7));
    constexpr std::int64_t kLevelFrameLimit = 6000; // a level still running after this is restarted
    // Memory is compared with the end of this level: by then the level table's growing shapes
    // are behind and the pools have about their working size.
    constexpr std::size_t kWarmUpLevels = 10;

    TemporaryDataFolder folder;
    engine::Analytics::Set(nullptr);
    LogCounter log;
    engine::Random::Seed(seed);
    SessionOptions options;
    options.seed = seed;
    options.dataFolder = folder.Path();
    options.headless = true; // the session presses the windows' buttons for the player
    GameSceneSession session(options);
    engine::Scene& scene = session.Scene();
    const GameContent& content = session.Content();
    FrameStepper stepper(session, options.frameTime);

    AutoFinger::Sources sources;
    sources.army = content.army.goodGuys.get();
    sources.zones = &content.BattleZones();
    sources.sections = &content.levelManager->Sections();
    sources.camera = content.camera;
    AutoFinger finger(sources);
    RandomStrokes careless(seed);
    std::mt19937 events(seed + 1);
    auto chance = [&events](double p) { return std::uniform_real_distribution<double>(0, 1)(events) < p; };

    std::vector<PoolWatch> pools = {
        {"good guys", [](engine::Scene& s) { return GuysOf(s, GuyController::Faction::Good); },
         [&] { return content.army.goodGuys->Pooled().Count(); }},
        {"bad guys", [](engine::Scene& s) { return GuysOf(s, GuyController::Faction::Bad); },
         [&] { return content.army.badGuys->Pooled().Count(); }},
        {"blood splats", CountOf<BloodSplat>, [&] { return content.army.bloodSplats->Pooled().Count(); }},
        {"battle zones", CountOf<BattleZone>, [&] { return content.army.battleZones->Pooled().Count() + 1; }},
        {"soil blocks", CountOf<DestructibleBlock>,
         [&] { return content.terrainAssets.blocks->Pooled().Count(); }},
        {"edge colliders", CountOf<engine::EdgeCollider2D>,
         [&] { return content.terrainAssets.edges->Pooled().Count(); }},
        {"grass", [](engine::Scene& s) { return Count(s).grass; },
         [&] { return content.terrainAssets.grass->Pooled().Count(); }},
    };
    auto snapshot = [&](std::int64_t frame) {
        Snapshot s{frame, session.Reports().size(), ResidentKilobytes(), Count(scene), {}, {}};
        for (PoolWatch& pool : pools) {
            s.created.push_back(pool.created(scene));
            s.mostInUse.push_back(pool.mostInUse);
        }
        return s;
    };
    auto print = [&](const char* title, const Snapshot& s) {
        std::printf("%s: frame %lld, %zu levels ended, RSS %ld kB, %zu scene nodes\n", title,
                    static_cast<long long>(s.frame), s.levelsEnded, s.residentKb, s.census.nodes);
        for (std::size_t i = 0; i < pools.size(); ++i)
            std::printf("    %-15s created %6zu   most out at once so far %6zu\n", pools[i].name.c_str(),
                        s.created[i], s.mostInUse[i]);
    };

    const Snapshot start = snapshot(0);
    std::optional<Snapshot> warm;
    int restarts = 0, stallRestarts = 0, pauses = 0;
    std::int64_t levelStart = 0, longestLevel = 0;
    std::size_t endsSeen = 0;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        engine::Touch touch;
        bool down = careless.Next(scene.Screen(), touch);
        engine::Touch fingerTouch;
        if (finger.NextTouch(fingerTouch) && !down) {
            touch = fingerTouch;
            down = true;
        }
        stepper.Step(down ? &touch : nullptr);

        if (chance(1.0 / 1500)) {
            scene.NotifyPause(true); // saves
            scene.NotifyPause(false);
            ++pauses;
        }
        const bool ended = session.Reports().size() != endsSeen;
        if (ended)
            endsSeen = session.Reports().size();
        if (!ended && frame - levelStart > kLevelFrameLimit) {
            session.Restart(); // stuck: nobody would wait longer
            ++stallRestarts;
            levelStart = frame;
        } else if (!ended && chance(1.0 / 2500)) {
            session.Restart();
            ++restarts;
            levelStart = frame;
        }
        if (ended) {
            longestLevel = std::max(longestLevel, frame - levelStart);
            levelStart = frame;
            if (!warm && endsSeen == kWarmUpLevels)
                warm = snapshot(frame);
            // Between levels nothing may stay out of a pool unnoticed: every grass tuft and edge
            // collider that is out is held by a block of the soil.
            const HeldBySoil held = HeldBy(*content.terrain);
            EXPECT_EQ(content.terrainAssets.grass->Pooled().Count(), held.grass) << "level end " << endsSeen;
            EXPECT_EQ(content.terrainAssets.edges->Pooled().Count(), held.colliders)
                << "level end " << endsSeen;
            std::printf("level end %zu at frame %lld: RSS %ld kB, %zu scene nodes, %zu grass and %zu edge "
                        "colliders out\n",
                        endsSeen, static_cast<long long>(frame), ResidentKilobytes(), Count(scene).nodes,
                        held.grass, held.colliders);
        }
        for (PoolWatch& pool : pools)
            pool.mostInUse = std::max(pool.mostInUse, pool.inUse());
    }
    const Snapshot end = snapshot(frames);

    int won = 0;
    for (const LevelReport& report : session.Reports())
        won += report.won ? 1 : 0;
    print("start", start);
    if (warm)
        print("after the first levels", *warm);
    print("end", end);
    std::printf(
        "%zu levels ended (%d won), highest level %d, %d restarts in play, %d restarts of stuck levels, "
        "%d random strokes, %d pauses, longest level %lld frames; log: %d errors, %d warnings\n",
        session.Reports().size(), won, content.playerData ? content.playerData->CurrentLevel() : 0, restarts,
        stallRestarts, careless.strokes, pauses, static_cast<long long>(longestLevel), log.errors,
        log.warnings);
    for (const std::string& line : log.firstLines)
        std::printf("    log: %s\n", line.c_str());

    EXPECT_EQ(log.errors, 0);
    // Every level ends or is restarted; a level stuck until the soak restarts it may happen when
    // random strokes trap the army, but not to most levels.
    EXPECT_LE(stallRestarts, static_cast<int>(session.Reports().size()) / 4 + 1);
    // A pool creates an object only when none waits, so it never holds more than it once had out
    // at the same time, as seen at a frame's end. Within a frame it may hand out a few more: a
    // rebuilt block takes the collider and tufts of its new outline before it gives back those of
    // the old one, so a soil reset briefly holds one block's worth more.
    constexpr std::size_t kWithinAFrame = 8;
    for (std::size_t i = 0; i < pools.size(); ++i)
        EXPECT_LE(end.created[i], pools[i].mostInUse + kWithinAFrame) << pools[i].name;
    if (warm && session.Reports().size() > kWarmUpLevels + 2 && !kUnderAddressSanitizer) {
        EXPECT_LE(end.residentKb, warm->residentKb * 11 / 10)
            << "memory grew by more than 10 % after the first levels";
    }
    // The last pause left a save that loads.
    scene.NotifyPause(true);
    EXPECT_EQ(Thornvale::Commons::Utilities::SerializationUtility::LoadFromPersistentDataPath<PlayerData>(
                  "player.data")
                  .Level,
              content.playerData->CurrentLevel());
}
