#pragma once
// The page's share: the browser's share function with the picture where it can share files,
// else the picture downloaded and the text copied (app/web/page.js, halvionShare).
#include <filesystem>
#include <string>

namespace halvion::WebShare {
void Picture(const std::filesystem::path& picture, const std::string& subject, const std::string& body);
void Text(const std::string& text);
}  // namespace halvion::WebShare
