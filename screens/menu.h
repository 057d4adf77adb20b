#pragma once
// The hangar: a carousel of every aircraft slot with the statistics of the one in the middle,
// where the player picks the aircraft to fly and the wingman, opens the special move select
// for either and starts the battle. Slots whose aircraft has no template are locked.
#include <array>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "screens/aircraft_stats.h"
#include "screens/carousel_rules.h"
#include "screens/design_code_screen.h"

namespace halvion {
class SpriteRenderer;
class TextMesh;

class menu : public Component {
 public:
  static constexpr int kSlots = 17;
  int maxBall = kSlots;
  float space = carousel::kSpace;
  float bteen = 0;  // scene: offset of the start position
  float rowY = 0;   // scene: height of the carousel row, world units
  // scene: where the centred slot sits and how far apart the slots are drawn, world units
  // (0: the scroll spacing). Left of centre with a tighter gap, both neighbours stay in view
  // beside the statistics panel.
  float rowX = 0;
  float slotGap = 0;
  int stage = 0;  // the slot in the middle
  int oldStage = 0;
  carousel::State wheel;  // the carousel: Scroll, AddScroll and the touch state
  bool IsWingman = false;
  int IsCode = 0;  // 0 normal; 1 design-code menu; 2 receive; 3 give
  float selectAnm = 0;
  float aaa = 0;  // opacity of the statistics
  Ref<GameObject> saveCode, ultima, mystical, backImage;
  std::string StartTexture = "battleui/start";
  std::string OkTexture = "screens/ok";
  std::string WingmanTexture = "screens/wingman";
  std::string OptionTexture = "screens/option";
  std::string CodeTexture = "screens/code";
  std::string BackTexture = "screens/back";
  std::string LockedPicture = "screens/locked";
  float selfPlayTime = 0;
  DesignCodeScreen codes;  // the design-code states (IsCode 1..3)

  // The count that decides whether slot i can be chosen in the current mode (0 for a slot
  // without an aircraft).
  int SlotCount(int i) const;
  const AircraftStats& stats(int i) const { return stats_[i]; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // The design-code screens open here (their inside comes with sharing).
  void OpenDesignCodes();

 private:
  void Carousel();
  void Texts();
  void Buttons();
  void SelectAnimation(bool start);
  void SetBackground();

  std::array<AircraftStats, kSlots> stats_{};
  std::array<Ref<SpriteRenderer>, kSlots> sr_{};
  std::array<float, kSlots> baseScale_{};
};

}  // namespace halvion
