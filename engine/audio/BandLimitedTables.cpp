#include "engine/audio/BandLimitedTables.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Adds harmonic `n` of amplitude `amplitude` to one cycle, reading the sine from `sine` (one
// cycle of kSize samples): n * i wraps round the cycle exactly, so no error builds up.
void AddHarmonic(BandLimitedTables::Table& table, const std::array<double, BandLimitedTables::kSize>& sine,
                 std::size_t n, double amplitude) {
    for (std::size_t i = 0; i < BandLimitedTables::kSize; ++i)
        table[i] += static_cast<float>(amplitude * sine[(n * i) % BandLimitedTables::kSize]);
}
} // namespace

BandLimitedTables::BandLimitedTables() {
    std::array<double, kSize> sine{};
    for (std::size_t i = 0; i < kSize; ++i)
        sine[i] = std::sin(2.0 * kPi * static_cast<double>(i) / static_cast<double>(kSize));
    // Each table is the one before it plus the harmonics it adds.
    std::size_t harmonics = 0;
    for (std::size_t level = 0; level < kLevels; ++level) {
        if (level > 0) {
            _saw[level] = _saw[level - 1];
            _triangle[level] = _triangle[level - 1];
        }
        const std::size_t top = std::size_t{1} << level;
        for (std::size_t n = harmonics + 1; n <= top; ++n) {
            const double k = static_cast<double>(n);
            AddHarmonic(_saw[level], sine, n, -2.0 / (kPi * k));
            if (n % 2 == 1) {
                const double sign = (n / 2) % 2 == 0 ? 1.0 : -1.0;
                AddHarmonic(_triangle[level], sine, n, sign * 8.0 / (kPi * kPi * k * k));
            }
        }
        harmonics = top;
        _saw[level][kSize] = _saw[level][0];
        _triangle[level][kSize] = _triangle[level][0];
    }
}

const BandLimitedTables& BandLimitedTables::Get() {
    static const BandLimitedTables tables;
    return tables;
}

BandLimitedTables::Choice BandLimitedTables::Choose(float cyclesPerSample) {
    const std::size_t brightest = kLevels - 1;
    if (!(cyclesPerSample > 0.0f))
        return {brightest, brightest, 1.0f};
    // How many harmonics fit under half the rate; a note above that plays its fundamental alone.
    const float room = std::log2(0.5f / cyclesPerSample);
    if (room >= static_cast<float>(brightest))
        return {brightest, brightest, 1.0f};
    if (room < 1.0f)
        return {0, 0, 1.0f};
    const auto level = static_cast<std::size_t>(room);
    return {level - 1, level, room - static_cast<float>(level)};
}

float BandLimitedTables::Read(const std::array<Table, kLevels>& tables, const Choice& choice, float phase) {
    // Both tables are read at the same place, so the place is worked out once.
    const float position = phase * static_cast<float>(kSize);
    const auto index = std::min(static_cast<std::size_t>(position), kSize - 1);
    const float fraction = position - static_cast<float>(index);
    const Table& darker = tables[choice.darker];
    const float dark = darker[index] + (darker[index + 1] - darker[index]) * fraction;
    if (choice.darker == choice.brighter)
        return dark;
    const Table& brighter = tables[choice.brighter];
    const float bright = brighter[index] + (brighter[index + 1] - brighter[index]) * fraction;
    return dark + (bright - dark) * choice.brighterShare;
}

} // namespace engine
