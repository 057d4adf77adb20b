#pragma once
// The plain-text send of the design-code screen.
#include <string>

namespace halvion::Twitter {
// Hands the text to the system's send function (see platform/system/share.h for what each
// platform does with it).
void Tweet(const std::string& text);
}  // namespace halvion::Twitter
