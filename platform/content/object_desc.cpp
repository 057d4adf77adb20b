/*
 * Turns a JSON object tree into an ObjectDesc tree, recursing through the children and throwing
 * ContentError at the first fault. An object with a template starts from its own copy of the
 * template's tree; the fields it lists then overwrite, its components merge by type and its
 * children are appended. Depth is checked on the way down, and heights are worked out on the way
 * back up.
 */
#include "platform/content/object_desc.h"

#include <algorithm>

#include "platform/content/content_error.h"
#include "platform/content/json_types.h"

namespace halvion {
namespace {
const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "template"};

// Copying an ObjectDesc copies just the pointers to its children, so the loop swaps each for a
// copy of its own, down to the leaves. The result shares no node with the template it came from.
std::shared_ptr<ObjectDesc> DeepCopy(const ObjectDesc& d) {
  auto copy = std::make_shared<ObjectDesc>(d);
  for (auto& child : copy->children) child = DeepCopy(*child);
  return copy;
}

ContentError DepthError(const std::string& where) {
  return ContentError(where + ": objects nested more than " + std::to_string(kMaxObjectDepth) +
                      " levels deep (templates included)");
}

template <class T>
void Read(const nlohmann::json& j, const char* key, T& out, const std::string& where) {
  // An absent key leaves `out` alone, which is how a default or a template's value survives. A key
  // set to null is not absent and fails in get.
  if (!j.contains(key)) return;
  try {
    out = j.at(key).get<T>();
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(where + ": field \"" + key + "\": " + e.what());
  }
}
}  // namespace

std::shared_ptr<ObjectDesc> ParseObjectDesc(const nlohmann::json& j, const std::string& where,
                                            const TemplateLookup& lookupTemplate, int level) {
  if (!j.is_object()) throw ContentError(where + ": an object must be a JSON object");
  if (level >= kMaxObjectDepth) throw DepthError(where);
  std::string label = where + (j.contains("name") && j["name"].is_string()
                                   ? ": object \"" + j["name"].get<std::string>() + "\""
                                   : std::string(": object"));
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : kObjectKeys) known = known || it.key() == k;
    if (!known) throw ContentError(label + ": unknown field \"" + it.key() + "\"");
  }

  std::shared_ptr<ObjectDesc> d;
  if (j.contains("template")) {
    std::string base;
    Read(j, "template", base, label);
    auto found = lookupTemplate ? lookupTemplate(base) : nullptr;
    if (!found) throw ContentError(label + ": no template \"" + base + "\"");
    // The template's whole tree hangs from this level: with a limit of 64, height 4 still fits at
    // level 60 and height 5 does not.
    if (level + found->height > kMaxObjectDepth) throw DepthError(where);
    d = DeepCopy(*found);
  } else {
    d = std::make_shared<ObjectDesc>();
  }
  d->origin = where;
  Read(j, "name", d->name, label);
  Read(j, "tag", d->tag, label);
  Read(j, "layer", d->layer, label);
  Read(j, "active", d->active, label);
  Read(j, "position", d->position, label);
  Read(j, "rotation", d->rotation, label);
  Read(j, "scale", d->scale, label);

  if (j.contains("components")) {
    const auto& list = j["components"];
    if (!list.is_array()) throw ContentError(label + ": \"components\" must be a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const auto& c = list[i];
      std::string at = label + ": components[" + std::to_string(i) + "]";
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw ContentError(at + ": needs a \"type\"");
      ComponentDesc cd;
      cd.type = c["type"].get<std::string>();
      cd.fields = c;
      cd.fields.erase("type");
      // On a templated object a listed type that the template has already sets its fields.
      ComponentDesc* existing = nullptr;
      // With several of one type the last is taken. The search also sees components added earlier
      // in this loop, so on a templated object a new type listed twice ends up as one component.
      for (auto& have : d->components)
        if (have.type == cd.type) existing = &have;
      // update replaces key by key: {"a": 1, "b": 2} updated with {"b": 3} keeps a. A nested
      // object is replaced whole, not merged.
      if (existing && j.contains("template"))
        existing->fields.update(cd.fields);
      else
        d->components.push_back(std::move(cd));
    }
  }
  if (j.contains("children")) {
    const auto& list = j["children"];
    if (!list.is_array()) throw ContentError(label + ": \"children\" must be a list");
    for (const auto& c : list) {
      d->children.push_back(ParseObjectDesc(c, where, lookupTemplate, level + 1));
      // A template's copy brings its own height: 3 stays 3 when a childless object is added, since
      // that makes only 2.
      d->height = std::max(d->height, d->children.back()->height + 1);
    }
  }
  return d;
}

}  // namespace halvion
