/*
 * Finds and loads the templates, scenes and settings of a content folder. The constructor only
 * indexes template and scene files by name; a file is read and parsed when first asked for, and
 * the result is kept and handed out from then on. Files are read through ReadJson, which applies
 * the limits on size, nesting and numbers. Scene and Template give ParseObjectDesc a lookup that
 * calls Template again, so the templates a file builds on load along the way, with loading_
 * holding the chain in progress.
 */
#include "platform/content/resources.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/content/content_error.h"
#include "platform/content/content_numbers.h"
#include "platform/file_limits.h"

namespace halvion {
namespace fs = std::filesystem;
namespace {
// The lambda takes unsigned char because tolower is undefined for the negative values a plain char
// may hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The deepest nesting of lists and objects in `text`, its strings skipped as the parser skips
// them. A stray closer counts as nothing, so a broken text never reads shallower than it is.
int NestingOf(std::string_view text) {
  // [{"a": "[["}] gives 2, as the brackets inside the string do not count.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}
}  // namespace

Resources::Resources(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) throw ContentError("content folder not found: " + root_.string());
  fs::path templates = root_ / "templates";
  if (fs::is_directory(templates, ec)) {
    for (const auto& entry : fs::recursive_directory_iterator(templates, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::string name = entry.path().stem().string();
      // A template is known by its bare file name whatever its subfolder, so fx/Fire.json and
      // boss/Fire.json clash. On a clash emplace returns the entry already there, which lets the
      // message name both files.
      auto [it, fresh] = templateFiles_.emplace(name, entry.path());
      if (!fresh)
        throw ContentError("two templates named \"" + name +
                           "\": " + fs::relative(it->second, root_).string() + " and " +
                           fs::relative(entry.path(), root_).string());
    }
  }
  fs::path scenes = root_ / "scenes";
  if (fs::is_directory(scenes, ec)) {
    // Unlike templates, scenes are taken from this folder alone, not its subfolders. Their keys
    // are lower-cased here and in each lookup, so the case of a requested name does not matter.
    for (const auto& entry : fs::directory_iterator(scenes, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      sceneFiles_.emplace(Lower(entry.path().stem().string()), entry.path());
    }
  }
}

fs::path Resources::DefaultRoot() {
  // An installed game keeps content beside the executable; a build uses the source tree's.
  std::error_code ec;
  // On Linux this link points to the running executable. Where it cannot be read, ec is set and
  // the folder fixed at build time is used.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // A candidate counts only if it holds a scenes folder. For /opt/game/bin/halvion the first
    // tried is /opt/game/bin/content, then /opt/game/share/halvion/content.
    for (fs::path candidate : {exe.parent_path() / "content", exe.parent_path() / "../share/halvion/content"})
      if (fs::is_directory(candidate / "scenes", ec)) return candidate;
  }
  return HALVION_CONTENT_DIR;
}

nlohmann::json Resources::ReadJson(std::string_view relative) const {
  fs::path path = root_ / relative;
  std::string name(relative);
  // Only plain files of a sane size: a FIFO would block, a link to a device would never end.
  if (std::string why; !CheckPlainFile(path, kMaxContentFileBytes, why))
    throw ContentError(name + ": cannot be read (" + why + ")");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(name + ": cannot be read");
  std::string text;
  char chunk[16384];
  // The last read usually falls short and fails, yet gcount still tells how many bytes came. A
  // file of 20000 bytes gives 16384, then 3616 from a failed read, then 0, which ends the loop;
  // testing read alone would lose the tail.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
    text.append(chunk, static_cast<size_t>(in.gcount()));
  // Reaching the end of the file sets eof and fail but not bad, so this catches real read errors
  // only.
  if (in.bad()) throw ContentError(name + ": cannot be read");
  // Nesting is refused while parsing, before a deep tree exists to walk.
  auto limitDepth = [&name](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxJsonDepth)
      throw ContentError(name + ": nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    return true;
  };
  nlohmann::json j;
  try {
    // A text no deeper than the limit cannot trip it: parsed without the per-value check,
    // which makes a parse take about 1.4 times as long.
    if (NestingOf(text) <= kMaxJsonDepth)
      j = nlohmann::json::parse(text);
    else
      j = nlohmann::json::parse(text, limitDepth);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(name + ": not valid JSON (" + e.what() + ")");
  } catch (const nlohmann::json::out_of_range& e) {
    // A number beyond double range ("1e400") fails the parse this way.
    throw ContentError(name + ": a number is beyond the range a content number may take (" + e.what() + ")");
  }
  // One check here covers templates, scenes and settings alike, as all three are read through this
  // method.
  if (std::string error = CheckContentNumbers(j, name); !error.empty()) throw ContentError(error);
  return j;
}

bool Resources::HasTemplate(std::string_view name) const { return templateFiles_.count(name) > 0; }

std::string Resources::TemplateFile(std::string_view name) const {
  auto it = templateFiles_.find(name);
  return it == templateFiles_.end() ? std::string() : it->second.lexically_relative(root_).generic_string();
}

std::vector<std::string> Resources::TemplateNames() const {
  std::vector<std::string> out;
  for (const auto& [name, path] : templateFiles_) out.push_back(name);
  return out;
}

std::shared_ptr<const ObjectDesc> Resources::Template(std::string_view name) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  auto file = templateFiles_.find(name);
  if (file == templateFiles_.end()) return nullptr;
  std::string key(name);
  // A template enters the cache only after it is parsed, so a name found in loading_ is one still
  // being built. If A builds on B and B on A, loading_ is [A, B] when A is asked for again.
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end())
    throw ContentError("template \"" + key + "\" includes itself");
  std::string relative = fs::relative(file->second, root_).string();
  // Bounds the recursion through ParseObjectDesc. The size is taken before this template is added,
  // so a chain of exactly kMaxTemplateChain still loads.
  if (loading_.size() >= kMaxTemplateChain)
    throw ContentError(relative + ": more than " + std::to_string(kMaxTemplateChain) +
                       " templates built on one another (from \"" + loading_.front() + "\")");
  loading_.push_back(key);
  std::shared_ptr<ObjectDesc> desc;
  try {
    desc =
        ParseObjectDesc(ReadJson(relative), relative, [this](const std::string& n) { return Template(n); });
  } catch (...) {
    // Without this a failed template would stay in loading_, and the next request for it would be
    // reported as including itself.
    loading_.pop_back();
    throw;
  }
  loading_.pop_back();
  // Only a name still empty is filled in. A template built on another, with no name of its own,
  // has already taken the base's name with the copy.
  if (desc->name.empty()) desc->name = key;
  templates_[key] = desc;
  return desc;
}

