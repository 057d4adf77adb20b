#pragma once
// Which layers collide with which. Everything collides unless a pair is ignored.
// The settings file content/settings/physics.json lists the ignored pairs:
//   {"ignore": [["Shot", "Shot"], ["Effect", "Ball"]]}
// Box2D 2.4.1's filter bits are 16 wide and the game names 18 layers, so the matrix is checked
// by our own contact filter with one 32-bit mask per layer (bit n = collides with layer n).
#include <box2d/b2_fixture.h>

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace halvion::physics {

// A fixture's filter data holding its collider's layer (in groupIndex, -1 for a layer outside
// 0..31), so the contact filter reads it from the fixture itself. Box2D's own test of the
// category and mask bits is never used: the game's filter replaces it.
inline b2Filter LayerFilterData(int layer) {
  b2Filter f;
  f.groupIndex = static_cast<int16>(layer >= 0 && layer < 32 ? layer : -1);
  return f;
}

class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  LayerMatrix() { masks_.fill(~0u); }

  // Both directions at once; layers outside 0..31 are ignored.
  void SetIgnore(int a, int b, bool ignore);
  bool Ignores(int a, int b) const;
  bool Collides(int a, int b) const { return !Ignores(a, b); }
  // Bits of the layers that `layer` collides with.
  uint32_t MaskOf(int layer) const { return Valid(layer) ? masks_[layer] : 0u; }

  // Applies the "ignore" pairs of a settings object. Broken entries are logged with `file`
  // and the entry's place (or put in `problems` when given), then skipped; the good ones
  // still apply.
  void Load(const nlohmann::json& settings, const std::string& file,
            std::vector<std::string>* problems = nullptr);

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }
  std::array<uint32_t, kLayers> masks_;
};

}  // namespace halvion::physics
