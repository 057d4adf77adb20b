#pragma once
// One stage's settings (index = stage number - 1).
#include <string>
#include <vector>

#include "platform/content/registry.h"

namespace halvion {

struct StageData {
  int life = 1000;
  float GoldWaitLimit = 0.3f;
  // Enemy unit templates for difficulty levels 0, 1 and 2.
  std::vector<TemplateRef> ballList0;
  std::vector<TemplateRef> ballList1;
  std::vector<TemplateRef> ballList2;
  std::string name;
  std::string info;
  int StartGold = 0;
  int MaxButton = 6;
  std::string image;  // sprite name
  int Meteo = 2;      // meteors the director keeps alive
  std::string winMsg;
  int CoinGet = 1;
  int Repair = 4;
  bool operator==(const StageData&) const = default;
};

}  // namespace halvion
