#pragma once
namespace halvion {
class ComponentRegistry;
class Resources;
void RegisterSharingComponents(ComponentRegistry& registry);
// Reads settings/codes.json: {"masterCode": ""}. A missing file means no master code; a
// master code that is not 8 Base64 characters of 6 bytes, or another key, throws ContentError.
void LoadCodeSettings(Resources& resources);
}  // namespace halvion
