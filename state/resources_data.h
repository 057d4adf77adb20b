#pragma once
// The registry of effect and message templates. On its first frame the first one registers
// itself, survives scene loads and loads its templates by resource name; any later one does
// nothing and the first stays the instance.
#include "platform/content/registry.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class resourcesData : public Component {
 public:
  // The registered instance, or null before one has registered (in the current world).
  static resourcesData* GetInstance();

  void Start() override;

  // Resource names in brackets; a missing resource leaves its field empty.
  TemplateRef damegeViewPrefab;   // "damegeView": floating damage number
  TemplateRef eyePrefab;          // "SimpleFlame(Red)": eye glow of a locking unit
  TemplateRef SmookPrefab;        // "Fire_03": smoke of a weakened unit
  TemplateRef defMessage1;        // "defMsg1": guard message on a guarded hit
  TemplateRef defMessage2;        // "defMsg2": evade message on an evaded hit
  TemplateRef backAttackMessage;  // "backAttackMsg"
  TemplateRef destMessage;        // "destMsg": kill message
  TemplateRef captureMessage;     // "captureOkMsg": capturable mark
  TemplateRef defMiniMessage1;    // "defMiniMsg1": evade stance message
  TemplateRef defMiniMessage2;    // "defMiniMsg2": guard stance message
  TemplateRef laderArrowPrefab;   // "laderArrow": radar arrows
  TemplateRef gaugePrefab;        // "gauge": charge gauge
  TemplateRef hitPrefab;          // "Shockwave": hit spark
  TemplateRef BackLightPrefab;    // "BackLight": evade stance aura
  TemplateRef LaderPrefab;        // "Lader": radar sweep
  TemplateRef ShieldPrefab;       // "DarkCircle01_5sec": guard stance shield
  TemplateRef baundPrefab;        // "Flash01": bounce flash
  TemplateRef coinPrefab;         // "coin": pickup dropped by a falling enemy
  TemplateRef backFirePrefab;     // "Torch(Blue)": engine flame
  TemplateRef sitoPrefab;         // "sito": aim sight of player-side units
  TemplateRef slashPrefab;        // "Slash09_StretchedBillboard": slash effect
  TemplateRef bassPrefab;         // "bass": block-laying move
  TemplateRef lossMsgPrefab;      // "lossMsg": message of a destroyed block
  TemplateRef bigBangPrefab;      // "Big Bang": boss explosion
  TemplateRef refPrefab;          // "wave": reflection effect of shots
  TemplateRef pailPrefab;         // "PailSpray": spray of the pail shot
  TemplateRef explodePrefab;      // "fx_fire_ball_b": explosion of obstacles destroyed by shots
  TemplateRef kakuPrefab;         // "kaku": falling bomb left by a shot-struck block
  TemplateRef burstPrefab;        // "Eff_Burst_2_oneShot": burst of a fallen enemy
  TemplateRef worningPrefab;      // "waningMsg": boss warning
  TemplateRef dengekiPrefab;      // "Lightning Spark": electric shot effect

 private:
  static Ref<resourcesData> instance_;
};

}  // namespace halvion
