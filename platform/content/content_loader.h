#pragma once
// The world's scene loader over a content folder: builds templates, copies and scenes from
// their descriptions, with the component registry setting each component's fields. Made with
// a content folder it also names the layers from settings/layers.json; made without one it
// still builds descriptions handed to it (tests).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/scene_loader.h"

namespace halvion {

class Resources;
class FieldContext;

class ContentLoader : public SceneLoader {
 public:
  // Throws ContentError when settings/layers.json is broken.
  explicit ContentLoader(std::shared_ptr<Resources> resources);

  Resources* resources() const override { return resources_.get(); }
  std::shared_ptr<const ObjectDesc> FindTemplate(std::string_view name) override;
  GameObject* Build(World& world, const std::shared_ptr<const ObjectDesc>& desc, Transform* parent,
                    const Vector3* position, const float* rotation) override;
  bool HasScene(std::string_view name) const override;
  void BuildScene(World& world, std::string_view name,
                  const std::function<void(const std::string& sceneName)>& replaceCurrent) override;

 private:
  struct Prepared;
  // An object's components made ready to build again (classes and field setters looked up,
  // message places written) the first time it is built; shots are built many times a second.
  const Prepared* PrepareObject(const std::shared_ptr<const ObjectDesc>& desc);
  GameObject* BuildTree(World& world, const std::shared_ptr<const ObjectDesc>& desc, Transform* parent,
                        FieldContext& ctx, std::vector<GameObject*>& built);

  std::shared_ptr<Resources> resources_;
  std::unordered_map<const ObjectDesc*, std::shared_ptr<const Prepared>> prepared_;
};

}  // namespace halvion
