#pragma once
// The game's enumerations. Their numbers are stored in content and saved data, so they
// never change.
#include <cstdint>

namespace halvion {

// What an AI unit is doing this turn.
enum class EnemyAction : int32_t {
  Stop = 0,
  Esc = 1,
  Move = 2,
  Attack = 3,
  Find = 4,
  Scan = 5,
  FrontMove = 6,
  Zonbi = 7,
  Yokoawase = 8,
  Doragon = 9,
  Ziguzagu = 10,
  Totugeki = 11,
  Mine = 12,
  Worker = 13,
  Atom = 14,
  Guardian = 15,
  Kotei = 16,
};

// The AI temperament a unit is given by its template.
enum class Cpu : int32_t {
  Normal = 0,
  Esc = 1,
  Kamikaze = 2,
  Find = 3,
  Down = 4,
  DownUp = 5,
  Front = 6,
  Fall = 7,
  Doragon = 8,
  Ziguzagu = 9,
  Totugeki = 10,
  Worker = 11,
  Atom = 12,
  Meteo = 13,
  Guardian = 14,
  Kotei = 15,
};

// A defence stance; a hit names the stance that counters it.
enum class DefAction : int32_t {
  None = 0,
  Kaihi = 1,  // evade
  Guard = 2,
};

// The body shape of a unit.
enum class Shape : int32_t {
  Duende = 0,
  Tank = 1,
  Cannon = 2,
  Base = 3,
  Fighter = 4,
  Worker = 5,
  Meteo = 6,
  Toride = 7,
};

// What a special move does.
enum class OptionAction : int32_t {
  None = 0,
  Lader = 1,   // radar
  Kasoku = 2,  // boost
  Kamikaze = 3,
  Fcs = 4,  // passive: evasion +20
  Scoop = 5,
  BackStep = 6,
  Armour = 7,     // passive: life +200
  Meisai = 8,     // passive: life x0.8, enemies do not lock on
  Bass = 9,       // block laying
  Taiatari = 10,  // ram
};

// How a sprite animation plays.
enum class Anm : int32_t {
  Normal = 0,
  Always = 1,
};

// What a pickup gives.
enum class Item : int32_t {
  Coin = 0,
  Repair = 1,
};

}  // namespace halvion
