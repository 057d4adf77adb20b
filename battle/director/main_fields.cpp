// The director's content fields.
#include "battle/director/main.h"
#include "platform/content/registry.h"
#include "ui/select_buttons.h"

namespace halvion {

// Registers the director under the name "main" and pairs each content name with a pointer to the
// member it fills. The names are plain strings the compiler cannot check against the members, so
// renaming a member leaves its string, and any content that uses it, unchanged.
void main::Bind(ComponentRegistry& registry) {
  registry.Register<main>("main")
      .Field("maxstage", &main::maxstage)
      .Field("bar", &main::bar)
      .Field("wingmanTrun", &main::wingmanTrun)
      .Field("enemyTrun", &main::enemyTrun)
      .Field("isPmFire", &main::isPmFire)
      .Field("levelSelect", &main::levelSelect)
      .Field("LeftTexture", &main::LeftTexture)
      .Field("StartTexture", &main::StartTexture)
      .Field("RightTexture", &main::RightTexture)
      .Field("MenuTexture", &main::MenuTexture)
      .Field("ResumeTexture", &main::ResumeTexture)
      .Field("LevelTexture", &main::LevelTexture)
      .Field("meteoPrefab", &main::meteoPrefab)
      .Field("dammyPrefab", &main::dammyPrefab)
      .Field("selectButtons", &main::selectButtons);
}

}  // namespace halvion
