#pragma once
// The world system that runs every tween, once a frame after the routines.
//
// Timing: a tween made in frame N counts its time from frame N, so a 1 s tween made during
// frame N's Update has its end value applied in the frame whose clock is 1 s later. Tweens
// made inside a tween callback join from the next step, so callbacks may start, stop and
// chain tweens freely. Scaled tweens stand still while the time scale is 0; tweens with
// ignoreTimeScale run on unscaled time. Tweens of an inactive object wait until it is
// active again.
//
// Ends: a tween ends with its object. Once the object is destroyed (or its destruction is
// requested) the tween is dropped without another callback. Stop leaves the values where
// they are and makes no callback.
//
// Replacing: when a tween begins (after its delay) while another of the same kind and method
// runs on the object (moving to, scaling from, shaking the position, ...), the running one
// stops and the new one takes over, unless both were asked for with the same values and
// settings, in which case the new one is dropped and the running one carries on. So code
// that asks for the same tween every frame gets one smooth tween. Value tweens never
// replace each other. Callbacks are not compared.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/world_system.h"
#include "platform/tween/tween_action.h"
#include "platform/tween/tween_params.h"

namespace halvion {

using TweenId = uint64_t;  // 0 is never a tween

class Tweens : public WorldSystem {
 public:
  Tweens();
  ~Tweens() override;

  TweenId Add(GameObject& object, std::unique_ptr<TweenAction> action, TweenParams params);

  void Stop(TweenId id);
  void Stop(const GameObject& object);
  void Stop(const GameObject& object, std::string_view name);
  void StopAll();

  // Made and not yet completed, stopped, replaced or ended with its object.
  bool IsRunning(TweenId id) const;
  // Running tweens on the object.
  int Count(const GameObject& object) const;
  size_t size() const;

  void AfterRoutines(World& world, float deltaTime) override;

 private:
  struct Entry;
  // Moves the entry's clock; true when it begins in this step.
  bool Advance(Entry& e, uint64_t frame, float deltaTime, float unscaledDeltaTime);
  void Run(Entry& e);
  // Makes one callback of the tween (`hook` names it, "tween onUpdate"); one that throws stops the tween.
  void Call(Entry& e, const std::function<void()>& callback, const char* hook);
  bool Live(const Entry& e) const;
  // True when the entry must be dropped because an identical tween already runs.
  bool Replace(const Entry& e);
  template <class Fn>
  void ForEach(Fn&& fn) const;

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> joining_;  // made during a step
  bool stepping_ = false;
  TweenId nextId_ = 1;
};

}  // namespace halvion
