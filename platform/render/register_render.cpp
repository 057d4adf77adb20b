/*
 * Tells the component registry how to fill render components from JSON content.
 * RegisterRenderComponents registers each type and binds its field names: Field ties a name
 * straight to a member, while Custom runs a lambda that checks or converts the value, often
 * through one of the readers defined before it. Those readers refuse a bad value with a
 * ContentError that starts with the field's place, taken from the context. Common and SpriteField
 * add the fields that several types share. The names given here, and the order of the names in
 * each enumeration list, are part of the content format.
 */
#include "platform/render/register_render.h"

#include <array>
#include <string>

#include "platform/content/registry.h"
#include "platform/quote.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quad_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheets.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/layers.h"

namespace halvion {
namespace {
using nlohmann::json;

// An enumeration written as one of its names or as its number.
template <class E, size_t N>
E ReadEnum(const json& value, const std::array<const char*, N>& names, const FieldContext& ctx) {
  // A name's position in the list is the value it is cast to, so the list must follow the enum's
  // own order. With SolidColor, Depth, Nothing, both "Depth" and 1 give the enumerator of value 1.
  if (value.is_number_integer()) {
    int i = value.get<int>();
    if (i >= 0 && i < static_cast<int>(N)) return static_cast<E>(i);
  } else if (value.is_string()) {
    std::string s = value.get<std::string>();
    for (size_t i = 0; i < N; ++i)
      if (s == names[i]) return static_cast<E>(i);
  }
  // A number out of range, an unlisted name and a value of another type all end up here and get
  // the same message.
  std::string list;
  for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  throw ContentError(ctx.where + ": expected one of " + list + " (got " + QuoteInput(value.dump()) + ")");
}

MinMax ReadMinMax(const json& value, const FieldContext& ctx) {
  if (value.is_number()) return MinMax(value.get<float>());
  // The length and both element types are tested before any conversion, so [1] or [1, "a"] gets
  // the message below with the field's place, not a bare JSON type error.
  if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
    return MinMax(value[0].get<float>(), value[1].get<float>());
  throw ContentError(ctx.where + ": expected a number or [min, max]");
}

unsigned ReadMask(const json& value, const FieldContext& ctx) {
  // A whole number is taken as the bits themselves: 5 selects layers 0 and 2, and -1 converts to
  // all bits set, the same as "Everything".
  if (value.is_number_integer()) return value.get<unsigned>();
  // Comparing a JSON value of another type with a string is simply false, so a list passes through
  // both tests to the loop.
  if (value == "Everything") return 0xFFFFFFFFu;
  if (value == "Nothing") return 0;
  if (!value.is_array()) throw ContentError(ctx.where + ": expected a list of layer names");
  unsigned mask = 0;
  for (const json& name : value) {
    if (!name.is_string()) throw ContentError(ctx.where + ": expected a list of layer names");
    int layer = Layers::NameToLayer(name.get<std::string>());
    // A negative result must be refused before the shift, as shifting by a negative amount is
    // undefined.
    if (layer < 0) throw ContentError(ctx.where + ": unknown layer " + QuoteInput(name.get<std::string>()));
    // Layers 0 and 3 give 1 | 8 = 9. Naming a layer twice changes nothing, and an empty list gives
    // 0, like "Nothing".
    mask |= 1u << layer;
  }
  return mask;
}

ViewportRect ReadRect(const json& value, const FieldContext& ctx) {
  if (value.is_array() && value.size() == 4) {
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
  }
  if (value.is_object()) {
    // The object form may leave parts out, and the defaults describe the full view: {"width": 0.5}
    // gives 0, 0, 0.5, 1. The list form needs all four.
    ViewportRect r;
    r.x = value.value("x", 0.f);
    r.y = value.value("y", 0.f);
    r.width = value.value("width", 1.f);
    r.height = value.value("height", 1.f);
    return r;
  }
  throw ContentError(ctx.where + ": expected [x, y, width, height]");
}

void ReadMaterial(Renderable& r, const json& value, const FieldContext& ctx) {
  if (!value.is_object()) throw ContentError(ctx.where + ": expected a material object");
  Material& m = r.material();
  // Each key is applied as it is reached, so settings that are not named are left alone, and an
  // error on a later key leaves the earlier ones already applied.
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    const std::string where = ctx.where + "." + key;
    // The conversions below throw JSON exceptions that know nothing of the field; catching them
    // here adds the key, so a bad colour is reported at the material's place followed by ".color".
    try {
      if (key == "color") {
        m.color = it.value().get<Color>();
      } else if (key == "offset") {
        m.SetMainTextureOffset(it.value().get<Vector2>());
      } else if (key == "scale") {
        m.SetMainTextureScale(it.value().get<Vector2>());
      } else if (key == "floats") {
        // The inner keys are the parameter names: {"glow": 0.5} becomes SetFloat("glow", 0.5).
        for (auto f = it.value().begin(); f != it.value().end(); ++f)
          m.SetFloat(f.key(), f.value().get<float>());
      } else if (key == "texture") {
        m.SetMainTexture(Sprites::LoadTexture(it.value().get<std::string>()));
      } else if (key == "textures") {
        // A missing picture is skipped (Sprites logs it); the parameter stays unset.
        for (auto t = it.value().begin(); t != it.value().end(); ++t)
          m.SetTexture(t.key(), Sprites::LoadTexture(t.value().get<std::string>()));
      } else {
        throw ContentError(where + ": unknown material field");
      }
    } catch (const json::exception& e) {
      throw ContentError(where + ": " + e.what());
    }
  }
}

// A number field from `low` to `high`; anything else is refused, naming the field, before it
// can ask for a giant font or millions of particles.
template <class T, class M>
void Bounded(ComponentRegistry::Builder<T>& b, const std::string& name, M T::*member, double low,
             double high) {
  // The lambda runs later, when content is read, so it captures the member pointer and both limits
  // by value; references to these parameters would dangle by then.
  b.Custom(name, [member, low, high](T& t, const json& v, FieldContext& ctx) {
    // Both ends are allowed. The range is tested as a double before the conversion to M, so a
    // value too large for an integer member is refused instead of overflowing.
    if (!v.is_number() || !(v.get<double>() >= low && v.get<double>() <= high)) {
      auto text = [](double x) {
        // to_string writes six decimals: 500 becomes "500.000000", then "500." and finally "500",
        // while 0.5 stays "0.5". The point stops the trimming, so the zeros of 500 itself survive.
        std::string s = std::to_string(x);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
      };
      throw ContentError(ctx.where + ": expected a number from " + text(low) + " to " + text(high) +
                         ", not " + QuoteInput(v.dump()));
    }
    // M is the member's own type, so for an integer member a fraction within the limits is cut
    // off: 2.7 is stored as 2.
    t.*member = v.get<M>();
  });
}

// The fields every drawn component shares.
template <class T>
void Common(ComponentRegistry::Builder<T>& b) {
  // T must have sortingLayerName and sortingOrder and convert to Renderable&, which ReadMaterial
  // takes. The content names are shorter than the members: "order" sets sortingOrder.
  b.Custom("sortingLayer",
           [](T& r, const json& v, FieldContext&) { r.sortingLayerName = v.get<std::string>(); })
      .Custom("order", [](T& r, const json& v, FieldContext&) { r.sortingOrder = v.get<int>(); })
      .Custom("material", [](T& r, const json& v, FieldContext& ctx) { ReadMaterial(r, v, ctx); });
}

// A missing sprite is skipped: Sprites logs it and the renderer draws nothing.
template <class T>
void SpriteField(ComponentRegistry::Builder<T>& b) {
  b.Custom("sprite", [](T& r, const json& v, FieldContext& ctx) {
    // An explicit null clears the sprite, whereas leaving the field out does not run this code at
    // all.
    if (v.is_null()) {
      r.sprite = nullptr;
      return;
    }
    if (!v.is_string()) throw ContentError(ctx.where + ": expected \"sheet/name\"");
    r.sprite = Sprites::Load(v.get_ref<const std::string&>());
  });
}
}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Custom("rect", [](Camera& c, const json& v, FieldContext& ctx) { c.rect = ReadRect(v, ctx); })
      .Custom("clearFlags",
              [](Camera& c, const json& v, FieldContext& ctx) {
                c.clearFlags = ReadEnum<CameraClearFlags>(
                    v, std::array<const char*, 3>{"SolidColor", "Depth", "Nothing"}, ctx);
              })
      .Custom("cullingMask",
              [](Camera& c, const json& v, FieldContext& ctx) { c.cullingMask = ReadMask(v, ctx); });

  // The builder is kept in a variable because SpriteField and Common take it by reference to add
  // their fields to the same component.
  auto sprite = registry.Register<SpriteRenderer>("SpriteRenderer");
  sprite.Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
  SpriteField(sprite);
  Common(sprite);

  auto text = registry.Register<TextMesh>("TextMesh");
  // Goes through Bounded, not Field, so that an oversized font is refused while the content is
  // read.
  Bounded(text, "fontSize", &TextMesh::fontSize, 0, TextMesh::kMaxFontSize);
  text.Field("text", &TextMesh::text)
      .Field("color", &TextMesh::color)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("lineSpacing", &TextMesh::lineSpacing)
      .Field("maxWidth", &TextMesh::maxWidth)
      .Custom("anchor",
              [](TextMesh& t, const json& v, FieldContext& ctx) {
                // The names run left to right within each row, from the top row down, so
                // "MiddleCenter" is number 4.
                t.anchor = ReadEnum<TextAnchor>(
                    v,
                    std::array<const char*, 9>{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                               "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                                               "LowerRight"},
                    ctx);
              })
      .Custom("alignment", [](TextMesh& t, const json& v, FieldContext& ctx) {
        t.alignment = ReadEnum<TextAlignment>(v, std::array<const char*, 3>{"Left", "Center", "Right"}, ctx);
      });
  Common(text);

  auto line = registry.Register<LineRenderer>("LineRenderer");
  line.Field("points", &LineRenderer::points)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Custom("width", [](LineRenderer& l, const json& v,
                          FieldContext&) { l.SetWidth(v.get<float>(), v.get<float>()); })
      .Custom("color", [](LineRenderer& l, const json& v, FieldContext&) {
        // One colour sets both ends of the line, as "width" does for its thickness; the start and
        // end fields set one end each.
        l.SetColors(v.get<Color>(), v.get<Color>());
      });
  Common(line);

  auto particles = registry.Register<ParticleSystem>("ParticleSystem");
  Bounded(particles, "rateOverTime", &ParticleSystem::rateOverTime, 0, ParticleSystem::kMaxRateOverTime);
  Bounded(particles, "maxParticles", &ParticleSystem::maxParticles, 0, ParticleSystem::kMaxParticles);
  particles.Field("startColor", &ParticleSystem::startColor)
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("angle", &ParticleSystem::angle)
      .Field("arc", &ParticleSystem::arc)
      .Field("radius", &ParticleSystem::radius)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("endColor", &ParticleSystem::endColor)
      .Custom("startSize",
              [](ParticleSystem& p, const json& v, FieldContext& ctx) { p.startSize = ReadMinMax(v, ctx); })
      .Custom("startSpeed",
              [](ParticleSystem& p, const json& v, FieldContext& ctx) { p.startSpeed = ReadMinMax(v, ctx); })
      .Custom("startLifetime", [](ParticleSystem& p, const json& v,
                                  FieldContext& ctx) { p.startLifetime = ReadMinMax(v, ctx); })
      .Custom("bursts",
              [](ParticleSystem& p, const json& v, FieldContext& ctx) {
                if (!v.is_array())
                  throw ContentError(ctx.where + ": expected [{\"time\": s, \"count\": n}, ...]");
                // The list replaces the bursts already there, so [] removes them all. The array
                // test comes first, so a value of the wrong type leaves them untouched.
                p.bursts.clear();
                for (const json& b : v) {
                  if (!b.is_object() || !b.contains("count"))
                    throw ContentError(ctx.where + ": each burst needs a \"count\"");
                  const json& count = b.at("count");
                  // The count is compared as a 64-bit number before it is narrowed: 4294967297
                  // would turn into 1 as a 32-bit int and pass. The type test must come first, and
                  // it refuses fractions and even 2.0.
                  if (!count.is_number_integer() || count.get<int64_t>() < 0 ||
                      count.get<int64_t>() > ParticleSystem::kMaxBurstCount)
                    throw ContentError(ctx.where + ": a burst's count must be a whole number from 0 to " +
                                       std::to_string(ParticleSystem::kMaxBurstCount) + ", not " +
                                       QuoteInput(count.dump()));
                  // A burst without a time gets 0: {"count": 20} is stored as time 0, count 20.
                  p.bursts.push_back({b.value("time", 0.f), count.get<int>()});
                }
              })
      .Custom("shape",
              [](ParticleSystem& p, const json& v, FieldContext& ctx) {
                p.shape = ReadEnum<ParticleShape>(v, std::array<const char*, 2>{"Cone", "Circle"}, ctx);
              })
      .Custom("simulationSpace", [](ParticleSystem& p, const json& v, FieldContext& ctx) {
        p.simulationSpace = ReadEnum<ParticleSpace>(v, std::array<const char*, 2>{"Local", "World"}, ctx);
      });
  SpriteField(particles);
  Common(particles);

  // A quad has only the shared fields; its picture, tint and tiling all come through "material".
  auto quad = registry.Register<QuadRenderer>("QuadRenderer");
  Common(quad);
}

}  // namespace halvion
