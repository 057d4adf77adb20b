#pragma once
// A craft's weapon slots and its own patterns 9 to 14.
#include "platform/content/registry.h"

namespace halvion {
class ball;
}  // namespace halvion

namespace halvion::weapons {

// Fire a slot. 1: not ready (or no shot) or a volley went; 0: the turn's volleys are
// spent or paying the AP left the unit with none. Side and near cost no AP.
int PrWazaAction(ball& craft);
int SubWazaAction(ball& craft);
int SideWazaAction(ball& craft);
int NearWazaAction(ball& craft);
// The craft's patterns 9 to 14, then the base set.
void CommonWazaAction(ball& craft, int waza, const TemplateRef& bullet);
// The burst with the charge in finshCount.
void FinshAction(ball& craft, const TemplateRef& bullet);
// Locks on to up to seven visible enemies and fires homing missiles at them.
void MultiLockonAction(ball& craft, const TemplateRef& bullet);

}  // namespace halvion::weapons
