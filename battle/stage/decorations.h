#pragma once
// The moving decorations of a stage: spinners, bobbers, drifting rocks, fading marks and the
// scrolling background tiles (which also follow the stage's scroll speed).
#include <string>

#include "platform/content/registry.h"
#include "platform/math.h"
#include "platform/scene/component.h"

namespace halvion {

// Its y scale pulses to 0 and back; spins 100 degrees a frame.
class stageRot : public Component {
 public:
  void Start() override;
  void Update() override;
};

// Bobs slowly up and down (about ±0.5).
class stageUpDwon : public Component {
 public:
  float c = 0;  // phase
  void Update() override;
};

// Turns at `Add` degrees per second.
class Rot : public Component {
 public:
  float Add = 20;
  void Update() override;
};

// A rock drifting along a slowly turning heading and spinning on itself.
class Meteo : public Component {
 public:
  float rot = 0;     // heading of the drift, degrees
  float kaiten = 0;  // degrees per second the drift heading turns
  float r = 0;       // degrees per second it spins
  void Start() override;
  void Update() override;
};

// Fades to half and back while its turn settles with a bounce.
class kubi : public Component {
 public:
  void Start() override;
  void CompleteHandler();
  void CompleteHandler2();
};

// Scrolls its material's texture sideways at `speed` repeats per second.
class backg : public Component {
 public:
  float speed = 0.5f;
  void Update() override;
};

// One tile of a scrolling background: it drifts down with the stage's scroll and jumps up
// past the others once the camera's view has left it; its grey darkens to 0.7.
class scrool : public Component {
 public:
  static constexpr float kScrollRate = 0.5f;  // world units per second at full scroll
  Vector3 spriteSize;
  float count = 4;       // tiles in the loop
  float colorCount = 1;  // grey level
  void Start() override;
  void Update() override;
};

// Holds the scroll back while the battle still has more than one craft in it.
class scroolStop : public Component {
 public:
  void Update() override;
};

// A radar mark: appears after 0.7 s, fades out and is removed.
class laderPoint : public Component {
 public:
  void Start() override;
  void CompleteHandler();

 private:
  Routine Appear();
};

// Darkens to half alpha over 2 s.
class BackDark : public Component {
 public:
  void Start() override;
};

// A picture with an English version `sprite`, used on systems not in Japanese.
class SpChange : public Component {
 public:
  std::string sprite;
  void Start() override;
};

void BindDecorations(ComponentRegistry& registry);

}  // namespace halvion
