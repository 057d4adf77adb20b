/*
 * Makes, reads and redeems design codes. For the giver, Make packs id and date with Bytes, which
 * adds the check byte, and EncodeBase64 turns the result into text. For the receiver, Redeem
 * decodes the text, tests giver, date and check byte, and then draws a locked wingman. Redeem
 * writes through the spans straight into the caller's giveId and wingUnlock, so storing those
 * changes is left to the caller.
 */
#include "sharing/design_code.h"

#include <date/date.h>

#include <algorithm>

namespace halvion::DesignCode {
namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The position in kAlphabet is the 6-bit value: 'A' gives 0, 'a' 26, '/' 63. -1 marks any other
// character, "=" included.
int Sextet(char c) {
  size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// A fixed list, so the result does not depend on the locale, and a negative char is fine here,
// unlike with std::isspace.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Bounds the draw loop in Redeem, which would otherwise have no end if the draws kept missing.
constexpr int kDraws = 200;
}  // namespace

std::string EncodeBase64(std::span<const uint8_t> bytes) {
  std::string out;
  uint32_t bits = 0;
  int held = 0;
  for (uint8_t b : bytes) {
    // Old bits run off the top of the 32-bit value harmlessly, since at most 12 bits are still
    // waiting to be written here.
    bits = (bits << 8) | b;
    held += 8;
    while (held >= 6) {
      held -= 6;
      out += kAlphabet[(bits >> held) & 63];
    }
  }
  // The last bits are padded with zeros on the right. The single byte 1 first gives 'A' and leaves
  // the two bits 01, which become 010000 = 16, 'Q'; with the fill the text is "AQ==".
  if (held > 0) out += kAlphabet[(bits << (6 - held)) & 63];
  while (out.size() % 4 != 0) out += '=';
  return out;
}

std::vector<uint8_t> DecodeBase64(std::string_view text) {
  // "=" only as the final fill, at most two, up to a multiple of four.
  size_t fill = 0;
  while (fill < text.size() && text[text.size() - 1 - fill] == '=') ++fill;
  if (fill > 0) {
    if (fill > 2 || text.size() % 4 != 0) return {};
    text.remove_suffix(fill);
    if (text.size() % 4 + fill != 4) return {};
  }
  // One character over a multiple of four carries only 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return {};
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int held = 0;
  for (char c : text) {
    int v = Sextet(c);
    if (v < 0) return {};
    bits = (bits << 6) | static_cast<uint32_t>(v);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out.push_back(static_cast<uint8_t>((bits >> held) & 0xff));
    }
  }
  // Leftover bits must be zero, or two texts would read as one code.
  if (held > 0 && (bits & ((1u << held) - 1)) != 0) return {};
  return out;
}

uint8_t CheckByte(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
  // The sum is taken as int, so it does not wrap at 256. Bytes 5, 26, 3 and 14 add up to 48 and
  // give 85; the largest result is 199 + 37 = 236.
  return static_cast<uint8_t>((b0 + b1 + b2 + b3) % kCheckModulus + kCheckAddend);
}

std::array<uint8_t, kBytes> Bytes(int id, int year, int month, int day) {
  std::array<uint8_t, kBytes> b{};
  b[0] = static_cast<uint8_t>(id);
  // 2026 is stored as 26. Redeem adds 2000 back, so the years 2000 to 2255 survive the trip.
  b[1] = static_cast<uint8_t>((year - 2000) & 0xff);
  b[2] = static_cast<uint8_t>(month);
  b[3] = static_cast<uint8_t>(day);
  b[4] = CheckByte(b[0], b[1], b[2], b[3]);
  b[5] = kTag;
  return b;
}

std::string Make(int id, const LocalDateTime& day) {
  if (id < 0 || id > 255) return {};
  return EncodeBase64(Bytes(id, day.year, day.month, day.day));
}

std::string Tidy(std::string_view pasted) {
  if (pasted.size() > kMaxPasteBytes) pasted = pasted.substr(0, kMaxPasteBytes);
  while (!pasted.empty() && Blank(pasted.front())) pasted.remove_prefix(1);
  while (!pasted.empty() && Blank(pasted.back())) pasted.remove_suffix(1);
  return std::string(pasted);
}

