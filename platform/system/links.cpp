/*
 * Checks the link settings and keeps them in one process-wide table that Get reads by key. Load
 * builds a fresh table and swaps it in only when no entry has a problem, so a throw leaves the
 * earlier links in place. Before the first successful Load, Get finds an empty table.
 */
#include "platform/system/links.h"

#include <filesystem>
#include <map>

#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/quote.h"

namespace halvion::Links {
namespace {
// The transparent std::less<> lets Get search with a string_view without building a std::string.
std::map<std::string, std::string, std::less<>>& Table() {
  static std::map<std::string, std::string, std::less<>> table;
  return table;
}
}  // namespace

void Load(Resources& resources) {
  const std::string file = "settings/links.json";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(resources.PathOf(file), ec))
    throw ContentError(file + ": missing; it names the links the game opens");
  const auto& j = resources.Settings("links");
  if (!j.is_object()) throw ContentError(file + ": expected an object of named links");
  std::string problems;
  std::map<std::string, std::string, std::less<>> table;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (std::string_view k : kAll) known = known || it.key() == k;
    std::string problem;
    if (!known)
      problem = file + ": unknown link " + QuoteInput(it.key());
    else if (!it.value().is_string())
      problem = file + ": " + it.key() + ": expected a text";
    else
      table[it.key()] = it.value().get<std::string>();
    if (!problem.empty()) problems += (problems.empty() ? "" : "\n") + problem;
  }
  // Every problem at once, one a line.
  if (!problems.empty()) throw ContentError(problems);
  Table() = std::move(table);
}

std::string Get(std::string_view key) {
  // A key that was left out of the settings and one that is not a link at all both read as an
  // empty string.
  auto& table = Table();
  auto it = table.find(key);
  return it == table.end() ? std::string() : it->second;
}

}  // namespace halvion::Links
