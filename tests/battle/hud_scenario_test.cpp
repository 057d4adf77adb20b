// The battle HUD through real battle frames: the bars' figures, the stance ratings' labels,
// the buttons' captions and their used look, the enemies' life bars, the arrows toward enemies
// out of view, and the dump of it all.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/hud/button_captions.h"
#include "battle/hud/damege_view.h"
#include "battle/hud/enemy_markers.h"
#include "battle/hud/hud_rules.h"
#include "battle/hud/sight_beam.h"
#include "battle/register_battle.h"
#include "battle/shots/common_shot.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "state/class_tool_vectors.h"
#include "state/damege_info.h"
#include "tests/battle/scenario_battle.h"
#include "ui/s_button.h"

namespace halvion::testing {
namespace {

std::string TextOf(ScenarioBattle& b, const char* name) {
  GameObject* o = b.w->Find(name);
  TextMesh* t = o ? o->GetComponentInChildren<TextMesh>(true) : nullptr;
  return t ? t->text : "<none>";
}

// The result points into the component's own list, so look the caption up again after running
// frames instead of keeping the pointer. It is null when the director has no such component or no
// caption carries that button name.
const buttonCaptions::Caption* CaptionOf(ScenarioBattle& b, const std::string& button) {
  auto* c = b.director()->GetComponent<buttonCaptions>();
  if (!c) return nullptr;
  for (const buttonCaptions::Caption& caption : c->captions())
    if (caption.button == button) return &caption;
  return nullptr;
}

// A missing caption, a missing text and a switched-off text all read as "". An expectation of ""
// therefore says that nothing is drawn, not which of the three is the reason.
std::string CaptionText(ScenarioBattle& b, const std::string& button) {
  const buttonCaptions::Caption* c = CaptionOf(b, button);
  TextMesh* t = c ? c->text.get() : nullptr;
  return t && t->enabled() ? t->text : "";
}

TEST(HudScenario, BarsAndRatingsAreLabelled) {
  ScenarioBattle b;
  b.StartBattle(1);
  ball* me = b.Player();
  ASSERT_TRUE(me);
  ASSERT_EQ(b.director()->Trun, 0);
  EXPECT_EQ(TextOf(b, "lifeView"), hud::OfMax(me->life, me->maxLife));
  // Both values are moved away from where the battle started them, so the checks after the next
  // frame show that the figures follow the craft and are not left from the start.
  me->UseAp(-250);
  me->life = me->maxLife / 2;
  b.Frames(1);
  EXPECT_EQ(TextOf(b, "Score"), hud::OfMax(me->Ap, me->MaxAp));
  EXPECT_EQ(TextOf(b, "lifeView"), hud::OfMax(me->maxLife / 2, me->maxLife));
  struct Label {
    const char* name;
    const char* text;
    const char* names;  // the figure it stands by
  };
  for (const Label& l : {Label{"lifeLabel", "LIFE", "lifeView"}, Label{"apLabel", "AP", "Score"},
                         Label{"guardLabel", "GUARD", "def1Per"}, Label{"evadeLabel", "EVADE", "def2Per"}}) {
    GameObject* o = b.w->Find(l.name);
    ASSERT_TRUE(o) << l.name;
    auto* t = o->GetComponent<TextMesh>();
    EXPECT_EQ(t->text, l.text);
    EXPECT_TRUE(t->enabled()) << l.name;
    EXPECT_EQ(o->transform().parent()->gameObject().name, l.names);
  }
  // The bar labels stand before their bars, the figures after them.
  for (const char* bar : {"life", "ap"}) {
    GameObject* o = b.w->Find(bar);
    auto* sr = o->GetComponent<SpriteRenderer>();
    // The bar's position is taken as its left end, and its right end is the sprite's width times
    // the local scale further on. This holds only while no parent scales the bar.
    float left = o->transform().position().x;
    float right = left + sr->sprite->size().x * o->transform().localScale.x;
    GameObject* label = b.w->Find(std::string(bar) + "Label");
    // The name is a plain char pointer, so one side is made a std::string; comparing two pointers
    // would compare addresses instead of letters.
    GameObject* figure = b.w->Find(bar == std::string("life") ? "lifeView" : "Score");
    EXPECT_LT(label->transform().position().x, left) << bar;
    EXPECT_GT(figure->transform().position().x, right) << bar << ": the figure clears the full bar";
  }
}

// Open stops in the stage select, where StartBattle would go on into the battle. The label object
// must already exist there with its text switched off, so the test tells a hidden label from a
// missing one.
TEST(HudScenario, LabelsWaitForTheBattleInTheStageSelect) {
  ScenarioBattle b;
  b.Open(1);
  b.Frames(2);
  ASSERT_TRUE(b.director()->ismenu);
  GameObject* guard = b.w->Find("guardLabel");
  ASSERT_TRUE(guard);
  EXPECT_FALSE(guard->GetComponent<TextMesh>()->enabled());
  EXPECT_EQ(CaptionText(b, "pr"), "") << "no captions before the battle interface shows";
}

// Captions follow the last kind of input: the battle starts with keys shown, a tap removes them
// and a key press restores them. The prices of the two weapons are read from the craft, while both
// stances cost a fixed 300.
TEST(HudScenario, ButtonsShowTheirPriceAndKey) {
  ScenarioBattle b;
  b.StartBattle(1);
  ball* me = b.Player();
  ASSERT_TRUE(me);
  EXPECT_EQ(CaptionText(b, "pr"), std::to_string(me->prAp) + " AP  [Z]");
  EXPECT_EQ(CaptionText(b, "sub"), std::to_string(me->subAp) + " AP  [X]");
  EXPECT_EQ(CaptionText(b, "def1"), "300 AP  [C]");
  EXPECT_EQ(CaptionText(b, "def2"), "300 AP  [V]");
  EXPECT_EQ(CaptionText(b, "trunEnd"), "[T]");

  // A tap hands the screen to touch: prices stay, keys go; a key brings them back.
  b.input->next.push_back({.type = InputEvent::Type::MouseDown, .button = 0, .position = {480, 100}});
  // Press and release are fed in on separate frames, so the tap is seen as a button going down and
  // then up.
  b.Frames(1);
  b.input->next.push_back({.type = InputEvent::Type::MouseUp, .button = 0, .position = {480, 100}});
  b.Frames(1);
  EXPECT_EQ(CaptionText(b, "def1"), "300 AP");
  // The end-turn button has no price, so once its key is gone the caption has no part left.
  EXPECT_EQ(CaptionText(b, "trunEnd"), "") << "nothing to say without a price or a key";
  b.Key(KeyCode::UpArrow);
  EXPECT_EQ(CaptionText(b, "def1"), "300 AP  [C]");
  // A price that changes shows at once.
  me->prAp += 50;
  b.Frames(1);
  EXPECT_EQ(CaptionText(b, "pr"), std::to_string(me->prAp) + " AP  [Z]");

  // Every caption reads at least 4.5 : 1 against its plate over the brightest button pixel.
  for (const char* name : {"pr", "sub", "def1", "def2", "trunEnd"}) {
    const buttonCaptions::Caption* c = CaptionOf(b, name);
    ASSERT_TRUE(c && c->text && c->plate) << name;
    // The plate lets some of the button through. Mixing it over white gives the lightest ground
    // that can lie behind the text, whatever the button's picture is.
    Color under = hud::Over(c->plate->color, Color::white());
    EXPECT_GE(hud::ContrastRatio(c->text->color, under), hud::kMinContrast) << name;
    // Captions of used buttons switch to this colour, so it has to pass on the same ground as the
    // normal one.
    EXPECT_GE(hud::ContrastRatio(buttonCaptions::kDimmedText, under), hud::kMinContrast) << name;
    EXPECT_GT(c->plate->sortingOrder, c->source->sr->sortingOrder)
        << name << ": the plate lies over the button";
    EXPECT_GT(c->text->sortingOrder, c->plate->sortingOrder) << name << ": the text lies over the plate";
  }
}

TEST(HudScenario, UsedButtonsDimAndKeepTheirSize) {
  ScenarioBattle b;
  b.StartBattle(1);
  ball* me = b.Player();
  ASSERT_TRUE(me && me->def1Button);
  SButton* guard = me->def1Button.get();
  ASSERT_TRUE(guard->Enable());
  b.Key(KeyCode::C);
  ASSERT_EQ(me->defAction, DefAction::Guard);
  b.Frames(30);  // past the old squash tween
  // Taking one stance uses up both: only C was pressed, yet the evade button must be disabled and
  // dark as well.
  for (SButton* used : {me->def1Button.get(), me->def2Button.get()}) {
    EXPECT_FALSE(used->Enable());
    EXPECT_NEAR(used->transform().localScale.x, 1, 1e-4f) << "a used button keeps its size";
    EXPECT_NEAR(used->transform().localScale.y, 1, 1e-4f);
    EXPECT_LT(used->sr->color.r, 0.5f) << "and is drawn dark";
    EXPECT_LT(used->sr->color.a, 1);
  }
  const buttonCaptions::Caption* c = CaptionOf(b, "def1");
  ASSERT_TRUE(c && c->text);
  EXPECT_EQ(c->text->color, buttonCaptions::kDimmedText);
  SButton* fire = me->prButton.get();
  EXPECT_TRUE(fire->Enable());
  EXPECT_EQ(fire->sr->color.a, 1) << "an unused button stays bright";

  // The next turn of the player brings them back.
  me->UseAp(-me->Ap);
  // No end-turn key is pressed; with its AP gone the player's turn passes on by itself. Waiting
  // for the turn number alone could succeed at once, while it is still 0, so the wait also asks
  // for the button to be enabled again.
  ASSERT_TRUE(b.Until([&] { return b.director()->Trun == 0 && guard->Enable(); }, 3000));
  // The wait ends as soon as the button is enabled. The extra frames let its colour get back to
  // full white, which is compared exactly.
  b.Frames(10);
  EXPECT_EQ(guard->sr->color, Color::white());
}

TEST(HudScenario, EveryEnemyWearsItsLifeBar) {
  ScenarioBattle b;
  b.StartBattle(1);
  std::vector<ball*> enemies = b.Enemies();
  ASSERT_FALSE(enemies.empty());
  for (ball* e : enemies) {
    ASSERT_TRUE(e->bossLifeObj) << e->templateName << " has no bar";
    EXPECT_TRUE(e->bossLifeObj->activeSelf()) << e->templateName;
    ASSERT_TRUE(e->lifeBarRenderer) << e->templateName;
    EXPECT_EQ(e->lifeBarRenderer->enabled(), e->renderer->enabled())
        << e->templateName << ": the bar shows exactly when the enemy does";
  }
  ball* e = enemies[0];
  // A quarter of the life must leave a quarter of the bar: 5 / 4 = 1.25 in local scale after one
  // frame.
  e->life = e->maxLife / 4;
  b.Frames(1);
  float full = 5;  // the bar's length at full life, in its own units
  EXPECT_NEAR(e->bossLifeObj->transform().localScale.x, full / 4, 1e-3f);
  nlohmann::json hud = BattleDump(*b.w)["hud"];
  ASSERT_EQ(hud["enemyBars"].size(), b.Enemies().size());
}

TEST(HudScenario, AnArrowPointsTowardAnEnemyOutOfView) {
  ScenarioBattle b;
  b.StartBattle(1);
  ball* me = b.Player();
  std::vector<ball*> enemies = b.Enemies();
  ASSERT_TRUE(me && !enemies.empty());
  auto* markers = b.director()->GetComponent<enemyMarkers>();
  ASSERT_TRUE(markers);
  // Every enemy close by, one far above the player: seen (a unit in its hit flash always is).
  for (ball* e : enemies) e->transform().SetPosition(me->transform().position());
  ball* far = enemies[0];
  Vector3 away = b.director()->mainCamera->transform().position();
  // Moves the far enemy in the plane and keeps its own depth. The physics body is set along with
  // the transform so that the two agree when the next frame runs, and the hit time is renewed so
  // that the enemy still counts as seen.
  auto place = [&](Vector3 p) {
    far->transform().SetPosition({p.x, p.y, far->transform().position().z});
    if (Rigidbody2D* body = far->body()) body->SetPosition(p.xy());
    far->hitTime = 30;
  };
  // 40 units along the camera's up direction is far outside a view whose half height is 2.72, and
  // straight up makes the expected heading 0.
  place(away + b.director()->mainCamera->transform().up() * 40);
  b.Frames(2);
  // Checked first because the arrow is wanted for an enemy that is seen; without this a missing
  // arrow could simply mean a hidden enemy.
  ASSERT_TRUE(far->lookFlag);
  ASSERT_EQ(markers->arrows().size(), 1u);
  enemyMarkers::Arrow a = markers->arrows()[0];
  EXPECT_GT(a.position.y, 2.72f - enemyMarkers::kMargin - 0.05f) << "at the top edge";
  EXPECT_NEAR(a.position.x, 0, 0.3f);
  EXPECT_NEAR(std::remainder(a.heading, 360.0f), 0, 8) << "pointing up, toward it";
  nlohmann::json hud = BattleDump(*b.w)["hud"];
  ASSERT_EQ(hud["enemyArrows"].size(), 1u);
  int shown = 0;
  // Pictures stay in the list when they are not needed and are only switched off, so the enabled
  // ones are counted, not the list's size.
  for (const Ref<SpriteRenderer>& r : markers->pictures())
    if (SpriteRenderer* sr = r.get(); sr && sr->enabled()) {
      ++shown;
      // Arrow positions are measured from the view's centre, so the interface camera's position is
      // taken off before comparing.
      Vector3 p = sr->transform().position() - b.director()->uiCamera->transform().position();
      EXPECT_NEAR(p.y, a.position.y, 1e-3f) << "the picture sits where the arrow is";
    }
  EXPECT_EQ(shown, 1);

  // Back in view: the arrow goes.
  place(me->transform().position());
  b.Frames(2);
  EXPECT_TRUE(markers->arrows().empty());
  for (const Ref<SpriteRenderer>& r : markers->pictures()) EXPECT_FALSE(r->enabled());
}

// Gives "" when there is no marker, no renderer or no sprite, so a comparison with a sprite name
// fails cleanly in each case.
std::string MarkerLook(const Ref<GameObject>& marker) {
  GameObject* o = marker.get();
  SpriteRenderer* sr = o ? o->GetComponent<SpriteRenderer>() : nullptr;
  return sr && sr->sprite ? sr->sprite->name : "";
}

TEST(HudScenario, AnEnemysAimNeverDressesTheOwnCraftAsAnEnemy) {
  ScenarioBattle b;
  b.StartBattle(1);
  ball* me = b.Player();
  std::vector<ball*> enemies = b.Enemies();
  ASSERT_TRUE(me && !enemies.empty());
  // The player's own aim on an enemy keeps the red brackets.
  for (ball* e : enemies) e->lookFlag = true;
  // The enemy is put 2.5 units straight ahead of the craft, where the player's aim can lock on to
  // it. All enemies were marked as seen just before, so sight does not decide the outcome.
  enemies[0]->transform().SetPosition(me->transform().position() + me->transform().up() * 2.5f);
  ASSERT_TRUE(b.Until([&] { return static_cast<bool>(me->lockonObj); }, 10));
  EXPECT_EQ(MarkerLook(me->lockonObj), "fx/lockon");

  b.SpendSlot();
  ASSERT_TRUE(b.Until([&] { return b.director()->Trun != 0; }, 30));
  ball* aiming = nullptr;
  ASSERT_TRUE(b.Until(
      [&] {
        for (ball* e : b.Enemies()) {
          // The target is set again on each check, so an enemy that picks another target between
          // frames is turned back to the player. The enemies are also fetched anew each time
          // instead of being kept across frames.
          e->tgtBall = me;
          if (e->lockonObj) aiming = e;
        }
        return aiming != nullptr;
      },
      300));
  EXPECT_EQ(MarkerLook(aiming->lockonObj), "battleui/threat") << "an amber ring, not the enemies' brackets";
}

// The edge is made of eight darker copies of the text set in a ring beneath the number. Each copy
// must carry the same text, hang under the number and sit at the same distance from it.
TEST(HudScenario, DamageNumbersHaveADarkEdge) {
  ScenarioBattle b;
  b.StartBattle(1);
  ball* e = b.Enemies().at(0);
  DamegeInfo hit(101, ClassTool::AddArrow(0, 10), DefAction::None);
  e->SetAcc(hit);
  b.Frames(1);
  std::vector<damegeView*> numbers = b.w->FindObjectsOfType<damegeView>();
  ASSERT_FALSE(numbers.empty()) << "the hit shows its number";
  for (damegeView* v : numbers) {
    auto* number = v->GetComponent<TextMesh>();
    ASSERT_EQ(v->outline().size(), 8u);
    Vector2 spread{0, 0};
    for (const Ref<TextMesh>& r : v->outline()) {
      TextMesh* t = r.get();
      ASSERT_TRUE(t);
      EXPECT_EQ(t->text, number->text);
      EXPECT_LT(t->sortingOrder, number->sortingOrder) << "beneath the number";
      EXPECT_EQ(t->transform().parent(), &v->transform()) << "shrinks away with it";
      Vector3 off = t->transform().localPosition;
      EXPECT_NEAR(std::hypot(off.x, off.y), damegeView::kOutlineWidth, 1e-4f);
      // Offsets spread evenly round the number cancel out, as (w, 0) and (-w, 0) do, so the sum
      // must end at zero. Copies bunched on one side would leave a remainder.
      spread = {spread.x + off.x, spread.y + off.y};
      // Reads on the reddest ground: a red craft, the hit flash.
      EXPECT_GE(hud::ContrastRatio(t->color, {1, 0, 0}), hud::kMinContrast);
      EXPECT_GE(hud::ContrastRatio(t->color, {1, 0.3f, 0.4f}), hud::kMinContrast);
    }
    EXPECT_NEAR(spread.x, 0, 1e-4f) << "all round, not to one side";
    EXPECT_NEAR(spread.y, 0, 1e-4f);
  }
  // A text number (a word instead of a figure) gets the same edge.
  numbers[0]->SetText("GUARD");
  // No frame runs after SetText, so the copies must take the new word within that call.
  for (const Ref<TextMesh>& r : numbers[0]->outline()) EXPECT_EQ(r->text, "GUARD");
}

TEST(HudScenario, TheSightSweepIsASoftBeam) {
  ScenarioBattle b;
  b.StartBattle(1, 0);
  LineRenderer* line = b.director()->lineRenderer.get();
  auto* beam = b.director()->GetComponent<sightBeam>();
  ASSERT_TRUE(line && beam);
  ASSERT_TRUE(b.Until([&] { return line->enabled(); }, 60));
  // Line widths are in world units, so they are multiplied by the pixels per unit to be judged as
  // seen: at 100 pixels per unit a width of 0.4 would be 40 pixels.
  float ppu = b.director()->mainCamera->pixelsPerUnit();
  // Point 0 is the far end, point 1 the craft.
  EXPECT_GT(line->startWidth * ppu, 40) << "wide far out, not a 1-pixel line";
  EXPECT_GT(line->endWidth * ppu, 3);
  EXPECT_EQ(line->startColor.a, 0) << "fades out toward its far end";
  EXPECT_GT(line->endColor.a, 0.2f);
  EXPECT_LT(line->endColor.a, 1) << "see-through, a beam of light";
  LineRenderer* halo = beam->halo();
  ASSERT_TRUE(halo);
  EXPECT_TRUE(halo->enabled());
  // Both lines must share the same points, or the wider, fainter halo would drift off the beam it
  // is meant to soften.
  EXPECT_EQ(halo->points, line->points) << "the halo follows the sweep";
  EXPECT_GT(halo->startWidth, line->startWidth);
  EXPECT_LT(halo->endColor.a, line->endColor.a) << "fainter than the beam: a soft edge";
  EXPECT_LT(halo->sortingOrder, line->sortingOrder);
  // On the enemies' turn both go.
  b.Player()->UseAp(-2000);
  b.Frames(2);
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(halo->enabled());
}

TEST(HudScenario, AfterAShotTheCameraComesBackToTheActingCraft) {
  ScenarioBattle b;
  b.StartBattle(1);
  ball* me = b.Player();
  ASSERT_TRUE(me);
  // Nothing in the way: the enemies far behind, so the shot flies its whole life.
  for (ball* e : b.Enemies()) {
    // The body is moved together with the transform, as physics holds a position of its own.
    Vector3 behind = me->transform().position() - me->transform().up() * 30;
    e->transform().SetPosition(behind);
    if (Rigidbody2D* body = e->body()) body->SetPosition(behind.xy());
  }
  b.Key(KeyCode::X);
  std::vector<commonShot*> shots = b.w->FindObjectsOfType<commonShot>();
  ASSERT_FALSE(shots.empty()) << "the sub weapon fired";
  // Held as a Ref and not as a raw pointer because the shot may be destroyed while the frames run;
  // the later check on it relies on that.
  Ref<commonShot> shot = shots[0];
  Camera* cam = b.director()->mainCamera.get();
  // Measures in the plane only, since the camera stands at another depth than the craft.
  auto away = [&] {
    Vector3 c = cam->transform().position(), p = me->transform().position();
    return std::hypot(c.x - p.x, c.y - p.y);
  };
  b.Frames(22);
  EXPECT_GT(away(), 2.4f) << "at first the camera follows the shot (it rests 2.1 ahead of the craft)";
  b.Frames(20);
  ASSERT_TRUE(shot) << "the shot still flies";
  Vector3 s = shot->transform().position(), p = me->transform().position();
  // This gives the next check its meaning: with the shot more than 7 away and the camera within
  // 3.5 of the craft, the camera can't still be with the shot.
  ASSERT_GT(std::hypot(s.x - p.x, s.y - p.y), 7) << "far from the craft";
  EXPECT_LT(away(), 3.5f) << "while it flies on, the camera comes back to the craft";
}

// The dump's figures are compared with the texts on the screen and not with the craft's values, so
// the two can't drift apart unnoticed. The keyboard flag is true because no tap has come in.
TEST(HudScenario, DumpShowsWhatTheHudShows) {
  ScenarioBattle b;
  b.StartBattle(1);
  nlohmann::json hud = BattleDump(*b.w)["hud"];
  EXPECT_EQ(hud["life"], TextOf(b, "lifeView"));
  EXPECT_EQ(hud["ap"], TextOf(b, "Score"));
  EXPECT_EQ(hud["guardLabel"], "GUARD");
  EXPECT_EQ(hud["lifeLabel"], "LIFE");
  EXPECT_EQ(hud["buttons"]["def1"]["caption"], "300 AP  [C]");
  EXPECT_EQ(hud["buttons"]["def1"]["enabled"], true);
  EXPECT_EQ(hud["keyboard"], true);
}

}  // namespace
}  // namespace halvion::testing
