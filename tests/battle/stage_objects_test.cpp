// The stage objects in real battles: pickups, breakable and bomb blocks, the laid mine,
// meteor blocks, labels, timed objects, the stage's scroll and the decorations.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "battle/moves/special_moves.h"
#include "battle/shots/common_shot.h"
#include "battle/stage/block.h"
#include "battle/stage/coin.h"
#include "battle/stage/decorations.h"
#include "battle/stage/pail.h"
#include "battle/stage/stage_rules.h"
#include "battle/stage/time_lost.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheets.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

// The sampling loops add this once for every Frames(1), so elapsed battle time is counted in whole
// frames: 45 of them make 1.5 seconds.
constexpr float kFrame = 1.0f / 30.0f;

// Searches by name at the moment of the call and gives null when nothing matches. Tests that keep
// the result while the object may vanish hold it in a Ref.
GameObject* Named(ScenarioBattle& b, const std::string& name) { return b.w->Find(name); }

// Puts a unit at `at`, standing still.
void Place(ball* u, Vector2 at) {
  // Position and velocity are set together; with the old velocity left in place, the unit would
  // drift off the spot during the frames that follow.
  u->body()->SetPosition(at);
  u->body()->SetVelocity({0, 0});
}

// A plain shot of side `type` (0 the player's) with `damege` points, made right on `target`.
void ShootAt(ScenarioBattle& b, GameObject& target, int type, int damege = 30) {
  // Starting on the target leaves no flight or aim to go wrong. The hit itself needs frames, which
  // the caller has to run afterwards.
  GameObject* s = b.w->Instantiate("shot_basic", target.transform().position(), 0);
  ASSERT_NE(s, nullptr);
  auto* shot = s->GetComponent<commonShot>();
  // The template's own side and damage are overwritten before any frame runs, so the shot strikes
  // with the values given here.
  shot->type = type;
  shot->damege = damege;
}

// An object counts as gone when it has been destroyed or merely switched off. The null test comes
// first because a dead Ref must not be dereferenced.
bool Gone(const Ref<GameObject>& o) { return !o.get() || !o->activeInHierarchy(); }

TEST(StageRules, ObstaclesAreToldApartByName) {
  struct Case {
    const char* name;
    stage::BlockKind kind;
  };
  // A trailing "(Clone)" makes no difference, but the rest must match exactly: block15 breaks
  // while block1 and block16 are solid, and block01 is not taken for block0.
  const Case cases[] = {
      {"block0", stage::BlockKind::Breakable},
      {"block6", stage::BlockKind::Breakable},
      {"block7", stage::BlockKind::Breakable},
      {"block15", stage::BlockKind::Breakable},
      {"block15(Clone)", stage::BlockKind::Breakable},
      {"block8", stage::BlockKind::Bomb},
      {"blockMeteo", stage::BlockKind::Meteor},
      {"blockMeteo2(Clone)", stage::BlockKind::Meteor},
      {"bass", stage::BlockKind::Mine},
      {"bass(Clone)", stage::BlockKind::Mine},
      {"block1", stage::BlockKind::Solid},
      {"block16", stage::BlockKind::Solid},
      {"block2", stage::BlockKind::Solid},
      {"block", stage::BlockKind::Solid},
      {"block01", stage::BlockKind::Solid},
      {"(Clone)", stage::BlockKind::Solid},
  };
  for (const Case& c : cases) EXPECT_EQ(stage::BlockKindOf(c.name), c.kind) << c.name;
}

