#pragma once
// The picture carousel of the hangar and the special move select, as plain values. Slot i is
// centred when Scroll = 320 × i; a drag moves it by the pointer, a release snaps it to the
// nearest slot once the fling has slowed under ±5, and the horizontal axis scrolls it: a tap of
// an arrow moves at least one slot, and a snap settles within half a second.
namespace halvion::carousel {

inline constexpr float kSpace = 320;         // scroll units between two slots
inline constexpr float kPickOffset = 192;    // the slot under the centre changes 192 units early
inline constexpr float kSnapDivisor = -4;    // snap speed: the gap to the slot over this
inline constexpr float kAxisSpeed = -15;     // scroll velocity per unit of axis
inline constexpr float kScrollFactor = -50;  // scroll units per velocity unit and second
inline constexpr float kDamping = 0.972f;    // velocity kept per 0.02 s physics step
inline constexpr float kSnapSpeed = 5;       // flings slower than this snap

struct State {
  float Scroll = 0;
  float AddScroll = 0;
  float ScrollPoint = 0;
  bool WasTouch = false;
  bool IsTouch = false;
  bool snapping = false;  // gliding onto a slot (not a fling): never overshoots it
  int stepFrom = 0;       // the slot centred when an arrow press began
  int step = 0;           // that press's direction (+1, −1), 0 without one
  float lastAxis = 0;
};

struct FrameInput {
  bool touchHeld = false;
  float pointerX = 0;   // pixels from the left
  float axis = 0;       // horizontal axis, −1 to 1
  float dt = 0;         // frame time, seconds
  float dragScale = 1;  // drag pixels to velocity: 1 in the hangar, 500 / W on the move select
};

// The slot under the centre for this scroll.
int CenteredSlot(float scroll);
// The scroll that centres `slot`, minus the scene's offset.
inline float ScrollFor(int slot, float bteen) { return kSpace * slot - bteen; }
// Puts the carousel at `scroll` at rest, forgetting any press.
void Place(State& s, float scroll);
// One frame of the carousel over `slots` slots: drag, snap, axis, move and clamp.
void Frame(State& s, const FrameInput& in, int slots);
// One physics step: a released fling slows down.
inline void FixedStep(State& s) { s.AddScroll *= kDamping; }

}  // namespace halvion::carousel
