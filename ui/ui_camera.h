#pragma once
// The camera that shows the toolkit's objects: pointer positions and reference-screen points
// go through it, so a button or a pointer drawn by an overlay camera is found where it is seen.
namespace halvion {
class Camera;
// The main camera when it draws `layer`, else the first camera that does, else the main camera.
Camera* CameraDrawing(int layer);
}  // namespace halvion
