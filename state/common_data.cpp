/*
 * Registers the scene component that holds the game's tables, loads its effect templates by name
 * and copies the parsed tables into its own vectors. GetInstance gives this object only after
 * Start has run, while LoadTables does not depend on that.
 */
#include "state/common_data.h"

#include "platform/content/content_error.h"
#include "platform/log.h"
#include "platform/scene/world.h"
#include "state/game_tables.h"
#include "state/named_templates.h"

namespace halvion {

Ref<commonData> commonData::instance_;

commonData* commonData::GetInstance() { return instance_.get(); }

void commonData::Start() {
  instance_ = this;
  world().DontDestroyOnLoad(&gameObject());
  LoadNamedTemplates(world(), "commonData",
                     {{&basePrefab, "base"},
                      {&baseBigPrefab, "baseBig"},
                      {&lockonPrefab, "lockon"},
                      {&firePrefab, "Fire_02"},
                      {&fire4Prefab, "Fire_04"},
                      {&explodePrefab, "Explosion01c"},
                      {&DestructionPrefab, "Destruction01"}});
}

void commonData::LoadTables(std::string_view folder) {
  Resources* resources = world().resources();
  if (!resources) {
    Log::Warning("commonData: no content folder to read the tables in \"" + std::string(folder) + "\" from");
    return;
  }
  // The kept tables are shared, so the members take copies. A broken file throws here, before any
  // member has been replaced.
  const GameTables& tables = KeptGameTables(*resources, folder);
  plBalls = tables.plBalls;
  optionData = tables.optionData;
  stageInfo = tables.stageInfo;
  stageInfoEn = tables.stageInfoEn;
  stageData = tables.stageData;
}

}  // namespace halvion
