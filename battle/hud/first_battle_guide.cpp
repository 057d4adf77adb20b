#include "battle/hud/first_battle_guide.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/control/autoplay.h"
#include "battle/control/battle_layout.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "ui/class_tool_text.h"
#include "ui/s_button.h"
#include "ui/yubi.h"

namespace halvion {
namespace {
// Where the thrust finger points: inside the move stick's half, clear of the buttons.
constexpr Vector3 kStickAt{-1.6f, -1.1f, 0};
// The skip arrow and the step's line, at the top of the battle view.
constexpr Vector3 kSkipAt{0.9f, 2.3f, 0};
constexpr Vector3 kTextAt{0, 1.45f, 0};
// On a view taller than 4:3 the top row is full (the panel, share, pause): the arrow goes into
// the top-right corner under the pause button instead and the line under it, placed and grown
// as the HUD pieces are.
constexpr Vector2 kSkipInCorner{4.15f, 1.25f};
constexpr float kTextUnderCorner = 0.7f;
// The part of the view's width the step's line may take: a narrow view still holds it whole.
constexpr float kTextWidth = 0.92f;
// Finger animations: a nudge up from below for the drag, a tap for the buttons.
constexpr int kDragPattern = 10;
constexpr int kTapPattern = 0;
constexpr int kBlinkPattern = 12;

const char* kJp[] = {"", "画面の左下をドラッグして進もう", "武器ボタンで撃とう", "防御か回避の構えをとろう",
                     "ターン終了ボタンで手番を渡そう"};
const char* kEn[] = {"", "Drag in the lower left of the screen to thrust", "Press a weapon button to fire",
                     "Take a stance: guard or evade", "End the turn with this button"};
const char* kButton[] = {"", "", "pr", "def1", "trunEnd"};
}  // namespace

const char* firstBattleGuide::StepName(int s) {
  static const char* names[] = {"waiting", "thrust", "fire", "stance", "turnEnd", "done"};
  return s >= 0 && s <= Done ? names[s] : "?";
}

void firstBattleGuide::Start() {
  if (control::Autoplay() || PreferenceStore::Global().GetInt(kStoreKey) != 0) step = Done;
}

Vector3 firstBattleGuide::Target(int s) const {
  if (s == Thrust) return kStickAt;
  GameObject* button = world().Find(kButton[s]);
  return button ? button->transform().position() : kStickAt;
}

void firstBattleGuide::Place(bool always) {
  BattleHost* host = FindBattleHost(world());
  Camera* ui = host ? host->InterfaceCamera() : nullptr;
  if (!ui || Screen::height() <= 0) return;
  const float halfHeight = ui->orthographicSize;
  const float halfWidth =
      halfHeight * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  if (!always && std::abs(halfWidth - placedFor_.x) < 1e-4f && std::abs(halfHeight - placedFor_.y) < 1e-4f)
    return;
  placedFor_ = {halfWidth, halfHeight};
  const float scale = layout::HudScale(halfWidth, halfHeight);
  const bool tall = halfHeight > halfWidth * layout::kTallestView + 1e-4f;
  if (GameObject* s = skip_.get()) {
    const Vector2 at =
        tall ? layout::Anchored(kSkipInCorner, layout::Edge::Right, halfWidth, halfHeight, scale)
             : Vector2{kSkipAt.x, kSkipAt.y};
    s->transform().SetPosition({at.x, at.y, kSkipAt.z});
    s->transform().localScale = {scale, scale, 1};
  }
  if (GameObject* t = text_.get()) {
    // Under the top panel (under the arrow on a tall view), keeping its distance to the top
    // as the panel does.
    const Vector2 authored{kTextAt.x, tall ? kTextUnderCorner : kTextAt.y};
    const float y = layout::Anchored(authored, layout::Edge::Left, halfWidth, halfHeight, scale).y;
    t->transform().SetPosition({kTextAt.x, y, kTextAt.z});
    t->transform().localScale = {scale, scale, 1};
    if (auto* mesh = t->GetComponent<TextMesh>()) mesh->maxWidth = 2 * halfWidth * kTextWidth / scale;
  }
}

void firstBattleGuide::Show(bool on) {
  if (on == shown_) return;
  shown_ = on;
  for (GameObject* o : {finger_.get(), skip_.get(), text_.get()})
    if (o) o->SetActive(on);
}

void firstBattleGuide::Enter(int next, ball& craft) {
  for (GameObject* o : {finger_.get(), text_.get()})
    if (o) world().Destroy(o);
  step = next;
  ++stepsShown;
  moveMark_ = craft.moveTime;
  if (GameObject* f = world().Instantiate("yubi", Target(next), 0)) {
    if (auto* y = f->GetComponent<yubi>()) y->pattern = next == Thrust ? kDragPattern : kTapPattern;
    finger_ = f;
  }
  if (GameObject* t = world().Instantiate("guideText", kTextAt, 0)) {
    if (auto* mesh = t->GetComponent<TextMesh>()) mesh->text = ClassTool::JpEn(kJp[next], kEn[next]);
    text_ = t;
  }
  if (!skip_)
    if (GameObject* s = world().Instantiate("guideSkip", kSkipAt, 0)) {
      if (auto* y = s->GetComponent<yubi>()) y->pattern = kBlinkPattern;
      skip_ = s;
    }
  shown_ = true;
  Place(true);
}

void firstBattleGuide::Finish(bool skip) {
  for (GameObject* o : {finger_.get(), skip_.get(), text_.get()})
    if (o) world().Destroy(o);
  step = Done;
  skipped = skip;
  PreferenceStore::Global().SetInt(kStoreKey, 1);
  PreferenceStore::Global().Save();
}

bool firstBattleGuide::StepDone(ball& craft) {
  switch (step) {
    case Thrust:
      return craft.moveTime != moveMark_ || craft.oldPosLeft != Vector2{0, 0};
    case Fire: {
      SButton* pr = craft.prButton.get();
      SButton* sub = craft.subButton.get();
      return (pr && pr->Push()) || (sub && sub->Push()) || Input::GetKey("space");
    }
    case Stance:
      return craft.defAction != DefAction::None;
    default:
      return false;
  }
}

void firstBattleGuide::Update() {
  if (step == Done) return;
  BattleHost* host = FindBattleHost(world());
  ball* craft = host ? dynamic_cast<ball*>(host->Followed()) : nullptr;
  const bool playerTurn = craft && host->Fighting() && !host->Frozen() && host->ActingSlot() == 0;
  if (step == TurnEnd && craft && host->Fighting() && host->ActingSlot() != 0) {
    Finish(false);  // the turn passed
    return;
  }
  if (!playerTurn) {
    Show(false);
    return;
  }
  if (step == Waiting) {
    Enter(Thrust, *craft);
    return;
  }
  Show(true);
  Place(false);  // a window resized
  yubi* skip = skip_ ? skip_->GetComponent<yubi>() : nullptr;
  if ((skip && skip->OnePush) || Input::GetKeyDown("backspace")) {
    Finish(true);
    return;
  }
  if (StepDone(*craft)) Enter(step + 1, *craft);
}

nlohmann::json FirstBattleGuideDump(World& world) {
  nlohmann::json j{{"stored", PreferenceStore::Global().GetInt(firstBattleGuide::kStoreKey)}};
  if (auto* g = world.FindObjectOfType<firstBattleGuide>()) {
    j["step"] = firstBattleGuide::StepName(g->step);
    j["stepsShown"] = g->stepsShown;
    j["skipped"] = g->skipped;
  }
  return j;
}

}  // namespace halvion
