// The campaign as shipped: every enemy kind meets the player somewhere, every firing pattern
// is flown by some aircraft, the stage table covers the stage select, and the once-only
// rewards that ask for a given aircraft can be earned by someone who can develop it in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <typeinfo>

#include "battle/director/battle_rules.h"
#include "battle/shots/common_shot.h"
#include "battle/stage/block.h"
#include "battle/stage/coin.h"
#include "battle/weapons/fire_rules.h"
#include "platform/content/resources.h"
#include "screens/aircraft_stats.h"
#include "state/common_data.h"
#include "state/game_enums.h"
#include "state/global_param.h"
#include "tests/battle/boss_fight_fixture.h"
#include "ui/class_tool_sprites.h"

namespace halvion::testing {
namespace {
using battle::RewardOfStage;
using battle::StageReward;

int MaxStage(Resources& resources) {
  auto scene = resources.Scene("main");
  for (const auto& o : scene->objects)
    for (const auto& c : o->components)
      if (c.type == "main") return c.fields.value("maxstage", 0);
  return 0;
}

std::string StageName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "stage%02d", n);
  return name;
}

// The enemies a stage places, as built (stage overrides applied), read by `visit`.
template <class F>
void ForEachStageEnemy(ScenarioBattle& b, int maxstage, F visit) {
  for (int n = 1; n <= maxstage; ++n) {
    GameObject* stage = b.w->Instantiate(StageName(n), {0, 0, 0});
    ASSERT_NE(stage, nullptr) << StageName(n);
    for (Transform* child : stage->transform().children()) {
      GameObject& o = child->gameObject();
      if (!o.CompareTag("eneBall")) continue;
      if (auto* u = o.GetComponent<ball>()) visit(n, *u);
    }
    b.w->DestroyImmediate(stage);
  }
}

TEST(CampaignContent, EveryAiTypeAndEveryHullFliesAmongTheStageEnemies) {
  ScenarioBattle b;
  int maxstage = MaxStage(*b.w->resources());
  std::map<int, int> firstCpu, firstShape;  // kind -> first stage it appears on
  ForEachStageEnemy(b, maxstage, [&](int n, const ball& u) {
    firstCpu.emplace(static_cast<int>(u.cpu), n);
    firstShape.emplace(static_cast<int>(u.shape), n);
  });
  for (int cpu = static_cast<int>(Cpu::Normal); cpu <= static_cast<int>(Cpu::Kotei); ++cpu)
    EXPECT_TRUE(firstCpu.count(cpu)) << "no stage enemy plays Cpu " << cpu;
  for (int shape = static_cast<int>(Shape::Duende); shape <= static_cast<int>(Shape::Toride); ++shape)
    EXPECT_TRUE(firstShape.count(shape)) << "no stage enemy has Shape " << shape;
}

TEST(CampaignContent, TheFightGrowsGentlyAlongTheCampaign) {
  ScenarioBattle b;
  int maxstage = MaxStage(*b.w->resources());
  std::map<int, double> life, bossLife;  // stage -> total enemy life, life of its boss
  ForEachStageEnemy(b, maxstage, [&](int n, const ball& u) {
    life[n] += u.maxLife;
    if (u.Type == 3) bossLife[n] = u.maxLife;
  });
  // After the training flights each boss outlasts the one before.
  double lastBoss = 0;
  for (auto [n, l] : bossLife) {
    if (n < 4) continue;
    EXPECT_GT(l, lastBoss) << StageName(n);
    lastBoss = l;
  }
  // Between the bosses, from the first stage after the training flights, the enemies' total
  // life grows stage by stage: a small dip is allowed, no sudden wall.
  double previous = 0, first = 0;
  for (int n = 4; n <= maxstage; ++n) {
    if (bossLife.count(n)) continue;
    if (previous > 0) {
      EXPECT_GE(life[n], previous * 0.85) << StageName(n);
      EXPECT_LE(life[n], previous * 1.5) << StageName(n);
    } else {
      first = life[n];
    }
    previous = life[n];
  }
  EXPECT_GT(previous, first * 2) << "the last regular stage is hardly harder than the first";
}

// Distance from a point to an object's box (its scale, unrotated), 0 inside it.
float EdgeDistance(Vector2 p, const GameObject& o) {
  Vector3 c = o.transform().position(), s = o.transform().lossyScale();
  float dx = std::max(std::fabs(p.x - c.x) - std::fabs(s.x) / 2, 0.0f);
  float dy = std::max(std::fabs(p.y - c.y) - std::fabs(s.y) / 2, 0.0f);
  return std::hypot(dx, dy);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab{b.x - a.x, b.y - a.y};
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(p.x - (a.x + t * ab.x), p.y - (a.y + t * ab.y));
}

