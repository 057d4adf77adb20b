// Shots built one after another from the same template in a running battle: each one starts
// from what the template says, whatever the shots before it went through.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheets.h"
#include "tests/battle/weapon_world.h"

namespace halvion::testing {
namespace {

class ShotBuild : public WeaponWorld {
 protected:
  // The fields of `type` in the template's own file.
  nlohmann::json TemplateFields(const std::string& file, const std::string& type) {
    std::ifstream in(GameContent() / "templates" / "shots" / file);
    nlohmann::json t = nlohmann::json::parse(in);
    for (const auto& c : t["components"])
      if (c["type"] == type) return c;
    ADD_FAILURE() << "no " << type << " in " << file;
    return {};
  }
};

TEST_F(ShotBuild, EveryShotOfATemplateStartsFromTheTemplate) {
  Log::Capture log;  // the changed shots explode into a missing template, which is said
  WithResources();
  ball* shooter = Unit(1, {0, 0});
  Unit(0, {2, 0});  // the target the first shots strike and explode on
  nlohmann::json want = TemplateFields("shot_storm.json", "Shot");
  auto sprite = Sprites::Load("fx/orb");
  ASSERT_TRUE(sprite);

  // Each check reads one field of a fresh shot against the template's value.
  struct Field {
    const char* name;
    std::function<bool(const commonShot&, const nlohmann::json&)> same;
  };
  const Field fields[] = {
      {"name", [](const commonShot& s, const nlohmann::json& v) { return s.name_ == v.get<std::string>(); }},
      {"nameEn",
       [](const commonShot& s, const nlohmann::json& v) { return s.nameEn == v.get<std::string>(); }},
      {"info", [](const commonShot& s, const nlohmann::json& v) { return s.info == v.get<std::string>(); }},
      {"ExplPrefab", [](const commonShot& s,
                        const nlohmann::json& v) { return s.ExplPrefab.name == v.get<std::string>(); }},
      {"speed", [](const commonShot& s, const nlohmann::json& v) { return s.speed == v.get<float>(); }},
      {"lostTime", [](const commonShot& s, const nlohmann::json& v) { return s.lostTime == v.get<float>(); }},
      {"size", [](const commonShot& s, const nlohmann::json& v) { return s.size == v.get<float>(); }},
      {"damege", [](const commonShot& s, const nlohmann::json& v) { return s.damege == v.get<int>(); }},
      {"defAction", [](const commonShot& s,
                       const nlohmann::json& v) { return static_cast<int>(s.defAction) == v.get<int>(); }},
      {"expSE", [](const commonShot& s, const nlohmann::json& v) { return s.expSE == v.get<int>(); }},
  };

  for (int round = 0; round < 4; ++round) {
    commonShot* shot = shooter->NewShot(TemplateRef{"shot_storm"}, {0.5f, 0, 0}, 0);
    ASSERT_NE(shot, nullptr) << "round " << round;
    for (const Field& f : fields) {
      ASSERT_TRUE(want.contains(f.name)) << f.name;
      EXPECT_TRUE(f.same(*shot, want[f.name])) << "round " << round << ": " << f.name;
    }
    EXPECT_EQ(shot->GetComponent<SpriteRenderer>()->sprite, sprite) << "round " << round;
    // What play does to this shot must not reach the next one.
    shot->name_ += " changed";
    shot->info.clear();
    shot->ExplPrefab.name = "Nothing";
    shot->speed *= 3;
    shot->damege = 1;
    shot->defAction = DefAction::None;
    shot->GetComponent<SpriteRenderer>()->sprite = nullptr;
    shot->acc = {8, 0};
    Seconds(1);  // it flies, strikes the target or ends, and is destroyed
  }
}

}  // namespace
}  // namespace halvion::testing