TEST(StageRules, ALabelBlinksInOnceAndTimedObjectsShowForTheirTime) {
  struct Label {
    float t;
    bool shown;
  };
  // The samples sit on both sides of each edge. The label shows from 5 up to but not including
  // 5.5, goes dark until 6, then shows until 10 and does not return, as the sample at 60 checks.
  const Label labels[] = {{0, false},    {4.9f, false}, {5.0f, true}, {5.4f, true},   {5.5f, false},
                          {5.9f, false}, {6.0f, true},  {9.9f, true}, {10.0f, false}, {60, false}};
  for (const Label& c : labels) EXPECT_EQ(stage::LabelShown(c.t), c.shown) << c.t;

  struct Timed {
    float t, start, stay;
    bool shown;
  };
  // The start counts as shown and the end does not: with start 2 and stay 3.1 the object shows at
  // 2 and 5.09 but not at 5.1. A stay of 0 shows nothing, even at the start itself.
  const Timed timed[] = {{1.99f, 2, 3.1f, false}, {2, 2, 3.1f, true}, {5.09f, 2, 3.1f, true},
                         {5.1f, 2, 3.1f, false},  {0, 0, 3.1f, true}, {3, 0, 3.1f, true},
                         {0.5f, 1, 0, false},     {1, 1, 0, false}};
  for (const Timed& c : timed)
    EXPECT_EQ(stage::TimeLostShown(c.t, c.start, c.stay), c.shown) << c.t << " " << c.start << " " << c.stay;
}

TEST(StageObjects, ACoinPaysItsGoldOnceAndOnlyToThePlayerSide) {
  ScenarioBattle b;
  b.StartBattle(1);
  Ref<GameObject> gold = Named(b, "coinGold");
  Ref<GameObject> silver = Named(b, "coinSilver");
  ASSERT_TRUE(gold && silver);
  // The gold is compared with this starting value, so the test does not depend on what the record
  // holds when the battle begins.
  int before = b.record().getGold;

  // An enemy flying through a pickup leaves it where it is.
  ball* e = b.Enemies()[0];
  // The enemy is set exactly on the silver coin, and five frames give the contact time to be
  // handled. The coin must survive and the gold must stay as it was.
  Place(e, silver->transform().position().xy());
  b.Frames(5);
  EXPECT_FALSE(Gone(silver)) << "an enemy picked up the coin";
  EXPECT_EQ(b.record().getGold, before);

  ball* p = b.Player();
  Place(p, gold->transform().position().xy());
  b.Frames(5);
  EXPECT_TRUE(Gone(gold));
  EXPECT_EQ(b.record().getGold, before + stage::CoinGold(2));
  // The amount is pinned as a number too; comparing only with CoinGold would still pass if the
  // table and the payment changed together.
  EXPECT_EQ(stage::CoinGold(2), 300);
  // Staying on the spot pays nothing more.
  b.Frames(20);
  // The player still stands where the coin was, so a second payment during these 20 frames would
  // show as before + 600.
  EXPECT_EQ(b.record().getGold, before + 300);
  nlohmann::json dump = BattleDump(*b.w);
  // Kind 2 is the gold coin just taken. The check holds as long as no other coin of that kind lies
  // on this stage.
  for (const auto& c : dump["stageObjects"]["coins"])
    EXPECT_NE(c["coinType"], 2) << "the taken coin is still listed";
}

TEST(StageObjects, CoinGoldReachesTheRewardOfAClearedStage) {
  struct Case {
    bool takeCoin;
    int extra;  // reward above a battle without pickups
  };
  // The order matters: the run without the coin comes first, because its reward becomes the
  // baseline for the run with it.
  const Case cases[] = {{false, 0}, {true, 300}};
  int plain = -1;
  for (const Case& c : cases) {
    ScenarioBattle b;
    // A score set before the battle starts shows that the reward is added to it and does not
    // replace it: 1000 becomes 1000 + plain, or 1300 + plain with the coin.
    b.record().score = 1000;
    b.StartBattle(1);
    if (c.takeCoin) {
      Ref<GameObject> gold = Named(b, "coinGold");
      Place(b.Player(), gold->transform().position().xy());
      ASSERT_TRUE(b.Until([&] { return Gone(gold); }, 10));
    }
    // Enemies are felled one at a time with a frame between them, so each fall is handled before
    // the next and the last one clears the stage.
    for (ball* e : b.Enemies()) {
      b.Fell(e);
      b.Frames(1);
    }
    ASSERT_TRUE(b.director()->clearFlag);
    // A value of -1 means no baseline yet. The first case therefore compares the gold with itself,
    // and its real check is the score below.
    if (plain < 0) plain = b.record().getGold;
    EXPECT_EQ(b.record().getGold, plain + c.extra) << c.takeCoin;
    EXPECT_EQ(b.record().score, 1000 + plain + c.extra) << c.takeCoin;
  }
}

