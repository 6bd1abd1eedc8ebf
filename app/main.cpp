// The game's executable. For now it runs the scene headless for a number of frames and prints a
// summary; the window front end and the full game scene come with later work.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

int main(int argc, char** argv) {
    CLI::App app{"Carving army: carve the soil, lead the army."};
    int frames = 600;
    unsigned seed = 1;
    float frameTime = 1.0f / 60.0f;
    app.add_option("--frames", frames, "Frames to run")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the random generator");
    app.add_option("--frame-time", frameTime, "Seconds per frame")->check(CLI::Range(0.001f, 0.1f));
    CLI11_PARSE(app, argc, argv);

    engine::Random::Seed(seed);
    engine::Scene scene;
    for (int i = 0; i < frames; ++i) scene.Tick(frameTime);
    std::printf("frames: %d, game time: %.2f s\n", frames, static_cast<double>(scene.Time().time));
    return 0;
}
