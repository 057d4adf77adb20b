#pragma once
// What a renderer draws with beyond its own colour: a tint, the main texture's offset and
// scale (an offset scrolls a repeating texture), and named float and texture parameters
// that effect code reads ("_Cutoff", "_MainTex", "_MaskTex").
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace halvion {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name(std::move(name)) {}

  std::string name;
  Color color = Color::white();

  // The main texture ("_MainTex"): a renderer with no picture of its own draws this one.
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  // Offset and scale of the main texture in texture units (1 = the whole picture).
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

  void SetFloat(std::string_view name, float value);
  // `fallback` when the parameter was never set.
  float GetFloat(std::string_view name, float fallback = 0) const;
  bool HasFloat(std::string_view name) const;

  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;  // null when unset
  bool HasTexture(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view name) const;  // (0, 0) when unset
  void SetTextureScale(std::string_view name, Vector2 scale);
  Vector2 GetTextureScale(std::string_view name) const;  // (1, 1) when unset

 private:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace halvion