TEST(StageObjects, AboutOneFallenRegularEnemyInTenLeavesACoinThePlayerCanTake) {
  ScenarioBattle b;
  b.StartBattle(1);
  b.director()->ballnumber = 1000;  // no clear in the middle
  // The stage has coins of its own, so they are counted first and subtracted later.
  size_t before = b.w->FindObjectsOfType<coin>().size();
  const int falls = 80;
  for (int i = 0; i < falls; ++i) {
    GameObject* o = b.w->Instantiate("ene_drone", {4, -2.5f, 0}, 0);
    ASSERT_NE(o, nullptr);
    // A frame passes before the fall so that the new enemy has entered the battle, and another one
    // after it so that the fall is handled before the next enemy appears.
    b.Frames(1);
    ball* u = o->GetComponent<ball>();
    u->Type = 1;
    b.Fell(u);
    b.Frames(1);
  }
  std::vector<coin*> coins = b.w->FindObjectsOfType<coin>();
  // Both counts are unsigned. Should stage coins disappear meanwhile, the difference would wrap to
  // a huge number and fail the upper bound.
  size_t dropped = coins.size() - before;
  // One in ten of 80 is 8; a fair source lands between 2 and 18 all but never.
  EXPECT_GE(dropped, 2u);
  EXPECT_LE(dropped, 18u);
  coin* drop = nullptr;
  // A dropped coin is told from the stage's own, such as coinGold, by its exact name. The loop
  // keeps the last match, and any dropped coin will do.
  for (coin* c : coins)
    if (c->gameObject().name == "coin") drop = c;
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->GetComponent<SpriteRenderer>()->sprite, Sprites::Load("stageobjects/coin_bronze"))
      << "a dropped coin shows the picture of its kind";
  // The coin may be destroyed when it is taken, so a Ref is made now; drop must not be used after
  // the frames below.
  Ref<GameObject> taken = &drop->gameObject();
  int gold = b.record().getGold;
  Place(b.Player(), drop->transform().position().xy());
  b.Frames(5);
  EXPECT_TRUE(Gone(taken));
  EXPECT_GT(b.record().getGold, gold) << "the dropped coin pays";
}

TEST(StageObjects, ARepairPickupHealsTwoHundredButNotAboveFullLife) {
  struct Case {
    int missing;   // life the player lacks when touching the pickup
    int expected;  // life lacking afterwards
  };
  // With 300 missing, 200 comes back and 100 is still lacking. With 50 missing the life stops at
  // its maximum, and with nothing missing the pickup is used up all the same.
  const Case cases[] = {{0, 0}, {50, 0}, {300, 100}};
  for (const Case& c : cases) {
    ScenarioBattle b;
    b.StartBattle(1);
    Ref<GameObject> kit = Named(b, "repairKit");
    ASSERT_TRUE(kit);
    ball* p = b.Player();
    p->life = p->maxLife - c.missing;
    Place(p, kit->transform().position().xy());
    b.Frames(5);
    EXPECT_TRUE(Gone(kit)) << c.missing;
    EXPECT_EQ(p->maxLife - p->life, c.expected) << c.missing;
  }
}

TEST(StageObjects, ABreakableBlockBreaksAtAShotAndTheGoldNeverGoesBelowZero) {
  struct Case {
    int score, expected;
    int shotType;
  };
  // Breaking costs 10 whichever side shot: 25 becomes 15 with an enemy's shot. A score of 5 stops
  // at 0 and does not become -5, and 0 stays 0.
  const Case cases[] = {{5, 0, 0}, {0, 0, 0}, {25, 15, 1}};
  for (const Case& c : cases) {
    ScenarioBattle b;
    b.StartBattle(1);
    Ref<GameObject> crate = Named(b, "block0");
    ASSERT_TRUE(crate);
    b.record().score = c.score;
    ShootAt(b, *crate, c.shotType);
    ASSERT_TRUE(b.Until([&] { return Gone(crate); }, 10)) << c.score;
    EXPECT_EQ(b.record().score, c.expected) << c.score;
    // Two further frames would reveal a second charge. Only the case of 25 can show it, by falling
    // from 15 to 5, since the other two already rest at 0.
    b.Frames(2);
    EXPECT_EQ(b.record().score, c.expected) << c.score << ": broken once";
  }
}

