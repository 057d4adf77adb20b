#pragma once
// The game's fixed tables, read from content files in one folder (normally content/tables):
//   aircraft.json  {"plBalls": ["<unit template>", ...]}               index = aircraft number
//   options.json   {"optionData": [{"name": ..., "Action": 1, ...}]}   index = special-move number
//   stages.json    {"stageInfo": [...], "stageInfoEn": [...], "stageData": [{...}]}
// stageInfo entry 0 is unused (index = stage number); stageData index = stage number - 1.
// A missing file leaves its tables empty; broken ones throw one ContentError naming the file
// and the field of every problem, one a line.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/registry.h"
#include "state/option_data.h"
#include "state/stage_data.h"

namespace halvion {

class Resources;

struct GameTables {
  std::vector<TemplateRef> plBalls;
  std::vector<OptionData> optionData;
  std::vector<std::string> stageInfo;
  std::vector<std::string> stageInfoEn;
  std::vector<StageData> stageData;
};

// Reads the three table files from `folder` under the content root.
GameTables LoadGameTables(Resources& resources, std::string_view folder);
// The same, read once for this content and kept: the start-up checks and the game share them.
// Broken tables throw on every call and are not kept.
const GameTables& KeptGameTables(Resources& resources, std::string_view folder);

// One record from its JSON object; `where` starts every error message ("file: field").
// Missing fields keep the record's construction defaults.
OptionData ParseOptionData(const nlohmann::json& j, const std::string& where);
StageData ParseStageData(const nlohmann::json& j, const std::string& where);

}  // namespace halvion
