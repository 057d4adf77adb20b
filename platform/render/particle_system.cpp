/*
 * Simulates and draws particles held in two parallel arrays, where index i in both is the same
 * particle. Each Update goes through Simulate, which first ages, moves and compacts the living and
 * then emits what bursts and rate owe for the time passed. Emission goes through Emit, which
 * enforces the limit, to EmitOne, which appends to both arrays. Draw only reads them. Once
 * emission is over and the last particle is gone, the system goes idle until Play or Emit wakes
 * it.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"
#include "platform/render/draw_context.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace halvion {
namespace {
constexpr float kGravity = 9.81f;
// Shorter cycles would emit bursts without end within one frame.
constexpr float kShortestCycle = 0.01f;

// A white dot that fades out towards its edge, the default particle picture.
std::shared_ptr<Texture> SoftDot() {
  static std::weak_ptr<Texture> cached;
  if (auto t = cached.lock()) return t;
  constexpr int kSize = 32;
  auto t = Texture::Create(kSize, kSize, "particle dot");
  SDL_Surface* s = t->surface();
  for (int y = 0; y < kSize; ++y) {
    Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres mapped to -1..1 across the picture: x = 0 gives -0.96875.
      float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // Opaque up to 0.6 of the radius, half at 0.8 and clear from 1 on, so the corners stay
      // empty.
      float a = Mathf::Clamp01((1 - d) * 2.5f);  // solid centre, soft rim
      row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
      row[x * 4 + 3] = static_cast<Uint8>(a * 255);
    }
  }
  t->MarkChanged();
  cached = t;
  return t;
}
}  // namespace

float MinMax::Pick() const {
  // Equal bounds take nothing from Random, so a constant does not shift later picks. Bounds given
  // the wrong way round are put in order.
  return min == max ? min : Random::Range(std::min(min, max), std::max(min, max));
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // A call during play keeps the cycle clock and the owed fraction, so repeated calls do not start
  // the cycle over.
  if (!playing_) {
    time_ = 0;
    pending_ = 0;
  }
  playing_ = true;
  emitting_ = true;
  SetFrameIdle(false);
}

// The system is not set idle here: Update must go on ageing the particles still alive, and rests
// once they are gone.
void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Update() {
  const TimeState& clock = world().time();
  Simulate(useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

// Existing particles move before new ones are emitted, so a new particle is first drawn at its
// start point with age 0. Negative time counts as none.
void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move what is alive.
  Vector3 gravity{0, -kGravity * gravityModifier, 0};
  if (simulationSpace == ParticleSpace::Local) {
    // Gravity pulls down the screen whatever the object's heading.
    float h = -transform().rotation() * Mathf::Deg2Rad;
    // World-down turned back by the object's heading, since local positions are turned by it again
    // when drawn. At a heading of 90 degrees, (0, -9.81) becomes (-9.81, 0) here, which the
    // object's turn brings back to (0, -9.81).
    gravity = {-std::sin(h) * gravity.y, std::cos(h) * gravity.y, 0};
  }
  // One pass over the particles: age, move, and keep the living in order.
  const Vector3 fall = gravity * dt;
  const size_t n = motion_.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    Motion& m = motion_[i];
    m.age += dt;
    // Everything kept has age below lifetime, so Draw's age / lifetime stays under 1.
    if (m.age >= m.lifetime) continue;
    m.velocity += fall;
    m.position += m.velocity * dt;
    // Survivors slide down over the dead. Both arrays must move together, or particles would swap
    // size and colour.
    if (kept != i) {
      motion_[kept] = m;
      looks_[kept] = looks_[i];
    }
    ++kept;
  }
  motion_.resize(kept);
  looks_.resize(kept);

  if (!emitting_) {
    if (!loop && motion_.empty() && time_ >= duration) playing_ = false;
    RestIfDone();
    return;
  }
  const float cycle = std::max(duration, kShortestCycle);
  float remaining = dt;
  // Splits dt at cycle ends. With a cycle of 1, time_ at 0.9 and dt of 0.3, the first pass covers
  // 0.1 and a looping system starts over with the remaining 0.2.
  while (true) {
    float step = std::min(remaining, cycle - time_);
    float from = time_, to = time_ + step;
    // The start counts and the end does not, so a burst lying exactly between two steps fires
    // once.
    for (const ParticleBurst& b : bursts)
      if (b.time >= from && b.time < to) Emit(b.count);
    // Carries the fraction between frames: rate 10 with steps of 0.016 s owes 0.16 each time, so
    // the seventh step reaches 1.12, emits one and keeps 0.12.
    pending_ += rateOverTime * step;
    int due = static_cast<int>(pending_);
    pending_ -= due;
    Emit(due);
    time_ = to;
    remaining -= step;
    if (time_ < cycle) break;
    if (!loop) {
      // Emission is over, but playing_ stays true until the last particle dies; the branch for not
      // emitting clears it then.
      emitting_ = false;
      if (motion_.empty()) playing_ = false;
      RestIfDone();
      break;
    }
    time_ = 0;
    // What is left after rounding is no time at all (no extra cycle start).
    if (remaining <= 1e-6f) break;
  }
}

void ParticleSystem::RestIfDone() {
  // Not emitting, nothing alive: Update would change nothing until Play or Emit.
  if (!emitting_ && !playing_ && motion_.empty()) SetFrameIdle(true);
}

void ParticleSystem::Emit(int n) {
  if (n <= 0 || particleCount() >= maxParticles) return;
  // An idle system would never age the new particles, so it is woken first. Whatever exceeds
  // maxParticles is dropped, not owed for later.
  SetFrameIdle(false);
  EmitFrame frame = FrameNow();
  for (int i = 0; i < n && particleCount() < maxParticles; ++i) EmitOne(frame);
}

ParticleSystem::EmitFrame ParticleSystem::FrameNow() const {
  if (simulationSpace == ParticleSpace::Local) return {};
  const Transform& t = transform();
  float h = t.rotation() * Mathf::Deg2Rad;
  return {t.TransformPoint({}), std::cos(h), std::sin(h)};
}

// Each pick advances Random, so changing their order changes every particle that follows.
void ParticleSystem::EmitOne(const EmitFrame& frame) {
  Particle p;
  // Direction and start point in the object's own frame, up = +y.
  float a = 0;
  Vector3 offset;
  if (shape == ParticleShape::Cone) {
    a = Random::Range(-angle, angle) * Mathf::Deg2Rad;
    if (radius > 0) offset = {Random::Range(-radius, radius), 0, 0};
  } else {
    a = Random::Range(0.f, arc) * Mathf::Deg2Rad;
  }
  // Angle 0 is straight up and positive angles turn left: 90 degrees gives (-1, 0).
  Vector3 dir{-std::sin(a), std::cos(a), 0};
  // The offset lies along the particle's own direction, so circle particles move outwards from
  // where they start.
  if (shape == ParticleShape::Circle && radius > 0) offset = dir * Random::Range(0.f, radius);
  float speed = startSpeed.Pick();
  p.size = startSize.Pick();
  // Kept above zero because Draw divides by it.
  p.lifetime = std::max(startLifetime.Pick(), 1e-4f);
  p.color = startColor;
  if (simulationSpace == ParticleSpace::Local) {
    p.position = offset;
    p.velocity = dir * speed;
  } else {
    // Without an offset the origin read once per Emit serves, which saves a transform for each
    // particle.
    p.position = offset == Vector3{} ? frame.origin : transform().TransformPoint(offset);
    p.velocity =
        Vector3{dir.x * frame.cos - dir.y * frame.sin, dir.x * frame.sin + dir.y * frame.cos, 0} * speed;
  }
  motion_.push_back({p.position, p.velocity, p.age, p.lifetime});
  looks_.push_back({p.size, p.color});
}

std::vector<Particle> ParticleSystem::particles() const {
  std::vector<Particle> out(motion_.size());
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = {motion_[i].position, motion_[i].velocity, looks_[i].size,
              looks_[i].color,     motion_[i].age,      motion_[i].lifetime};
  return out;
}

Vector3 ParticleSystem::ToWorld(Vector3 p) const {
  return simulationSpace == ParticleSpace::Local ? transform().TransformPoint(p) : p;
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (motion_.empty()) return;
  std::shared_ptr<Texture> picture = sprite ? sprite->texture : SoftDot();
  if (!picture) return;
  SDL_Rect region = sprite ? sprite->rect : SDL_Rect{0, 0, picture->width(), picture->height()};
  const float tw = static_cast<float>(picture->width()), th = static_cast<float>(picture->height());
  // Corners run bottom left, bottom right, top right, top left, like the quad's corners below,
  // with v growing downwards. A 32 x 32 rect at (32, 0) of a 64 x 64 picture gives u 0.5 to 1 and
  // v 0 to 0.5.
  const Vector2 uv[4] = {{region.x / tw, (region.y + region.h) / th},
                         {(region.x + region.w) / tw, (region.y + region.h) / th},
                         {(region.x + region.w) / tw, region.y / th},
                         {region.x / tw, region.y / th}};
  const Color tint = MaterialColor();
  const float ppu = ctx.view().pixelsPerUnit;
  for (size_t i = 0; i < motion_.size(); ++i) {
    const Motion& m = motion_[i];
    const Look& look = looks_[i];
    Color c = look.color * tint;
    // A multiplier on the tinted colour: with the default endColor, a particle halfway through its
    // life has half its alpha.
    if (colorOverLifetime) c = c * Color::Lerp(Color::white(), endColor, m.age / m.lifetime);
    if (c.a <= 0) continue;
    Vector2 centre = ctx.ToFrame(ToWorld(m.position));
    // Size depends on the view alone; the object's scale moves local particles but does not
    // enlarge them.
    float half = look.size * ppu * 0.5f;
    Vector2 corners[4] = {{centre.x - half, centre.y + half},
                          {centre.x + half, centre.y + half},
                          {centre.x + half, centre.y - half},
                          {centre.x - half, centre.y - half}};
    ctx.Quad(picture, corners, uv, ToSdlColor(c));
  }
}

}  // namespace halvion
