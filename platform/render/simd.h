#pragma once
// Whether the hand-written SSE2 paths of the drawing code are built: on x86-64, where SSE2 is
// always there, unless HALVION_NO_SIMD asks for the plain C++ paths other processors get.
#if defined(__SSE2__) && !defined(HALVION_NO_SIMD)
#define HALVION_SSE2 1
#include <emmintrin.h>
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>  // the page's own lane operations where SSE2 has none
#endif
#endif
// Whether the eight-pixel AVX2 rows are built beside them, picked at run time on processors
// that have AVX2 (x86-64 native builds only; the page keeps its four-pixel rows).
#if defined(HALVION_SSE2) && defined(__x86_64__) && !defined(__EMSCRIPTEN__) && defined(__GNUC__)
#define HALVION_AVX2_DISPATCH 1
#endif
