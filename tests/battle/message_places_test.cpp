// Messages of one moment through real battle frames: hit and stance messages, damage numbers
// and the turn banners each keep a place of their own on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/register_battle.h"
#include "battle/stage/banners.h"
#include "battle/units/ball.h"
#include "battle/units/spawn.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "state/class_tool_vectors.h"
#include "state/damege_info.h"
#include "state/resources_data.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

// A line on the screen, in pixels.
struct Line {
  std::string text;
  float x, y, halfWidth, halfHeight;
};

// Every message and banner showing, placed by the camera that draws it; the width is a
// narrow glyph's, so only real cover counts.
std::vector<Line> Lines(ScenarioBattle& b) {
  Camera* view = b.director()->BattleCamera();
  Camera* ui = b.w->Find("Camera")->GetComponent<Camera>();
  std::vector<Line> out;
  for (TextMesh* t : b.w->FindObjectsOfType<TextMesh>()) {
    GameObject& o = t->gameObject();
    if (!t->enabled() || o.destroyRequested() || t->transform().parent()) continue;
    bool banner = o.GetComponent<bar>() || o.GetComponent<enemyTrun>();
    if (!banner && t->sortingLayerName != "Message") continue;
    Camera* c = banner ? ui : view;
    Vector3 p = c->WorldToScreenPoint(o.transform().position());
    float perUnit = c->pixelHeight() / (2 * c->orthographicSize);
    float h =
        t->effectiveFontSize() * t->characterSize / 10 * std::abs(t->transform().lossyScale().y) * perUnit;
    out.push_back({t->text, p.x, p.y, 0.4f * h * t->text.size() / 2, h / 2});
  }
  return out;
}

// "" when no two lines cover each other, else the pair that does.
std::string Covered(ScenarioBattle& b) {
  std::vector<Line> lines = Lines(b);
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j) {
      const Line& a = lines[i];
      const Line& c = lines[j];
      if (std::abs(a.x - c.x) < a.halfWidth + c.halfWidth &&
          std::abs(a.y - c.y) < a.halfHeight + c.halfHeight) {
        std::ostringstream s;
        s << "\"" << a.text << "\" at " << a.x << "," << a.y << " covers \"" << c.text << "\" at " << c.x
          << "," << c.y;
        return s.str();
      }
    }
  return "";
}

void GuardedHit(ScenarioBattle& b) {
  ball* me = b.Player();
  me->defAction = DefAction::Guard;
  me->bougyoRitu = 200;
  DamegeInfo hit(120, ClassTool::AddArrow(0, 10), DefAction::Guard);  // a hit the stance meets
  me->SetAcc(hit);
}

struct Moment {
  const char* name;
  std::function<void(ScenarioBattle&)> make;
  size_t lines;  // at least this many show together
};

TEST(MessagePlaces, MessagesOfOneMomentDoNotCoverEachOther) {
  const Moment moments[] = {
      {"a guarded hit: its word and its number", GuardedHit, 2},
      {"two guarded hits in a row",
       [](ScenarioBattle& b) {
         GuardedHit(b);
         b.Frames(3);
         GuardedHit(b);
       },
       3},
      {"a guard where the camera looks, under the enemy-turn banner",
       [](ScenarioBattle& b) {
         for (int i = 0; i < 3 && b.director()->Trun != b.director()->maxTrun - 1; ++i) {
           b.SpendSlot();
           b.Frames(40);
         }
         ASSERT_EQ(b.director()->Trun, b.director()->maxTrun - 1);
         b.Frames(40);  // the banner has slid in
         Vector3 at = b.director()->BattleCamera()->transform().position();
         battle::Spawn(resourcesData::GetInstance()->worningPrefab, {at.x, at.y, 0});
         battle::Spawn(resourcesData::GetInstance()->defMessage1, {at.x, at.y, 0});
       },
       3},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    ScenarioBattle b;
    b.StartBattle(1);
    m.make(b);
    b.Frames(2);
    EXPECT_GE(Lines(b).size(), m.lines);
    EXPECT_EQ(Covered(b), "") << "just after";
    b.Frames(12);
    EXPECT_EQ(Covered(b), "") << "while their tweens move them";
  }
}

