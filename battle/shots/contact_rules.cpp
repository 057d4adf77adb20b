/*
 * Judges what a touch means for a shot and leaves the acting to the caller. The tests run in order
 * and the first that excuses the contact returns, so their order matters; a contact that none
 * excuses explodes.
 */
#include "battle/shots/contact_rules.h"

namespace halvion::shots {

namespace {
bool PlayerSide(const ShotFacts& s) { return s.type == 0; }
// A shot never strikes its own side's units.
bool OwnSide(const ShotFacts& s, std::string_view otherTag) {
  return PlayerSide(s) ? otherTag == "plBall" : otherTag == "eneBall";
}
}  // namespace

SolidVerdict SolidContact(const ShotFacts& shot, const OtherFacts& other) {
  SolidVerdict v;
  ShotFacts s = shot;
  if (other.tag == "NoHit" && s.tag == "NoHit" && !PlayerSide(s) && other.carriesPlayerShot) {
    v.becomePlayerSide = true;
    s.type = 0;
  }
  // A shot that has just changed side also leaves here, as the other object is NoHit.
  if (s.fall || other.tag == "NoHit" || other.tag == "Untagged" || other.name == "block1") return v;
  if (OwnSide(s, other.tag)) return v;
  v.explode = true;
  return v;
}

TriggerVerdict TriggerContact(const ShotFacts& shot, const OtherFacts& other) {
  // Must come first: the last test would answer Ignore for the same NoHit object.
  if (!PlayerSide(shot) && shot.tag == "Missile" && other.tag == "NoHit") return TriggerVerdict::Deflect;
  if (shot.tag == "Missile" && other.tag == "Missile") return TriggerVerdict::Ignore;
  if (shot.fall || other.tag == "NoHit" || OwnSide(shot, other.tag)) return TriggerVerdict::Ignore;
  return TriggerVerdict::Explode;
}

}  // namespace halvion::shots
