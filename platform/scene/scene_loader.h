#pragma once
// How the world gets objects from content: templates by name, copies of objects built from
// content, whole scenes. The world owns one and calls it; the content layer provides it, so the
// world never depends on how content is stored.
//
// A loader builds objects asleep (World::CreateUnbuilt) and hands them to World::FinishBuild
// when the whole tree stands, or to World::DiscardBuild when the content fails midway; either
// way a failure leaves nothing behind and throws BuildError.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace halvion {

class GameObject;
class Resources;
class Transform;
class World;
struct ObjectDesc;  // what content says about one object tree; only loaders look inside

class SceneLoader {
 public:
  virtual ~SceneLoader() = default;

  // The content folder the objects come from (null: none).
  virtual Resources* resources() const = 0;

  // The named template, or null when there is none; BuildError when its file is broken.
  virtual std::shared_ptr<const ObjectDesc> FindTemplate(std::string_view name) = 0;
  // Builds a described tree under `parent` and wakes it; position and rotation, when given,
  // override the description's as world values.
  virtual GameObject* Build(World& world, const std::shared_ptr<const ObjectDesc>& desc, Transform* parent,
                            const Vector3* position, const float* rotation) = 0;

  virtual bool HasScene(std::string_view name) const = 0;
  // Reads the named scene; once it reads well, calls `replaceCurrent` with the scene's name as
  // its file spells it (the world clears the old scene there), then builds the scene's objects.
  // A scene that is missing or does not read leaves the current one standing.
  virtual void BuildScene(World& world, std::string_view name,
                          const std::function<void(const std::string& sceneName)>& replaceCurrent) = 0;
};

}  // namespace halvion
