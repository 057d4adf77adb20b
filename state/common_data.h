#pragma once
// The registry of the tables the game is authored with: aircraft templates, special moves,
// stage texts and records, the two armies, and seven effect templates loaded by name.
// On its first frame it becomes the instance (replacing any earlier one) and survives
// scene loads. Scene field "tables" names the folder of the table files (see game_tables.h).
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/registry.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "state/option_data.h"
#include "state/stage_data.h"

namespace halvion {

class commonData : public Component {
 public:
  // The registered instance, or null before one has registered (in the current world).
  static commonData* GetInstance();

  void Start() override;

  // Replaces the tables with those of the files in `folder` under the content root.
  // Throws ContentError naming the file and field when a file is broken.
  void LoadTables(std::string_view folder);

  std::vector<TemplateRef> plBalls;    // aircraft the player can own and fly
  std::vector<OptionData> optionData;  // special moves
  std::vector<std::string> stageInfo;  // stage descriptions by stage number (entry 0 unused)
  std::vector<std::string> stageInfoEn;
  std::vector<StageData> stageData;  // index = stage number - 1
  // The two armies' base units and army records: objects whose battle components
  // (the unit and its army record) the battle reads. Entry 0 is the player's side.
  std::vector<Ref<GameObject>> catapult;
  std::vector<Ref<GameObject>> amy;
  std::vector<std::string> mon;  // army crest sprites, index = the army's cha

  // Loaded by resource name on the first frame; empty when the resource is missing.
  TemplateRef basePrefab;         // "base": turret base of shape Cannon
  TemplateRef baseBigPrefab;      // "baseBig": turret base of shape Toride
  TemplateRef lockonPrefab;       // "lockon": lock-on marker
  TemplateRef firePrefab;         // "Fire_02": boost and back-step flame
  TemplateRef fire4Prefab;        // "Fire_04": ram flame
  TemplateRef explodePrefab;      // "Explosion01c": explosion of a fallen unit
  TemplateRef DestructionPrefab;  // "Destruction01": explosion of a fallen player-side unit

 private:
  static Ref<commonData> instance_;
};

}  // namespace halvion
