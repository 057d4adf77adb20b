#pragma once
// The standard coroutine header, wherever the standard library keeps it: include this, never
// <coroutine> directly.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// Older libc++ (the web build's) has the same machinery under std::experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
