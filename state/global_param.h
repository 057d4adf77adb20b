#pragma once
// The player record: stored progress plus the values screens hand to each other.
// One instance for the whole run, on a scene object named "GlobalParam" that survives scene
// loads. Screens call Load() when they open and Save() after changing progress.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "state/option_data.h"

namespace halvion {

class PreferenceStore;

class GlobalParam : public Component {
 public:
  static constexpr int kSlots = 50;  // entries of every per-aircraft / per-stage array
  static constexpr int kStartingGold = 10;
  static constexpr int kStartingGoldCap = 2000;
  // Player ids run 2..254: one byte of a design code; 0 means none drawn yet.
  static constexpr int kFirstId = 2;
  static constexpr int kLastId = 254;
  using Slots = std::array<int, kSlots>;

  // The record of the current world, created on first use (null only without a world).
  static GlobalParam* GetInstance();
  // The record of the current world if there is one; never creates it.
  static GlobalParam* Existing();

  GlobalParam();
  // A fresh player id, drawn from the seeded source.
  static int NewId();

  // Rebuilds the stored fields from the game's preference store (or `store`). A value of the
  // wrong kind costs its own field alone (its default), and a value that would index a table
  // out of range or break the economy is brought into range; each says so in one log line,
  // and the store keeps a copy of the file as it was read.
  void Load();
  void Load(PreferenceStore& store);
  // Writes the stored fields and flushes the store to disk; false when the flush failed.
  bool Save();
  bool Save(PreferenceStore& store);
  // Writes the stored fields into `store` without flushing it (the store notes what changed).
  void WriteTo(PreferenceStore& store) const;
  // Load() ran: the stored fields hold the player's progress, not construction defaults.
  bool loaded() const { return loaded_; }

  // Every field under its own name, stored and in-memory (optionObj as its name or null).
  nlohmann::json ToJson() const;

  // ---- stored, under the key of the same name (arrays: the name followed by the index)
  int cha = 0;           // aircraft the player flies (index into commonData.plBalls)
  int score = 0;         // gold
  int clearStage = 0;    // kept as stored
  int clearCha = 0;      // highest stage number cleared
  Slots unlock{};        // per aircraft: machines in stock (aircraft 0 unlimited)
  Slots option{};        // per aircraft: its special move
  Slots wingUnlock{};    // per aircraft: above 0 when usable as wingman
  Slots wingOption{};    // per aircraft: its special move as wingman
  Slots capture{};       // per enemy type: captured so far
  Slots optionUnlock{};  // per special move: above 0 when unlocked
  Slots clear{};         // per stage number: 1 once cleared
  Slots giveId{};        // ids of players whose design codes were used, 0 = free slot
  Slots scoreLock{};     // per gold-cap reward: 1 once granted
  int id = 0;            // the player's id, 2..254 once drawn
  int wingman = 0;       // wingman aircraft
  int stage = 0;         // stage selected / last played
  int kasan = 0;         // laboratory productivity, gold per second
  std::string date;      // start of the current accrual, "MM/dd/yyyy HH:mm:ss"
  int loginCount = 0;
  int overCount = 0;  // defeats so far
  int infoCount = 0;  // 1 once the development tutorial was shown
  int maxScore = 0;   // gold cap
  int first = 0;      // 1 once the player has entered the battle scene
  int oneFlag = 0;    // 1 once the first-share gift was handed out

  // ---- in memory only; Load leaves them as they are
  int getGold = 0;                      // gold won in the current or last battle
  int getCap = 0;                       // enemies captured in it
  int level = 0;                        // difficulty level of the battle
  std::optional<OptionData> optionObj;  // special move unlocked by the last clear
  int scoreUnlock = 0;                  // how much the last clear raised the gold cap
  bool wingFlag = false;                // the special-move screen edits the wingman
  int width = 0;                        // screen width at start
  bool padMode = false;                 // pad navigation on

 private:
  static Ref<GlobalParam> instance_;
  bool loaded_ = false;
};

}  // namespace halvion
