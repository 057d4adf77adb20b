// Boss parts through real battles of the third stage: firing with the boss's attack plan,
// hits without defence, the part's own fall and gold, and removal with the boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/ai/enemy_ai.h"
#include "battle/boss/parts.h"
#include "battle/hud/damege_view.h"
#include "battle/shots/common_shot.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/renderable.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/boss_fight_fixture.h"

namespace halvion::testing {
namespace {

struct BossBattle : BossFight {
  void Begin() {
    StartBattle(3);
    ASSERT_NE(TakeBoss(3), nullptr);
    // An enemy starts at a random heading; these cases need the boss facing the open field
    // toward the player's start, not the wall three units behind it.
    boss->body()->SetRotation(180);
    boss->body()->SetAngularVelocity(0);
    ASSERT_GE(pieces.size(), 2u);
  }
};

TEST(BossParts, FireOnlyTheSlotTheBossesPlanNames) {
  struct Case {
    int pattern;
    bool primary, sub;
  };
  for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}, Case{3, false, false}}) {
    SCOPED_TRACE(c.pattern);
    BossBattle b;
    b.Begin();
    b.boss->attackPattern = c.pattern;
    b.Frames(20);
    for (const Ref<parts>& p : b.pieces) {
      if (!p || (p->prBullet.empty() && p->subBullet.empty())) continue;
      SCOPED_TRACE(p->gameObject().name);
      EXPECT_EQ(p->prWeapon.shotCount, c.primary ? 1 : 0);
      EXPECT_EQ(p->subWeapon.shotCount, c.sub ? 1 : 0);
      EXPECT_EQ(b.ShotsOf(p.get()) > 0, c.primary || c.sub);
    }
  }
}

TEST(BossParts, StormsRunThePartsRoundsFromNearItsCentre) {
  // Stage 3's turrets: the left fires the four-way turning storm (level + 6 rounds of 4), the
  // right the two-way slowing one (level + 5 rounds of 2), at level 0.
  struct Case {
    const char* part;
    int shots;
  };
  for (Case c : {Case{"turretL", 4 * 6}, Case{"turretR", 2 * 5}}) {
    SCOPED_TRACE(c.part);
    BossBattle b;
    b.Begin();
    ASSERT_EQ(b.director()->level, 0);
    parts* turret = b.Named(c.part);
    ASSERT_NE(turret, nullptr);
    Vector3 centre = turret->transform().position();
    b.boss->attackPattern = 0;
    float nearest = 99;
    for (int i = 0; i < 20; ++i) {
      b.Frames(1);
      for (commonShot* s : b.w->FindObjectsOfType<commonShot>())
        if (s->parent.get() == turret)
          nearest = std::min(nearest, (s->transform().position() - centre).magnitude());
    }
    EXPECT_EQ(b.ShotsOf(turret), c.shots);
    // Shots start 0.4 from the centre and have flown a frame before they are seen.
    EXPECT_GT(nearest, 0.3f);
    EXPECT_LT(nearest, 0.55f);
  }
}

TEST(BossParts, FireInTheBossesOwnTurnAndNotInThePlayers) {
  BossBattle b;
  b.Begin();
  main* d = b.director();
  // The player waits in front of the boss, in its reach, and passes every turn.
  Vector3 boss = b.boss->transform().position();
  b.Player()->body()->SetPosition({boss.x, boss.y - 2.2f});
  auto volleys = [&] {
    int n = 0;
    for (const Ref<parts>& p : b.pieces)
      if (p) n += p->prWeapon.shotCount + p->subWeapon.shotCount;
    return n;
  };
  int seen = 0, enemyTurns = 0;
  for (int frame = 0; frame < 2400 && seen == 0; ++frame) {
    // Passing hands the turn on at once, so a new enemy turn is counted from before it.
    int was = d->Trun;
    if (d->Trun == 0) b.SpendSlot();
    int before = volleys();
    int trun = d->Trun;
    b.Frames(1);
    if (volleys() > before) {
      ++seen;
      EXPECT_EQ(trun, d->maxTrun - 1) << "a part fired outside the enemies' turn";
      EXPECT_TRUE(b.boss->attackPattern == 0 || b.boss->attackPattern == 1) << b.boss->attackPattern;
    }
    if (was != d->Trun && d->Trun == d->maxTrun - 1) ++enemyTurns;
  }
  EXPECT_GT(seen, 0) << "no part fired in " << enemyTurns << " enemy turns";
}

