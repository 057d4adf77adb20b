#pragma once
// Makes the game-state components placeable from content:
//   {"type": "commonData", "tables": "tables", "mon": ["crest0", "crest1"],
//    "catapult": [{"ref": "/Base0"}], "amy": [{"ref": "/Army0"}]}
//   {"type": "resourcesData"}
namespace halvion {

class ComponentRegistry;

void RegisterStateComponents(ComponentRegistry& registry);

}  // namespace halvion
