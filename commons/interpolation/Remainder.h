#pragma once
// The floating-point remainder of x / y, bit for bit what std::fmod returns, at a fraction of its
// cost: this C library's fmodf works bit by bit, and a frame of soldier hops calls it twice per
// soldier. The remainder is exact, so an exact computation in double gives the very same float.
//
// Divide also gives the whole quotient that goes with that remainder. A tween needs both (which
// play it is in, and how far into it), and the two must come from one computation: the rounded
// float quotient 0.5f / 0.1f is 5 while the remainder is 0.0999999, just short of the end of play 4.
#include <cmath>
#include <limits>

namespace Thornvale::Commons::Interpolation {

struct Division {
    double quotient; // whole, truncated toward zero; exact below 2^51, NaN when x or y is not usable
    float remainder; // x - quotient * y, exactly; what std::fmod returns
};

inline Division Divide(float x, float y) {
    // Exact only while the quotient fits 29 bits (q * y then fits a double's 53); other inputs
    // (zero or negative, a huge quotient, a zero or non-finite divisor, NaN) go to the library.
    if (x > 0.0f && y > 0.0f && y < std::numeric_limits<float>::infinity()) {
        const double divisor = static_cast<double>(y);
        double quotient = std::trunc(static_cast<double>(x) / divisor);
        if (quotient < 0x1p29) {
            // x - q * y is exact: both are multiples of y's last bit and the result is below 2 y.
            // The rounded division may be off by one; one step either way fixes both values.
            double r = static_cast<double>(x) - quotient * divisor;
            if (r < 0.0) {
                r += divisor;
                quotient -= 1.0;
            } else if (r >= divisor) {
                r -= divisor;
                quotient += 1.0;
            }
            return {quotient, static_cast<float>(r)};
        }
    }
    const float remainder = std::fmod(x, y);
    // x - r is a whole multiple of y; rounding the division to the nearest whole number undoes
    // its rounding error while the quotient stays below 2^51.
    const double quotient =
        std::nearbyint((static_cast<double>(x) - static_cast<double>(remainder)) / static_cast<double>(y));
    return {quotient, remainder};
}

inline float Remainder(float x, float y) {
    return Divide(x, y).remainder;
}

} // namespace Thornvale::Commons::Interpolation
