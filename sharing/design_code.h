#pragma once
// Design codes: six bytes a player gives a friend, written as 8 Base64 characters (RFC 4648,
// no "=" fill). Byte 0 the giver's id, bytes 1..3 the day shown (year - 2000 in the low 8 bits,
// month, day), byte 4 a check byte over bytes 0..3, byte 5 a tag byte no reader examines.
// Redeeming runs its tests in a fixed order; the first that fails names the refusal.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace halvion::DesignCode {

inline constexpr int kCheckModulus = 200;  // keeps the check byte within 0..255 after the addend
inline constexpr int kCheckAddend = 37;
inline constexpr uint8_t kTag = 0x48;
inline constexpr int kBytes = 6;
inline constexpr int kLetters = 8;
inline constexpr int kExpiryDays = 7;
// The longest text a paste hands on; the field itself keeps 20 characters.
inline constexpr size_t kMaxPasteBytes = 1024;

std::string EncodeBase64(std::span<const uint8_t> bytes);
// Strict RFC 4648: the standard alphabet, no blanks inside, "=" only as the final fill. Text
// that is not valid Base64 decodes to no bytes.
std::vector<uint8_t> DecodeBase64(std::string_view text);

uint8_t CheckByte(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);
std::array<uint8_t, kBytes> Bytes(int id, int year, int month, int day);
// The code shown on `day` for the player `id`; empty when the id does not fit a byte.
std::string Make(int id, const LocalDateTime& day);

// Blanks and line breaks around a pasted code are dropped; a paste longer than
// kMaxPasteBytes is cut there first.
std::string Tidy(std::string_view pasted);

enum class Answer {
  Empty,        // nothing typed
  Wrong,        // not 6 bytes, a wrong check byte, or no calendar date
  Own,          // the player's own code
  Used,         // this giver's code was used before
  Expired,      // older than 7 days
  Unlocked,     // a wingman was unlocked (`wingman`)
  AllUnlocked,  // every wingman was usable already
  NoDraw,       // locked wingmen exist, but 200 draws missed them all
};

struct Outcome {
  Answer answer = Answer::Empty;
  int wingman = -1;            // the aircraft unlocked
  bool giverRecorded = false;  // byte 0 went into a free `giveId` slot
};

struct Redemption {
  int ownId = 0;
  std::span<int> giveId;      // 0 = free slot
  std::span<int> wingUnlock;  // the first `wingmen` entries are examined
  int wingmen = 17;
  LocalDateTime now;
  std::string masterCode;                     // passes the expiry and check tests; empty: none
  std::function<int(int min, int max)> draw;  // [min, max)
  // Slot i holds an aircraft; a slot without one is never unlocked (null: every slot does).
  std::function<bool(int)> exists;
};

Outcome Redeem(std::string_view text, const Redemption& r);

// The message box text of an answer; `name` is the unlocked aircraft's name.
std::string Message(const Outcome& o, bool japanese, const std::string& name);

}  // namespace halvion::DesignCode
