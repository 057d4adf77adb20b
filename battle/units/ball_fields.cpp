// A craft's content fields, as its unit templates give them.
#include <nlohmann/json.hpp>

#include "battle/units/amy.h"
#include "battle/units/ball.h"
#include "platform/content/registry.h"
#include "platform/render/sprite_renderer.h"

namespace halvion {

// The strings are the keys used in the unit templates, so they must stay as spelled, odd ones like
// "tagetPos" too; a member can be renamed freely if its key is kept. Delay is a count of physics
// steps: FixedUpdate lowers it by one each time, starts Appear on the step from 0 to -1, and
// Update works only below -4. A template value under 0 therefore never reaches that start of
// Appear.
void ball::Bind(ComponentRegistry& registry) {
  // Key and member differ in one place: "name" fills name_. maxLife divides the life bar widths,
  // so a unit that shows a bar needs it above zero.
  registry.Register<ball>("ball")
      .Field<int>("Type", &ball::Type)
      .Field("name", &ball::name_)
      .Field("nameEn", &ball::nameEn)
      .Field("info", &ball::info)
      .Field("infoEn", &ball::infoEn)
      .Field("shape", &ball::shape)
      .Custom("objectName",
              [](ball& b, const nlohmann::json& v, FieldContext& ctx) {
                // Two is the limit because the collision handlers compare a touched body's tag
                // with objectName[0] and objectName[1] only. A longer list or a plain string stops
                // loading with the place in the content.
                if (!v.is_array() || v.size() > 2)
                  throw ContentError(ctx.where + ": expected up to two tags");
                // A shorter list overwrites only the leading tags: one entry leaves objectName[1]
                // as it was, and an empty list changes nothing. An entry that is not a string
                // makes the JSON library throw.
                for (size_t i = 0; i < v.size(); ++i) b.objectName[i] = v[i].get<std::string>();
              })
      .Field<float>("maxLife", &ball::maxLife)
      .Field<float>("life", &ball::life)
      .Field<float>("hokakuRitu", &ball::hokakuRitu)
      .Field<bool>("lookFlag", &ball::lookFlag)
      .Field<int>("lookRange", &ball::lookRange)
      .Field("Delay", &ball::Delay)
      .Field("level", &ball::level)
      .Field("Rare", &ball::Rare)
      .Field("MaxAp", &ball::MaxAp)
      .Field("turnSpeed", &ball::turnSpeed)
      .Field("speed", &ball::speed)
      .Field("cpu", &ball::cpu)
      .Field("zakoFlag", &ball::zakoFlag)
      .Field("boss", &ball::boss)
      .Field("barrier", &ball::barrier)
      .Field("cost", &ball::cost)
      .Field("Armor", &ball::Armor)
      .Field("attackRange", &ball::attackRange)
      .Field("kaihiRitu", &ball::kaihiRitu)
      .Field("bougyoRitu", &ball::bougyoRitu)
      .Field("miniObj", &ball::miniObj)
      .Field("mutekiTime", &ball::mutekiTime)
      .Field("utikaesiFlag", &ball::utikaesiFlag)
      .Field("eyeFlag", &ball::eyeFlag)
      .Field("backFireFlag", &ball::backFireFlag)
      .Field("myColor", &ball::myColor)
      .Field("anm", &ball::anm)
      .Field("anmSp", &ball::anmSp)
      .Field("anmActionSp", &ball::anmActionSp)
      .Field("anmIntval", &ball::anmIntval)
      .Field("prBullet", &ball::prBullet)
      .Field("subBullet", &ball::subBullet)
      .Field("matBullet", &ball::matBullet)
      .Field("sideBullet", &ball::sideBullet)
      .Field("nearBullet", &ball::nearBullet)
      .Field("prWaza", &ball::prWaza)
      .Field("subWaza", &ball::subWaza)
      .Field("sideWaza", &ball::sideWaza)
      .Field("nearWaza", &ball::nearWaza)
      .Field("moveAp", &ball::moveAp)
      .Field("prAp", &ball::prAp)
      .Field("subAp", &ball::subAp)
      .Field<float>("bodySize", &ball::bodySize)
      .Field<int>("speedLevel", &ball::speedLevel)
      .Field<int>("damegeLevel", &ball::damegeLevel)
      .Field<int>("rapidLevel", &ball::rapidLevel)
      .Field<float>("freeShot", &ball::freeShot)
      .Field("tagetPos", &ball::tagetPos)
      .Field<int>("finshCount", &ball::finshCount)
      .Field<float>("interval", &ball::interval)
      .Field<float>("startReloadTime", &ball::startReloadTime)
      .Field<int>("oneShot", &ball::oneShot)
      .Field<float>("KasokuCount", &ball::KasokuCount)
      .Field<float>("TaiatariCount", &ball::TaiatariCount)
      .Field<Ref<Amy>>("amy", &ball::amy)
      .Field("modelObj", &ball::modelObj)
      .Field("rd", &ball::rd);
}

}  // namespace halvion
