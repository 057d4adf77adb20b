// The craft's control, AI, special moves, weapons and damage under their own names: each
// forwards to its folder's function over the craft.
#include "battle/ai/enemy_ai.h"
#include "battle/control/player_control.h"
#include "battle/moves/special_moves.h"
#include "battle/shots/craft_damage.h"
#include "battle/units/ball.h"
#include "battle/weapons/craft_weapons.h"

namespace halvion {

// Update passes the craft's speed as force. It calls this only on the craft's own turn with wait
// below zero: for slot 0, and for a wingman whose autoFlag is off.
void ball::InputPlayer(float force) { control::InputPlayer(*this, force); }
// Update runs this for both sides on each frame that passes its opening checks, whoever's turn it
// is.
void ball::Lockon() { control::Lockon(*this); }

// An enemy gets this on each working frame, even outside its turn. A wingman gets it only on its
// own turn, under autoFlag.
void ball::InputEnemy(float force) { ai::InputEnemy(*this, force); }
void ball::RandomMove() { ai::RandomMove(*this); }
void ball::Esc() { ai::Esc(*this); }
void ball::FindEnemy(bool wingman) { ai::FindEnemy(*this, wingman); }

void ball::LaderAction() { moves::LaderAction(*this); }
void ball::KasokuAction() { moves::KasokuAction(*this); }
void ball::TaiatariAction() { moves::TaiatariAction(*this); }
void ball::BackstepAction() { moves::BackstepAction(*this); }
void ball::KamikazeAction() { moves::KamikazeAction(*this); }
void ball::ScoopAction() { moves::ScoopAction(*this); }
void ball::BlockAction() { moves::BlockAction(*this); }
void ball::WaveAction() { moves::WaveAction(*this); }

int ball::PrWazaAction() { return weapons::PrWazaAction(*this); }
int ball::SubWazaAction() { return weapons::SubWazaAction(*this); }
int ball::SideWazaAction() { return weapons::SideWazaAction(*this); }
int ball::NearWazaAction() { return weapons::NearWazaAction(*this); }
// Move and bullet are parameters, not read from the craft's slots. ChackLife passes prWaza and
// prBullet for the parting shot.
void ball::CommonWazaAction(int waza, const TemplateRef& bullet) {
  weapons::CommonWazaAction(*this, waza, bullet);
}
void ball::FinshAction(const TemplateRef& bullet) { weapons::FinshAction(*this, bullet); }
void ball::MultiLockonAction(const TemplateRef& bullet) { weapons::MultiLockonAction(*this, bullet); }

void ball::SetAcc(DamegeInfo& d) { damage::SetAcc(*this, d); }
// The collision may be null: OnCollisionExit2D passes nullptr with -100, -30 or -1.
void ball::Damege(const Collision2D* collision, int damege) { damage::Damege(*this, collision, damege); }

}  // namespace halvion