// A stage object that hurts or costs: a block that breaks for gold, a bomb crate, a meteor,
// or a strip that downs the player's craft at a touch.
bool IsHazard(const GameObject& o) {
  if (o.name == "block2") return true;
  const block* b = o.GetComponent<block>();
  return b && b->kind() != stage::BlockKind::Solid && b->kind() != stage::BlockKind::Mine;
}

TEST(CampaignContent, EveryStageHasPickupsAndHazardsClearOfTheStartAndTheBossLine) {
  ScenarioBattle b;
  int maxstage = MaxStage(*b.w->resources());
  for (int n = 1; n <= maxstage; ++n) {
    GameObject* stage = b.w->Instantiate(StageName(n), {0, 0, 0});
    ASSERT_NE(stage, nullptr) << StageName(n);
    int pickups = 0, hazards = 0;
    std::vector<std::pair<std::string, Vector2>> starts;
    std::vector<Vector2> bosses;
    std::vector<GameObject*> obstacles;
    for (Transform* child : stage->transform().children()) {
      GameObject& o = child->gameObject();
      Vector2 at = o.transform().position().xy();
      if (o.name == "startPoint" || o.name == "wingmanPoint") starts.emplace_back(o.name, at);
      if (o.GetComponent<coin>()) ++pickups;
      if (IsHazard(o)) ++hazards;
      if (o.CompareTag("block")) obstacles.push_back(&o);
      if (auto* u = o.GetComponent<ball>(); u && o.CompareTag("eneBall") && (u->Type == 3 || u->Type == 4))
        bosses.push_back(at);
    }
    EXPECT_GT(pickups, 0) << StageName(n) << " has no pickup";
    EXPECT_GT(hazards, 0) << StageName(n) << " has no hazard";
    for (const auto& [name, at] : starts)
      for (GameObject* o : obstacles)
        EXPECT_GE(EdgeDistance(at, *o), 1.0f) << StageName(n) << ": " << o->name << " crowds the " << name;
    for (Vector2 boss : bosses)
      for (const auto& [name, at] : starts) {
        if (name != "startPoint") continue;
        for (GameObject* o : obstacles)
          if (IsHazard(*o))
            EXPECT_GE(SegmentDistance(o->transform().position().xy(), boss, at), 1.0f)
                << StageName(n) << ": " << o->name << " stands in the boss's way to the start";
      }
    b.w->DestroyImmediate(stage);
  }
}

TEST(CampaignContent, EveryFiringPatternIsFlownBySomeAircraft) {
  ScenarioBattle b;
  b.w->LoadSceneNow("main");
  b.Frames(1);
  commonData* cd = commonData::GetInstance();
  ASSERT_NE(cd, nullptr);
  std::set<int> flown;
  for (const TemplateRef& t : cd->plBalls) {
    GameObject* o = b.w->Instantiate(t.name, {0, 0, 0});
    ASSERT_NE(o, nullptr) << t.name;
    auto* u = o->GetComponent<ball>();
    ASSERT_NE(u, nullptr) << t.name;
    flown.insert(u->prWaza);
    flown.insert(u->subWaza);
    b.w->DestroyImmediate(o);
  }
  using namespace weapons;
  for (int waza : {kStop, kLaser, kPower, kFiveWay, kThreeWay, kBurst, kTaget, kBurst10, kMultiLockon,
                   kBurst28, kDanmaku, kDanmaku2, kDanmaku3, kDanmaku4, kRaund, kBack, kFree, kTwin})
    EXPECT_TRUE(flown.count(waza)) << "no aircraft fires pattern " << waza;
}

// The behaviour class of a shot template, as built.
std::string Behaviour(World& w, const std::string& shot) {
  GameObject* o = w.Instantiate(shot, {50, 50, 0});
  if (!o) return "";
  commonShot* s = o->GetComponent<commonShot>();
  std::string kind = s ? typeid(*s).name() : "";
  w.DestroyImmediate(o);
  return kind;
}

