/*
 * Keeps a material's named floats and texture slots in two maps. Setters create an entry on first
 * use, while getters only look it up and answer with a default, so reading never adds a name. A
 * slot holds texture, offset and scale together, and each can be set before the others.
 */
#include "platform/render/material.h"

namespace halvion {

void Material::SetFloat(std::string_view name, float value) {
  // The map's transparent comparison finds a string_view directly; a std::string is built only for
  // a new name.
  auto it = floats_.find(name);
  if (it == floats_.end())
    floats_.emplace(std::string(name), value);
  else
    it->second = value;
}

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

bool Material::HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

namespace {
template <class Map>
auto& Slot(Map& map, std::string_view name) {
  auto it = map.find(name);
  // A new slot starts with no texture, offset (0, 0) and scale (1, 1), the same values the getters
  // give for an unknown name.
  if (it == map.end()) it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
  return it->second;
}
}  // namespace

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  Slot(textures_, name).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.texture;
}

// Asks for the texture, not the slot: a name with only an offset set, or a null texture, counts as
// not having one.
bool Material::HasTexture(std::string_view name) const { return GetTexture(name) != nullptr; }

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
  Slot(textures_, name).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vector2{0, 0} : it->second.offset;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) { Slot(textures_, name).scale = scale; }

Vector2 Material::GetTextureScale(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vector2{1, 1} : it->second.scale;
}

}  // namespace halvion
