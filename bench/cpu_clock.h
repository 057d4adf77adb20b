#pragma once
// A clock of this thread's processor time: other builds sharing the machine take wall time from
// both sides of a ratio unevenly, but not this.
#include <time.h>

#include <chrono>

namespace halvion::bench {

struct CpuClock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<CpuClock, duration>;
  static time_point now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec));
  }
};

}  // namespace halvion::bench
