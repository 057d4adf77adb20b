#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/render/particle_system.h"
#include "tests/platform/render_test_frame.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// A system that only bursts, with long-lived particles unless a test says otherwise.
ParticleSystem* AddBurst(World& world, int count, float lifetime = 10) {
  GameObject* o = world.CreateGameObject("fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->bursts = {{0, count}};
  ps->startLifetime = lifetime;
  ps->loop = false;
  ps->duration = 1;
  return ps;
}

TEST(Particles, BurstLivesForItsLifetimeOnTheWorldClock) {
  TestWorld world;
  ParticleSystem* ps = AddBurst(*world, 12, 0.45f);
  EXPECT_TRUE(ps->isPlaying());  // play on awake
  world.Frames(1, 0.1f);
  EXPECT_EQ(ps->particleCount(), 12);
  world.Frames(4, 0.1f);  // oldest particles are 0.4 s old
  EXPECT_EQ(ps->particleCount(), 12);
  world.Frames(1, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  // Not looping: the cycle ends at 1 s and then the system stops playing.
  world.Frames(6, 0.1f);
  EXPECT_FALSE(ps->isPlaying());
}

TEST(Particles, ScaledTimeHoldsParticlesWhilePausedUnlessUnscaled) {
  TestWorld world;
  ParticleSystem* scaled = AddBurst(*world, 5, 0.3f);
  ParticleSystem* unscaled = AddBurst(*world, 5, 0.3f);
  unscaled->useUnscaledTime = true;
  world.Frames(1, 0.1f);
  world->time().timeScale = 0;
  world.Frames(5, 0.1f);
  EXPECT_EQ(scaled->particleCount(), 5);
  EXPECT_EQ(unscaled->particleCount(), 0);
}

TEST(Particles, RateAndLoopingBurstsEmitPerCycle) {
  struct Case {
    const char* what;
    float rate;
    int burst;
    float duration;
    bool loop;
    int frames;  // of 0.1 s
    int expected;
  };
  const Case cases[] = {
      {"rate alone: 10 a second for 1 s", 10, 0, 5, true, 10, 10},
      {"a looping burst fires once per cycle", 0, 4, 0.5f, true, 9, 8},
      {"a one-shot burst fires once", 0, 4, 0.5f, false, 10, 4},
      {"rate stops at the end of a one-shot cycle", 10, 0, 0.5f, false, 20, 5},
  };
  for (const Case& c : cases) {
    TestWorld world;
    GameObject* o = world->CreateGameObject("fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = c.rate;
    if (c.burst) ps->bursts = {{0, c.burst}};
    ps->duration = c.duration;
    ps->loop = c.loop;
    ps->startLifetime = 100;
    world.Frames(c.frames, 0.1f);
    EXPECT_NEAR(ps->particleCount(), c.expected, 1) << c.what;
  }
}

TEST(Particles, SameSeedSamePositions) {
  auto run = [](uint64_t seed) {
    TestWorld world;
    Random::InitState(seed);
    ParticleSystem* ps = AddBurst(*world, 20);
    ps->startSpeed = MinMax(1, 3);
    ps->startSize = MinMax(0.1f, 0.4f);
    ps->angle = 60;
    ps->radius = 0.5f;
    world.Frames(10, 0.05f);
    std::vector<float> values;
    for (const Particle& p : ps->particles()) {
      values.push_back(p.position.x);
      values.push_back(p.position.y);
      values.push_back(p.size);
    }
    return values;
  };
  std::vector<float> a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), 60u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(Particles, LeaveAlongTheHeadingAndFallWithGravity) {
  TestWorld world;
  ParticleSystem* ps = AddBurst(*world, 1);
  ps->angle = 0;
  ps->startSpeed = 2;
  ps->gravityModifier = 1;
  ps->simulationSpace = ParticleSpace::World;
  ps->transform().localPosition = {1, 1, 0};
  ps->transform().localRotation = 90;  // facing -x
  world.Frames(1, 0.1f);
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 1, 1e-4f);  // emitted this frame: still at the object
  EXPECT_NEAR(p.velocity.x, -2, 1e-4f);
  EXPECT_NEAR(p.velocity.y, 0, 1e-4f);
  world.Frames(1, 0.1f);
  EXPECT_NEAR(ps->particles()[0].velocity.y, -0.981f, 1e-3f);
  EXPECT_LT(ps->particles()[0].position.x, 0.85f);

  // Local space: particles move with their object.
  ParticleSystem* local = AddBurst(*world, 1);
  local->startSpeed = 0;
  world.Frames(1, 0.1f);
  local->transform().localPosition = {3, 0, 0};
  EXPECT_EQ(local->particles()[0].position, (Vector3{0, 0, 0}));
}

TEST(Particles, StopEmitAndTheCap) {
  TestWorld world;
  GameObject* o = world->CreateGameObject("fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->Stop();  // it started playing when it was added
  ps->rateOverTime = 100;
  ps->startLifetime = 0.25f;
  ps->maxParticles = 30;
  world.Frames(3, 0.1f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Play();
  world.Frames(5, 0.1f);
  EXPECT_EQ(ps->particleCount(), 30);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  world.Frames(1, 0.1f);
  EXPECT_GT(ps->particleCount(), 0);  // the live ones run out their time
  world.Frames(3, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
}

// A system that has run out (not emitting, nothing alive) is left out of the frame loop until
// Play or Emit gives it work again; while it has work it is never left out.
TEST(Particles, RestsOnceRunOutAndWakesToPlayOrEmit) {
  enum class Then { Nothing, Play, Emit };
  struct Case {
    const char* what;
    bool loop;
    bool stopAtOnce;    // Stop after the first frame, with the burst alive
    int frames;         // of 0.1 s before the check
    bool idle;          // expected then
    Then then;          // what happens next
    int countAfterOne;  // particles one frame later
    int countAfterFive;
  };
  const Case cases[] = {
      {"a one-shot burst ages out and its cycle ends", false, false, 12, true, Then::Nothing, 0, 0},
      {"looping, it always has work", true, false, 12, false, Then::Nothing, 8, 8},
      {"stopped, the live ones still age", false, true, 2, false, Then::Nothing, 8, 0},
      {"stopped, then rests once they are gone", false, true, 5, true, Then::Nothing, 0, 0},
      {"run out, then played: bursts again and ages", false, false, 12, true, Then::Play, 8, 0},
      {"run out, then emitted: the new ones age out", false, false, 12, true, Then::Emit, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld world;
    ParticleSystem* ps = AddBurst(*world, 8, 0.25f);
    ps->loop = c.loop;
    ps->duration = 0.5f;
    world.Frames(1, 0.1f);
    if (c.stopAtOnce) ps->Stop();
    world.Frames(c.frames - 1, 0.1f);
    EXPECT_EQ(ps->frameIdle(), c.idle);
    if (c.then == Then::Play) ps->Play();
    if (c.then == Then::Emit) ps->Emit(3);
    world.Frames(1, 0.1f);
    EXPECT_EQ(ps->particleCount(), c.countAfterOne);
    world.Frames(4, 0.1f);
    EXPECT_EQ(ps->particleCount(), c.countAfterFive);
  }
}

// When particles in the middle run out, the survivors keep their own size, colour, age and
// motion, in the order they were emitted.
TEST(Particles, SurvivorsKeepTheirOwnLooksWhenOthersRunOut) {
  TestWorld world;
  GameObject* o = world->CreateGameObject("fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->Stop();
  ps->gravityModifier = 1;
  struct Emitted {
    float size, lifetime, speed;
    Color color;
  };
  const Emitted emitted[] = {
      {0.1f, 0.15f, 1, Color{1, 0, 0, 1}}, {0.2f, 1, 2, Color{0, 1, 0, 1}},
      {0.3f, 0.15f, 3, Color{0, 0, 1, 1}}, {0.4f, 1, 4, Color{1, 1, 0, 1}},
      {0.5f, 0.15f, 5, Color{0, 1, 1, 1}},
  };
  for (const Emitted& e : emitted) {
    ps->startSize = e.size;
    ps->startLifetime = e.lifetime;
    ps->startSpeed = e.speed;
    ps->startColor = e.color;
    ps->angle = 0;  // straight up
    ps->Emit(1);
  }
  world.Frames(2, 0.1f);
  std::vector<Particle> left = ps->particles();
  ASSERT_EQ(left.size(), 2u);
  const Emitted* survivors[] = {&emitted[1], &emitted[3]};
  for (size_t i = 0; i < left.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(left[i].size, survivors[i]->size);
    EXPECT_EQ(left[i].color, survivors[i]->color);
    EXPECT_NEAR(left[i].age, 0.2f, 1e-5f);
    // Up at its own speed, slowed by two steps of gravity.
    EXPECT_NEAR(left[i].velocity.y, survivors[i]->speed - 2 * 0.981f, 1e-4f);
  }
}

// Over a long run with lifetimes that make particles die out of the order they were emitted
// in, the live ones are exactly those younger than their lifetime, oldest first, each with its
// own looks, however often the store closes up and reuses its free slots.
TEST(Particles, LongRunKeepsExactlyTheLivingInOrder) {
  TestWorld world;
  GameObject* o = world->CreateGameObject("fx");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->Stop();
  ps->angle = 0;
  ps->startSpeed = 0;
  const float lifetimes[] = {0.12f, 0.37f, 0.21f, 0.58f, 0.33f, 0.07f, 0.44f};
  struct Alive {
    float size;  // tells the particles apart
    float lifetime;
    float age;
  };
  std::vector<Alive> model;
  int made = 0;
  const float dt = 0.05f;
  for (int frame = 0; frame < 240; ++frame) {
    world.Frames(1, dt);
    for (Alive& a : model) a.age += dt;
    std::erase_if(model, [](const Alive& a) { return a.age >= a.lifetime; });
    // Two to four new ones a frame, a quiet spell in the middle.
    int emit = frame >= 100 && frame < 120 ? 0 : 2 + frame % 3;
    for (int k = 0; k < emit; ++k, ++made) {
      float lifetime = lifetimes[made % std::size(lifetimes)];
      ps->startSize = static_cast<float>(made);
      ps->startLifetime = lifetime;
      ps->Emit(1);
      model.push_back({static_cast<float>(made), lifetime, 0});
    }
    std::vector<Particle> live = ps->particles();
    ASSERT_EQ(live.size(), model.size()) << "frame " << frame;
    ASSERT_EQ(ps->particleCount(), static_cast<int>(model.size()));
    for (size_t i = 0; i < live.size(); ++i) {
      ASSERT_EQ(live[i].size, model[i].size) << "frame " << frame << ", particle " << i;
      ASSERT_EQ(live[i].lifetime, model[i].lifetime);
      ASSERT_NEAR(live[i].age, model[i].age, 1e-4f);
    }
  }
}

TEST(Particles, DrawnAsQuadsThatFadeOverTheirLife) {
  TestWorld world;
  Renderer& renderer = world->AddSystem<Renderer>();
  AddCamera(*world, "Main Camera")->backgroundColor = Color::black();
  ParticleSystem* ps = AddBurst(*world, 1, 1.0f);
  ps->startSpeed = 0;
  ps->startSize = 0.5f;
  ps->startColor = Color{1, 0, 0, 1};
  ps->colorOverLifetime = true;
  ps->transform().localPosition = {1, 0, 0};
  world.Frames(1, 0.1f);
  Rgba young = PixelAt(renderer.frameSurface(), 580, 272);
  EXPECT_GT(young.r, 200);
  EXPECT_EQ(young.g, 0);
  EXPECT_EQ(PixelAt(renderer.frameSurface(), 640, 272).r, 0);  // outside the 50-pixel quad
  world.Frames(6, 0.1f);
  Rgba old = PixelAt(renderer.frameSurface(), 580, 272);
  EXPECT_LT(old.r, young.r * 0.6f);
  EXPECT_GT(old.r, 0);
}

}  // namespace
}  // namespace halvion::testing