Outcome Redeem(std::string_view text, const Redemption& r) {
  Outcome o;
  const std::vector<uint8_t> b = DecodeBase64(text);
  // DecodeBase64 gives no bytes for empty and for invalid text alike, so the empty case is told
  // apart here, while the answer is still Empty.
  if (text.empty()) return o;
  // From here on a plain `return o` means a wrong code, until the answer is set again below.
  o.answer = Answer::Wrong;
  if (b.size() != kBytes) return o;
  if (b[0] == r.ownId) {
    o.answer = Answer::Own;
    return o;
  }
  // Looks for the giver up to the first free slot and takes that slot if the id has not turned up.
  // This happens before the date and check tests, so giverRecorded can be true on a refused code
  // and has to be looked at apart from the answer.
  for (int& slot : r.giveId) {
    if (slot == b[0]) {
      o.answer = Answer::Used;
      return o;
    }
    if (slot == 0) {
      slot = b[0];
      o.giverRecorded = true;
      break;
    }
  }
  // The master code skips only the date and check tests; the length, own-code and used-code tests
  // above apply to it as well.
  const bool master = !r.masterCode.empty() && text == r.masterCode;
  if (!master) {
    using namespace date;
    const year_month_day made{year{2000 + b[1]}, month{b[2]}, day{b[3]}};
    if (!made.ok()) return o;  // no calendar date: the wrong-code answer
    // The deadline counts from midnight of the day in the code: one made on 1 March is accepted up
    // to 8 March 00:00:00 and expired a second later.
    const LocalDateTime deadline = Clock::AddSeconds(LocalDateTime{2000 + b[1], b[2], b[3], 0, 0, 0},
                                                     int64_t{kExpiryDays} * 24 * 60 * 60);
    if (Clock::SecondsBetween(deadline, r.now) > 0) {
      o.answer = Answer::Expired;
      return o;
    }
    if (b[4] != CheckByte(b[0], b[1], b[2], b[3])) return o;
  }
  // The smaller of the two counts keeps every index below inside wingUnlock.
  const int wingmen = std::min<int>(r.wingmen, static_cast<int>(r.wingUnlock.size()));
  bool anyLocked = false;
  auto locked = [&](int i) { return r.wingUnlock[i] == 0 && (!r.exists || r.exists(i)); };
  for (int i = 0; i < wingmen; ++i) anyLocked = anyLocked || locked(i);
  if (!anyLocked) {
    o.answer = Answer::AllUnlocked;
    return o;
  }
  // Stays the answer when `draw` is null or no draw hits a locked slot.
  o.answer = Answer::NoDraw;
  for (int n = 0; n < kDraws && r.draw; ++n) {
    // Draws over all slots and rejects misses. With one of 17 slots locked and even odds, all 200
    // draws miss about once in 180,000 times.
    int a = r.draw(0, wingmen);
    if (a < 0 || a >= wingmen || !locked(a)) continue;
    r.wingUnlock[a] = 1;
    o.answer = Answer::Unlocked;
    o.wingman = a;
    break;
  }
  return o;
}

std::string Message(const Outcome& o, bool japanese, const std::string& name) {
  switch (o.answer) {
    case Answer::Empty:
      return japanese ? "設計コードを入力かペーストして下さい" : "PLEASE INPUT OR PASTE THE DESIGN CODE";
    case Answer::Wrong:
      return japanese ? "設計コードが正しくありません" : "DESIGN CODE IS ERROR";
    case Answer::Own:
      return japanese ? "自分の設計コードは使用できません" : "YOU CAN NOT USE MY DESIGN CODE";
    case Answer::Used:
      return japanese ? "既に使用済みの設計コードです" : "IT IS ALREADY USED IN THE DESIGN CODE";
    case Answer::Expired:
      return japanese ? "設計コードの有効期限が過ぎています"
                      : "EXPIRATION DATE OF THE DESIGN CODE HAS PASSED";
    case Answer::Unlocked:
      return japanese ? "僚機[" + name + "]が使用可能になりました" : "UNLOCK WINGMAN [" + name + "]";
    case Answer::AllUnlocked:
      return japanese ? "既に全ての僚機が使用可能です" : "ALL WINGMAN HAS BEEN UNLOCKED";
    // An empty text tells the caller that there is nothing to show.
    case Answer::NoDraw:
      return {};
  }
  return {};
}

}  // namespace halvion::DesignCode
