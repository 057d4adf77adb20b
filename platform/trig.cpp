#include "platform/trig.h"

// No <cmath> here: its sinf and friends are the ones trig_libc.cpp replaces.
extern "C" double sin(double) noexcept;
extern "C" double cos(double) noexcept;

namespace halvion::trig {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2;
constexpr double kQuarterPi = kPi / 4;
// pi/2 in two parts: the first 33 bits, so that n * kHalfPiHigh is exact for the n of any
// |x| below the limit, and the rest.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 2 / kPi;

bool IsNan(double v) { return v != v; }
bool IsInf(double v) { return v - v != v - v && !IsNan(v); }
double Abs(double v) { return v < 0 ? -v : v; }
bool SignBit(float v) { return __builtin_signbit(v); }
double CopySign(double magnitude, float sign) { return SignBit(sign) ? -Abs(magnitude) : Abs(magnitude); }

// Taylor series to r^17 / r^16: below 1e-19 off for |r| <= pi/4, far under a float's step.
double SinKernel(double r) {
  double r2 = r * r;
  double p = 1.0 / 355687428096000.0;  // 1/17!, then inwards
  p = -1.0 / 1307674368000.0 + r2 * p;
  p = 1.0 / 6227020800.0 + r2 * p;
  p = -1.0 / 39916800.0 + r2 * p;
  p = 1.0 / 362880.0 + r2 * p;
  p = -1.0 / 5040.0 + r2 * p;
  p = 1.0 / 120.0 + r2 * p;
  p = -1.0 / 6.0 + r2 * p;
  return r + r * r2 * p;
}

double CosKernel(double r) {
  double r2 = r * r;
  double p = 1.0 / 20922789888000.0;  // 1/16!
  p = -1.0 / 87178291200.0 + r2 * p;
  p = 1.0 / 479001600.0 + r2 * p;
  p = -1.0 / 3628800.0 + r2 * p;
  p = 1.0 / 40320.0 + r2 * p;
  p = -1.0 / 720.0 + r2 * p;
  p = 1.0 / 24.0 + r2 * p;
  p = -0.5 + r2 * p;
  return 1.0 + r2 * p;
}

// x = n * pi/2 + r with |r| <= about pi/4; n taken modulo 4.
int Reduce(double x, double& r) {
  double t = x * kTwoOverPi;
  double n = static_cast<double>(static_cast<long long>(t < 0 ? t - 0.5 : t + 0.5));
  r = (x - n * kHalfPiHigh) - n * kHalfPiLow;
  return static_cast<int>(static_cast<long long>(n) & 3);
}

// atan of t in [0, 1].
double AtanUnit(double t) {
  double base = 0;
  if (t > 0.41421356237309503) {  // past tan(pi/8): atan t = pi/4 + atan((t - 1) / (t + 1))
    base = kQuarterPi;
    t = (t - 1) / (t + 1);
  }
  // atan u = 2 atan(u / (1 + sqrt(1 + u^2))), which brings |u| under 0.2.
  double v = t / (1 + __builtin_sqrt(1 + t * t));
  double v2 = v * v;
  double p = 0;
  for (int k = 12; k >= 1; --k) p = (k % 2 ? -1.0 : 1.0) / (2 * k + 1) + v2 * p;
  return base + 2 * (v + v * v2 * p);
}

}  // namespace

float Sin(float x) {
  double d = x;
  if (IsNan(d) || IsInf(d)) return x - x;
  if (Abs(d) < 0x1p-12) return x;  // sin x rounds to x
  if (Abs(d) >= kTrigExactLimit) return static_cast<float>(sin(d));
  double r;
  switch (Reduce(d, r)) {
    case 0:
      return static_cast<float>(SinKernel(r));
    case 1:
      return static_cast<float>(CosKernel(r));
    case 2:
      return static_cast<float>(-SinKernel(r));
    default:
      return static_cast<float>(-CosKernel(r));
  }
}

float Cos(float x) {
  double d = x;
  if (IsNan(d) || IsInf(d)) return x - x;
  if (Abs(d) >= kTrigExactLimit) return static_cast<float>(cos(d));
  double r;
  switch (Reduce(d, r)) {
    case 0:
      return static_cast<float>(CosKernel(r));
    case 1:
      return static_cast<float>(-SinKernel(r));
    case 2:
      return static_cast<float>(-CosKernel(r));
    default:
      return static_cast<float>(SinKernel(r));
  }
}

void SinCos(float x, float* s, float* c) {
  double d = x;
  if (IsNan(d) || IsInf(d) || Abs(d) >= kTrigExactLimit) {
    *s = Sin(x);
    *c = Cos(x);
    return;
  }
  double r;
  int quadrant = Reduce(d, r);  // once for both
  double sr = SinKernel(r), cr = CosKernel(r);
  switch (quadrant) {
    case 0:
      *s = static_cast<float>(sr), *c = static_cast<float>(cr);
      break;
    case 1:
      *s = static_cast<float>(cr), *c = static_cast<float>(-sr);
      break;
    case 2:
      *s = static_cast<float>(-sr), *c = static_cast<float>(-cr);
      break;
    default:
      *s = static_cast<float>(-cr), *c = static_cast<float>(sr);
  }
  if (Abs(d) < 0x1p-12) *s = x;  // as Sin does
}

float Atan(float x) {
  double d = x;
  if (IsNan(d) || d == 0) return x;  // NaN stays, a zero keeps its sign
  double a = Abs(d);
  double z = IsInf(d) ? kHalfPi : a <= 1 ? AtanUnit(a) : kHalfPi - AtanUnit(1 / a);
  return static_cast<float>(CopySign(z, x));
}

float Atan2(float y, float x) {
  double Y = y, X = x;
  if (IsNan(X) || IsNan(Y)) return x + y;
  if (IsInf(X) && IsInf(Y)) return static_cast<float>(CopySign(X > 0 ? kQuarterPi : 3 * kQuarterPi, y));
  if (Y == 0 || IsInf(X)) {
    // On the x axis (or infinitely far along it): 0 to the right, pi to the left, signed as y.
    bool left = X < 0 || (X == 0 && SignBit(x));
    return static_cast<float>(CopySign(left ? kPi : 0.0, y));
  }
  if (X == 0 || IsInf(Y)) return static_cast<float>(CopySign(kHalfPi, y));
  double a = Abs(Y), b = Abs(X);
  double z = a <= b ? AtanUnit(a / b) : kHalfPi - AtanUnit(b / a);
  if (X < 0) z = kPi - z;
  return static_cast<float>(CopySign(z, y));
}

}  // namespace halvion::trig