TEST(StageObjects, AHardBlockTakesShotsWithoutBreaking) {
  ScenarioBattle b;
  b.StartBattle(3);
  Ref<GameObject> wall = Named(b, "block16");
  ASSERT_TRUE(wall);
  int score = b.record().score = 100;
  for (int i = 0; i < 3; ++i) {
    // Each shot carries 500 points against the helper's usual 30, and three land in turn, so
    // neither one heavy hit nor their sum breaks the wall.
    ShootAt(b, *wall, 0, 500);
    b.Frames(3);
  }
  EXPECT_FALSE(Gone(wall));
  EXPECT_EQ(b.record().score, score);
}

TEST(StageObjects, TheBombBlockStruckByAnEnemyShotBlastsUnitsOfBothSides) {
  ScenarioBattle b;
  b.StartBattle(1);
  Ref<GameObject> bomb = Named(b, "block8");
  ASSERT_TRUE(bomb);
  Vector2 at = bomb->transform().position().xy();
  ball* p = b.Player();
  ball* e = nullptr;
  // Only a unit of Type 1 is wanted here. The loop keeps the last one found, and the null check
  // below stops the test if the stage has none.
  for (ball* u : b.Enemies())
    if (u->Type == 1) e = u;
  ASSERT_NE(e, nullptr);
  // The two units stand at equal distances on opposite sides of the block, so the same blast has
  // to reach both.
  Place(p, at + Vector2{0.65f, 0});
  Place(e, at + Vector2{-0.65f, 0});
  b.Frames(2);
  // Life is read after the units have settled but before the shot is made, so the losses below are
  // measured from this moment.
  int playerLife = p->life, enemyLife = e->life;
  // Side 1 is the enemy's. That the enemy beside the block is hurt as well shows the blast does
  // not take over the side of the shot that set it off.
  ShootAt(b, *bomb, 1);
  ASSERT_TRUE(b.Until([&] { return Gone(bomb); }, 10));
  // Losing the block and hurting the units need not fall in the same frame, so the blast gets five
  // more.
  b.Frames(5);
  EXPECT_LT(p->life, playerLife) << "the blast spares no side";
  EXPECT_LT(e->life, enemyLife) << "the blast spares no side";
}

TEST(StageObjects, TheLaidMineBlowsUpWhenAShotStrikesIt) {
  ScenarioBattle b;
  b.StartBattle(1);
  // The player's own block action lays the mine, so the test covers the object as it appears in
  // play and not one built by hand.
  moves::BlockAction(*b.Player());
  b.Frames(1);
  Ref<GameObject> mine = Named(b, "bass");
  ASSERT_TRUE(mine);
  ASSERT_NE(mine->GetComponent<block>(), nullptr);
  // Ten idle frames with the player nearby come first; without them, a mine that goes off by
  // itself would pass as one set off by the shot.
  b.Frames(10);
  EXPECT_FALSE(Gone(mine)) << "a mine nobody shot stays";
  ShootAt(b, *mine, 1);
  ASSERT_TRUE(b.Until([&] { return Gone(mine); }, 10));
  // The explosion is looked up as soon as the mine is gone, before the effect has had time to end.
  EXPECT_NE(Named(b, "fx_fire_ball_b"), nullptr) << "the mine's explosion";
}

TEST(StageObjects, AMeteorBlockWearsDownByEachHitAndBreaksAtZero) {
  ScenarioBattle b;
  b.StartBattle(2);
  Ref<GameObject> meteor = Named(b, "blockMeteo");
  ASSERT_TRUE(meteor);
  // This plain pointer is valid only while the meteor lives, which is why its life is read below
  // only for hits that leave it whole.
  block* rock = meteor->GetComponent<block>();
  ASSERT_EQ(rock->life, 120);
  struct Hit {
    int damege, lifeAfter;
    bool broken;
  };
  // The life runs 120 - 50 = 70, 70 - 50 = 20, 20 - 20 = 0. The last hit takes exactly what is
  // left, so reaching zero is enough to break the block.
  const Hit hits[] = {{50, 70, false}, {50, 20, false}, {20, 0, true}};
  for (const Hit& h : hits) {
    ShootAt(b, *meteor, 0, h.damege);
    b.Frames(4);
    ASSERT_EQ(Gone(meteor), h.broken) << h.lifeAfter;
    if (!h.broken) EXPECT_EQ(rock->life, h.lifeAfter);
  }
}

