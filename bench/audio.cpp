// The audio callback's cost: a busy second of a big battle, 32 effect voices of every waveform
// with filters, crusher and echo, plus the music, mixed in the device's 512-sample blocks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/render/AudioClip.h"

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBlock = 512;
constexpr int kVoices = 32;

std::shared_ptr<const engine::Tune> BusyTune() {
    auto tune = std::make_shared<engine::Tune>();
    tune->beatsPerMinute = 140.0f;
    tune->lengthBeats = 8.0f;
    tune->loop = true;
    engine::SoundPatch lead;
    lead.wave = engine::Waveform::Square;
    lead.vibratoHz = 5.0f;
    lead.vibratoSemitones = 0.2f;
    engine::SoundPatch bass;
    bass.wave = engine::Waveform::Triangle;
    tune->instruments = {lead, bass};
    // 32 notes a quarter beat apart fill the eight beats exactly: the last starts at 7.75 and ends
    // at 8, where the loop begins again. Even notes take index 0, the lead, and odd ones the bass.
    for (int i = 0; i < 32; ++i)
        tune->notes.push_back(
            {0.25f * static_cast<float>(i), 0.25f, static_cast<float>(i % 12), i % 2, 0.6f});
    return tune;
}

// The tune and clips are set up once before the loop, and voices are started with the timer
// paused, so the timed part is the mixing.
void BM_MixBusySecond(benchmark::State& state) {
    engine::Mixer mixer(kRate);
    mixer.PlayMusic(BusyTune());
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    for (int i = 0; i < kVoices; ++i) {
        engine::SoundPatch p;
        // The index varies the load: waveforms cycle every five voices, frequencies climb from 90
        // to 1237, odd voices get the highpass and every fourth one the crusher.
        p.wave = static_cast<engine::Waveform>(i % 5);
        p.frequency = 90.0f + 37.0f * static_cast<float>(i);
        p.hold = 10.0f; // every voice sounds for the whole second
        p.lowpassHz = 2500.0f;
        p.highpassHz = i % 2 ? 120.0f : 0.0f;
        p.crushBits = i % 4 == 0 ? 5 : 0;
        p.vibratoHz = 6.0f;
        p.vibratoSemitones = 0.3f;
        p.echo = 0.25f;
        clips.push_back(engine::AudioClip::Synthesized("voice", p));
    }
    std::vector<float> block(kBlock);
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& clip : clips)
            mixer.Start(clip, 1.0f, 0.5f);
        state.ResumeTiming();
        // Mixes whole blocks until a second is covered: 44100 / 512 is about 86.1, so 87 calls.
        for (std::size_t done = 0; done < static_cast<std::size_t>(kRate); done += kBlock) {
            mixer.Mix(block.data(), block.size());
            // Keeps the optimizer from discarding the mixed samples, which nothing else reads.
            benchmark::DoNotOptimize(block.data());
        }
    }
    state.counters["voices"] = static_cast<double>(mixer.ActiveVoices());
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_MixBusySecond)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
