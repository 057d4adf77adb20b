/*
 * Parses the file, checks its top level and field names, then has ReadList turn each kind's list
 * into content paths. The first problem throws, so a caller gets a whole manifest or none.
 */
#include "platform/audio/sound_manifest.h"

#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/quote.h"

namespace halvion {
namespace {
std::vector<std::string> ReadList(const nlohmann::json& file, const std::string& where, const char* key) {
  std::vector<std::string> out;
  if (!file.contains(key)) return out;
  const auto& list = file[key];
  if (!list.is_array()) throw ContentError(where + ": \"" + key + "\" must be a list of sound paths");
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    if (entry.is_null()) {
      // A null still takes a slot, which keeps later numbers in place: [null, "a.wav"] gives "" at
      // 0 and "a.wav" at 1.
      out.emplace_back();
    } else if (entry.is_string()) {
      out.push_back(entry.get<std::string>());
    } else {
      throw ContentError(where + ": \"" + key + "\"[" + std::to_string(i) + "] must be a sound path or null");
    }
  }
  return out;
}
}  // namespace

SoundManifest ReadSoundManifest(const Resources& resources, std::string_view path) {
  nlohmann::json file = resources.ReadJson(path);
  std::string where(path);
  if (!file.is_object())
    throw ContentError(where + ": must be an object with \"bgm\", \"se\" and \"voice\" lists");
  // Without this check a misspelt kind would pass as one left out and give an empty list.
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "bgm" && it.key() != "se" && it.key() != "voice")
      throw ContentError(where + ": unknown field " + QuoteInput(it.key()));
  return {ReadList(file, where, "bgm"), ReadList(file, where, "se"), ReadList(file, where, "voice")};
}

}  // namespace halvion