TEST(CampaignContent, EveryShotBehaviourIsFiredBySomeone) {
  ScenarioBattle b;
  b.w->LoadSceneNow("main");
  b.Frames(1);
  Resources& res = *b.w->resources();
  std::map<std::string, std::string> shipped;  // behaviour -> a shot template that has it
  for (const std::string& t : res.TemplateNames())
    if (res.TemplateFile(t).rfind("templates/shots/", 0) == 0)
      if (std::string kind = Behaviour(*b.w, t); !kind.empty()) shipped.emplace(kind, t);
  ASSERT_GT(shipped.size(), 1u);
  std::set<std::string> fired;
  auto collect = [&](const ball& u) {
    for (const TemplateRef* t : {&u.prBullet, &u.subBullet, &u.sideBullet, &u.nearBullet, &u.matBullet})
      if (!t->empty()) fired.insert(Behaviour(*b.w, t->name));
  };
  for (const TemplateRef& t : commonData::GetInstance()->plBalls) {
    GameObject* o = b.w->Instantiate(t.name, {0, 0, 0});
    ASSERT_NE(o, nullptr) << t.name;
    collect(*o->GetComponent<ball>());
    b.w->DestroyImmediate(o);
  }
  ForEachStageEnemy(b, MaxStage(res), [&](int, const ball& u) { collect(u); });
  // What a shot lets go of itself (a cluster's fragments, a chain's strikes) counts through
  // the shot that releases it.
  for (const auto& [kind, example] : shipped) {
    if (example == "shot_fragment" || example == "shot_chain_strike") continue;
    EXPECT_TRUE(fired.count(kind)) << "nobody fires a shot that behaves like " << example;
  }
}

TEST(CampaignContent, SeventeenAircraftEachWithItsOwnRecipeAndPicture) {
  ScenarioBattle b;
  b.w->LoadSceneNow("main");
  b.Frames(1);
  commonData* cd = commonData::GetInstance();
  ASSERT_NE(cd, nullptr);
  ASSERT_EQ(cd->plBalls.size(), 17u);
  Resources& res = *b.w->resources();
  std::set<std::array<int, 3>> recipes;
  for (size_t i = 0; i < cd->plBalls.size(); ++i) {
    AircraftStats a = ReadAircraft(res, cd->plBalls[i].name);
    ASSERT_TRUE(a.present) << cd->plBalls[i].name;
    EXPECT_FALSE(a.name.empty() || a.nameEn.empty() || a.info.empty() || a.infoEn.empty()) << a.nameEn;
    EXPECT_TRUE(recipes.insert(a.gatya).second) << a.nameEn << " shares its recipe";
    for (int e : a.gatya) EXPECT_TRUE(e >= 0 && e <= 4) << a.nameEn << ": a fund holds 1 to 10,000";
    EXPECT_TRUE(a.Rare >= 0 && a.Rare <= 5) << a.nameEn;
    size_t slash = a.sprite.find('/');
    ASSERT_NE(slash, std::string::npos) << a.nameEn << ": carousel picture " << a.sprite;
    EXPECT_NE(ClassTool::Load(a.sprite.substr(0, slash), a.sprite.substr(slash + 1)), nullptr)
        << a.nameEn << ": carousel picture " << a.sprite;
    std::string picture = "f" + std::to_string(i);
    EXPECT_NE(ClassTool::Load(picture, picture), nullptr) << a.nameEn << ": development picture";
  }
}

// The gold cap a player has before stage `stage`: the starting cap and every cap raise of the
// stages before it.
int64_t CapBefore(int stage) {
  int64_t cap = GlobalParam::kStartingGoldCap;
  for (int s = 1; s < stage; ++s) {
    StageReward r = RewardOfStage(s, 0);
    if (r.kind == StageReward::Kind::GoldCap) cap += r.amount;
  }
  return cap;
}

TEST(CampaignContent, RewardsForAGivenAircraftCanBeEarnedWithIt) {
  ScenarioBattle b;
  b.w->LoadSceneNow("main");
  b.Frames(1);
  commonData* cd = commonData::GetInstance();
  ASSERT_NE(cd, nullptr);
  Resources& res = *b.w->resources();
  int maxstage = MaxStage(res);
  int checked = 0;
  for (int stage = 1; stage <= maxstage; ++stage) {
    std::vector<int> who;
    for (int cha = 0; cha < static_cast<int>(cd->plBalls.size()); ++cha)
      if (RewardOfStage(stage, cha).kind != StageReward::Kind::None) who.push_back(cha);
    if (who.size() != 1) continue;  // a reward for everyone, or none
    ++checked;
    AircraftStats a = ReadAircraft(res, cd->plBalls[who[0]].name);
    ASSERT_TRUE(a.present) << StageName(stage) << " rewards aircraft " << who[0];
    EXPECT_LE(DevelopmentCost(a.gatya), CapBefore(stage))
        << StageName(stage) << " rewards " << a.nameEn << ", whose recipe is beyond the gold cap by then";
  }
  EXPECT_GT(checked, 0);
}

