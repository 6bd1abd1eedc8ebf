// Cost of drawing a frame with the desktop renderer at 720 x 1280 through SDL's software renderer
// on a surface (what the screenshots and headless pictures use; a window's accelerated renderer
// does the rasterising on the graphics card instead).
//
// The scene is shaped like a level in play: a soil of 10 x 100 block meshes (front face and four
// side walls each, most of them outside the view and culled), 200 sprites where the army stands,
// a screen-space panel with a label. Counters: triangles drawn per frame, and the heap
// allocations of a steady frame. The real-level cases draw the game itself.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/desktop/OffscreenCanvas.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/TextRenderer.h"
#include "app/headless/GameSceneSession.h"
#include "commons/utilities/SerializationUtility.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Scene.h"
#include "flow/PlayerData.h"
#include "support/AllocationCounter.cpp" // counting operator new for this program
#include "support/TemporaryDataFolder.h"

namespace {

using engine::Vec3;

constexpr int kWidth = 720, kHeight = 1280;
constexpr int kColumns = 10, kRows = 100;
constexpr int kSprites = 200;

// A unit block seen from the front: its face at z = 0 and walls running back to z = 1.
std::shared_ptr<engine::Mesh> Block() {
    auto mesh = std::make_shared<engine::Mesh>("block");
    const Vec3 corners[8] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0},
                             {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}};
    // Front, left, top, right, bottom; each quad clockwise as seen from outside.
    const int quads[5][4] = {{0, 1, 2, 3}, {4, 5, 1, 0}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 0, 3, 7}};
    const Vec3 normals[5] = {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    for (int q = 0; q < 5; ++q) {
        const int base = static_cast<int>(mesh->vertices.size());
        for (int c = 0; c < 4; ++c) {
            mesh->vertices.push_back(corners[quads[q][c]]);
            mesh->normals.push_back(normals[q]);
        }
        for (int i : {0, 1, 2, 0, 2, 3})
            mesh->triangles.push_back(base + i);
    }
    mesh->NotifyChanged();
    return mesh;
}

void BuildLevelLikeScene(engine::Scene& scene) {
    scene.SetScreen({kWidth, kHeight});
    engine::SceneNode* camera = scene.CreateNode("Camera");
    camera->SetPosition({0, 8, -15});
    camera->AddComponent<engine::Camera>();
    engine::SceneNode* soil = scene.CreateNode("Soil");
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            engine::SceneNode* block = scene.CreateNode("Block", soil);
            block->SetPosition({static_cast<float>(column - kColumns / 2), static_cast<float>(row), 0});
            auto* display = block->AddComponent<engine::MeshDisplay>();
            display->mesh = Block(); // every block has its own mesh, as carved ones do
            display->color = {0.55f, 0.38f, 0.2f, 1};
        }
    }
    for (int i = 0; i < kSprites; ++i) {
        engine::SceneNode* guy = scene.CreateNode("Guy");
        guy->SetPosition({-4.0f + 8.0f * static_cast<float>(i % 20) / 19.0f,
                          1.0f + 0.6f * static_cast<float>(i / 20), -0.2f});
        auto* sprite = guy->AddComponent<engine::SpriteDisplay>();
        sprite->size = {0.4f, 0.4f};
        sprite->color = {0.2f, 0.4f, 1.0f, 1};
    }
    engine::SceneNode* panel = scene.CreateNode("Panel");
    panel->SetPosition({kWidth * 0.5f, kHeight - 60.0f, 0});
    auto* element = panel->AddComponent<engine::ScreenElement>();
    element->size = {kWidth, 120};
    element->color = {0.1f, 0.1f, 0.15f, 0.85f};
    panel->CreateChild("Title")->AddComponent<engine::TextLabel>()->text = "关卡 3";
}

// The scene with a canvas and a renderer whose caches are warm.
struct LevelLikeFrame {
    engine::Scene scene;
    OffscreenCanvas canvas{kWidth, kHeight};
    TextRenderer text{canvas.Target(), TextRenderer::DefaultFontFile()};
    Renderer renderer{canvas.Target(), &text, canvas.Surface()};

    LevelLikeFrame() {
        BuildLevelLikeScene(scene);
        renderer.Draw(scene);
    }
};