TEST(StageObjects, ABlockLabelBlinksInOnceFromTheBlocksFirstFrame) {
  ScenarioBattle b;
  b.Open(1);
  Ref<GameObject> crate;
  // The block is caught as soon as it appears while the stage opens, so t = 0 below agrees with
  // the label's own clock to within a frame or so.
  ASSERT_TRUE(b.Until([&] { return (crate = Named(b, "block0")).get() != nullptr; }, 300));
  Ref<GameObject> label = crate->GetComponent<block>()->Info;
  ASSERT_TRUE(label);
  struct Sample {
    float t;
    bool shown;
  };
  // Each sample lies at least a quarter of a second from an edge of the windows 5 to 5.5 and 6 to
  // 10, so being a frame off does not change the result.
  const Sample samples[] = {{1, false}, {5.25f, true}, {5.75f, false}, {8, true}, {10.5f, false}};
  float t = 0;
  for (const Sample& s : samples) {
    // The clock carries on from one sample to the next, so samples must be in rising order. Each
    // is read at the first frame at or after its time.
    while (t < s.t) {
      b.Frames(1);
      t += kFrame;
    }
    EXPECT_EQ(label->activeSelf(), s.shown) << s.t;
  }
}

TEST(StageObjects, ATimedObjectShowsFromItsStartTimeForItsTime) {
  ScenarioBattle b;
  b.Open(1);
  // The object's time counts from the start of the fight and not from the opening of the stage, so
  // the wait ends only when fighting begins.
  ASSERT_TRUE(b.Until([&] { return b.director()->Fighting(); }, 400));
  Ref<GameObject> sign = Named(b, "goSign");
  ASSERT_TRUE(sign);
  auto* timed = sign->GetComponent<TimeLost>();
  ASSERT_EQ(timed->startTime, 2);
  ASSERT_FLOAT_EQ(timed->time, 3.1f);
  auto* picture = sign->GetComponent<SpriteRenderer>();
  struct Sample {
    float t;
    bool shown;
  };
  // Seconds since the battle started (the start banner gone).
  const Sample samples[] = {{0.1f, false}, {1.9f, false}, {2.1f, true}, {5.0f, true}, {5.2f, false}};
  float t = 0;
  for (const Sample& s : samples) {
    while (t < s.t) {
      b.Frames(1);
      t += kFrame;
    }
    // Hiding can work through the object or through its picture alone, so both must be on for the
    // sign to count as shown.
    bool shown = sign->activeInHierarchy() && picture->enabled();
    EXPECT_EQ(shown, s.shown) << s.t;
  }
  // The object has finished for good, which the hidden picture alone would not prove: it is hidden
  // before its start time as well.
  EXPECT_EQ(timed->state(), TimeLost::State::Gone);
}

