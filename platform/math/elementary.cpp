#include "platform/math/elementary.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace pf {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 1/n!, one correctly rounded division (n! is exact in double up to 22!).
constexpr double InverseFactorial(int n) {
    double f = 1.0;
    for (int i = 2; i <= n; ++i) f *= i;
    return 1.0 / f;
}

// Series coefficients, highest power first for Horner's rule, each term's sign alternating.
// sin r = r + r^3 (c0 r^16 + ... + c8) with ci = -1/3!, +1/5!, ... up to r^19;
// cos r = 1 + r^2 (c0 r^16 + ... + c8) with ci = -1/2!, +1/4!, ... up to r^18.
template <size_t Terms>
constexpr std::array<double, Terms> AlternatingSeries(int firstPower, bool factorial) {
    std::array<double, Terms> c{};
    for (size_t i = 0; i < Terms; ++i) {
        const int power = firstPower + 2 * static_cast<int>(i);
        const double magnitude = factorial ? InverseFactorial(power) : 1.0 / power;
        c[Terms - 1 - i] = i % 2 ? magnitude : -magnitude;
    }
    return c;
}
constexpr auto kSinSeries = AlternatingSeries<9>(3, true);
constexpr auto kCosSeries = AlternatingSeries<9>(2, true);
constexpr auto kAtanSeries = AlternatingSeries<13>(3, false);  // -1/3, +1/5, ... up to u^27
// exp r = 1 + r (1/1! + r/2! + ... + r^15/16!).
constexpr auto kExpSeries = [] {
    std::array<double, 16> c{};
    for (size_t i = 0; i < 16; ++i) c[15 - i] = InverseFactorial(static_cast<int>(i) + 1);
    return c;
}();

template <size_t N>
double Horner(const std::array<double, N>& c, double x) {
    double p = 0.0;
    for (double ci : c) p = p * x + ci;
    return p;
}

// std::nearbyint (ties to even, the default rounding mode), without its library call: adding and
// taking away 1.5 * 2^52 leaves no bits below the point. From 2^51 on the sum would round the
// wrong way, so the library rounds those (from 2^52 on every double is an integer anyway).
double RoundToInteger(double x) {
    constexpr double kShift = 0x1.8p52;
    if (!(std::fabs(x) < 0x1p51)) return std::nearbyint(x);
    return (x + kShift) - kShift;
}

// k mod 4 as 0..3 for an integer k; without std::fmod wherever k fits an int64_t exactly.
int QuadrantOf(double k) {
    if (std::fabs(k) < 0x1p52) return static_cast<int>(static_cast<int64_t>(k) & 3);
    return (static_cast<int>(std::fmod(k, 4.0)) + 4) & 3;
}

// sin r and cos r for |r| <= pi/4 (and a little beyond); error below 1e-19.
double SinKernel(double r) {
    const double r2 = r * r;
    return r + r * r2 * Horner(kSinSeries, r2);
}

double CosKernel(double r) { return 1.0 + r * r * Horner(kCosSeries, r * r); }

// x = k pi/2 + r with |r| <= pi/4 (about), and k mod 4. pi/2 is split into three parts of 33
// significant bits, so k times each part is exact for |k| below 2^20 and r keeps its precision.
struct Reduced {
    double r;
    int quadrant;
};

Reduced ReduceHalfPi(double x) {
    constexpr double kPio2Part1 = 1.57079632673412561417e+00;
    constexpr double kPio2Part2 = 6.07710050630396597660e-11;
    constexpr double kPio2Part3 = 2.02226624871116645580e-21;
    const double k = RoundToInteger(x * (2.0 / std::numbers::pi));
    const double r = ((x - k * kPio2Part1) - k * kPio2Part2) - k * kPio2Part3;
    return {r, QuadrantOf(k)};
}

// atan t for 0 <= t <= 1: the angle is halved twice (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))),
// leaving u <= tan(pi/16) < 0.2, where the series u - u^3/3 + u^5/5 - ... to u^27 is exact enough.
double AtanUnit(double t) {
    for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double u2 = t * t;
    return 4.0 * (t + t * u2 * Horner(kAtanSeries, u2));
}

}  // namespace

double Sin(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (x == 0.0) return x;  // keeps the sign of zero
    const Reduced a = ReduceHalfPi(x);
    switch (a.quadrant) {
        case 0: return SinKernel(a.r);
        case 1: return CosKernel(a.r);
        case 2: return -SinKernel(a.r);
        default: return -CosKernel(a.r);
    }
}

double Cos(double x) {
    if (!std::isfinite(x)) return kNaN;
    const Reduced a = ReduceHalfPi(x);
    switch (a.quadrant) {
        case 0: return CosKernel(a.r);
        case 1: return -SinKernel(a.r);
        case 2: return -CosKernel(a.r);
        default: return SinKernel(a.r);
    }
}

double Tan(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (x == 0.0) return x;
    const Reduced a = ReduceHalfPi(x);
    const double s = SinKernel(a.r);
    const double c = CosKernel(a.r);
    return a.quadrant % 2 ? -c / s : s / c;
}

double Atan2(double y, double x) {
    constexpr double kPi = std::numbers::pi;
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    double angle;  // of (|x|, |y|), 0 to pi/2
    if (y == 0.0) {
        angle = 0.0;
    } else if (x == 0.0) {
        angle = kPi / 2;
    } else if (std::isinf(x) && std::isinf(y)) {
        angle = kPi / 4;
    } else {
        const double ax = std::fabs(x);
        const double ay = std::fabs(y);
        angle = ay <= ax ? AtanUnit(ay / ax) : kPi / 2 - AtanUnit(ax / ay);
    }
    if (std::signbit(x)) angle = kPi - angle;
    return std::copysign(angle, y);
}

double Exp(double x) {
    if (std::isnan(x)) return kNaN;
    if (x > 709.8) return std::numeric_limits<double>::infinity();
    if (x < -745.2) return 0.0;
    // x = k ln 2 + r with |r| <= ln2 / 2; ln 2 in two parts, the first exact times any such k.
    constexpr double kLn2Part1 = 6.93147180369123816490e-01;
    constexpr double kLn2Part2 = 1.90821492927058770002e-10;
    const double k = RoundToInteger(x * std::numbers::log2e);
    const double r = (x - k * kLn2Part1) - k * kLn2Part2;
    return std::ldexp(1.0 + r * Horner(kExpSeries, r), static_cast<int>(k));
}

}  // namespace pf
