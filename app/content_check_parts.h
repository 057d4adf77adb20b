#pragma once
// The parts of the content check, one file each.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/content_check.h"
#include "platform/audio/sound_manifest.h"

namespace halvion {

// A failure's message may hold several problems, one a line.
void AddProblems(ContentReport& report, const std::string& lines);

// settings/*.json, tables/*.json and sounds/manifest.json.
void CheckSettings(Resources& resources, ContentReport& report);
void CheckTables(Resources& resources, ContentReport& report);
// The manifest as read, or nothing when there is none or it is broken (reported).
inline constexpr const char* kSoundManifest = "sounds/manifest.json";
std::optional<SoundManifest> CheckSoundManifest(Resources& resources, ContentReport& report);
// Every template and scene, built in a world of their own.
void CheckTemplatesAndScenes(const std::filesystem::path& root, ContentReport& report);
// Every sprite sheet and picture under sprites/, every sound under sounds/.
void CheckPictures(const std::filesystem::path& root, ContentReport& report);
// Every clip the manifest names is decoded (reported by its entry), then every other WAV file.
void CheckSounds(const std::filesystem::path& root, const std::optional<SoundManifest>& manifest,
                 ContentReport& report);

// The stages and their templates, the aircraft, the scenes the game moves to (needed to play).
void CheckPlayable(Resources& resources, ContentReport& report);
// Shots units name and sprites content and code ask for by name, each in the content.
void CheckShotsAndSprites(Resources& resources, ContentReport& report);
// At least one font of settings/render.json (or the defaults) can be read.
void CheckFonts(Resources& resources, ContentReport& report);
// (sprite path, who asks) for each sprite the game's code sets by name.
const std::vector<std::pair<std::string, std::string>>& SpritesCodeAsksFor();

}  // namespace halvion