TEST(StageObjects, ACannonPushingForwardHoldsTheScrollBack) {
  struct Case {
    Shape shape;
    bool slowed;
  };
  // Both cases change the shape of an enemy already on the stage and keep everything else alike,
  // so a difference in scrolling comes from the shape.
  const Case cases[] = {{Shape::Cannon, true}, {Shape::Duende, false}};
  for (const Case& c : cases) {
    ScenarioBattle b;
    b.StartBattle(1);
    GameObject* tile = Named(b, "scroolTile0");
    ASSERT_NE(tile, nullptr);
    ball* e = b.Enemies()[0];
    e->shape = c.shape;
    b.SpendSlot();
    // The turn counter runs downwards; one below its maximum means that the spent slot has passed
    // the turn on.
    ASSERT_TRUE(b.Until([&] { return b.director()->Trun == b.director()->maxTrun - 1; }, 60));
    // Until its start delay has run out and it acts.
    ASSERT_TRUE(b.Until([&] { return e->wait < 0; }, 300));
    e->tgtBall = b.Player();
    // A large supply of action points keeps the enemy acting through all 45 frames, so it does not
    // stop halfway for lack of them.
    e->Ap = 1000;
    float y0 = tile->transform().position().y;
    int steps0 = e->enemyCount;
    float lowest = 1;
    for (int i = 0; i < 45; ++i) {
      // The action is set anew before every frame, because the enemy's AI may have chosen another
      // one during the last.
      e->enemyAction = EnemyAction::FrontMove;
      b.Frames(1);
      lowest = std::min(lowest, b.director()->scrollSpeed);
    }
    // The backdrop moves down, so the start minus the end gives a positive distance. At full
    // speed, 45 frames cover kScrollRate * 1.5.
    float drift = y0 - tile->transform().position().y;
    // Without this check the unslowed case would also pass if the enemy had stood idle the whole
    // time.
    EXPECT_NE(e->enemyCount, steps0) << "the enemy's AI ran";
    if (c.slowed) {
      EXPECT_LT(lowest, 0.2f);
      EXPECT_LT(drift, 0.5f * scrool::kScrollRate * 1.5f) << "the backdrop slowed with the scroll";
    } else {
      EXPECT_FLOAT_EQ(lowest, 1);
      EXPECT_NEAR(drift, scrool::kScrollRate * 1.5f, 0.05f);
    }
    EXPECT_EQ(BattleDump(*b.w)["scrollSpeed"].get<float>(), b.director()->scrollSpeed);
  }
}

