#pragma once
// Sprites by name from content/sprites/. A sheet is content/sprites/<sheet>.json:
//   {"texture": "aircraft.svg", "pixelsPerUnit": 100,
//    "sprites": {"fighter": {"rect": [x, y, w, h], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}}}
// rect is in texture pixels from the top-left corner, pivot in 0..1 of the rect from its
// bottom-left (default the centre), pixelsPerUnit defaults to the sheet's (100). A sheet
// without "sprites" is one sprite of its whole texture, named like the sheet. A plain picture
// content/sprites/<path>.png or .svg with no sheet file is a sprite of its own.
// Sheets are read once per content folder and kept; anything missing gives null and one
// log line.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace halvion::Sprites {
// The content folder of the current world (the default one without a world).
std::filesystem::path ContentRoot();
std::shared_ptr<const Sprite> Load(std::string_view sheet, std::string_view name);
// "sheet/name" (the sheet may have folders: "ui/buttons/ok"), or a plain picture's path.
std::shared_ptr<const Sprite> Load(std::string_view path);
// A picture by path under content/sprites/, without extension (.png, then .svg).
std::shared_ptr<Texture> LoadTexture(std::string_view path);
// The same with an explicit content folder.
std::shared_ptr<const Sprite> Load(const std::filesystem::path& root, std::string_view sheet,
                                   std::string_view name);
std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& root, std::string_view path);
// Every problem of sheet sprites/<sheet>.json, its picture decoded; empty when it is sound.
// Reads the file afresh, leaving the cache alone.
std::vector<std::string> CheckSheet(const std::filesystem::path& root, std::string_view sheet);
// The paths of `paths` ("sheet/name", or a plain picture's path, as Load(path) takes them) that
// no sheet or picture holds; nothing is logged. Reads afresh, leaving the cache alone.
std::vector<std::string> NotHeld(const std::filesystem::path& root, const std::vector<std::string>& paths);
// The largest sheet file read.
inline constexpr uintmax_t kMaxSheetBytes = 1u << 20;
// Forgets every loaded sheet and picture (their sprites stay valid while held).
void ClearCache();
}  // namespace halvion::Sprites
