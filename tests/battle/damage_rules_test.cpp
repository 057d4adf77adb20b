// The hit and life rules as tables of plain values: shield, armour, knockback, the guard and
// evade stances, the back attack, and what a change of life sets off.
#include "battle/shots/damage_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "state/class_tool_vectors.h"

namespace halvion::damage {
namespace {

// A knockback whose blow came from heading `from` (degrees): it points the other way.
Vector2 BlowFrom(float from, float strength = 5000) { return -ClassTool::AddArrow(from, strength); }

// What one hit should come to.
struct Expect {
  bool absorbed;
  int barrierAfter;
  int lifeChange;
  bool showNumber;
  // Compared only when showNumber is true, so the 0 given by Absorbed and Evaded is a filler, not
  // an expected total.
  int number;
  Message message;
  int sound;
};

// The shield took it; `barrierLeft` layers remain.
Expect Absorbed(int barrierLeft) { return {true, barrierLeft, 0, false, 0, Message::None, -1}; }
// Evaded: nothing taken, nothing shown.
Expect Evaded() { return {false, 0, 0, false, 0, Message::Evade, -1}; }
// Taken: the life change and the running total shown, with any message and sound.
Expect Took(int lifeChange, int number, Message message = Message::None, int sound = -1) {
  // A hit that gets through expects barrier 0, so these rows must start from a unit without
  // layers. For a 100-point hit on armour 1 the pair is -99 and 40 + 99 = 139.
  return {false, 0, lifeChange, true, number, message, sound};
}

struct HitCase {
  std::string name;
  Target target;
  DamegeInfo hit;
  std::optional<int> draw;  // the evade draw, when the case must make one
  Expect expect;
};

// The defaults keep the sums readable: armour 1 takes one point off, and damegePlus 40 is the
// total already run up before the hit. The two ratings stay as Target sets them, and the evade
// rows count on kaihiRitu being 30 there.
Target Unit(int barrier = 0, int armor = 1, DefAction stance = DefAction::None) {
  Target t;
  t.barrier = barrier;
  t.Armor = armor;
  t.defAction = stance;
  t.heading = 0;  // facing +y
  t.damegePlus = 40;
  return t;
}

// The unit comes in by value, so the change is made to a copy. It serves for fields that Unit
// takes no argument for, such as bougyoRitu.
Target With(Target t, auto&& change) {
  change(t);
  return t;
}

// Armour comes off first and never below 0, then guard or back attack scales the rest. Guard
// rating 30 gives (101 - 1) * 100 / 30 = 333 in whole numbers, and a back attack gives (100 - 1) *
// 3 = 297, not 299. The total shown is damegePlus plus that result, held at the largest int where
// the sum would overflow, while the life change stays exact.
TEST(DamageRules, HitTable) {
  const Vector2 front = BlowFrom(0);   // came from straight ahead
  const Vector2 back = BlowFrom(180);  // came from straight behind
  // Where the shot's stance equals the unit's, a blow from behind is not a back attack, so the
  // guard row struck from behind still expects 333. The rows at 121 and -119 degrees put the limit
  // between those angles, measured from the unit's heading: a blow from 0 is behind a unit with
  // heading 180.
  const std::vector<HitCase> cases = {
      {"shield absorbs the first of two", Unit(2), {100, back, DefAction::Guard}, {}, Absorbed(1)},
      {"shield absorbs the last", Unit(1), {100, back, DefAction::Guard}, {}, Absorbed(0)},
      {"armour comes off", Unit(0, 1), {100, front, DefAction::Guard}, {}, Took(-99, 139)},
      {"armour eats a 1-point hit, the total still shows",
       Unit(0, 1),
       {1, front, DefAction::Guard},
       {},
       Took(0, 40)},
      {"armour never heals", Unit(0, 50), {10, front, DefAction::Guard}, {}, Took(0, 40)},
      {"guard rating 30 takes 333 of 100",
       With(Unit(0, 1, DefAction::Guard), [](Target& t) { t.bougyoRitu = 30; }),
       {101, back, DefAction::Guard},
       {},
       Took(-333, 373, Message::Guard, 6)},
      {"guard rating 200 takes 50 of 100",
       With(Unit(0, 1, DefAction::Guard), [](Target& t) { t.bougyoRitu = 200; }),
       {101, front, DefAction::Guard},
       {},
       Took(-50, 90, Message::Guard, 6)},
      {"a guard rating of 0 counts as 1",
       With(Unit(0, 1, DefAction::Guard), [](Target& t) { t.bougyoRitu = 0; }),
       {101, front, DefAction::Guard},
       {},
       Took(-10000, 10040, Message::Guard, 6)},
      {"the running total saturates",
       With(Unit(), [](Target& t) { t.damegePlus = std::numeric_limits<int>::max() - 10; }),
       {101, front, DefAction::Guard},
       {},
       Took(-100, std::numeric_limits<int>::max())},
      {"evade on a draw equal to the rating",
       Unit(0, 1, DefAction::Kaihi),
       {100, back, DefAction::Kaihi},
       30,
       Evaded()},
      {"evade on a draw of 0", Unit(0, 1, DefAction::Kaihi), {100, back, DefAction::Kaihi}, 0, Evaded()},
      {"evade fails one above the rating",
       Unit(0, 1, DefAction::Kaihi),
       {100, back, DefAction::Kaihi},
       31,
       Took(-99, 139, Message::None, 7)},
      {"matching None skips the back attack", Unit(), {100, back, DefAction::None}, {}, Took(-99, 139)},
      {"back attack triples",
       Unit(),
       {100, back, DefAction::Guard},
       {},
       Took(-297, 337, Message::BackAttack)},
      {"evade stance against a guard shot: back attack",
       Unit(0, 1, DefAction::Kaihi),
       {100, back, DefAction::Guard},
       {},
       Took(-297, 337, Message::BackAttack)},
      {"one back attack while its message shows",
       With(Unit(), [](Target& t) { t.backAttackShowing = true; }),
       {100, back, DefAction::Guard},
       {},
       Took(-99, 139)},
      {"no back attack without the player's unit",
       With(Unit(), [](Target& t) { t.mainBallExists = false; }),
       {100, back, DefAction::Guard},
       {},
       Took(-99, 139)},
      {"121 degrees off is behind",
       Unit(),
       {100, BlowFrom(121), DefAction::Guard},
       {},
       Took(-297, 337, Message::BackAttack)},
      {"119 degrees off is not", Unit(), {100, BlowFrom(-119), DefAction::Guard}, {}, Took(-99, 139)},
      {"behind a unit turned around",
       With(Unit(), [](Target& t) { t.heading = 180; }),
       {100, front, DefAction::Guard},
       {},
       Took(-297, 337, Message::BackAttack)},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    int draws = 0;
    auto draw = [&] {
      ++draws;
      // The failure is not fatal, so the lambda still returns 0 and the row's other results are
      // checked as well.
      if (!c.draw) ADD_FAILURE() << "drew an evade number for a hit that needs none";
      return c.draw.value_or(0);
    };
    Outcome o = ResolveHit(c.target, c.hit, draw);
    const Expect& e = c.expect;
    EXPECT_EQ(o.absorbed, e.absorbed);
    EXPECT_EQ(o.barrier, e.barrierAfter);
    EXPECT_EQ(o.lifeChange, e.lifeChange);
    EXPECT_EQ(o.showNumber, e.showNumber);
    if (e.showNumber) EXPECT_EQ(o.number, e.number);
    EXPECT_EQ(o.message, e.message);
    EXPECT_EQ(o.sound, e.sound);
    // One draw exactly when the row supplies a number: an evade-stance unit hit by a guard shot
    // must go to the back attack without drawing.
    EXPECT_EQ(draws, c.draw ? 1 : 0);
    // The flag and the message must agree: a hit from behind that is not tripled, because the
    // message already shows or mainBallExists is false, leaves the flag false too.
    EXPECT_EQ(o.backAttack, e.message == Message::BackAttack);
    if (e.absorbed) {
      EXPECT_EQ(o.acc, Vector2{});
      EXPECT_FALSE(o.damaged);
    } else {
      // An evaded hit takes this branch too, as its absorbed is false, so evading saves the life
      // but not the push. A strength of 5000 comes to about 227.3.
      EXPECT_NEAR(o.acc.x, c.hit.acc.x / 22, 1e-3);
      EXPECT_NEAR(o.acc.y, c.hit.acc.y / 22, 1e-3);
    }
  }
}

// Evasion 30 succeeds on 31 of the 100 possible draws.
TEST(DamageRules, EvadeOddsCountTheDrawsThatMiss) {
  Target t = Unit(0, 1, DefAction::Kaihi);
  t.kaihiRitu = 30;
  int evaded = 0;
  // Each possible draw is fed in once, so the count is exact and needs no random source.
  for (int r = 0; r < 100; ++r)
    if (ResolveHit(t, {100, {}, DefAction::Kaihi}, [r] { return r; }).message == Message::Evade) ++evaded;
  EXPECT_EQ(evaded, 31);
}

struct LifeCase {
  std::string name;
  LifeState state;
  int change;
  // False when the change is refused; the life then keeps its old value and every flag below is
  // expected false.
  bool applied;
  float life;
  bool wake, smoke, captureMark, dead, hitEffect;
};

// With maxLife 100 and hokakuRitu 0.2 the capture line lies at 20. Move needs no waking, so wake
// stays false unless a row puts the enemy in Stop.
LifeState Life(float life, bool enemy = true) {
  LifeState s;
  s.life = life;
  s.maxLife = 100;
  s.hokakuRitu = 0.2f;
  s.enemySide = enemy;
  s.enemyAction = EnemyAction::Move;
  return s;
}

LifeState WithLife(LifeState s, auto&& change) {
  change(s);
  return s;
}

// Life 25 less 10 is 15, under the line of 20, and brings smoke; 30 less 10 is exactly 20 and does
// not. Reaching 0 reports only the fall, without smoke, mark or hit effect, though 0 is under the
// line too. Healing passes the same way as damage and also asks for the hit effect.
TEST(DamageRules, LifeTable) {
  const std::vector<LifeCase> cases = {
      {"plain damage", Life(100), -30, true, 70, false, false, false, false, true},
      {"below the capture line: smoke and the mark", Life(25), -10, true, 15, false, true, true, false, true},
      {"the mark only once", WithLife(Life(25), [](LifeState& s) { s.hasCaptureObj = true; }), -10, true, 15,
       false, true, false, false, true},
      {"player side smokes without a mark", Life(25, false), -10, true, 15, false, true, false, false, true},
      {"exactly on the line: no smoke", Life(30), -10, true, 20, false, false, false, false, true},
      {"down to 0 falls", Life(10), -10, true, 0, false, false, false, true, false},
      {"invulnerable", WithLife(Life(100), [](LifeState& s) { s.mutekiTime = 0.1f; }), -30, false, 100, false,
       false, false, false, false},
      {"stage won", WithLife(Life(100), [](LifeState& s) { s.clearFlag = true; }), -30, false, 100, false,
       false, false, false, false},
      {"already fallen", Life(0), -30, false, 0, false, false, false, false, false},
      {"a sleeping enemy wakes", WithLife(Life(100), [](LifeState& s) { s.enemyAction = EnemyAction::Stop; }),
       -1, true, 99, true, false, false, false, true},
      {"healing", Life(50), 20, true, 70, false, false, false, false, true},
  };
  for (const LifeCase& c : cases) {
    SCOPED_TRACE(c.name);
    LifeOutcome o = ApplyLifeChange(c.state, c.change);
    EXPECT_EQ(o.applied, c.applied);
    EXPECT_FLOAT_EQ(o.life, c.life);
    EXPECT_EQ(o.wake, c.wake);
    EXPECT_EQ(o.smoke, c.smoke);
    EXPECT_EQ(o.captureMark, c.captureMark);
    EXPECT_EQ(o.dead, c.dead);
    EXPECT_EQ(o.hitEffect, c.hitEffect);
  }
}

}  // namespace
}  // namespace halvion::damage
