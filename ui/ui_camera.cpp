#include "ui/ui_camera.h"

#include "platform/render/camera.h"

namespace halvion {

Camera* CameraDrawing(int layer) {
  Camera* main = Camera::main();
  auto draws = [layer](const Camera* c) { return c && ((c->cullingMask >> layer) & 1u); };
  if (draws(main)) return main;
  for (Camera* c : Camera::allCameras())
    if (draws(c)) return c;
  return main;
}

}  // namespace halvion
