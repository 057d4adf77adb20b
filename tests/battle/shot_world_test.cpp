// Shots in a running world: which contacts strike, the area blast and its sides, a shot that
// survives its explosions, the timed bomb, and a unit's side of a hit (shield, stances, the
// back attack once per 5 s, invulnerability, the damage number).
#include <set>
#include <string>

#include "battle/hud/damege_view.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/weapon_world.h"

namespace halvion::testing {
namespace {

class ShotWorld : public WeaponWorld {
 protected:
  // A copy of a shot template of side `type`, at `at` flying toward `heading`.
  commonShot* Fire(const std::string& name, int type, Vector2 at, float heading, baseUnit* parent = nullptr) {
    GameObject* o = world->Instantiate(name, {at.x, at.y, 0}, heading);
    auto* s = o->GetComponent<commonShot>();
    s->type = type;
    s->parent = parent;
    s->acc = ClassTool::AddArrow(heading, s->speed);
    return s;
  }
  // A wall: a static collider with a tag and a name.
  GameObject* Wall(const std::string& name, const std::string& tag, Vector2 at) {
    GameObject* o = world->CreateGameObject(name);
    o->tag = tag;
    o->SetLayer(10);  // Block
    o->transform().localPosition = {at.x, at.y, 0};
    o->AddComponent<BoxCollider2D>()->SetSize({0.4f, 3});
    return o;
  }
  int Explosions(const std::string& effect) {
    int n = 0;
    for (GameObject* o : world->AllObjects())
      if (o->name.rfind(effect, 0) == 0) ++n;
    return n;
  }
};

TEST_F(ShotWorld, ShotsStrikeTheOtherSideOnly) {
  ball* player = Unit(0, {0, 0});
  ball* friendUnit = Unit(0, {1, 0});
  ball* enemy = Unit(1, {3, 0});
  world.Frames(1);
  // From the player, through the friend, into the enemy.
  commonShot* s = Fire("shot_basic", 0, {0.45f, 0}, -90, player);
  Ref<commonShot> shot = s;
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(friendUnit->life, 1000) << "a player's shot passes the player's units";
  EXPECT_TRUE(shot) << "and flies on";
  Seconds(1);
  EXPECT_FALSE(shot);
  EXPECT_FLOAT_EQ(enemy->life, 1000 - (30 - 1)) << "the enemy takes the damage less its armour";
  EXPECT_GT(enemy->transform().position().x, 3.001f) << "and is knocked back along the flight";

  // The enemy's shot the other way.
  Fire("shot_basic", 1, {2.55f, 0}, 90, enemy);
  Seconds(1);
  EXPECT_FLOAT_EQ(player->life, 1000);
  EXPECT_FLOAT_EQ(friendUnit->life, 1000 - 29) << "the nearer player unit takes it";
}

TEST_F(ShotWorld, AreaBlastHurtsEveryoneInsideTheRadiusTheShooterToo) {
  ball* shooter = Unit(0, {0, 0});
  ball* friendUnit = Unit(0, {0.9f, 0});
  ball* enemy = Unit(1, {0.3f, -0.8f});
  ball* far = Unit(1, {3, 0});
  commonShot* s = Fire("shot_basic", 0, {0.4f, 0}, 0, shooter);
  s->round = 1;
  s->hitBack = 2200;
  s->Expl(nullptr, nullptr);
  for (ball* u : {shooter, friendUnit, enemy}) EXPECT_FLOAT_EQ(u->life, 1000 - 29);
  EXPECT_FLOAT_EQ(far->life, 1000);
  // Knocked away from the blast: 2200 / 22 along the direction from the shot.
  EXPECT_NEAR(friendUnit->acc.x, 100, 1e-2);
  EXPECT_NEAR(friendUnit->acc.y, 0, 1e-2);
  EXPECT_NEAR(shooter->acc.x, -100, 1e-2);
  EXPECT_EQ(Explosions("Explosion01c"), 1) << "one explosion, at the shot";
  world.Frames(1);
  EXPECT_TRUE(Shots().empty());
}

TEST_F(ShotWorld, BlastOnTheUnitsAndADirectHitTwice) {
  ball* enemy = Unit(1, {0.2f, 0});
  ball* other = Unit(1, {-0.3f, 0});
  commonShot* s = Fire("shot_basic", 0, {0, 0}, 0);
  s->round = 0.5f;
  s->explMe = false;
  s->Expl(nullptr, nullptr);
  EXPECT_EQ(Explosions("Explosion01c"), 2) << "an explosion on every unit in the radius";

  commonShot* t = Fire("shot_basic", 0, {0, 0}, 0);
  t->round = 0.5f;
  float before = enemy->life;
  t->Expl(nullptr, &enemy->gameObject());
  EXPECT_FLOAT_EQ(enemy->life, before - 2 * 29) << "struck directly and inside the radius";
  EXPECT_FLOAT_EQ(other->life, 1000 - 2 * 29);
}

TEST_F(ShotWorld, SolidShotsAndWalls) {
  GameObject* block = Wall("block2", "block", {1.5f, 0});
  Wall("block1", "block", {-1.5f, 0});
  world.Frames(1);
  auto solid = [&](Vector2 at, float heading) {
    commonShot* s = Fire("shot_basic", 0, at, heading);
    s->GetComponent<Collider2D>()->SetIsTrigger(false);
    return Ref<commonShot>(s);
  };
  Ref<commonShot> toBlock = solid({0.5f, 0}, -90);
  Ref<commonShot> toBlock1 = solid({-0.5f, 0}, 90);
  Seconds(0.4f);
  EXPECT_FALSE(toBlock) << "a solid shot is removed at a block";
  EXPECT_EQ(Explosions("Explosion01c"), 0) << "without exploding on it";
  EXPECT_TRUE(toBlock1) << "block1 does not stop a shot";

  // A trigger shot explodes on the block.
  Fire("shot_basic", 0, {0.5f, 0.5f}, -90);
  Seconds(0.4f);
  EXPECT_EQ(Explosions("Explosion01c"), 1);
  EXPECT_TRUE(block->activeSelf());
}

TEST_F(ShotWorld, SolidDirectHitExplodesOnTheUnit) {
  ball* player = Unit(0, {0, 0});  // player units stay solid
  commonShot* s = Fire("shot_basic", 1, {1, 0}, 90);
  s->GetComponent<Collider2D>()->SetIsTrigger(false);
  Ref<commonShot> shot = s;
  Seconds(0.4f);
  EXPECT_FALSE(shot);
  EXPECT_FLOAT_EQ(player->life, 1000 - 29);
  int explosions = 0;
  for (GameObject* o : world->AllObjects())
    if (o->name.rfind("Explosion01c", 0) == 0) {
      ++explosions;
      // Where the unit was when struck, not where the shot touched it (0.38 to its right).
      EXPECT_NEAR(o->transform().position().x, 0, 0.1f) << "on the unit struck";
    }
  EXPECT_EQ(explosions, 1);
}

TEST_F(ShotWorld, AShotThatSurvivesItsHitsKeepsStriking) {
  ball* a = Unit(1, {1, 0});
  ball* b = Unit(1, {2, 0});
  commonShot* s = Fire("shot_basic", 0, {0, 0}, -90);
  s->hitDestroy = false;
  s->lostTime = 0.8f;
  Ref<commonShot> shot = s;
  Seconds(0.6f);
  EXPECT_LT(a->life, 1000);
  EXPECT_LT(b->life, 1000);
  EXPECT_TRUE(shot);
  Seconds(0.5f);
  EXPECT_FALSE(shot) << "its life time still ends it";
}

TEST_F(ShotWorld, EnemyMissileDeflectedByANoHitObject) {
  WithResources();
  GameObject* barrier = world->CreateGameObject("barrier");
  barrier->tag = "NoHit";
  barrier->SetLayer(9);  // Shot: missiles meet it
  barrier->transform().localPosition = {1, 0, 0};
  barrier->AddComponent<BoxCollider2D>()->SetSize({0.3f, 2});
  world.Frames(1);
  Ref<commonShot> missile = Fire("shot_missile", 1, {0, 0}, -90);
  Seconds(0.5f);
  EXPECT_FALSE(missile);
  EXPECT_EQ(Explosions("wave"), 1);
  EXPECT_EQ(Explosions("Explosion01c"), 0);
}

TEST_F(ShotWorld, CreationVisualsBySide) {
  // A player's shot: its own tint, and the trail attached with its particles grown and re-tinted.
  commonShot* mine = Fire("shot_basic", 0, {0, 0}, 0);
  mine->imageColor = {0.2f, 0.4f, 0.6f, 1};
  mine->EffectPrefab = {"Fire_02"};  // start colour #7fc8ff, size 0.08..0.18
  mine->effectSize = 2;
  commonShot* theirs = Fire("shot_basic", 1, {0, 2}, 0);
  theirs->EffectPrefab = {"Fire_02"};
  world.Frames(1);
  EXPECT_EQ(mine->GetComponent<SpriteRenderer>()->color, (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(theirs->GetComponent<SpriteRenderer>()->color, commonShot::kEnemyTint);
  GameObject* trail = mine->EffectObj.get();
  ASSERT_TRUE(trail);
  EXPECT_EQ(trail->transform().parent(), &mine->transform());
  auto* p = trail->GetComponent<ParticleSystem>();
  EXPECT_NEAR(p->startSize.min, 0.16f, 1e-5);
  EXPECT_NEAR(p->startSize.max, 0.36f, 1e-5);
  Color base{0x7f / 255.0f, 0xc8 / 255.0f, 1, 1};
  EXPECT_NEAR(p->startColor.r, 0.6f * base.g, 1e-3);
  EXPECT_NEAR(p->startColor.g, base.r, 1e-3);
  EXPECT_NEAR(p->startColor.b, 0.9f * base.b, 1e-3);
  auto* q = theirs->EffectObj->GetComponent<ParticleSystem>();
  EXPECT_NEAR(q->startColor.r, base.r, 1e-3) << "enemy trails keep their colour";
  EXPECT_NEAR(q->startSize.min, 0.08f, 1e-5);
}

TEST_F(ShotWorld, FlipBookFramesLastNineSteps) {
  commonShot* s = Fire("shot_basic", 0, {0, 0}, 0);
  s->anmSp = {"fx/bullet", "fx/needle", "fx/orb"};
  world.Frames(1);
  auto* sr = s->GetComponent<SpriteRenderer>();
  s->anmCount = 0;  // start counting from a fresh frame
  s->anmIntvalDelta = 0;
  std::vector<std::string> shown;
  for (int step = 0; step < 30; ++step) {
    s->FixedUpdate();
    shown.push_back(sr->sprite ? sr->sprite->name : "");
  }
  // Steps 1..8 still show frame 0, step 9 turns to frame 1, 18 to 2, 27 back to 0.
  EXPECT_EQ(shown[7], "fx/bullet");
  EXPECT_EQ(shown[8], "fx/needle");
  EXPECT_EQ(shown[16], "fx/needle");
  EXPECT_EQ(shown[17], "fx/orb");
  EXPECT_EQ(shown[26], "fx/bullet");
}

// Through the frame loop: a craft's shot leads the camera for its first 0.8 s; after that a
// plain shot is passed by in the frame hooks, but one that turns a flip-book keeps turning it.
TEST_F(ShotWorld, ACraftsShotLeadsTheCameraForAMomentAndKeepsItsFlipBookAfter) {
  ball* player = Unit(0, {0, 0});
  Ref<commonShot> plain = Fire("shot_basic", 0, {0, 0.5f}, 0, player);
  Ref<commonShot> book = Fire("shot_basic", 0, {1, 0.5f}, 0, player);
  book->anmSp = {"fx/bullet", "fx/needle", "fx/orb"};
  Seconds(0.5f);
  director->viewFlag = false;
  world.Frames(1);
  ASSERT_TRUE(plain && book);
  EXPECT_TRUE(director->viewFlag) << "a shot in its first moment offers the camera its place";
  EXPECT_EQ(director->viewPoint, plain->transform().position()) << "the one nearer the first unit";
  Seconds(0.6f);
  director->viewFlag = false;
  world.Frames(1);
  EXPECT_FALSE(director->viewFlag) << "past 0.8 s the camera goes back";
  EXPECT_TRUE(plain->frameIdle());
  EXPECT_FALSE(book->frameIdle());
  auto* sr = book->GetComponent<SpriteRenderer>();
  std::set<std::string> shown;
  for (int frame = 0; frame < 24; ++frame) {
    world.Frames(1);
    shown.insert(sr->sprite ? sr->sprite->name : "");
  }
  ASSERT_TRUE(book) << "still flying";
  EXPECT_EQ(shown.size(), 3u) << "the flip-book turns on after the camera let go";
}

TEST_F(ShotWorld, EndsOfLife) {
  // Lost removes a shot a moment later.
  Ref<commonShot> lost = Fire("shot_basic", 0, {0, 0}, 0);
  lost->Lost();
  EXPECT_TRUE(lost);
  world.Frames(1);
  EXPECT_FALSE(lost);
  // A shot that explodes at its end blasts the units around it.
  ball* u = Unit(1, {0, 3});
  commonShot* s = Fire("shot_basic", 0, {0, 3}, 0);
  s->acc = {};
  s->lostTime = 0.3f;
  s->endExpl = true;
  s->round = 0.5f;
  s->GetComponent<Collider2D>()->SetEnabled(false);  // only the end counts
  Ref<commonShot> ending = s;
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(u->life, 1000);
  Seconds(0.2f);
  EXPECT_FALSE(ending);
  EXPECT_FLOAT_EQ(u->life, 1000 - 29);
}

class Hits : public ShotWorld {
 protected:
  void SetUp() override {
    ShotWorld::SetUp();
    WithResources();
    player = Unit(0, {0, -3});
    unit = Unit(1, {0, 0}, 0);  // facing +y
  }
  // One hit of 101 points (100 after armour), the blow coming from heading `from`.
  void Hit(float from, DefAction def = DefAction::Guard) {
    DamegeInfo d(101, -ClassTool::AddArrow(from, 2200), def);
    unit->SetAcc(d);
  }
  std::vector<std::string> Numbers() {
    std::vector<std::string> out;
    for (damegeView* v : world->FindObjectsOfType<damegeView>())
      if (auto* t = v->GetComponent<TextMesh>()) out.push_back(t->text);
    return out;
  }
  ball* player = nullptr;
  ball* unit = nullptr;
};

TEST_F(Hits, ShieldAbsorbsWholeHits) {
  unit->barrier = 2;
  Hit(0);
  Hit(0);
  EXPECT_FLOAT_EQ(unit->life, 1000);
  EXPECT_EQ(unit->acc, Vector2{});
  EXPECT_TRUE(Numbers().empty());
  Hit(0);
  EXPECT_FLOAT_EQ(unit->life, 900);
  EXPECT_EQ(Numbers(), std::vector<std::string>{"100"});
}

TEST_F(Hits, BackAttackOncePerFiveSeconds) {
  Hit(180);
  EXPECT_FLOAT_EQ(unit->life, 700);
  EXPECT_EQ(Explosions("backAttackMsg"), 1);
  Seconds(2);
  Hit(180);
  EXPECT_FLOAT_EQ(unit->life, 600) << "the message still shows: a plain hit";
  Seconds(3.5f);
  Hit(180);
  EXPECT_FLOAT_EQ(unit->life, 300);
}

TEST_F(Hits, GuardAndTheRunningTotal) {
  unit->defAction = DefAction::Guard;
  unit->bougyoRitu = 200;
  Hit(0);
  EXPECT_FLOAT_EQ(unit->life, 950);
  EXPECT_EQ(Explosions("defMsg1"), 1);
  Hit(0);
  EXPECT_FLOAT_EQ(unit->life, 900);
  auto numbers = Numbers();
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), "100"), numbers.end()) << "the second shows the total";
}

TEST_F(Hits, NoLifeChangeAfterAClearOrWhileInvulnerable) {
  director->clearFlag = true;
  Hit(0);
  EXPECT_FLOAT_EQ(unit->life, 1000);
  EXPECT_EQ(Numbers().size(), 1u) << "the number still shows";
  director->clearFlag = false;
  unit->mutekiTime = 1;
  Hit(0);
  EXPECT_FLOAT_EQ(unit->life, 1000);
  unit->mutekiTime = 0;
  Hit(0);
  EXPECT_FLOAT_EQ(unit->life, 900);
}

TEST_F(Hits, ASleepingEnemyWakesAndWeakOnesCanBeCaptured) {
  ASSERT_EQ(unit->enemyAction, EnemyAction::Stop);
  Hit(0);
  EXPECT_EQ(unit->enemyAction, EnemyAction::Find);
  EXPECT_EQ(unit->tgtBall.get(), director->allBalls[0].get());
  unit->life = 250;
  Hit(0);
  EXPECT_TRUE(unit->captureObj) << "below a fifth of its life the capture mark shows";
}

}  // namespace
}  // namespace halvion::testing
