#pragma once
// Sine, cosine, tangent, arc tangent and the exponential, the same to the last bit on every build.
//
// The C library's versions differ between the native and the WebAssembly builds in the last bits
// of some results, so a run with the same seed and input would drift apart. These are written
// from basic arithmetic (range reduction, then a polynomial, all in double precision), which
// IEEE 754 rounds the same way everywhere. Results are within a unit in the last place of float
// (and a few of double) of the exact values. The simulation uses these, never std::sin and kin.
namespace pf {

double Sin(double x);
double Cos(double x);
double Tan(double x);
// The angle of (x, y) in radians, -pi to pi, with the C library's rules for zeros and infinities.
double Atan2(double y, double x);
double Exp(double x);

inline float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
inline float Tan(float x) { return static_cast<float>(Tan(static_cast<double>(x))); }
inline float Atan2(float y, float x) { return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x))); }
inline float Exp(float x) { return static_cast<float>(Exp(static_cast<double>(x))); }

}  // namespace pf
