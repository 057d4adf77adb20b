// Capturing a boss by ramming, through real battles: the parts sit on the boss's body, so a
// craft that rams one rams the boss; what counts is the boss's own life, never a part's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/boss/parts.h"
#include "tests/battle/boss_fight_fixture.h"

namespace halvion::testing {
namespace {

TEST(BossCapture, RammingTheBossOrAPartCapturesItOnlyWhenTheBossIsWeak) {
  struct Case {
    const char* what;
    int stage, type;
    bool throughPart;  // else through a gap between the parts, straight onto the hull
    float bossLife;    // as a share of the boss's capture threshold (1 is on the line)
    bool weakPart;     // the part in the way has 1 life left
    bool captured;
  };
  const Case cases[] = {
      {"weak last boss rammed on a part", 22, 4, true, 0.5f, false, true},
      {"weak last boss rammed on the hull", 22, 4, false, 0.5f, false, true},
      {"healthy last boss rammed on a weak part", 22, 4, true, 20, true, false},
      {"last boss just on its threshold", 22, 4, true, 1, false, false},
      // The fortress boss's threshold is 0: it is brought down, never taken.
      {"fortress boss at 1 life rammed on a part", 3, 3, true, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BossFight b;
    ASSERT_TRUE(b.Enter(c.stage, 60));
    Ref<ball> boss = b.TakeBoss(c.type);
    ASSERT_TRUE(boss);
    ASSERT_FALSE(b.pieces.empty());
    parts* part = b.pieces[0].get();
    boss->life = std::max(1.0f, boss->CaptureThreshold() * c.bossLife);
    if (c.weakPart) part->life = 1;
    // The line from the boss's centre through the part, or the gap between the last boss's
    // right core and its front turret.
    Vector3 v = part->transform().localPosition;
    float line = c.throughPart ? std::atan2(v.y, v.x) * ClassTool::kRadToDeg : 53;
    ASSERT_NO_FATAL_FAILURE(b.RamFrom(line, v.magnitude() + 1.5f, 9));
    int enemies = b.director()->ballnumber;
    bool gone = b.Until([&] { return !boss; }, 60);
    b.Frames(1);
    EXPECT_EQ(gone, c.captured);
    EXPECT_EQ(b.record().getCap, c.captured ? 1 : 0);
    EXPECT_EQ(b.director()->ballnumber, enemies - (c.captured ? 1 : 0));
    if (!c.captured) EXPECT_TRUE(b.pieces[0]) << "the part in the way stays on";
  }
}

}  // namespace
}  // namespace halvion::testing
