#pragma once
// Box2D's step timer made silent (box2d_timer.cpp): its profile always reads 0 ms.
namespace halvion::physics {

// Referenced so the linker keeps the silent timer; always true.
bool BindQuietBox2DTimer();

}  // namespace halvion::physics
