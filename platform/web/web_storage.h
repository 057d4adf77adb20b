#pragma once
// The browser's lasting storage under the page's data folder. The page mounts it and reads it
// back before the game starts; what the game writes there is memory until Persist copies it.
namespace halvion::WebStorage {

// Starts copying the data folder to the browser's storage (a copy already running is followed
// by one more, so the last write always gets there).
void Persist();

}  // namespace halvion::WebStorage