TEST(StageObjects, DecorationsMoveAsTheirKindSays) {
  ScenarioBattle b;
  b.StartBattle(1);
  struct Case {
    // The text serves as the name of the object made for the case, so it can be recognised in the
    // world.
    const char* what;
    float seconds;
    std::function<void(GameObject&)> make;
    std::function<void(const Transform&)> expect;
  };
  // The case table captures this helper by reference, so it has to be declared before the table
  // and live as long as it.
  auto near = [](float v, float want, float tol, const char* what) { EXPECT_NEAR(v, want, tol) << what; };
  const Case cases[] = {
      {"Rot, 20 degrees a second", 1.5f, [](GameObject& g) { g.AddComponent<Rot>(); },
       [&](const Transform& t) { near(t.localRotation, 30, 0.01f, "Rot"); }},
      {"Rot with its own rate", 1, [](GameObject& g) { g.AddComponent<Rot>()->Add = -90; },
       [&](const Transform& t) { near(t.localRotation, -90, 0.01f, "Rot -90"); }},
      {"stageRot, 100 degrees a frame", 30 * kFrame, [](GameObject& g) { g.AddComponent<stageRot>(); },
       [&](const Transform& t) { near(t.localRotation, 3000, 0.01f, "stageRot"); }},
      {"stageUpDwon at the top of its bob", 157 * kFrame,
       [](GameObject& g) { g.AddComponent<stageUpDwon>(); },
       [&](const Transform& t) { near(t.localPosition.y, 0.5f, 0.01f, "stageUpDwon top"); }},
      {"stageUpDwon back at the middle", 314 * kFrame, [](GameObject& g) { g.AddComponent<stageUpDwon>(); },
       [&](const Transform& t) { near(t.localPosition.y, 0.0f, 0.01f, "stageUpDwon middle"); }},
      {"Meteo drifts a seventh of a unit a second and spins", 1,
       [](GameObject& g) { g.AddComponent<Meteo>(); },
       [&](const Transform& t) {
         // The length of the offset is measured, so the drift may go in any direction. After one
         // second it must lie between 0.09 and 1/7, about 0.143.
         float moved = t.localPosition.xy().magnitude();
         EXPECT_GT(moved, 0.09f) << "Meteo";
         EXPECT_LE(moved, 1.0f / 7 + 0.001f) << "Meteo";
         // After one second the angle equals the rate, so a spin of 10 to 30 degrees a second is
         // accepted, with half a degree to spare at each end.
         EXPECT_GE(t.localRotation, 10 - 0.5f) << "Meteo";
         EXPECT_LE(t.localRotation, 30 + 0.5f) << "Meteo";
       }},
      {"TimeLost 1 shrinks from double size", 1,
       [](GameObject& g) { g.AddComponent<TimeLost>()->effect = 1; },
       [&](const Transform& t) { near(t.localScale.x, 1, 0.001f, "TimeLost 1"); }},
      {"TimeLost 1 starts at double size", kFrame,
       [](GameObject& g) { g.AddComponent<TimeLost>()->effect = 1; },
       [&](const Transform& t) { EXPECT_GT(t.localScale.x, 1.5f) << "TimeLost 1 start"; }},
      {"TimeLost 2 sways to the right", 1.7f + kFrame,
       [](GameObject& g) { g.AddComponent<TimeLost>()->effect = 2; },
       [&](const Transform& t) { near(t.localPosition.x, 7, 0.1f, "TimeLost 2"); }},
      {"TimeLost 3 sways to the left", 1.7f + kFrame,
       [](GameObject& g) { g.AddComponent<TimeLost>()->effect = 3; },
       [&](const Transform& t) { near(t.localPosition.x, -7, 0.1f, "TimeLost 3"); }},
      {"TimeLost 4 sways from -8 to 2", 1.7f + kFrame,
       [](GameObject& g) { g.AddComponent<TimeLost>()->effect = 4; },
       [&](const Transform& t) { near(t.localPosition.x, 2, 0.1f, "TimeLost 4"); }},
      {"BackDark at half alpha after 2 s", 2 + kFrame,
       [](GameObject& g) {
         // The picture is added first, since BackDark works on the renderer of its own object; the
         // check reads the alpha from there.
         g.AddComponent<SpriteRenderer>()->SetSprite("stageobjects/tile");
         g.AddComponent<BackDark>();
       },
       [&](const Transform& t) {
         near(t.gameObject().GetComponent<SpriteRenderer>()->color.a, 0.5f, 0.01f, "BackDark");
       }},
      {"laderPoint hidden at first", 0.5f,
       [](GameObject& g) {
         g.AddComponent<SpriteRenderer>()->SetSprite("stageobjects/radar");
         g.AddComponent<laderPoint>();
       },
       [&](const Transform& t) {
         // At half a second the point is still short of its 0.7 seconds, so the renderer must be
         // off although the object is active.
         EXPECT_FALSE(t.gameObject().GetComponent<SpriteRenderer>()->enabled()) << "laderPoint";
       }},
      {"laderPoint shown after 0.7 s, fading", 1.2f,
       [](GameObject& g) {
         g.AddComponent<SpriteRenderer>()->SetSprite("stageobjects/radar");
         g.AddComponent<laderPoint>();
       },
       [&](const Transform& t) {
         auto* sr = t.gameObject().GetComponent<SpriteRenderer>();
         EXPECT_TRUE(sr->enabled()) << "laderPoint";
         EXPECT_LT(sr->color.a, 1) << "laderPoint";
       }},
      {"SpChange shows its English picture", kFrame,
       [](GameObject& g) {
         g.AddComponent<SpriteRenderer>()->SetSprite("stageobjects/sign_ja");
         g.AddComponent<SpChange>()->sprite = "stageobjects/sign_en";
       },
       [&](const Transform& t) {
         // One frame is enough for the swap. The comparison relies on Load giving an equal sprite
         // for an equal path.
         EXPECT_EQ(t.gameObject().GetComponent<SpriteRenderer>()->sprite,
                   Sprites::Load("stageobjects/sign_en"))
             << "SpChange";
       }},
      {"a scroll tile the view has left jumps above the others", kFrame,
       [&](GameObject& g) {
         g.AddComponent<SpriteRenderer>()->SetSprite("stageobjects/tile");  // 1.52 high
         g.AddComponent<scrool>();
         // Two units under the view's lower edge is more than the tile's height of 1.52, so no
         // part of it can still be seen.
         g.transform().localPosition.y = b.director()->minWorldPoint.y - 2;
       },
       [&](const Transform& t) {
         // The jump is four tile heights less 0.01: -2 + 6.08 - 0.01 puts the tile 4.07 above the
         // lower edge. The tolerance leaves room for the scroll of that one frame.
         near(t.localPosition.y, b.director()->minWorldPoint.y - 2 + 1.52f * 4 - 0.01f, 0.05f, "scrool");
       }},
  };
  for (const Case& c : cases) {
    GameObject* g = b.w->CreateGameObject(c.what);
    c.make(*g);
    // Rounding matters, as the division can land just under a whole number and a plain cast would
    // lose a frame. For 1.7 seconds plus a frame it gives 52.
    int frames = static_cast<int>(std::lround(c.seconds / kFrame));
    b.Frames(frames);
    c.expect(g->transform());
    // The object is removed and a frame run before the next case, so no decoration acts while
    // another is measured.
    b.w->Destroy(g);
    b.Frames(1);
  }
}

