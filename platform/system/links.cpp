#include "platform/system/links.h"

#include <map>

#include "platform/content/content_error.h"
#include "platform/content/resources.h"

namespace halvion::Links {
namespace {
std::map<std::string, std::string, std::less<>>& Table() {
  static std::map<std::string, std::string, std::less<>> table;
  return table;
}
}  // namespace

void Load(Resources& resources) {
  const auto& j = resources.Settings("links");
  auto& table = Table();
  table.clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_string())
      throw ContentError("settings/links.json: \"" + it.key() + "\" must be a text");
    table[it.key()] = it.value().get<std::string>();
  }
}

std::string Get(std::string_view key) {
  auto& table = Table();
  auto it = table.find(key);
  return it == table.end() ? std::string() : it->second;
}

}  // namespace halvion::Links
