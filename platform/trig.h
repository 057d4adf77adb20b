#pragma once
// Sine, cosine, atan and atan2 of floats that give the same bits on every platform: computed in
// double with plain arithmetic only (+ - * / and sqrt, which IEEE rounds the same everywhere),
// then rounded once to float. The C library's own sinf and friends differ between glibc and
// the page's musl in the last bit for about 1 argument in 80, and every turning body goes
// through them; trig_libc.cpp makes these the process's sinf, cosf, sincosf, atanf and atan2f, so
// Box2D turns its bodies with them too.
// Exact to the float for |x| below kTrigExactLimit; beyond it (never in play) the platform's
// double sine and cosine are used.
namespace halvion::trig {

inline constexpr float kTrigExactLimit = 1.0e6f;

float Sin(float x);
float Cos(float x);
// Both at once, reducing x once: the same bits as Sin and Cos.
void SinCos(float x, float* s, float* c);
float Atan(float x);
float Atan2(float y, float x);

}  // namespace halvion::trig