bool Resources::HasScene(std::string_view name) const { return sceneFiles_.count(Lower(name)) > 0; }

std::vector<std::string> Resources::SceneNames() const {
  std::vector<std::string> out;
  for (const auto& [key, path] : sceneFiles_) out.push_back(path.stem().string());
  return out;
}

std::shared_ptr<const SceneDesc> Resources::Scene(std::string_view name) {
  std::string key = Lower(name);
  if (auto it = scenes_.find(key); it != scenes_.end()) return it->second;
  auto file = sceneFiles_.find(key);
  if (file == sceneFiles_.end()) return nullptr;
  std::string relative = fs::relative(file->second, root_).string();
  nlohmann::json j = ReadJson(relative);
  if (!j.is_object()) throw ContentError(relative + ": a scene must be a JSON object");
  auto scene = std::make_shared<SceneDesc>();
  // The fallback is the file's name as spelled on disk, not the lower-cased key.
  scene->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                            : file->second.stem().string();
  if (j.contains("objects")) {
    if (!j["objects"].is_array()) throw ContentError(relative + ": \"objects\" must be a list");
    for (const auto& o : j["objects"])
      scene->objects.push_back(
          ParseObjectDesc(o, relative, [this](const std::string& n) { return Template(n); }));
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "name" && it.key() != "objects")
      throw ContentError(relative + ": unknown field \"" + it.key() + "\"");
  // Stored only after the objects and field names have passed, so a broken scene throws again at
  // the next request instead of being served half built.
  scenes_[key] = scene;
  return scene;
}

const nlohmann::json& Resources::Settings(std::string_view name) {
  if (auto it = settings_.find(name); it != settings_.end()) return it->second;
  std::string relative = "settings/" + std::string(name) + ".json";
  // A missing settings file is no error: it gives an empty object, which is kept too, so a file
  // added later is not picked up by this instance. A broken file throws before anything is stored.
  nlohmann::json value = nlohmann::json::object();
  std::error_code ec;
  if (fs::exists(root_ / relative, ec)) value = ReadJson(relative);
  return settings_.emplace(std::string(name), std::move(value)).first->second;
}

}  // namespace halvion
