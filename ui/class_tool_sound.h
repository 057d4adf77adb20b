#pragma once
// Sound effects for the screen buttons and everything else that only wants a number played.
// Both do nothing (after the manager's warning line) when there is no sound manager.
namespace halvion::ClassTool {
void Se(int se);
void StopSe();
}  // namespace halvion::ClassTool
