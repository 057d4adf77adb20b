// Which objects a shot strikes, by side, tag and name, for solid contacts and triggers.
#include <gtest/gtest.h>

#include <string>

#include "battle/shots/contact_rules.h"

namespace halvion::shots {
namespace {

// Feeds plain facts about a shot and the object it meets to SolidContact and TriggerContact and
// compares the verdicts, with no world or physics running. A solid contact answers with two flags,
// turning sides and exploding, while a trigger contact answers with a single TriggerVerdict. The
// tables hold one situation per row, and a separate test chains two solid calls to follow a shot
// that turns.
constexpr int kPlayer = 0, kEnemy = 1;

struct SolidCase {
  std::string name;
  ShotFacts shot;
  OtherFacts other;
  // Expected true for an enemy NoHit shot that meets a NoHit object whose third fact is true; the
  // neighbouring rows change one of these conditions at a time and expect false.
  bool becomePlayerSide;
  bool explode;
};

TEST(ShotContactRules, SolidTable) {
  // Rows are positional: a shot is side, timed-bomb flag, tag; the other object is tag, then name.
  // The name matters among blocks: {"block", "block2"} explodes and {"block", "block1"} does not.
  // Side 4 behaves like side 1 against eneBall, so a rule that compares the side with 1 alone
  // would fail here.
  const std::vector<SolidCase> cases = {
      {"player shot on a player unit", {kPlayer, false, "Untagged"}, {"plBall", "ball"}, false, false},
      {"player shot on an enemy", {kPlayer, false, "Untagged"}, {"eneBall", "ball"}, false, true},
      {"enemy shot on an enemy", {kEnemy, false, "Untagged"}, {"eneBall", "ball"}, false, false},
      {"enemy shot on a player unit", {kEnemy, false, "Untagged"}, {"plBall", "ball"}, false, true},
      {"any enemy type counts as enemy", {4, false, "Untagged"}, {"eneBall", "ball"}, false, false},
      {"a block is struck", {kPlayer, false, "Untagged"}, {"block", "block2"}, false, true},
      {"block1 is passed through", {kPlayer, false, "Untagged"}, {"block", "block1"}, false, false},
      {"untagged objects are passed through",
       {kEnemy, false, "Untagged"},
       {"Untagged", "wall"},
       false,
       false},
      {"NoHit objects are passed through", {kEnemy, false, "Untagged"}, {"NoHit", "x"}, false, false},
      {"a timed bomb ignores everything", {kPlayer, true, "Untagged"}, {"eneBall", "ball"}, false, false},
      {"an enemy NoHit shot turns on a player's NoHit shot",
       {kEnemy, false, "NoHit"},
       {"NoHit", "x", true},
       true,
       false},
      {"not on an enemy's NoHit shot", {kEnemy, false, "NoHit"}, {"NoHit", "x", false}, false, false},
      {"only a NoHit shot turns", {kEnemy, false, "Missile"}, {"NoHit", "x", true}, false, false},
      {"a player's shot has no side to change",
       {kPlayer, false, "NoHit"},
       {"NoHit", "x", true},
       false,
       false},
  };
  for (const SolidCase& c : cases) {
    // All rows share the same checks below, so a failure needs the row's name to be traceable.
    SCOPED_TRACE(c.name);
    SolidVerdict v = SolidContact(c.shot, c.other);
    EXPECT_EQ(v.becomePlayerSide, c.becomePlayerSide);
    EXPECT_EQ(v.explode, c.explode);
  }
}

// A shot that turned sides strikes by its new side in the same contact.
TEST(ShotContactRules, TurnedShotThenIgnoresPlayerUnits) {
  SolidVerdict v = SolidContact({kEnemy, false, "NoHit"}, {"NoHit", "x", true});
  // The verdict only reports the turn; the calls below pass kPlayer by hand, so they mean
  // something only if this holds.
  ASSERT_TRUE(v.becomePlayerSide);
  // Only the side differs from the first call, the NoHit tag stays: plBall is now spared and
  // eneBall struck, the reverse of an enemy shot.
  EXPECT_FALSE(SolidContact({kPlayer, false, "NoHit"}, {"plBall", "ball"}).explode);
  EXPECT_TRUE(SolidContact({kPlayer, false, "NoHit"}, {"eneBall", "ball"}).explode);
}

struct TriggerCase {
  std::string name;
  ShotFacts shot;
  OtherFacts other;
  TriggerVerdict verdict;
};

// Untagged walls and block1 give Explode here but no explosion in the solid table, so the two rule
// sets can't be merged. Deflect needs both an enemy side and the Missile tag.
TEST(ShotContactRules, TriggerTable) {
  const std::vector<TriggerCase> cases = {
      {"enemy missile deflected by NoHit",
       {kEnemy, false, "Missile"},
       {"NoHit", "barrier"},
       TriggerVerdict::Deflect},
      {"player missile not deflected",
       {kPlayer, false, "Missile"},
       {"NoHit", "barrier"},
       TriggerVerdict::Ignore},
      {"enemy plain shot ignores NoHit",
       {kEnemy, false, "Untagged"},
       {"NoHit", "barrier"},
       TriggerVerdict::Ignore},
      {"missiles pass each other", {kEnemy, false, "Missile"}, {"Missile", "m"}, TriggerVerdict::Ignore},
      {"player missiles pass each other",
       {kPlayer, false, "Missile"},
       {"Missile", "m"},
       TriggerVerdict::Ignore},
      {"a shot strikes a missile", {kPlayer, false, "Untagged"}, {"Missile", "m"}, TriggerVerdict::Explode},
      {"a timed bomb ignores units", {kEnemy, true, "Untagged"}, {"plBall", "ball"}, TriggerVerdict::Ignore},
      {"player shot on a player unit",
       {kPlayer, false, "Untagged"},
       {"plBall", "ball"},
       TriggerVerdict::Ignore},
      {"player shot on an enemy", {kPlayer, false, "Untagged"}, {"eneBall", "ball"}, TriggerVerdict::Explode},
      {"enemy shot on an enemy", {kEnemy, false, "Untagged"}, {"eneBall", "ball"}, TriggerVerdict::Ignore},
      {"enemy shot on a player unit",
       {kEnemy, false, "Untagged"},
       {"plBall", "ball"},
       TriggerVerdict::Explode},
      {"triggers explode on untagged walls",
       {kEnemy, false, "Untagged"},
       {"Untagged", "wall"},
       TriggerVerdict::Explode},
      {"and on block1", {kPlayer, false, "Untagged"}, {"block", "block1"}, TriggerVerdict::Explode},
  };
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TriggerContact(c.shot, c.other), c.verdict);
  }
}

}  // namespace
}  // namespace halvion::shots
