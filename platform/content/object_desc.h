#pragma once
// An object tree as content describes it (a template or a scene's objects).
//   {"name": "Fire_02", "tag": "Untagged", "layer": "Default", "active": true,
//    "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//    "template": "optional base template whose tree this one starts from",
//    "components": [{"type": "SpriteRenderer", "sprite": "fx/fire", ...}],
//    "children": [ ...objects... ]}
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace halvion {

struct ComponentDesc {
  std::string type;
  nlohmann::json fields;  // the object minus "type"
};

struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  std::string layer = "Default";
  bool active = true;
  Vector3 position;
  float rotation = 0;
  Vector3 scale{1, 1, 1};
  std::vector<ComponentDesc> components;
  std::vector<std::shared_ptr<ObjectDesc>> children;
  std::string origin;  // "file: path" for messages
  int height = 1;      // levels of this tree: 1 for an object without children
};

// The deepest object tree content may describe, templates included: deeper trees are refused
// rather than built (the game's own trees are a few levels deep).
inline constexpr int kMaxObjectDepth = 64;

// Parses one object tree. `where` names the file for error messages; `lookupTemplate`
// resolves "template" references (already parsed).
using TemplateLookup = std::function<std::shared_ptr<const ObjectDesc>(const std::string&)>;
// `level` is the depth of this object in the file's tree (0 at the top).
std::shared_ptr<ObjectDesc> ParseObjectDesc(const nlohmann::json& j, const std::string& where,
                                            const TemplateLookup& lookupTemplate, int level = 0);

}  // namespace halvion
