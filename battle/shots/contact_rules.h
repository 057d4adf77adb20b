#pragma once
// Which objects a shot strikes, as plain functions of the shot's side and tags and the other
// object's tag and name. Side 0 is the player's; any other `type` is the enemy's.
#include <string_view>

namespace halvion::shots {

struct ShotFacts {
  int type = 0;          // side
  bool fall = false;     // timed bomb: no contact counts
  std::string_view tag;  // "Missile" shots may be struck by other shots
};

struct OtherFacts {
  std::string_view tag;
  std::string_view name;
  bool carriesPlayerShot = false;  // the other object is a player-side shot
};

struct SolidVerdict {
  bool becomePlayerSide = false;  // an enemy "NoHit" shot touching a player's "NoHit" shot
  bool explode = false;           // Expl with the other as the object struck by contact
};
SolidVerdict SolidContact(const ShotFacts& shot, const OtherFacts& other);

enum class TriggerVerdict {
  Ignore,
  Deflect,  // an enemy missile turned away by a "NoHit" object: the shot goes, nothing is hurt
  Explode,  // Expl with the other as the trigger struck
};
TriggerVerdict TriggerContact(const ShotFacts& shot, const OtherFacts& other);

}  // namespace halvion::shots
