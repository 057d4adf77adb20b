#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "tests/app/game_process.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

TEST(FramePacer, TheFirstFrameStartsAtOnceAndEachLaterOneAFrameAfterTheLast) {
  // At 25 frames a second (40 ms a frame); each step: the moment the loop asks, the wait it
  // should get, and the frame's length once started after that wait.
  struct Step {
    int askedAt;   // ms after the start
    int wait;      // ms
    float length;  // s
  };
  const std::vector<Step> steps = {
      {0, 0, 0.04f},         // the first frame: at once, one frame length
      {10, 30, 0.04f},       // early: waits out the frame
      {40 + 55, 0, 0.055f},  // late: no wait, the frame lasts as long as it took
      {95 + 40, 0, 0.04f},   // exactly on time
      {135 + 39, 1, 0.04f},  // a millisecond early
  };
  const Clock::time_point start{};
  FramePacer pacer;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.askedAt);
    const Clock::time_point asked = start + milliseconds(s.askedAt);
    const Clock::duration wait = pacer.WaitBefore(asked, 0.04);
    EXPECT_EQ(std::chrono::duration_cast<milliseconds>(wait + std::chrono::microseconds(500)).count(),
              s.wait);
    EXPECT_NEAR(pacer.Start(asked + wait, 0.04), s.length, 1e-5);
  }
}

// Through the real loop: a windowed run's first frame is not held back a frame, and lasts
// exactly one frame length (the game's default 30 a second), as the dump shows.
TEST(FramePacer, AWindowedRunsFirstFrameLastsOneFrameLength) {
  TempDir dir;
  const fs::path dump = dir / "dump.json";
  RunResult r = RunGame("--frames 1 --seed 1 --data-dir " + dir.path().string() + " --dump " + dump.string());
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json d = nlohmann::json::parse(ReadText(dump));
  EXPECT_EQ(d["frame"], 1);
  EXPECT_FLOAT_EQ(d["time"].get<float>(), 1.0f / 30.0f);
}

}  // namespace
}  // namespace halvion::testing
