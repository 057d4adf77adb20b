#pragma once
// Settings of a stage template (on its root) and its enemy-call entries.
#include <string>
#include <vector>

#include "platform/content/registry.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

// One enemy-call entry; in a stage it also sits on a marker object whose image it hides.
class Encount : public Component {
 public:
  // Its content fields, for the component registry.
  static void Bind(ComponentRegistry& registry);
  TemplateRef obj;       // what arrives
  int count = 1;         // how many, one after another
  float time = 10;       // seconds until the next entry may come
  float bure = 180;      // random spread of the arrival direction, degrees
  float sitei = -1;      // fixed arrival direction in degrees, -1 for random
  float interval = 0;    // seconds between the copies
  bool lastOne = false;  // brings the last boss
  bool useFlag = false;
  float x = 0;
  std::string Message, file;  // a message entry's text and image

  void Start() override;
};

class stageLR : public Component {
 public:
  // Its content fields, for the component registry.
  static void Bind(ComponentRegistry& registry);
  int bgm = 1;           // music track of the battle
  bool wingman = false;  // the stage brings the player's wingman
  std::vector<Ref<Encount>> encount;
};

}  // namespace halvion
