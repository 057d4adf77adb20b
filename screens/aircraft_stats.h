#pragma once
// What the hangar shows of one aircraft, read from its unit template without building it, and
// the statistics text built from it.
#include <array>
#include <cstdint>
#include <string>

namespace halvion {
class Resources;

struct AircraftStats {
  bool present = false;  // the slot has a template
  std::string sprite;    // "sheet/name" of the template's picture
  std::string name, nameEn, info, infoEn;
  int MaxAp = 1000;
  float maxLife = 10;
  float speed = 720;
  int Armor = 1;
  int Rare = 0;                                      // rarity, 0 the most common
  std::array<int, 3> gatya{};                        // development recipe: the three fund exponents
  std::string prName, prNameEn, subName, subNameEn;  // the main and sub weapon
};

// The aircraft of template `name`; a missing or broken template gives one not present.
AircraftStats ReadAircraft(Resources& resources, const std::string& name);

// The development cost: 10^gatya[0] + 10^gatya[1] + 10^gatya[2] (exponents outside 0..18 count 0).
int64_t DevelopmentCost(const std::array<int, 3>& gatya);
// A float in its shortest general form: 1.5, 12.
std::string ShortFloat(float v);

// `text` broken into lines of at most `width` columns (a wide character counts two), at blanks
// where there are any.
std::string WrapText(const std::string& text, int width);

// The hangar's statistics lines, every one ending in a line break. `stock` is shown only in
// aircraft mode (aircraft 0 has an unlimited stock).
std::string StatsText(const AircraftStats& a, int index, int stock, int captured, bool wingmanMode,
                      bool japanese);

}  // namespace halvion
