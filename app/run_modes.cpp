#include "app/run_modes.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/dump.h"
#include "app/input_record.h"
#include "battle/director/autoplay_driver.h"
#include "platform/input/input_script.h"
#include "platform/scene/world.h"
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
    record->Save();
  }
  driver.quitAtResult = options.headless;
  Dump::AddSection("autoplay", [](World& w) {
    AutoplayDriver* d = AutoplayDriver::Find(w);
    return d ? d->ToJson() : nlohmann::json(nullptr);
  });
}

}  // namespace halvion
