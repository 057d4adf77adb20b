// The battle camera: follows the acting player-side unit with a look-ahead, rolls toward it,
// closes in on a falling or captured unit, shakes, and sweeps the look line.
#include "battle/director/main.h"
#include "battle/units/ball.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/time.h"
#include "state/class_tool_vectors.h"

namespace halvion {

// Eases a stored camera position and roll toward the acting player-side unit instead of jumping to
// it; SetCamera is the exception and moves the stored position and the camera at once. The view
// point left by one frame steers the next, which leaves room for a unit's own offer in between.
// UpdateCamera reads the first roster slot unchecked, so the roster must not be empty.
void main::SetCamera(Vector3 pos) {
  cameraPos = pos;
  if (Camera* cam = mainCamera.get()) cam->transform().SetPosition(pos);
}

void main::UpdateCamera() {
  const float dt = Time::deltaTime();
  mainBall = allBalls[0];
  if (allBalls.size() > 1)
    if (baseUnit* second = allBalls[1].get(); second && second->Type == 0 && second->No == Trun)
      mainBall = second;
  baseUnit* followed = mainBall.get();
  if (!followed) return;
  Camera* cam = mainCamera.get();
  if (cam) cam->transform().SetRotation(cameraRot * ClassTool::kRadToDeg);
  if (LineRenderer* line = lineRenderer.get()) line->SetEnabled(false);

  const float roll = followed->transform().rotation();
  Vector3 ahead = ClassTool::AddArrow3d(roll, scoop);
  // While the downed unit exists the camera closes in on it at twice the follow rate, in z as
  // well, and so moves nearer.
  if (ball* locked = lockObj.get()) {
    cameraPos += (locked->transform().position() - cameraPos) * (4 * dt);
  } else {
    cameraPos += (viewPoint - cameraPos) * (2 * dt);
  }
  Vector3 p = followed->transform().position();
  viewPoint = p + ahead;
  viewPoint.z = p.z - 6.87f;
  viewFlag = false;
  // The look-ahead drifts back to 2.1 after SetScoop changed it; at 0.02 s per frame 4% of the gap
  // closes.
  scoop += dt * (2.1f - scoop) * 2;

  // Look line of the acting unit.
  baseUnit* rollTarget = followed;
  for (const Ref<baseUnit>& u : allBalls) {
    baseUnit* unit = u.get();
    if (!unit || unit->No != Trun || !unit->lookFlag || unit->wait > 0) continue;
    if (!unit->autoFlag && Trun == 1 && unit->Type == 0) rollTarget = unit;
    lookRet += 100 * dt;
    if (lookRet > unit->lookRange) {
      // With a lookRange of 45 the line turns from -45 to 45 degrees in about 0.9 s, then starts
      // again from -45.
      lookRet = static_cast<float>(-unit->lookRange);
      ++lookViewCount;
    }
    // Counts 0, 3, 6 pass, so the line shows in one sweep of three.
    if (lookViewCount % 3 == 0 && unit->Type == 0)
      if (LineRenderer* line = lineRenderer.get()) {
        Vector3 up = unit->transform().position();
        line->SetPositionCount(2);
        line->SetPosition(0, up + ClassTool::AddArrow3d(unit->transform().rotation() + lookRet, 15.7f));
        line->SetPosition(1, up);
        line->SetEnabled(true);
      }
    break;
  }
  cameraRot +=
      2 * ClassTool::Sabun(cameraRot, rollTarget->transform().rotation() * ClassTool::kDegToRad) * dt;

  Vector3 uiPos{0, 0, -6};
  // The shake goes on a copy, since jitter written to cameraPos would carry into the next frame's
  // easing.
  Vector3 camPos = cameraPos;
  if (guake > 0) {
    camPos.x += Random::Range(-0.1f, 0.1f);
    camPos.y += Random::Range(-0.1f, 0.1f);
    uiPos = {Random::Range(-0.1f, 0.1f), Random::Range(-0.1f, 0.1f), -6};
  }
  if (cam) cam->transform().SetPosition(camPos);
  if (Camera* ui = uiCamera.get()) ui->transform().SetPosition(uiPos);

  if (baseUnit* first = allBalls[0].get()) first->FindEnemy(false);
  if (allBalls.size() > 1)
    if (baseUnit* second = allBalls[1].get(); second && second->Type == 0) second->FindEnemy(true);
}

}  // namespace halvion
