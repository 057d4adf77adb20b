/*
 * Makes the shot behaviours, along with a few other battle components, known to the registry by
 * content name. ShotFields binds the fields declared in commonShot to the builder of a type
 * derived from it and hands the same builder back, so the type's own fields can be chained after
 * the shared ones. RegisterShotComponents takes the types in turn: register, bind the shared
 * record where the type gets it, then add the extras.
 */
#include "battle/shots/register_shots.h"

#include "battle/hud/damege_view.h"
#include "battle/hud/gauge.h"
#include "battle/shots/barrier.h"
#include "battle/shots/bom.h"
#include "battle/shots/claster.h"
#include "battle/shots/common_shot.h"
#include "battle/shots/dengeki.h"
#include "battle/shots/hakugeki.h"
#include "battle/shots/ken.h"
#include "battle/shots/laser.h"
#include "battle/shots/lockon.h"
#include "battle/shots/m_missile.h"
#include "battle/shots/mega.h"
#include "battle/shots/missile.h"
#include "battle/shots/ray_bullet.h"
#include "battle/shots/ray_shot.h"
#include "battle/shots/ring.h"
#include "battle/shots/shot.h"
#include "battle/shots/slash.h"
#include "battle/shots/top_shot.h"
#include "battle/shots/wait_effect.h"
#include "platform/content/registry.h"

namespace halvion {

namespace {
// The shared record's fields, for every shot behaviour.
template <class T>
ComponentRegistry::Builder<T>& ShotFields(ComponentRegistry::Builder<T>& b) {
  // Fields of the base record, bound for the derived behaviour T.
  auto f = [&b]<class M>(const char* name, M commonShot::*member) { b.template Field<M>(name, member); };
  // The string is the key used by content and the member pointer is the C++ side, so renaming a
  // member must leave its string alone. A new field of the base record needs a line here to be
  // bound for the types that go through ShotFields.
  f("name", &commonShot::name_);
  f("nameEn", &commonShot::nameEn);
  f("info", &commonShot::info);
  f("type", &commonShot::type);
  // The launch force. Shot adds it to the body once in SetUp, while ring gives only an eighth of
  // it as an impulse. The loaded value is replaced when Shot aims at a target or waitEffect
  // releases the shot: both compute it afresh from heading and speed.
  f("acc", &commonShot::acc);
  f("ExplPrefab", &commonShot::ExplPrefab);
  f("FirePrefab", &commonShot::FirePrefab);
  f("Fire2Prefab", &commonShot::Fire2Prefab);
  f("rapid", &commonShot::rapid);
  f("speed", &commonShot::speed);
  f("size", &commonShot::size);
  f("lostTime", &commonShot::lostTime);
  f("damege", &commonShot::damege);
  f("hitBack", &commonShot::hitBack);
  f("defAction", &commonShot::defAction);
  f("hitDestroy", &commonShot::hitDestroy);
  f("oneShot", &commonShot::oneShot);
  f("round", &commonShot::round);
  // A value of -1 means no sound, which waitEffect::Release checks before playing it for the shot
  // it lets go.
  f("playSE", &commonShot::playSE);
  f("expSE", &commonShot::expSE);
  f("endExpl", &commonShot::endExpl);
  f("explMe", &commonShot::explMe);
  f("fall", &commonShot::fall);
  f("reloadTime", &commonShot::reloadTime);
  f("EffectPrefab", &commonShot::EffectPrefab);
  f("effectSize", &commonShot::effectSize);
  f("bure", &commonShot::bure);
  f("imageColor", &commonShot::imageColor);
  // When this is empty, a plain Shot may go frame-idle once its camera time is over; with pictures
  // in it, the frame hooks keep running.
  f("anmSp", &commonShot::anmSp);
  f("anmIntval", &commonShot::anmIntval);
  return b;
}
}  // namespace

// ShotFields takes its builder by non-const reference, so the builders passed to it are first held
// in named locals.
void RegisterShotComponents(ComponentRegistry& registry) {
  auto plain = registry.Register<commonShot>("commonShot");
  ShotFields(plain);
  auto shot = registry.Register<Shot>("Shot");
  ShotFields(shot).Field("autoTaget", &Shot::autoTaget);
  auto top = registry.Register<TopShot>("TopShot");
  ShotFields(top);
  auto missile = registry.Register<Missile>("Missile");
  ShotFields(missile)
      .Field("smookPrefab", &Missile::smookPrefab)
      .Field("homing", &Missile::homing)
      .Field("force", &Missile::force);
  auto mmissile = registry.Register<MMissile>("MMissile");
  ShotFields(mmissile).Field("smookPrefab", &MMissile::smookPrefab);
  auto mega = registry.Register<Mega>("Mega");
  ShotFields(mega)
      .Field("smookPrefab", &Mega::smookPrefab)
      .Field("homing", &Mega::homing)
      .Field("force", &Mega::force);
  auto boomerang = registry.Register<ring>("ring");
  ShotFields(boomerang);
  auto self = registry.Register<hakugeki>("hakugeki");
  ShotFields(self).Field("pattern", &hakugeki::pattern);
  auto cluster = registry.Register<claster>("claster");
  ShotFields(cluster).Field("clasterPrefab", &claster::clasterPrefab);
  auto delayed = registry.Register<waitEffect>("waitEffect");
  // waitTime counts physics steps, not seconds, and stays at 60 unless content sets it.
  ShotFields(delayed)
      .Field("clasterPrefab", &waitEffect::clasterPrefab)
      .Field("waitTime", &waitEffect::waitTime);
  // These are registered without ShotFields, so content keys such as "speed" or "damege" are not
  // bound for them here.
  registry.Register<lockon>("lockon");
  registry.Register<Bom>("Bom");
  registry.Register<damegeView>("damegeView");
  registry.Register<gauge>("gauge").Field("bar", &gauge::bar);
  // The chain, the ray, the beam, the blade, the slash and the barrier.
  auto chain = registry.Register<dengeki>("dengeki");
  ShotFields(chain).Field("Obj", &dengeki::Obj).Field("fst", &dengeki::fst);
  auto ray = registry.Register<RayShot>("RayShot");
  ShotFields(ray).Field("spriteImage", &RayShot::spriteImage);
  registry.Register<RayBullet>("RayBullet");
  auto beam = registry.Register<laser>("laser");
  ShotFields(beam).Field("anm", &laser::anm);
  auto blade = registry.Register<Ken>("Ken");
  ShotFields(blade).Field("r", &Ken::r).Field("fst", &Ken::fst);
  auto cut = registry.Register<slash>("slash");
  // The slash's own "drag given" flag: content that loads it as true makes the slash skip its
  // forward pull.
  ShotFields(cut).Field("fst", &slash::fst);
  auto shield = registry.Register<Barrier>("Barrier");
  ShotFields(shield)
      .Field("pattern", &Barrier::pattern)
      .Field("r", &Barrier::r)
      .Field("fst", &Barrier::fst)
      .Field("speedPr", &Barrier::speedPr);
}

}  // namespace halvion
