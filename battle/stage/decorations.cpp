/*
 * Moves and fades the stage's scenery, mostly through small Update steps or tweens started in
 * Start. Two of the types share the host's scroll speed: scrool reads it to move its tile, and
 * scroolStop lowers or raises it depending on how many crafts are still in the battle. The
 * tween-driven marks carry on through completion callbacks, which start the next stage or remove
 * the object.
 */
#include "battle/stage/decorations.h"

#include <cmath>

#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "platform/random.h"
#include "platform/render/renderable.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "platform/tween/tween.h"
#include "state/class_tool_vectors.h"
#include "state/global_param.h"

namespace halvion {

namespace {
constexpr float kPulseTime = 1.1f;
constexpr float kWideScreen = 850;  // screen widths above this stretch the tiles
constexpr float kGreyFloor = 0.7f;
}  // namespace

void BindDecorations(ComponentRegistry& registry) {
  registry.Register<stageRot>("stageRot");
  registry.Register<stageUpDwon>("stageUpDwon").Field("c", &stageUpDwon::c);
  registry.Register<Rot>("Rot").Field("Add", &Rot::Add);
  // Only the starting heading is bound; the two turning rates are rolled in Start, which would
  // overwrite loaded values anyway.
  registry.Register<Meteo>("Meteo").Field("rot", &Meteo::rot);
  registry.Register<kubi>("kubi");
  registry.Register<backg>("backg").Field("speed", &backg::speed);
  registry.Register<scrool>("scrool");
  registry.Register<scroolStop>("scroolStop");
  registry.Register<laderPoint>("laderPoint");
  registry.Register<BackDark>("BackDark");
  registry.Register<SpChange>("SpChange").Field("sprite", &SpChange::sprite);
}

void stageRot::Start() {
  Tween::ScaleTo(gameObject(), Axes{.y = 0.0f},
                 {.time = kPulseTime, .easetype = EaseType::easeInBack, .looptype = LoopType::loop});
}

// A fixed step per frame, not scaled by the frame time as Rot's is.
void stageRot::Update() { transform().localRotation += 100; }

// Adding cos(c) * 0.005 while c grows by 0.01 sums to about 0.5 * sin(c), which is where the
// half-unit swing comes from. One full bob takes about 628 frames, whatever their length.
void stageUpDwon::Update() {
  transform().localPosition.y += std::cos(c) * 0.005f;
  c += 0.01f;
}

void Rot::Update() { transform().localRotation += Add * Time::deltaTime(); }

void Meteo::Start() {
  kaiten = 10 + Random::Range(0.0f, 20.0f);
  r = 10 + Random::Range(0.0f, 20.0f);
}

// The heading turns by 10 to 30 degrees per second, as rolled in Start, while the drift step of dt
// / 7 comes to about 0.14 units per second.
void Meteo::Update() {
  float dt = Time::deltaTime();
  rot += dt * kaiten;
  transform().Translate(ClassTool::AddArrow3d(rot, dt / 7));
  transform().localRotation += r * dt;
}

void kubi::Start() {
  Tween::AlphaTo(
      gameObject(), 0.5f,
      {.time = 5, .easetype = EaseType::easeInOutCubic, .looptype = LoopType::pingPong, .onComplete = [this] {
         CompleteHandler2();
       }});
}

// Completion of the fade leads here, and completion of this turn calls Start again, so the
// callbacks form a loop.
void kubi::CompleteHandler2() {
  Tween::RotateTo(gameObject(), 0, {.time = 2, .easetype = EaseType::easeOutBounce, .onComplete = [this] {
                                      CompleteHandler();
                                    }});
}

void kubi::CompleteHandler() { Start(); }

void backg::Update() {
  auto* r = GetComponent<Renderable>();
  if (!r) return;
  float t = Time::time() * speed;
  // Only the fraction of t is used, so the offset stays above -1 and at most 0 however long the
  // game runs: t = 2.25 gives -0.25.
  Vector2 offset{-(t - std::floor(t)), 0};
  if (auto m = r->sharedMaterial())
    m->SetMainTextureOffset(offset);
  else
    r->material().SetMainTextureOffset(offset);
}

void scrool::Start() {
  if (auto* sr = GetComponent<SpriteRenderer>()) spriteSize = sr->bounds().size();
  count = 4;
  colorCount = 1;
  // Only x is stretched, so the height measured above stays right for the wrap: a width of 1020
  // gives a scale of 1.2.
  if (GlobalParam* record = GlobalParam::GetInstance(); record && record->width > kWideScreen)
    transform().localScale.x = record->width / kWideScreen;
}

void scrool::Update() {
  float dt = Time::deltaTime();
  if (dt <= 0) return;  // paused
  BattleHost* host = FindBattleHost(world());
  Vector3 p = transform().position();
  if (host) {
    p.y -= host->ScrollSpeed() * kScrollRate * dt;
    // The tile wraps once its top edge is below the camera's lower edge. It rises by the height of
    // the whole loop less 0.01, leaving a slight overlap instead of a seam: a height of 10 with 4
    // tiles moves it up 39.99.
    if (host->MinWorldPoint().y > p.y + spriteSize.y / 2) p.y += spriteSize.y * count - 0.01f;
    transform().SetPosition(p);
  }
  // Loses 0.1 per second, so the grey goes from 1 to its floor of 0.7 in about three seconds.
  colorCount = std::max(kGreyFloor, colorCount - 0.1f * dt);
  if (auto* sr = GetComponent<SpriteRenderer>())
    sr->color = {colorCount, colorCount, colorCount, sr->color.a};
}

void scroolStop::Update() {
  BattleHost* host = FindBattleHost(world());
  if (!host) return;
  int crafts = 0;
  // Roster entries that are gone, are not a ball, have no life left or are escaping do not count.
  for (const Ref<baseUnit>& u : host->Roster())
    if (auto* b = dynamic_cast<ball*>(u.get());
        b && b->alive() && b->life > 0 && b->enemyAction != EnemyAction::Esc)
      ++crafts;
  float dt = Time::deltaTime();
  if (crafts > 1) {
    host->SetScrollSpeed(std::max(0.0f, host->ScrollSpeed() - dt));
  } else {
    // s is kept uncapped for the test below, since the capped speed could never exceed 1. The
    // speed recovers by 1 per second, and this object goes once full scroll is passed.
    float s = host->ScrollSpeed() + dt;
    host->SetScrollSpeed(std::min(s, 1.0f));
    if (s > 1) world().Destroy(&gameObject());
  }
}

void laderPoint::Start() {
  // Hides the renderers rather than the object itself, and Appear switches them back on after its
  // wait.
  for (Renderable* r : gameObject().GetComponentsInChildren<Renderable>(true)) r->SetEnabled(false);
  StartCoroutine(Appear());
}

Routine laderPoint::Appear() {
  co_await Wait{0.7f};
  for (Renderable* r : gameObject().GetComponentsInChildren<Renderable>(true)) r->SetEnabled(true);
  // The fade begins 0.7 s after the start and takes 1.7 s, so the mark is removed after about 2.4
  // s.
  Tween::AlphaTo(gameObject(), 0, {.time = 1.7f, .easetype = EaseType::easeInOutBounce, .onComplete = [this] {
                                     CompleteHandler();
                                   }});
}

void laderPoint::CompleteHandler() { world().Destroy(&gameObject()); }

void BackDark::Start() { Tween::AlphaTo(gameObject(), 0.5f, {.time = 2}); }

void SpChange::Start() {
  // With no replacement named, the original picture stays in every language.
  if (System::IsJapanese() || sprite.empty()) return;
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetSprite(sprite);
}

}  // namespace halvion