TEST(BossParts, AHitLosesExactlyItsDamageWhateverTheBossesDefence) {
  BossBattle b;
  b.Begin();
  b.boss->defAction = DefAction::Guard;
  b.boss->bougyoRitu = 100;
  b.boss->kaihiRitu = 100;
  b.boss->Armor = 40;
  // The plate behind the boss: the shot comes from the boss's back.
  parts* plate = b.Named("armourB");
  ASSERT_NE(plate, nullptr);
  float before = plate->life;
  float bossBefore = b.boss->life;
  b.ShootAt(plate, 50);
  ASSERT_TRUE(b.Until([&] { return plate->life != before; }, 60)) << "the shot never reached the plate";
  b.Frames(5);
  EXPECT_EQ(plate->life, before - 50);
  EXPECT_EQ(b.boss->life, bossBefore) << "a hit on a part is no hit on the boss";
  EXPECT_EQ(plate->damegePlus, 50);
  EXPECT_GE(plate->hitTime, 0);
}

TEST(BossParts, AZeroDamageHitBlinksAndKeepsTheRunningTotal) {
  BossBattle b;
  b.Begin();
  parts* plate = b.Named("armourF");
  ASSERT_NE(plate, nullptr);
  for (int damage : {30, 0, -20}) {
    SCOPED_TRACE(damage);
    DamegeInfo d(damage, {}, DefAction::None);
    plate->SetAcc(d);
    EXPECT_EQ(d.damege, std::max(0, damage)) << "the damage taken is written back";
  }
  EXPECT_EQ(plate->life, plate->maxLife - 30);
  EXPECT_EQ(plate->damegePlus, 30);
  // Each hit showed a number; the last two show the unchanged total.
  std::vector<std::string> shown;
  for (TextMesh* t : b.w->FindObjectsOfType<TextMesh>())
    if (t->gameObject().GetComponent<damegeView>()) shown.push_back(t->text);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "30"), 3);
  // The blink: red and white by turns while the flash lasts, then white and the total gone.
  SpriteRenderer* sr = plate->mySr.get();
  ASSERT_NE(sr, nullptr);
  std::vector<bool> red;
  for (int i = 0; i < 4; ++i) {
    b.Frames(1);
    red.push_back(sr->color == Color(1, 0, 0, 1));
  }
  EXPECT_NE(red[0], red[1]);
  EXPECT_NE(red[1], red[2]);
  b.Frames(25);
  EXPECT_EQ(sr->color, Color(1, 1, 1, 1));
  EXPECT_EQ(plate->damegePlus, 0);
}

TEST(BossParts, APartDiesAloneAndPaysItsGoldOnce) {
  BossBattle b;
  b.Begin();
  main* d = b.director();
  Ref<parts> turret = b.Named("turretL");
  ASSERT_TRUE(turret);
  turret->life = 40;
  int gold = b.record().getGold;
  // Two shots side by side: the second strikes in the same step and finds the part down.
  b.ShootAt(turret.get(), 50);
  b.ShootAt(turret.get(), 50, 0.75f);
  ASSERT_TRUE(b.Until([&] { return !turret || turret->life <= 0; }, 60));
  b.Frames(2);
  EXPECT_FALSE(turret) << "the destroyed part stays";
  EXPECT_EQ(b.record().getGold, gold + parts::kGold);
  EXPECT_TRUE(b.boss->alive());
  EXPECT_GT(b.boss->life, 0);
  int left = 0;
  for (const Ref<parts>& p : b.pieces) left += p ? 1 : 0;
  EXPECT_EQ(left, static_cast<int>(b.pieces.size()) - 1);
  d->InitBall();
  int inRoster = 0;
  for (const Ref<baseUnit>& u : d->allBalls) inRoster += dynamic_cast<parts*>(u.get()) ? 1 : 0;
  EXPECT_EQ(inRoster, left) << "the rebuilt roster holds the parts that are left";
}

TEST(BossParts, AllPartsGoWithTheBossAndPayNothing) {
  BossBattle b;
  b.Begin();
  int gold = b.record().getGold;
  b.boss->life = 0;
  b.Frames(2);
  for (const Ref<parts>& p : b.pieces) EXPECT_FALSE(p) << "a part outlived its boss";
  EXPECT_EQ(b.record().getGold, gold) << "parts removed with the boss pay no gold";
}

