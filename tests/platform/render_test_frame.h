/*
 * Builds small scenes and turns pixels and colours into comparable bytes. A test fills a World
 * through AddCamera and AddSprite, runs frames, then compares PixelAt on the drawn surface with
 * ToRgba of the expected colour. Both yield Rgba, so a check can be exact.
 */
#pragma once
// Small helpers for the rendering tests: a world with a renderer and a camera, plain
// coloured pictures, and pixel reads of the last frame.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"

namespace halvion::testing {

struct Rgba {
  Uint8 r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
  // The surface must hold four bytes a pixel in r, g, b, a order, with x and y inside it. Rows
  // step by pitch, since a row may be longer than w * 4.
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

inline Rgba ToRgba(Color c) {
  // Clamping first keeps the cast within 0 to 255; 0.5 gives 127.5, which rounds to 128.
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

inline std::string Describe(Rgba c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

// A picture of one colour.
inline std::shared_ptr<Texture> SolidTexture(int w, int h, Color c) {
  auto t = Texture::Create(w, h, "solid");
  Rgba v = ToRgba(c);
  SDL_FillRect(t->surface(), nullptr, SDL_MapRGBA(t->surface()->format, v.r, v.g, v.b, v.a));
  return t;
}

// A picture whose left half is `left` and right half `right`.
inline std::shared_ptr<Texture> HalvesTexture(int w, int h, Color left, Color right) {
  auto t = SolidTexture(w, h, right);
  Rgba v = ToRgba(left);
  // The halving rounds down, so an odd column stays right: w = 5 gives 2 left, 3 right.
  SDL_Rect half{0, 0, w / 2, h};
  SDL_FillRect(t->surface(), &half, SDL_MapRGBA(t->surface()->format, v.r, v.g, v.b, v.a));
  t->MarkChanged();
  return t;
}

inline Camera* AddCamera(World& world, const std::string& name, Vector3 position = {0, 0, -10}) {
  GameObject* o = world.CreateGameObject(name);
  o->transform().localPosition = position;
  return o->AddComponent<Camera>();
}

inline SpriteRenderer* AddSprite(World& world, std::shared_ptr<Texture> texture, Vector3 position,
                                 float pixelsPerUnit = 100) {
  GameObject* o = world.CreateGameObject("sprite");
  o->transform().localPosition = position;
  auto* r = o->AddComponent<SpriteRenderer>();
  // The middle pivot centres the picture on position.
  r->sprite = Sprite::Whole(std::move(texture), {0.5f, 0.5f}, pixelsPerUnit);
  return r;
}

}  // namespace halvion::testing
