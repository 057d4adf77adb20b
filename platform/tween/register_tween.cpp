/*
 * Binds the JSON fields of TweenOnStart to its members, so that content can describe a tween.
 * Handlers write into the component itself or into its nested axes and params, which a plain
 * member pointer as used by Field can't reach. Bad kinds, targets, loop types and numbers end in a
 * ContentError that starts with the field's place from ctx.where. The target alone waits, through
 * ctx.Defer, because ReadTarget needs the kind and JSON fields may come in any order.
 */
#include "platform/tween/register_tween.h"

#include "platform/content/registry.h"
#include "platform/log.h"
#include "platform/tween/tween_on_start.h"

namespace halvion {
namespace {
using nlohmann::json;

// The type check matters because get<float> alone would turn true into 1. Whole numbers pass, so 2
// becomes 2.0, while the string "2" is refused.
float Number(const json& value, const FieldContext& ctx) {
  if (!value.is_number()) throw ContentError(ctx.where + ": expected a number");
  return value.get<float>();
}
}  // namespace

void RegisterTweenComponents(ComponentRegistry& registry) {
  registry.Register<TweenOnStart>("TweenOnStart")
      .Custom("kind",
              [](TweenOnStart& t, const json& v, FieldContext& ctx) {
                // Testing for a string first keeps get<std::string> from throwing json's own
                // exception, which would lack the field's place. A value such as 5 becomes an
                // empty kind and meets the error below.
                auto kind = v.is_string() ? TweenOnStart::FindKind(v.get<std::string>()) : std::nullopt;
                if (!kind) throw ContentError(ctx.where + ": " + v.dump() + " is not a tween kind");
                t.kind = kind;
              })
      // Read once every field is in, since what a target means depends on the kind.
      .Custom("target",
              [](TweenOnStart& t, const json& v, FieldContext& ctx) {
                // The value and its place are copied because the call runs later; t is held by
                // reference, so the component must stay at its address until then. A vector target
                // replaces all three axes: [1, 2, 3] beside "x": 5 leaves x at 1.
                ctx.Defer([&t, v, where = ctx.where] {
                  try {
                    t.ReadTarget(v);
                  } catch (const ContentError& e) {
                    throw ContentError(where + ": " + e.what());
                  } catch (const json::exception& e) {
                    // The colour and vector conversions in ReadTarget can fail inside json;
                    // rethrowing gives callers the same exception type either way.
                    throw ContentError(where + ": " + e.what());
                  }
                });
              })
      .Custom("x", [](TweenOnStart& t, const json& v, FieldContext& ctx) { t.axes.x = Number(v, ctx); })
      .Custom("y", [](TweenOnStart& t, const json& v, FieldContext& ctx) { t.axes.y = Number(v, ctx); })
      .Custom("z", [](TweenOnStart& t, const json& v, FieldContext& ctx) { t.axes.z = Number(v, ctx); })
      .Field("points", &TweenOnStart::points)
      .Custom("time",
              [](TweenOnStart& t, const json& v, FieldContext& ctx) { t.params.time = Number(v, ctx); })
      .Custom("delay",
              [](TweenOnStart& t, const json& v, FieldContext& ctx) { t.params.delay = Number(v, ctx); })
      .Custom("easetype",
              [](TweenOnStart& t, const json& v, FieldContext& ctx) {
                if (!v.is_string()) throw ContentError(ctx.where + ": expected a curve name");
                auto type = Easing::Find(v.get<std::string>());
                // An unknown curve still runs, as linear; the log names where it came from.
                if (!type) Log::Warning(ctx.where + ": unknown easing " + v.dump() + "; using linear");
                t.params.easetype = type.value_or(EaseType::linear);
              })
      .Custom(
          "looptype",
          [](TweenOnStart& t, const json& v, FieldContext& ctx) {
            auto type = v.is_string() ? Looping::Find(v.get<std::string>()) : std::nullopt;
            // Unlike an unknown curve, this stops the load: the loop type decides whether the
            // tween ever completes, and so whether destroyOnComplete takes effect.
            if (!type)
              throw ContentError(ctx.where + ": " + v.dump() + " is not a loop type (none, loop, pingPong)");
            t.params.looptype = *type;
          })
      .Custom("islocal",
              [](TweenOnStart& t, const json& v, FieldContext&) { t.params.islocal = v.get<bool>(); })
      .Custom("ignoreTimeScale",
              [](TweenOnStart& t, const json& v, FieldContext&) { t.params.ignoreTimeScale = v.get<bool>(); })
      .Custom("includeChildren",
              [](TweenOnStart& t, const json& v, FieldContext&) { t.params.includeChildren = v.get<bool>(); })
      .Custom("name",
              [](TweenOnStart& t, const json& v, FieldContext&) { t.params.name = v.get<std::string>(); })
      .Field("destroyOnComplete", &TweenOnStart::destroyOnComplete);
}

}  // namespace halvion
