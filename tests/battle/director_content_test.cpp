// The battle's content: every stage the director can load and every craft it can build.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "battle/stage/stage_lr.h"
#include "platform/content/resources.h"
#include "state/common_data.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

// The stage count the battle scene's director is authored with.
int MaxStage(Resources& resources) {
  auto scene = resources.Scene("main");
  for (const auto& o : scene->objects)
    for (const auto& c : o->components)
      if (c.type == "main") return c.fields.value("maxstage", 0);
  // Reached when no object carries a main component; the caller then stops at its check for at
  // least 3 stages.
  return 0;
}

// An empty slot is allowed, but a filled one must name a template that exists. A miss is not
// fatal, so the remaining slots are still checked.
void ExpectShotsExist(World& w, const ball& u, const std::string& who) {
  for (const TemplateRef* t : {&u.prBullet, &u.subBullet, &u.sideBullet, &u.nearBullet, &u.matBullet})
    if (!t->empty()) EXPECT_TRUE(w.resources()->HasTemplate(t->name)) << who << " names shot " << t->name;
}

TEST(DirectorContent, EveryStageLoadsWithWallsAStartAndEnemies) {
  ScenarioBattle b;
  int maxstage = MaxStage(*b.w->resources());
  ASSERT_GE(maxstage, 3);
  // Gathered over all stages, as it is enough for one stage to bring each; they are checked after
  // the loop.
  bool wingman = false, boss = false;
  for (int n = 1; n <= maxstage; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "stage%02d", n);
    GameObject* stage = b.w->Instantiate(name, {0, 0, 0});
    ASSERT_NE(stage, nullptr) << name;
    auto* settings = stage->GetComponent<stageLR>();
    ASSERT_NE(settings, nullptr) << name;
    wingman = wingman || settings->wingman;
    int enemies = 0, walls = 0;
    bool start = false;
    for (Transform* child : stage->transform().children()) {
      GameObject& o = child->gameObject();
      start = start || o.name == "startPoint";
      if (o.CompareTag("block")) ++walls;
      // The start point and the walls are looked at before this, so only the enemy checks are
      // skipped for other children.
      if (!o.CompareTag("eneBall")) continue;
      ++enemies;
      auto* u = o.GetComponent<ball>();
      ASSERT_NE(u, nullptr) << name << ": " << o.name;
      EXPECT_NE(u->Type, 0) << name << ": " << o.name;
      boss = boss || u->Type == 3 || u->Type == 4;
      ExpectShotsExist(*b.w, *u, o.name);
    }
    EXPECT_GT(enemies, 0) << name;
    EXPECT_GE(walls, 4) << name;
    EXPECT_TRUE(start) << name;
    // Removed at once, so the next stage is not loaded beside this one.
    b.w->DestroyImmediate(stage);
  }
  EXPECT_TRUE(wingman) << "no stage brings the wingman";
  EXPECT_TRUE(boss) << "no stage has a boss";
}

TEST(DirectorContent, EveryAircraftOfTheTableBuilds) {
  ScenarioBattle b;
  b.w->LoadSceneNow("main");
  b.Frames(1);
  commonData* cd = commonData::GetInstance();
  ASSERT_NE(cd, nullptr);
  ASSERT_GE(cd->plBalls.size(), 3u);
  std::set<std::string> patterns;
  for (const TemplateRef& t : cd->plBalls) {
    GameObject* o = b.w->Instantiate(t.name, {0, 0, 0});
    ASSERT_NE(o, nullptr) << t.name;
    auto* u = o->GetComponent<ball>();
    ASSERT_NE(u, nullptr) << t.name;
    EXPECT_NE(u->body(), nullptr) << t.name;
    EXPECT_FALSE(u->prBullet.empty()) << t.name;
    ExpectShotsExist(*b.w, *u, t.name);
    // The key joins the names and waza numbers of the pr and sub slots. The set drops a repeat, so
    // two aircraft with the same four values leave fewer patterns than aircraft. The other three
    // slots do not count as a difference.
    patterns.insert(u->prBullet.name + "/" + std::to_string(u->prWaza) + " " + u->subBullet.name + "/" +
                    std::to_string(u->subWaza));
    b.w->DestroyImmediate(o);
  }
  EXPECT_EQ(patterns.size(), cd->plBalls.size()) << "two aircraft share the same weapon slots";
}

}  // namespace
}  // namespace halvion::testing
