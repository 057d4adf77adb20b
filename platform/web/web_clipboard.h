#pragma once
// The clipboard of a page. Browsers hand the clipboard over only asynchronously and only where
// allowed, so the page keeps the last text it knows (its own copies, pastes into the page, and
// reads the browser allowed); a read also asks for a fresh copy for the next read.
#include <string>

namespace halvion::WebClipboard {

std::string Text();
// Copies to the system clipboard where the browser allows it; the page's copy is set always.
void SetText(const std::string& text);

}  // namespace halvion::WebClipboard