void BM_DrawLevelLikeScene(benchmark::State& state) {
    LevelLikeFrame frame;
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const auto before = AllocationCounter::Count();
        frame.renderer.Draw(frame.scene);
        allocations += AllocationCounter::Count() - before;
        ++frames;
    }
    state.counters["triangles"] = static_cast<double>(frame.renderer.Stats().triangles);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_DrawLevelLikeScene)->Unit(benchmark::kMillisecond);

// The processor's share of that frame: walking the scene, projecting, culling and sorting. With a
// window's accelerated renderer this, plus handing the triangles over, is the frame's cost.
void BM_PrepareLevelLikeScene(benchmark::State& state) {
    LevelLikeFrame frame;
    for (auto _ : state)
        frame.renderer.Prepare(frame.scene);
    state.counters["triangles"] = static_cast<double>(frame.renderer.Stats().triangles);
}
BENCHMARK(BM_PrepareLevelLikeScene)->Unit(benchmark::kMillisecond);

// A real level in play: the game scene at level range(0), played by the automatic finger for
// three seconds (the army in its tunnel, the soil carved), then drawn frame after frame as it
// stands, at 720 x 1280 with the game's own screen. What the synthetic scene above understates:
// the real soil's block meshes, the grass along every edge, the interface.
struct RealLevelFrame {
    TemporaryDataFolder folder;
    std::unique_ptr<GameSceneSession> session;
    OffscreenCanvas canvas{kWidth, kHeight};
    TextRenderer text{canvas.Target(), TextRenderer::DefaultFontFile()};
    Renderer renderer{canvas.Target(), &text, canvas.Surface()};

    // `sdl` 1: everything drawn by SDL, as before the direct rasteriser; 2: only the interface's
    // texts copied by SDL, as before they were copied straight into the surface.
    RealLevelFrame(int level, int sdl) {
        renderer.RasteriseWithSdl(sdl == 1);
        renderer.CopyTextsWithSdl(sdl == 2);
        using Thornvale::Commons::Utilities::SerializationUtility;
        if (level > 1)
            SerializationUtility::SaveToPersistentDataPath("player.data", PlayerData{level});
        engine::Random::Seed(1);
        SessionOptions options;
        options.headless = true;
        options.autoFinger = true;
        session = std::make_unique<GameSceneSession>(options);
        session->Scene().SetScreen({kWidth, kHeight});
        for (std::int64_t frame = 0; frame < 180; ++frame) {
            session->Scene().GetInput().ClearTouches();
            session->PrepareFrame(frame);
            session->Scene().Tick(1.0f / 60.0f);
        }
        renderer.Draw(session->Scene());
    }
};

void ReportRealFrame(benchmark::State& state, const Renderer& renderer) {
    state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
    state.counters["meshes"] = static_cast<double>(renderer.Stats().meshes);
    state.counters["sprites"] = static_cast<double>(renderer.Stats().sprites);
}

void BM_PrepareRealLevel(benchmark::State& state) {
    RealLevelFrame frame(static_cast<int>(state.range(0)), 0);
    for (auto _ : state)
        frame.renderer.Prepare(frame.session->Scene());
    ReportRealFrame(state, frame.renderer);
}
BENCHMARK(BM_PrepareRealLevel)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

// range(1) 1: SDL's own rasteriser draws every triangle and text (the figure before the direct
// one); 2: SDL copies the texts, the rest is drawn straight into the surface.
void BM_DrawRealLevel(benchmark::State& state) {
    RealLevelFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const auto before = AllocationCounter::Count();
        frame.renderer.Draw(frame.session->Scene());
        allocations += AllocationCounter::Count() - before;
        ++frames;
    }
    ReportRealFrame(state, frame.renderer);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_DrawRealLevel)
    ->ArgNames({"level", "sdl"})
    ->Args({1, 0})
    ->Args({7, 0})
    ->Args({1, 1})
    ->Args({7, 1})
    ->Args({1, 2})
    ->Args({7, 2})
    ->Unit(benchmark::kMillisecond);

// The floor under every frame: clearing 720 x 1280 pixels with nothing to draw.
void BM_DrawEmptyScene(benchmark::State& state) {
    engine::Scene scene;
    scene.SetScreen({kWidth, kHeight});
    scene.CreateNode("Camera")->AddComponent<engine::Camera>();
    OffscreenCanvas canvas(kWidth, kHeight);
    Renderer renderer(canvas.Target(), nullptr);
    for (auto _ : state)
        renderer.Draw(scene);
}
BENCHMARK(BM_DrawEmptyScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
