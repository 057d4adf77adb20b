#pragma once
// Simple particles drawn as sprite quads. While playing it emits `rateOverTime` particles a
// second plus its bursts within each `duration`-long cycle (again and again when looping).
// Particles leave along the object's up direction (a cone of ±angle degrees) or in every
// direction of a circle's arc, fall with gravityModifier × 9.81 units/s², fade towards
// endColor over their life and vanish after their lifetime. Time is the world's scaled
// clock unless useUnscaledTime. Every random choice comes from halvion::Random.
#include <memory>
#include <vector>

#include "platform/render/renderable.h"
#include "platform/render/sprite.h"

namespace halvion {

// A value picked between min and max for each particle (both equal: a constant).
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
  constexpr MinMax operator*(float s) const { return {min * s, max * s}; }
  constexpr bool operator==(const MinMax&) const = default;
  float Pick() const;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 0;
};

enum class ParticleShape { Cone = 0, Circle = 1 };
enum class ParticleSpace { Local = 0, World = 1 };

struct Particle {
  Vector3 position;  // in the system's simulation space
  Vector3 velocity;
  float size = 0;  // world units across
  Color color;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Renderable {
 public:
  // The most content may ask for: particles per second, live particles, particles of a burst.
  static constexpr float kMaxRateOverTime = 10000;
  static constexpr int kMaxParticles = 100000;
  static constexpr int kMaxBurstCount = 100000;

  MinMax startSize{0.1f};
  Color startColor = Color::white();
  MinMax startSpeed{1};     // units per second
  MinMax startLifetime{1};  // seconds
  float rateOverTime = 10;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  float duration = 1;  // seconds of one cycle
  bool loop = true;
  bool playOnAwake = true;
  float gravityModifier = 0;
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25;  // cone: half opening in degrees
  float arc = 360;   // circle: the arc of directions in degrees
  float radius = 0;  // emit from up to this far from the centre
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  bool colorOverLifetime = false;
  Color endColor{1, 1, 1, 0};            // colour multiplier reached at the end of a particle's life
  std::shared_ptr<const Sprite> sprite;  // null: a soft round dot

  void Play();
  // Stops emitting; live particles run out their lifetime.
  void Stop();
  // Removes every live particle.
  void Clear() {
    motion_.clear();
    looks_.clear();
  }
  // Emits n particles at once, playing or not.
  void Emit(int n);
  // Advances the system by dt seconds (Update calls it with the frame's time).
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(motion_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  // A copy of the live particles, oldest first.
  std::vector<Particle> particles() const;

  void Awake() override;
  void Update() override;
  void Draw(DrawContext& ctx) override;

 private:
  // Where world-space particles start: the object's pose, read once for all of one Emit.
  struct EmitFrame {
    Vector3 origin;
    float cos = 1, sin = 0;  // of the object's heading
  };
  EmitFrame FrameNow() const;
  // Off the frame loop's lists once it has run out (woken by Play and Emit).
  void RestIfDone();
  void EmitOne(const EmitFrame& frame);
  Vector3 ToWorld(Vector3 p) const;

  // The live particles, oldest first, in two arrays of the same length: what ageing and
  // moving touch every frame, and what only drawing reads.
  struct Motion {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
  };
  struct Look {
    float size = 0;
    Color color;
  };
  std::vector<Motion> motion_;
  std::vector<Look> looks_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float pending_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace halvion
