#include "battle/register_battle.h"

#include <nlohmann/json.hpp>

#include "battle/control/battle_layout.h"
#include "battle/director/main.h"
#include "battle/hud/result_line.h"
#include "battle/shots/common_shot.h"
#include "battle/stage/banners.h"
#include "battle/stage/stage_lr.h"
#include "battle/units/amy.h"
#include "battle/units/ball.h"
#include "platform/content/registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "ui/select_buttons.h"

namespace halvion {

void RegisterBattleComponents(ComponentRegistry& registry) {
  registry.Register<main>("main")
      .Field("maxstage", &main::maxstage)
      .Field("bar", &main::bar)
      .Field("wingmanTrun", &main::wingmanTrun)
      .Field("enemyTrun", &main::enemyTrun)
      .Field("isPmFire", &main::isPmFire)
      .Field("levelSelect", &main::levelSelect)
      .Field("LeftTexture", &main::LeftTexture)
      .Field("StartTexture", &main::StartTexture)
      .Field("RightTexture", &main::RightTexture)
      .Field("MenuTexture", &main::MenuTexture)
      .Field("ResumeTexture", &main::ResumeTexture)
      .Field("LevelTexture", &main::LevelTexture)
      .Field("meteoPrefab", &main::meteoPrefab)
      .Field("dammyPrefab", &main::dammyPrefab)
      .Field("selectButtons", &main::selectButtons);

  registry.Register<battleLayout>("battleLayout");

  registry.Register<ball>("ball")
      .Field<int>("Type", &ball::Type)
      .Field("name", &ball::name_)
      .Field("nameEn", &ball::nameEn)
      .Field("info", &ball::info)
      .Field("infoEn", &ball::infoEn)
      .Field("shape", &ball::shape)
      .Custom("objectName",
              [](ball& b, const nlohmann::json& v, FieldContext& ctx) {
                if (!v.is_array() || v.size() > 2)
                  throw ContentError(ctx.where + ": expected up to two tags");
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

  registry.Register<Amy>("Amy")
      .Field("catapult", &Amy::catapult)
      .Field("No", &Amy::No)
      .Field("cha", &Amy::cha)
      .Field("CoinGet", &Amy::CoinGet);
  registry.Register<stageLR>("stageLR")
      .Field("bgm", &stageLR::bgm)
      .Field("wingman", &stageLR::wingman)
      .Field("encount", &stageLR::encount);
  registry.Register<Encount>("Encount")
      .Field("obj", &Encount::obj)
      .Field("count", &Encount::count)
      .Field("time", &Encount::time)
      .Field("bure", &Encount::bure)
      .Field("sitei", &Encount::sitei)
      .Field("interval", &Encount::interval)
      .Field("lastOne", &Encount::lastOne)
      .Field("Message", &Encount::Message)
      .Field("file", &Encount::file);
  registry.Register<bar>("bar");
  registry.Register<enemyTrun>("enemyTrun");
  registry.Register<resultLine>("resultLine");
}

nlohmann::json BattleDump(World& world) {
  main* director = world.FindObjectOfType<main>();
  if (!director) return nullptr;
  nlohmann::json j;
  j["stagenumber"] = director->stagenumber;
  j["level"] = director->level;
  j["Trun"] = director->Trun;
  j["maxTrun"] = director->maxTrun;
  j["ballnumber"] = director->ballnumber;
  j["ismenu"] = director->ismenu;
  j["isstarted"] = director->isstarted;
  j["ispause"] = director->ispause;
  j["clearFlag"] = director->clearFlag;
  nlohmann::json roster = nlohmann::json::array();
  for (const Ref<baseUnit>& u : director->allBalls) {
    baseUnit* unit = u.get();
    if (!unit || !unit->alive()) continue;
    nlohmann::json e;
    auto* craft = dynamic_cast<ball*>(unit);
    e["template"] = craft && !craft->templateName.empty() ? craft->templateName : unit->gameObject().name;
    e["Type"] = unit->Type;
    e["No"] = unit->No;
    e["life"] = unit->life;
    e["maxLife"] = unit->maxLife;
    e["Ap"] = unit->Ap;
    e["MaxAp"] = craft ? craft->MaxAp : 0;
    Vector3 p = unit->transform().position();
    e["position"] = {p.x, p.y};
    e["heading"] = unit->transform().eulerAngles().z;
    e["enemyAction"] = craft ? static_cast<int>(craft->enemyAction) : 0;
    e["defAction"] = craft ? static_cast<int>(craft->defAction) : 0;
    e["lookFlag"] = unit->lookFlag;
    roster.push_back(e);
  }
  j["roster"] = roster;
  j["shots"] = world.FindObjectsOfType<commonShot>().size();
  return j;
}

}  // namespace halvion
