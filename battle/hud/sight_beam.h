#pragma once
// The look line's sweep drawn as a soft beam: the line itself is a wedge that widens and fades
// toward its far end (its look is set in the scene), and this draws a wider, fainter halo
// around it along the same points, so the beam's edge fades instead of stopping hard. On the
// director's object, beside its line.
#include "platform/math.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class sightBeam : public Component {
 public:
  static constexpr float kHaloWidth = 2.2f;  // times the line's own width
  static constexpr float kHaloAlpha = 0.4f;  // times the line's own alpha

  void LateUpdate() override;
  LineRenderer* halo() const { return halo_.get(); }

 private:
  Ref<LineRenderer> line_, halo_;
};

}  // namespace halvion
