#pragma once
// The chain lightning: from where it is fired it jumps to the nearest-listed unit of the other
// side within reach, then on from that unit, striking each unit once, one jump every 0.2 s.
#include <vector>

#include "battle/shots/common_shot.h"
#include "platform/scene/routine.h"

namespace halvion {

class dengeki : public commonShot {
 public:
  static constexpr int kMaxLinks = 10;
  static constexpr float kReach = 2.5f;     // a jump is shorter than this
  static constexpr float kLinkWait = 0.2f;  // seconds between jumps
  static constexpr float kStrikeLife = 6;   // a strike is removed after this at the latest

  TemplateRef Obj;   // the strike made on each unit of the chain
  bool fst = false;  // kept for templates that name it

  // The chain routine.
  Routine WaitAndShot();
  // Units struck so far, in order.
  const std::vector<Ref<baseUnit>>& Struck() const { return struck_; }

  void DumpState(nlohmann::json& out) const override;

 protected:
  void SetUp() override;

 private:
  // The first unit of the roster on the other side, alive, not struck yet, within reach of `from`.
  baseUnit* NextLink(Vector3 from) const;
  void Strike(baseUnit& unit);
  std::vector<Ref<baseUnit>> struck_;
  bool chainEnded_ = false;  // the chain found no next unit or made all its jumps
};

}  // namespace halvion