TEST(CampaignContent, RewardStagesClearByTheKillCountAndBossesHoldTheMilestones) {
  ScenarioBattle b;
  int maxstage = MaxStage(*b.w->resources());
  std::set<int> bossStages, lastBossStages;
  ForEachStageEnemy(b, maxstage, [&](int n, const ball& u) {
    if (u.Type == 3) bossStages.insert(n);
    if (u.Type == 4) lastBossStages.insert(n);
  });
  for (int n = 1; n <= maxstage; ++n) {
    bool rewarded = false;
    for (int cha = 0; cha < 17; ++cha)
      rewarded = rewarded || RewardOfStage(n, cha).kind != StageReward::Kind::None;
    // A last boss clears at once and skips the reward table; only the campaign's last stage,
    // which ends the campaign, may hold one.
    if (rewarded && n < maxstage) {
      EXPECT_FALSE(lastBossStages.count(n)) << StageName(n) << " would never pay its reward";
    }
    // The gold-cap raises are the campaign's milestones: a boss guards each.
    if (RewardOfStage(n, 0).kind == StageReward::Kind::GoldCap) {
      EXPECT_TRUE(bossStages.count(n)) << StageName(n) << " raises the gold cap without a boss";
    }
  }
}

// The last stage's reward: a last boss destroyed clears at once and skips the reward table;
// one captured counts down like any enemy, so the last kill of the stage pays the reward.
TEST(CampaignContent, TheLastBossCapturedLetsTheLastStagePayItsReward) {
  struct Case {
    const char* name;
    bool capture;
    bool rewarded;
  };
  for (const Case& c : {Case{"destroyed", false, false}, Case{"captured", true, true}}) {
    SCOPED_TRACE(c.name);
    BossFight b;
    int last = MaxStage(*b.w->resources());
    ASSERT_TRUE(b.Enter(last, 30));
    main* d = b.director();
    int option = RewardOfStage(last, b.record().cha).index;
    ASSERT_EQ(RewardOfStage(last, b.record().cha).kind, StageReward::Kind::Option);
    ASSERT_EQ(b.record().optionUnlock[option], 0);
    Ref<ball> boss = b.TakeBoss(4);
    ASSERT_TRUE(boss);
    for (ball* e : b.Enemies())
      if (e->Type != 4 && e->gameObject().transform().parent() == &d->stage->transform()) b.Fell(e);
    b.Frames(2);
    ASSERT_EQ(d->ballnumber, 1) << "only the last boss is left to count";
    if (c.capture) {
      ASSERT_GT(boss->CaptureThreshold(), 0) << "the last boss can never be captured";
      boss->life = boss->CaptureThreshold() - 1;
      // Rammed through the gap between its right core and its front turret, which reaches
      // the hull without touching a part.
      ASSERT_NO_FATAL_FAILURE(b.RamFrom(53, 1.6f, 9));
      ASSERT_TRUE(b.Until([&] { return !boss; }, 90)) << "the rammed last boss was not captured";
      EXPECT_EQ(b.record().getCap, 1);
    } else {
      b.Fell(boss.get());
    }
    ASSERT_TRUE(b.Until([&] { return d->clearFlag; }, 120));
    EXPECT_EQ(b.record().optionUnlock[option] != 0, c.rewarded);
    EXPECT_EQ(b.record().optionObj.has_value(), c.rewarded);
  }
}

TEST(CampaignContent, TheStageTableDescribesEveryStageOfTheSelect) {
  ScenarioBattle b;
  b.w->LoadSceneNow("main");
  b.Frames(1);
  commonData* cd = commonData::GetInstance();
  ASSERT_NE(cd, nullptr);
  int maxstage = MaxStage(*b.w->resources());
  ASSERT_GE(static_cast<int>(cd->stageData.size()), maxstage);
  ASSERT_GT(static_cast<int>(cd->stageInfo.size()), maxstage);
  ASSERT_GT(static_cast<int>(cd->stageInfoEn.size()), maxstage);
  for (int n = 1; n <= maxstage; ++n) {
    EXPECT_FALSE(cd->stageInfo[n].empty()) << StageName(n);
    EXPECT_FALSE(cd->stageInfoEn[n].empty()) << StageName(n);
    EXPECT_FALSE(cd->stageData[n - 1].name.empty()) << StageName(n);
  }
}

}  // namespace
}  // namespace halvion::testing
