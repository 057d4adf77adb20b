// The process's sinf, cosf, sincosf, atanf and atan2f are the game's own (platform/trig.h), for the
// game's code and for Box2D's alike, so a battle turns out the same natively and in the page.
// Defined in the program, they take the place of the C library's: a static link never pulls
// the library's copies, and a shared Box2D finds the program's first.
#include "platform/trig.h"

extern "C" {
float sinf(float x) noexcept { return halvion::trig::Sin(x); }
float cosf(float x) noexcept { return halvion::trig::Cos(x); }
void sincosf(float x, float* s, float* c) noexcept { halvion::trig::SinCos(x, s, c); }
float atanf(float x) noexcept { return halvion::trig::Atan(x); }
float atan2f(float y, float x) noexcept { return halvion::trig::Atan2(y, x); }
}
