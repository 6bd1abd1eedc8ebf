#pragma once
// The floating-point remainder of x / y, bit for bit what std::fmod returns, at a fraction of its
// cost: this C library's fmodf works bit by bit, and a frame of soldier hops calls it twice per
// soldier. The remainder is exact, so an exact computation in double gives the very same float.
#include <cmath>
#include <limits>

namespace Thornvale::Commons::Interpolation {

inline float Remainder(float x, float y) {
    // Exact only while the quotient fits 29 bits (q * y then fits a double's 53); other inputs
    // (zero or negative, a huge quotient, a zero or non-finite divisor, NaN) go to the library.
    if (!(x > 0.0f && y > 0.0f && y < std::numeric_limits<float>::infinity())) return std::fmod(x, y);
    const double divisor = static_cast<double>(y);
    const double quotient = std::trunc(static_cast<double>(x) / divisor);
    if (!(quotient < 0x1p29)) return std::fmod(x, y);
    // x - q * y is exact: both are multiples of y's last bit and the result is below 2 y. The
    // rounded division may be off by one; one step either way fixes it.
    double r = static_cast<double>(x) - quotient * divisor;
    if (r < 0.0) r += divisor;
    else if (r >= divisor) r -= divisor;
    return static_cast<float>(r);
}

} // namespace Thornvale::Commons::Interpolation
