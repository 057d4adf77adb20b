#include "app/run_modes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/dump.h"
#include "app/input_record.h"
#include "battle/director/autoplay_driver.h"
#include "platform/input/input_script.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/world.h"
#include "screens/self_play.h"
#include "state/global_param.h"

namespace halvion {

bool RecordInput(World& world, const std::string& recordPath, const std::string& scriptPath, uint64_t seed,
                 std::function<void(const std::string&, const std::string&)> onCommand) {
  std::unique_ptr<InputSource> inner;
  if (!scriptPath.empty()) {
    InputScript::Parsed parsed = InputScript::Load(scriptPath);
    if (!parsed.script) {
      for (const std::string& e : parsed.errors) std::fprintf(stderr, "halvion: %s\n", e.c_str());
      return false;
    }
    parsed.script->SetCommandHandler(std::move(onCommand));
    inner = std::move(parsed.script);
  }
  std::string error;
  if (!InputRecorder::Install(world, recordPath, seed, std::move(inner), error)) {
    std::fprintf(stderr, "halvion: --record: %s\n", error.c_str());
    return false;
  }
  return true;
}

void StartAutoplay(World& world, const Options& options) {
  AutoplayDriver& driver = AutoplayDriver::Install(world);
  driver.stage = options.stage;
  if (options.stage) {
    // Past the first-start rule, so the battle scene opens in stage select on this stage.
    GlobalParam* record = GlobalParam::GetInstance();
    record->Load();
    record->first = 1;
    record->stage = *options.stage;
    // Into the store only: the sortie's save, a few frames on, puts it on disk with the rest,
    // and a run that ends before it saves it at exit.
    record->WriteTo(PlayerPrefs());
  }
  if (options.aircraft) {
    // Flown from the start, with a machine to sortie in.
    GlobalParam* record = GlobalParam::GetInstance();
    record->Load();
    record->cha = *options.aircraft;
    record->unlock[static_cast<size_t>(*options.aircraft)] =
        std::max(record->unlock[static_cast<size_t>(*options.aircraft)], 1);
    record->WriteTo(PlayerPrefs());
  }
  // Started outside the battle scene without a stage, self-play plays the campaign on from
  // the title as a player would, until the frames run out.
  std::string scene = options.scene;
  std::transform(scene.begin(), scene.end(), scene.begin(), [](unsigned char c) { return std::tolower(c); });
  driver.campaign = !options.stage && !scene.empty() && scene != "main";
  driver.quitAtResult = options.headless && !driver.campaign;
  Dump::AddSection("autoplay", [](World& w) {
    AutoplayDriver* d = AutoplayDriver::Find(w);
    if (!d) return nlohmann::json(nullptr);
    nlohmann::json j = d->ToJson();
    nlohmann::json& list = j["developments"] = nlohmann::json::array();
    for (const screens::SelfPlayDevelopment& e : screens::SelfPlayDevelopments())
      list.push_back({{"aircraft", e.aircraft}, {"price", e.price}, {"afterBattle", e.afterBattle}});
    return j;
  });
}

}  // namespace halvion
