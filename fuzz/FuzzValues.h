#pragma once
// Numbers for the fuzz targets, drawn from the fuzzer's bytes: a quarter of them the values that
// break naive float code (not a number, infinities, the largest floats, denormals, the edge of
// the fixed-point range), a quarter raw bit patterns, the rest ordinary values in [lo, hi].
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/math/Vec2.h"
#include "terrain/VectorExtensions.h"

namespace FuzzValues {

inline float AnyFloat(FuzzedDataProvider& in, float lo, float hi) {
    static const float kSpecial[] = {std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(),
                                     0.0f,
                                     -0.0f,
                                     1e13f,
                                     -1e13f,
                                     1e-30f,
                                     1.0f,
                                     VectorExtensions::MaxCoordinate,
                                     -VectorExtensions::MaxCoordinate,
                                     std::nextafter(VectorExtensions::MaxCoordinate, 1e30f)};
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return kSpecial[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSpecial) - 1)];
    case 1:
        return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
    default:
        return in.ConsumeFloatingPointInRange(lo, hi);
    }
}

inline engine::Vec2 AnyVec(FuzzedDataProvider& in, engine::Vec2 lo, engine::Vec2 hi) {
    float x = AnyFloat(in, lo.x, hi.x);
    return {x, AnyFloat(in, lo.y, hi.y)};
}

} // namespace FuzzValues
