/*
 * Holds the one shared set of effect templates: Start claims the static instance_ and fills its
 * fields through LoadNamedTemplates, and GetInstance reads it, so callers get null until a Start
 * has run.
 */
#include "state/resources_data.h"

#include "platform/scene/world.h"
#include "state/named_templates.h"

namespace halvion {

Ref<resourcesData> resourcesData::instance_;

resourcesData* resourcesData::GetInstance() { return instance_.get(); }

void resourcesData::Start() {
  // A second component leaves before DontDestroyOnLoad and the load, so its own fields stay empty;
  // read templates through GetInstance, not from a component found in a scene.
  if (instance_.get()) return;
  // Claimed before the load, and the returned count is not used, so the instance stands even when
  // no template was found.
  instance_ = this;
  world().DontDestroyOnLoad(&gameObject());
  // A new TemplateRef member needs its pair here, or it stays empty without a log line.
  LoadNamedTemplates(world(), "resourcesData",
                     {{&damegeViewPrefab, "damegeView"},
                      {&eyePrefab, "SimpleFlame(Red)"},
                      {&SmookPrefab, "Fire_03"},
                      {&defMessage1, "defMsg1"},
                      {&defMessage2, "defMsg2"},
                      {&backAttackMessage, "backAttackMsg"},
                      {&destMessage, "destMsg"},
                      {&captureMessage, "captureOkMsg"},
                      {&defMiniMessage1, "defMiniMsg1"},
                      {&defMiniMessage2, "defMiniMsg2"},
                      {&laderArrowPrefab, "laderArrow"},
                      {&gaugePrefab, "gauge"},
                      {&hitPrefab, "Shockwave"},
                      {&BackLightPrefab, "BackLight"},
                      {&LaderPrefab, "Lader"},
                      {&ShieldPrefab, "DarkCircle01_5sec"},
                      {&baundPrefab, "Flash01"},
                      {&coinPrefab, "coin"},
                      {&backFirePrefab, "Torch(Blue)"},
                      {&sitoPrefab, "sito"},
                      {&slashPrefab, "Slash09_StretchedBillboard"},
                      {&bassPrefab, "bass"},
                      {&lossMsgPrefab, "lossMsg"},
                      {&bigBangPrefab, "Big Bang"},
                      {&refPrefab, "wave"},
                      {&pailPrefab, "PailSpray"},
                      {&explodePrefab, "fx_fire_ball_b"},
                      {&kakuPrefab, "kaku"},
                      {&burstPrefab, "Eff_Burst_2_oneShot"},
                      {&worningPrefab, "waningMsg"},
                      {&dengekiPrefab, "Lightning Spark"}});
}

}  // namespace halvion
