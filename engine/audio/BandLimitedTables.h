#pragma once
// One cycle of a saw and of a triangle, summed from their harmonics, at ten brightnesses: table k
// holds the first 2^k harmonics. A voice reads the brightest tables whose top harmonic stays
// under half the output rate, so no harmonic folds back below it (aliasing) at 44.1 kHz, 48 kHz
// or any other rate. The tables are built once, into static storage, before the first mix:
// the audio thread only reads them.
#include <array>
#include <cstddef>

namespace engine {

class BandLimitedTables {
public:
    static constexpr std::size_t kLevels = 10;  // 1 to 512 harmonics
    static constexpr std::size_t kSize = 2048;  // samples per cycle
    using Table = std::array<float, kSize + 1>; // the first sample repeated at the end

    // Two neighbouring tables and the share of the brighter one, for a note of `cyclesPerSample`:
    // the mix moves smoothly from one table to the next as the pitch glides, so a vibrato
    // does not switch harmonics on and off.
    struct Choice {
        std::size_t darker = 0;
        std::size_t brighter = 0;
        float brighterShare = 1.0f;
    };

    static const BandLimitedTables& Get();
    static Choice Choose(float cyclesPerSample);

    // A saw falling from +1 to -1 once a cycle would be 2 * phase - 1 unlimited; phase in [0, 1).
    float Saw(const Choice& choice, float phase) const { return Read(_saw, choice, phase); }
    // Zero at phase 0, rising to +1 at a quarter, so a note begins at a zero crossing.
    float Triangle(const Choice& choice, float phase) const { return Read(_triangle, choice, phase); }

private:
    BandLimitedTables();
    static float Read(const std::array<Table, kLevels>& tables, const Choice& choice, float phase);

    std::array<Table, kLevels> _saw{};
    std::array<Table, kLevels> _triangle{};
};

} // namespace engine
