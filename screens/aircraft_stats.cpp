/*
 * Collects an aircraft's figures from its template's component fields and turns them into display
 * text. ReadAircraft fills an AircraftStats, following the weapon keys to the shot templates for
 * their names, and StatsText formats the result line by line, using DevelopmentCost and
 * ShortFloat. WrapText stands apart and breaks any text to a column width.
 */
#include "screens/aircraft_stats.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/object_desc.h"
#include "platform/content/resources.h"
#include "platform/log.h"

namespace halvion {
namespace {

// Gives the first component of the type, or null. The pointer leads into `d`, so callers must keep
// the description alive while they use it.
const nlohmann::json* Fields(const ObjectDesc& d, const std::string& type) {
  for (const ComponentDesc& c : d.components)
    if (c.type == type) return &c.fields;
  return nullptr;
}

template <class T>
void Read(const nlohmann::json& f, const char* key, T& out) {
  // A missing key or a value of the wrong kind leaves `out` as it was, so the defaults in
  // AircraftStats stand.
  auto it = f.find(key);
  if (it == f.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) out = it->template get<std::string>();
  } else {
    if (it->is_number()) out = it->template get<T>();
  }
}

// The weapon's names, from the shot template the aircraft carries.
void WeaponNames(Resources& resources, const nlohmann::json& f, const char* key, std::string& jp,
                 std::string& en) {
  // A weapon that is absent, not a string or without a template leaves both names empty.
  auto it = f.find(key);
  if (it == f.end() || !it->is_string() || !resources.HasTemplate(it->get<std::string>())) return;
  auto shot = resources.Template(it->get<std::string>());
  if (const nlohmann::json* s = shot ? Fields(*shot, "Shot") : nullptr) {
    Read(*s, "name", jp);
    Read(*s, "nameEn", en);
  }
}

}  // namespace

AircraftStats ReadAircraft(Resources& resources, const std::string& name) {
  AircraftStats a;
  if (name.empty() || !resources.HasTemplate(name)) return a;
  try {
    auto desc = resources.Template(name);
    const nlohmann::json* f = desc ? Fields(*desc, "ball") : nullptr;
    if (!f) return a;
    a.present = true;
    if (const nlohmann::json* sr = Fields(*desc, "SpriteRenderer")) Read(*sr, "sprite", a.sprite);
    Read(*f, "name", a.name);
    Read(*f, "nameEn", a.nameEn);
    Read(*f, "info", a.info);
    Read(*f, "infoEn", a.infoEn);
    Read(*f, "MaxAp", a.MaxAp);
    Read(*f, "maxLife", a.maxLife);
    Read(*f, "speed", a.speed);
    Read(*f, "Armor", a.Armor);
    Read(*f, "Rare", a.Rare);
    // Reads at most three exponents. A shorter list, or an entry that is not an integer, leaves 0
    // in its place.
    if (auto g = f->find("gatya"); g != f->end() && g->is_array())
      for (size_t i = 0; i < 3 && i < g->size(); ++i)
        if ((*g)[i].is_number_integer()) a.gatya[i] = (*g)[i].get<int>();
    WeaponNames(resources, *f, "prBullet", a.prName, a.prNameEn);
    WeaponNames(resources, *f, "subBullet", a.subName, a.subNameEn);
  } catch (const ContentError& e) {
    Log::Warning(std::string("hangar: aircraft ") + name + " unreadable: " + e.what());
    // Fields read before the error keep their values, so callers must go by `present`.
    a.present = false;
  }
  return a;
}

// Exponents {2, 3, 0} give 100 + 1000 + 1 = 1101. An exponent of 0 still adds 1. The limit of 18
// keeps the sum within int64_t, at most 3 * 10^18.
int64_t DevelopmentCost(const std::array<int, 3>& gatya) {
  int64_t sum = 0;
  for (int e : gatya) {
    if (e < 0 || e > 18) continue;
    int64_t p = 1;
    for (int i = 0; i < e; ++i) p *= 10;
    sum += p;
  }
  return sum;
}

std::string ShortFloat(float v) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros; large values turn to exponent form,
  // so 1234567 gives 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Gathers a word with its leading blank, then lets flushWord put it on the current line or a new
// one. With width 4, "ab cd" has 2 + 3 columns, so the line breaks, the blank is dropped and the
// result is "ab\ncd".
std::string WrapText(const std::string& text, int width) {
  std::string out, line, word;
  int lineCols = 0, wordCols = 0;
  auto flushWord = [&] {
    // A word wider than the whole width is not split; on an empty line it is placed as it is and
    // runs over.
    if (lineCols > 0 && lineCols + wordCols > width) {
      out += line + "\n";
      line.clear();
      lineCols = 0;
      while (!word.empty() && word.front() == ' ') word.erase(0, 1), --wordCols;
    }
    line += word;
    lineCols += wordCols;
    word.clear();
    wordCols = 0;
  };
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The first byte of a UTF-8 character tells its length, so a character is never cut in two.
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    std::string ch = text.substr(i, len);
    i += len;
    if (ch == "\n") {
      flushWord();
      out += line + "\n";
      line.clear();
      lineCols = 0;
      continue;
    }
    // The word before the blank is placed first; the blank then starts the next word.
    if (ch == " ") flushWord();
    word += ch;
    wordCols += len == 1 ? 1 : 2;
    if (len > 1) flushWord();  // wide characters break anywhere
  }
  flushWord();
  return out + line;
}

// In wingman mode the stock line is left out, and `index` and `stock` have no effect.
std::string StatsText(const AircraftStats& a, int index, int stock, int captured, bool wingmanMode,
                      bool japanese) {
  std::string s;
  auto line = [&s](const std::string& t) { s += t + "\n"; };
  const std::string cost = std::to_string(DevelopmentCost(a.gatya));
  if (japanese) {
    if (!wingmanMode) line("残機:" + (index == 0 ? std::string("無限") : std::to_string(stock)));
    line(a.info);
    line("主武装:" + a.prName);
    line("副武装:" + a.subName);
    line("AP:" + std::to_string(a.MaxAp));
    line("耐久:" + ShortFloat(a.maxLife));
    line("速度:" + ShortFloat(a.speed));
    line("装甲:" + std::to_string(a.Armor));
    line("開発費:" + cost + "億");
    line("捕獲数:" + std::to_string(captured) + "機");
  } else {
    if (!wingmanMode)
      line("REMAINING MACHINE:" + (index == 0 ? std::string("INFINITE") : std::to_string(stock)));
    line(a.infoEn);
    line("MAIN WEAPON:" + a.prNameEn);
    line("SUB WEAPON:" + a.subNameEn);
    line("AP:" + std::to_string(a.MaxAp));
    line("LIFE:" + ShortFloat(a.maxLife));
    line("SPEED:" + ShortFloat(a.speed));
    line("ARMOR:" + std::to_string(a.Armor));
    line("DEVELOPMENT COSTS:" + cost + " GOLD");
    line("CAPTURE:" + std::to_string(captured));
  }
  return s;
}

}  // namespace halvion