TEST(StageObjects, TheThinkingMarkPulsesWhileTheEnemiesTakeTheirTurn) {
  ScenarioBattle b;
  b.StartBattle(1);
  GameObject* sikou = nullptr;
  b.SpendSlot();
  ASSERT_TRUE(b.Until([&] { return (sikou = Named(b, "sikou")) != nullptr; }, 60));
  // The extremes start at the wrong ends, so if the mark left before a single sample was taken,
  // both checks below would fail.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 45; ++i) {
    b.Frames(1);
    // The mark can vanish when the enemies finish, so it is looked up again before the stored
    // pointer is used.
    if (!Named(b, "sikou")) break;
    lowest = std::min(lowest, sikou->transform().localScale.y);
    highest = std::max(highest, sikou->transform().localScale.y);
  }
  EXPECT_LT(lowest, 0.3f);
  EXPECT_GT(highest, 0.9f);
}

TEST(StageObjects, ThePailShotPlaysTheSprayOnItsOwnerAndGoes) {
  ScenarioBattle b;
  b.StartBattle(1);
  ball* p = b.Player();
  GameObject* g = b.w->CreateGameObject("pailShot");
  g->transform().SetPosition(p->transform().position());
  auto* shot = g->AddComponent<pail>();
  // The owner is set before the first frame, since the routine that starts there changes the
  // owner's picture.
  shot->parent = p;
  Ref<GameObject> alive = g;
  struct Sample {
    float t;
    int frame;  // the owner's fixed frame, -1 none
    bool shotThere;
  };
  // The routine starts with the shot's first frame, a frame after it is made.
  const Sample samples[] = {{0.1f, -1, true}, {0.5f, 0, true},  {0.9f, 0, true},
                            {1.05f, 1, true}, {1.12f, 2, true}, {1.3f, -1, false}};
  float t = 0;
  for (const Sample& s : samples) {
    while (t < s.t) {
      b.Frames(1);
      t += kFrame;
    }
    EXPECT_EQ(p->anmSitei, s.frame) << s.t;
    EXPECT_EQ(alive.get() != nullptr, s.shotThere) << s.t;
  }
  // The shot no longer exists at this point. The spray is found among the owner's children, so it
  // outlives the shot that made it.
  bool spray = false;
  for (Transform* c : p->transform().children())
    if (c->gameObject().name == "PailSpray") spray = true;
  EXPECT_TRUE(spray) << "the spray rides on the owner";
}

TEST(StageObjects, TheDumpListsBlocksCoinsAndTimedObjects) {
  ScenarioBattle b;
  b.StartBattle(1);
  nlohmann::json s = BattleDump(*b.w)["stageObjects"];
  bool crate = false, bomb = false;
  for (const auto& k : s["blocks"]) {
    // Name and kind must match in the same entry; a block listed under the wrong kind does not
    // count.
    if (k["name"] == "block0" && k["kind"] == "breakable") crate = true;
    if (k["name"] == "block8" && k["kind"] == "bomb") bomb = true;
  }
  EXPECT_TRUE(crate && bomb) << s.dump();
  bool repair = false;
  for (const auto& c : s["coins"])
    if (c["item"] == 1) repair = true;
  EXPECT_TRUE(repair) << s.dump();
  // The list must not be empty before its first entry is read, so this check has to stop the test.
  ASSERT_FALSE(s["TimeLost"].empty());
  EXPECT_EQ(s["TimeLost"][0]["name"], "goSign");
}

}  // namespace
}  // namespace halvion::testing