TEST(BossParts, TheRosterHoldsThePartsAndBlastsReachThem) {
  BossBattle b;
  b.Begin();
  main* d = b.director();
  for (const Ref<parts>& p : b.pieces)
    EXPECT_NE(std::find(d->allBalls.begin(), d->allBalls.end(), Ref<baseUnit>(p.get())), d->allBalls.end());
  // An area blast over a plate and its neighbour reaches every part inside the radius.
  parts* plate = b.Named("armourB");
  ASSERT_NE(plate, nullptr);
  commonShot* bomb =
      b.Player()->NewShot(TemplateRef{"shot_heavy"}, plate->transform().position() + Vector3{0, 0.05f, 0}, 0);
  ASSERT_NE(bomb, nullptr);
  bomb->round = 0.3f;
  bomb->damege = 70;
  float before = plate->life;
  bomb->Expl(nullptr, nullptr);
  EXPECT_EQ(plate->life, before - 70);
  // The multi lock-on takes the parts it sees along with the crafts.
  ball* player = b.Player();
  for (const Ref<parts>& p : b.pieces) p->lookFlag = true;
  player->MultiLockonAction(TemplateRef{"shot_missile"});
  int lockedParts = 0;
  for (int i = 0; i < player->mLockonCount; ++i)
    lockedParts += dynamic_cast<parts*>(player->mLockon[i].get()) ? 1 : 0;
  EXPECT_GT(lockedParts, 0);
}

TEST(BossParts, ShownOnlyWhileTheBossIsSeen) {
  BossBattle b;
  b.Begin();
  Rigidbody2D* player = b.Player()->body();
  // Facing the boss, then turned away from it, then back.
  for (float heading : {0.0f, 180.0f, 0.0f}) {
    SCOPED_TRACE(heading);
    player->SetRotation(heading);
    player->SetAngularVelocity(0);
    b.Frames(3);
    ASSERT_EQ(b.boss->lookFlag, heading == 0.0f);
    for (const Ref<parts>& p : b.pieces) {
      Renderable* r = p->renderer.get();
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->enabled(), b.boss->lookFlag) << p->gameObject().name;
    }
  }
}

TEST(BossParts, TheAiNeverTakesAPartAsItsTarget) {
  BossBattle b;
  b.Begin();
  main* d = b.director();
  ball* player = b.Player();
  // Only the player and the parts on the roster: the search finds nothing to take.
  std::vector<Ref<baseUnit>> roster{player};
  for (const Ref<parts>& p : b.pieces) roster.push_back(p.get());
  d->allBalls = roster;
  player->tgtBall = nullptr;
  ai::WingmanTarget(*player);
  EXPECT_EQ(player->tgtBall.get(), nullptr);
  // With the boss behind its parts the boss is taken.
  d->allBalls.push_back(b.boss);
  ai::WingmanTarget(*player);
  EXPECT_EQ(player->tgtBall.get(), b.boss);
}

TEST(BossParts, TheLastBossStageFightsWithItsParts) {
  BossFight b;
  ASSERT_TRUE(b.Enter(22, 60));  // beyond the stages the select offers yet
  main* d = b.director();
  EXPECT_EQ(d->prefab, "stage22");
  ball* last = b.TakeBoss(4);
  ASSERT_NE(last, nullptr);
  const std::vector<Ref<parts>>& pieces = b.pieces;
  ASSERT_GE(pieces.size(), 3u);
  for (const Ref<parts>& p : pieces) {
    EXPECT_EQ(p->Type, 1);
    EXPECT_EQ(p->life, p->maxLife);
    EXPECT_NE(std::find(d->allBalls.begin(), d->allBalls.end(), Ref<baseUnit>(p.get())), d->allBalls.end());
  }
  int gold = b.record().getGold;
  b.Fell(last);
  b.Frames(2);
  for (const Ref<parts>& p : pieces) EXPECT_FALSE(p);
  EXPECT_EQ(b.record().getGold, gold);
  EXPECT_TRUE(b.Until([&] { return d->clearFlag; }, 120)) << "the last boss's fall clears the stage";
}

