#pragma once
// Routines: C++20 coroutines that wait on the world's clock.
//   co_await Wait{1.5f};       // 1.5 s of scaled time (never ends while time is stopped)
//   co_await WaitRealtime{1};  // 1 s of unscaled time
//   co_await NextFrame{};      // resume in the next frame's routine phase
//   co_await EndOfFrame{};     // resume after this frame is drawn
//   co_await Child();          // run another routine to its end
// A routine belongs to the component that started it and ends with it.
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/scene/coroutine.h"
#include "platform/scene/ref.h"

namespace halvion {

using RoutineId = uint64_t;

namespace detail {
enum class WakeKind { Now, ScaledTime, RealTime, NextFrame, EndOfFrame, Done };

// One running routine as the scheduler sees it: where to resume and when.
struct RoutineState {
  RoutineId id = 0;
  std::coroutine_handle<> leaf;  // innermost suspended frame
  WakeKind wake = WakeKind::Now;
  double wakeAt = 0;
  uint64_t wakeFrame = 0;
  Handle owner;  // the component that started it: named when it fails
};

double ScaledNow();
double RealNow();
uint64_t FrameNow();
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          p.state->leaf = p.continuation;
          return p.continuation;
        }
        if (p.state) p.state->wake = detail::WakeKind::Done;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a routine runs it as a child of the current one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

  std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  std::coroutine_handle<promise_type> handle_;
};

namespace detail {
// Parks the awaiting routine until the scheduler finds its wake condition met.
template <class P>
void Park(std::coroutine_handle<P> h, WakeKind kind, double at = 0, uint64_t frame = 0) {
  RoutineState* s = h.promise().state;
  s->leaf = h;
  s->wake = kind;
  s->wakeAt = at;
  s->wakeFrame = frame;
}
}  // namespace detail

struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Park(h, detail::WakeKind::ScaledTime, detail::ScaledNow() + seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Park(h, detail::WakeKind::RealTime, detail::RealNow() + seconds);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Park(h, detail::WakeKind::NextFrame, 0, detail::FrameNow() + 1);
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const {
    detail::Park(h, detail::WakeKind::EndOfFrame, 0, detail::FrameNow());
  }
  void await_resume() const noexcept {}
};

}  // namespace halvion
