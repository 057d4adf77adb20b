#pragma once
// The clipboard and the screenshot, as the game's screens call them.
#include <string>

namespace halvion {
class World;
}

namespace halvion::ClassTool {

// Puts the text on the system clipboard (label "simple text" where the system keeps one).
void ExportString(const std::string& exportData);
// The clipboard's text; nothing copied gives "".
std::string ImportString();
// Writes the screen as an RGB PNG (8 bits a channel, no alpha) to the cache folder joined with
// `fn`, replacing any file there, and returns its path; "" when there is no screen to read or
// the file cannot be written.
std::string CaptureScreenshot(World& world, const std::string& fn);

}  // namespace halvion::ClassTool
