/*
 * Passes a text unchanged to the system's plain-text share function.
 */
#include "sharing/twitter.h"

#include "platform/system/share.h"

namespace halvion::Twitter {
void Tweet(const std::string& text) { System::ShareText(text); }
}  // namespace halvion::Twitter
