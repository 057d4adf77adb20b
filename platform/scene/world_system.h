#pragma once
// A subsystem that plugs into the frame loop (physics, input, tweens, audio, rendering).
// Hooks run in the order the systems were added.

namespace halvion {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Start of a frame, before anything else (input polling).
  virtual void BeginFrame(World& world) {}
  // After every component's FixedUpdate in a fixed step (physics step and contact delivery).
  virtual void FixedStep(World& world, float fixedDeltaTime) {}
  // After Update and the routines (tweens).
  virtual void AfterRoutines(World& world, float deltaTime) {}
  // After LateUpdate (audio bookkeeping, drawing).
  virtual void Render(World& world) {}
  // End of the frame, after deferred destroys.
  virtual void EndFrame(World& world) {}
  // A scene was replaced; the old scene's objects are gone.
  virtual void SceneLoaded(World& world) {}
};

}  // namespace halvion