// A part shot down fires nothing more: not the rest of a storm it is in the middle of (its
// routines end with it), nor a volley of its own in the frame of the hit, though the object
// itself stays until the frame's end. The shots already out fly on.
TEST(BossParts, APartShotDownFiresNoMore) {
  struct Case {
    const char* name;
    bool midStorm;  // else hit by a shot in the physics step, with its slot ready to fire
  };
  for (Case c : {Case{"in the middle of its storm", true}, Case{"as its slot is ready", false}}) {
    SCOPED_TRACE(c.name);
    BossBattle b;
    b.Begin();
    std::vector<Ref<parts>> gunners;
    for (const Ref<parts>& p : b.pieces)
      if (!p->prBullet.empty()) gunners.push_back(p);
    ASSERT_FALSE(gunners.empty());
    if (c.midStorm) {
      b.boss->attackPattern = 0;
      b.Frames(3);
      for (const Ref<parts>& p : gunners)
        ASSERT_GT(b.ShotsOf(p.get()), 0) << p->gameObject().name << " is not firing";
      for (const Ref<parts>& p : gunners) {
        DamegeInfo d(100000, {}, DefAction::None);
        p->SetAcc(d);
      }
    } else {
      // Shots touching each part already: they strike in the next frame's first step, and
      // the boss's plan then asks its parts to fire in that frame's update.
      for (const Ref<parts>& p : gunners) {
        ASSERT_LT(p->prWeapon.interval, 0) << p->gameObject().name << " is not ready to fire";
        b.ShootAt(p.get(), 100000, 0.2f);
      }
      b.boss->attackPattern = 0;
    }
    std::vector<Ref<commonShot>> out;
    for (commonShot* s : b.w->FindObjectsOfType<commonShot>()) out.push_back(s);
    for (int i = 0; i < 20; ++i) {
      b.Frames(1);
      for (const Ref<parts>& p : gunners) ASSERT_FALSE(p) << "a part outlived its fall";
      for (commonShot* s : b.w->FindObjectsOfType<commonShot>())
        EXPECT_NE(std::find(out.begin(), out.end(), Ref<commonShot>(s)), out.end())
            << s->gameObject().name << " fired " << i + 1 << " frames after its part was shot down";
    }
  }
}

// The boss's hull stops a craft whether its parts are on or shot off: a destroyed part takes
// only its own shape off the boss's body. The craft is flown at the centre along the line
// through where each part sits, and once through a gap between them.
TEST(BossParts, TheHullStopsACraftWithItsPartsOnAndShotOff) {
  struct Case {
    int stage, type;
    bool shotOff;
  };
  for (Case c : {Case{3, 3, false}, Case{3, 3, true}, Case{22, 4, false}, Case{22, 4, true}}) {
    // The lines to fly: through each part's place, in the boss's own frame, and through the
    // gap between the last boss's right core and its front turret.
    std::vector<float> lines;
    {
      BossFight probe;
      ASSERT_TRUE(probe.Enter(c.stage, 60));
      ASSERT_NE(probe.TakeBoss(c.type), nullptr);
      for (const Ref<parts>& p : probe.pieces) {
        Vector3 v = p->transform().localPosition;
        lines.push_back(std::atan2(v.y, v.x) * ClassTool::kRadToDeg);
      }
      if (c.stage == 22) lines.push_back(53);
    }
    for (float line : lines) {
      SCOPED_TRACE(::testing::Message()
                   << "stage " << c.stage << (c.shotOff ? ", parts shot off" : ", parts on") << ", line "
                   << line);
      BossFight b;
      ASSERT_TRUE(b.Enter(c.stage, 60));
      Ref<ball> boss = b.TakeBoss(c.type);
      ASSERT_TRUE(boss);
      if (c.shotOff) {
        for (const Ref<parts>& p : b.pieces) b.ShootAt(p.get(), 100000);
        ASSERT_TRUE(b.Until([&] { return b.PartsLeft() == 0; }, 60))
            << b.PartsLeft() << " parts were not shot off";
        b.Frames(2);
      }
      ASSERT_EQ(b.PartsLeft(), c.shotOff ? 0 : static_cast<int>(b.pieces.size()));
      Ref<ball> craft = b.Player();
      ASSERT_TRUE(craft);
      auto* hull = boss->GetComponent<CircleCollider2D>();
      auto* own = craft->GetComponent<CircleCollider2D>();
      ASSERT_TRUE(hull && own);
      const float touching = hull->radius() * boss->transform().lossyScale().x +
                             own->radius() * craft->transform().lossyScale().x;
      ASSERT_NO_FATAL_FAILURE(b.RamFrom(line, touching + 1.2f, 9));
      Vector3 start = craft->transform().position() - boss->transform().position();
      float nearest = 99, side = 1;
      for (int i = 0; i < 40; ++i) {
        b.Frames(1);
        ASSERT_TRUE(craft && boss) << "the craft or the boss was destroyed, frame " << i;
        Vector3 now = craft->transform().position() - boss->transform().position();
        now.z = 0;
        nearest = std::min(nearest, now.magnitude());
        side = now.x * start.x + now.y * start.y;
      }
      // Contacts give a little before they push apart: a few hundredths at this speed.
      EXPECT_GT(nearest, touching - 0.1f) << "the craft went into the hull";
      EXPECT_GT(side, 0) << "the craft came out on the far side of the boss";
    }
  }
}

}  // namespace
}  // namespace halvion::testing
