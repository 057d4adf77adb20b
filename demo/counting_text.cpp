/*
 * Runs one value tween that writes each step, rounded and grouped in thousands, into the object's
 * TextMesh between prefix and suffix. Both are copied at Start, so changing those fields later
 * does not reach a running tween.
 */
#include "demo/counting_text.h"

#include <cmath>
#include <cstdlib>

#include "platform/log.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "ui/class_tool_text.h"

namespace halvion {

void CountingText::Start() {
  auto* text = GetComponent<TextMesh>();
  if (!text) {
    Log::Warning("CountingText on \"" + gameObject().name + "\" has no TextMesh to count on");
    return;
  }
  TweenParams params;
  params.time = time;
  params.easetype = Easing::FromName(easetype);
  if (auto loop = Looping::Find(looptype)) {
    params.looptype = *loop;
  } else {
    Log::Warning("CountingText on \"" + gameObject().name + "\": unknown loop type \"" + looptype + "\"");
  }
  // The tween may run on after the text is gone, so it holds a Ref and checks it on each step.
  Ref<TextMesh> target = text;
  Tween::ValueTo(gameObject(), from, to, params, [target, prefix = prefix, suffix = suffix](float v) {
    if (TextMesh* t = target.get()) t->text = prefix + ClassTool::Grouped(std::llround(v)) + suffix;
  });
}

}  // namespace halvion
