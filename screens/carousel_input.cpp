/*
 * Samples held touch, pointer x, horizontal axis and frame time into one plain struct, so the
 * carousel rules never call the platform themselves.
 */
#include "screens/carousel_input.h"

#include "platform/input/input.h"
#include "platform/scene/time.h"

namespace halvion::carousel {

FrameInput ReadInput(float dragScale) {
  FrameInput in;
  in.touchHeld = Input::GetButton("Fire1");
  in.pointerX = Input::mousePositionTopLeft().x;
  in.axis = Input::GetAxis("Horizontal");
  in.dt = Time::deltaTime();
  in.dragScale = dragScale;
  return in;
}

}  // namespace halvion::carousel
