// Finger ids: the lowest id no tracked finger holds, as phones number them.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/input/touches.h"

namespace halvion {
namespace {

enum class Op { Down, Up, Cancel };
struct Step {
  Op op;
  int64_t finger;
};

// Runs the frames; after each, the fingerId of every touch, in list order.
std::vector<std::vector<int>> Play(const std::vector<std::vector<Step>>& frames) {
  Touches touches;
  std::vector<std::vector<int>> ids;
  for (const auto& frame : frames) {
    touches.BeginFrame();
    for (const Step& s : frame) {
      if (s.op == Op::Down) touches.Down(s.finger, {1, 1}, 100);
      if (s.op == Op::Up) touches.Up(s.finger, {1, 1}, 100);
      if (s.op == Op::Cancel) touches.Cancel(s.finger);
    }
    std::vector<int> now;
    for (int i = 0; i < touches.count(); ++i) now.push_back(touches[i].fingerId);
    ids.push_back(now);
  }
  return ids;
}

TEST(FingerIds, TheLowestFreeIdIsTaken) {
  using V = std::vector<int>;
  const std::vector<std::vector<Step>> frames = {
      {{Op::Down, 10}, {Op::Down, 11}, {Op::Down, 12}, {Op::Down, 11}},  // a repeated landing is ignored
      {{Op::Up, 11}, {Op::Down, 13}},      // 11's id stays taken while it shows as Ended
      {{Op::Cancel, 10}, {Op::Down, 14}},  // 11 has left: its id 1 is free, 0 is still shown
      {{Op::Down, 15}, {Op::Down, 16}},    // 0 is free again, then the next unused
      {{Op::Up, 16}, {Op::Up, 13}},        // the two highest lift...
      {},
      {{Op::Down, 17}, {Op::Down, 18}},  // ...and their ids are handed out again from the lowest
      {{Op::Down, 19}, {Op::Up, 19}, {Op::Down, 19}},  // lands and lifts in a frame: a new landing waits
      {{Op::Down, 19}},                                // shown as Ended now; landing again takes a fresh id
  };
  const std::vector<V> expected = {
      {0, 1, 2}, {0, 1, 2, 3},    {0, 2, 3, 1},       {2, 3, 1, 0, 4},       {2, 3, 1, 0, 4},
      {2, 1, 0}, {2, 1, 0, 3, 4}, {2, 1, 0, 3, 4, 5}, {2, 1, 0, 3, 4, 5, 6},
  };
  EXPECT_EQ(Play(frames), expected);
}

TEST(FingerIds, ThousandsOfFingersInOneFrame) {
  constexpr int kFingers = 3000;
  std::vector<std::vector<Step>> frames(3);
  for (int f = 0; f < kFingers; ++f) frames[0].push_back({Op::Down, 100000 + f});
  for (int f = 1; f < kFingers; f += 2) frames[1].push_back({Op::Up, 100000 + f});
  for (int f = 0; f < kFingers / 2; ++f) frames[2].push_back({Op::Down, 900000 + f});
  auto ids = Play(frames);
  ASSERT_EQ(ids[0].size(), static_cast<size_t>(kFingers));
  for (int i = 0; i < kFingers; ++i) ASSERT_EQ(ids[0][i], i);
  // The new fingers fill the odd ids the lifted ones left, lowest first.
  ASSERT_EQ(ids[2].size(), static_cast<size_t>(kFingers));
  for (int i = 0; i < kFingers / 2; ++i) {
    ASSERT_EQ(ids[2][i], 2 * i);
    ASSERT_EQ(ids[2][kFingers / 2 + i], 2 * i + 1);
  }
}

}  // namespace
}  // namespace halvion