TEST(MessagePlaces, AMovedMessageStaysWhenWhatItClearedGoes) {
  ScenarioBattle b;
  b.StartBattle(1);
  for (int i = 0; i < 3 && b.director()->Trun != b.director()->maxTrun - 1; ++i) {
    b.SpendSlot();
    b.Frames(40);
  }
  b.Frames(40);
  GameObject* banner = b.director()->enemyTrunObj.get();
  ASSERT_TRUE(banner);
  Camera* view = b.director()->BattleCamera();
  Vector3 at = view->transform().position();
  // A rising one: its tween keeps moving it after the move.
  GameObject* guard = battle::Spawn(resourcesData::GetInstance()->defMessage1, {at.x, at.y, 0});
  ASSERT_TRUE(guard);
  b.Frames(2);
  float moved = view->WorldToScreenPoint(guard->transform().position()).y;
  EXPECT_GT(moved, view->WorldToScreenPoint(at).y + 10) << "off the banner";
  b.w->Destroy(banner);
  b.Frames(3);
  EXPECT_GE(view->WorldToScreenPoint(guard->transform().position()).y, moved - 1) << "no jump back";
}

// A hit message stays whole on the screen, drawn as the player sees it: a back attack from
// behind the player's craft (the line is wider than an upright phone's battle view), and copies
// dropped by the view's left and right edges.
TEST(MessagePlaces, AMessageIsNotCutAtTheScreensEdges) {
  // 300 x 800: a narrow window whose battle view is narrower than the line.
  for (auto [width, height] :
       {std::pair{390, 844}, std::pair{300, 800}, std::pair{768, 1024}, std::pair{960, 544}}) {
    const std::string window = std::to_string(width) + "x" + std::to_string(height);
    ScenarioBattle b;
    b.w->AddSystem<Renderer>(RendererOptions{.width = width, .height = height});
    b.StartBattle(1);
    ball* me = b.Player();
    ASSERT_TRUE(me);
    me->defAction = DefAction::None;
    DamegeInfo hit(50, -ClassTool::AddArrow(me->transform().rotation() + 180, 5000), DefAction::Guard);
    me->SetAcc(hit);
    ASSERT_TRUE(me->backAttackObj) << window << ": a blow from behind is a back attack";
    std::vector<Ref<GameObject>> shown{me->backAttackObj};
    Camera* view = b.director()->BattleCamera();
    for (float side : {0.02f, 0.98f}) {
      const Vector3 edge = view->ViewportToWorldPoint({side, 0.4f, 0});
      shown.push_back(battle::Spawn(resourcesData::GetInstance()->backAttackMessage, {edge.x, edge.y, 0}));
    }
    for (int frames : {2, 15}) {
      b.Frames(frames);
      for (const Ref<GameObject>& o : shown) {
        ASSERT_TRUE(o) << window;
        auto* t = o->GetComponent<TextMesh>();
        ASSERT_TRUE(t && t->drawnBounds.size().x > 0) << window << ": drawn";
        const Vector3 a = view->WorldToScreenPoint(t->drawnBounds.min);
        const Vector3 c = view->WorldToScreenPoint(t->drawnBounds.max);
        EXPECT_GE(std::min(a.x, c.x), 2) << window << " \"" << t->text << "\" cut at the left";
        EXPECT_LE(std::max(a.x, c.x), width - 2) << window << " \"" << t->text << "\" cut at the right";
        EXPECT_GT(std::abs(a.y - c.y), 8) << window << ": still a readable line";
      }
    }
  }
}

TEST(MessagePlaces, DumpShowsWhereMessagesStand) {
  ScenarioBattle b;
  b.StartBattle(1);
  GuardedHit(b);
  b.Frames(2);
  nlohmann::json messages = BattleDump(*b.w)["hud"]["messages"];
  ASSERT_GE(messages.size(), 2u);
  std::vector<float> heights;
  for (const auto& m : messages) {
    EXPECT_FALSE(m["banner"].get<bool>());
    heights.push_back(m["position"][1].get<float>());
  }
  EXPECT_GT(std::abs(heights[0] - heights[1]), messages[0]["size"][1].get<float>() / 2) << messages.dump();
}

}  // namespace
}  // namespace halvion::testing
