// Design codes: the bytes and their Base64 text, and every redemption test in its order.
#include "sharing/design_code.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>

namespace halvion::DesignCode {
namespace {

// Checks how a giver's id and a day become an eight-character code, and how Redeem takes such a
// code back. Make packs six bytes and writes them as Base64; Redeem decodes the text, runs its
// tests in a fixed order and, if they pass, draws a wingman to unlock. The order matters because
// the giver is recorded partway through, so a refused code can still change what later tries
// answer. The fixed time below and the scripted draws make the results repeatable.
constexpr LocalDateTime kNow{2026, 3, 1, 12, 0, 0};
constexpr int kOwnId = 5;

TEST(DesignCodeMake, KnownIdsAndDaysGiveKnownTexts) {
  struct Case {
    int id;
    LocalDateTime day;
    const char* code;
  };
  // Worked out by hand: check byte (sum % 200) + 37, tag 0x48.
  const Case cases[] = {
      {42, {2026, 3, 1}, "KhoDAW1I"},    {42, {2026, 2, 22}, "KhoCFoFI"},
      {254, {2255, 12, 31}, "/v8MH71I"},  // byte 1 = 255
      {2, {2256, 1, 1}, "AgABASlI"},      // the year wraps: byte 1 = 0
      {7, {2000, 1, 1}, "BwABAS5I"},
  };
  for (const Case& c : cases) EXPECT_EQ(Make(c.id, c.day), c.code) << c.id << " " << c.day.year;
  EXPECT_EQ(Make(42, {2026, 3, 1, 0, 0, 0}), Make(42, {2026, 3, 1, 23, 59, 59})) << "the same all day";
  EXPECT_NE(Make(42, {2026, 3, 1, 23, 59, 59}), Make(42, {2026, 3, 2, 0, 0, 0})) << "changes at midnight";
  EXPECT_EQ(Make(256, kNow), "") << "an id that does not fit a byte forms no code";
}

TEST(DesignCodeBase64, StrictStandardAlphabet) {
  struct Case {
    const char* text;
    std::vector<uint8_t> bytes;
  };
  // An empty list stands for a refusal. Missing padding is accepted, as in "Zg", but incomplete
  // padding, as in "Zg=", is not. A lone character carries six bits, too few for a byte.
  const Case cases[] = {
      {"Zg==", {'f'}},
      {"Zm8=", {'f', 'o'}},
      {"Zm9v", {'f', 'o', 'o'}},
      {"Zg", {'f'}},
      {"+/+/", {0xfb, 0xff, 0xbf}},
      {"Zh==", {}},  // leftover bits set: not the text any encoder writes
      {"Zg=", {}},
      {"Z===", {}},
      {"Z", {}},
      {"=Zg=", {}},
      {"K ho", {}},
      {"Kho-", {}},
      {"Kho_", {}},  // the URL alphabet is not ours
      {"KhoDAW1I\n", {}},
      {"ＫhoDAW1I", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeBase64(c.text), c.bytes) << c.text;
  const std::array<uint8_t, 6> b = Bytes(42, 2026, 3, 1);
  EXPECT_EQ(DecodeBase64(EncodeBase64(b)), std::vector<uint8_t>(b.begin(), b.end()));
}

TEST(DesignCodeTidy, BlanksAndLineBreaksAroundAPasteGo) {
  EXPECT_EQ(Tidy(" \t\r\nKhoDAW1I \r\n"), "KhoDAW1I");
  EXPECT_EQ(Tidy("Kho DAW1I"), "Kho DAW1I") << "blanks inside stay, so the code is refused";
  EXPECT_EQ(Tidy(std::string(5000, 'A')).size(), kMaxPasteBytes);
}

// Holds the player's side of a redemption. In giveId a 0 marks a free slot, and in wingUnlock a
// locked wingman. Redeem's changes to both arrays show up here and last into the next Try, so a
// test that reuses a giver has to clear giveId in between.
class Redeeming : public ::testing::Test {
 protected:
  std::array<int, 50> giveId{};
  std::array<int, 50> wingUnlock{};
  std::deque<int> draws;  // the draws handed out, then 0, 1, 2, ...
  int next = 0;
  std::string master;
  // Left empty, it makes every slot count as having an aircraft.
  std::function<bool(int)> exists;

  Outcome Try(const std::string& text, LocalDateTime now = kNow) {
    Redemption r;
    r.ownId = kOwnId;
    r.giveId = giveId;
    r.wingUnlock = wingUnlock;
    r.now = now;
    r.masterCode = master;
    r.exists = exists;
    // The upper bound is exclusive, so 16 is the highest wingman drawn although the arrays have 50
    // slots. Once the scripted draws run out, the counter goes on across calls and lets a plain
    // test find a locked wingman.
    r.draw = [this](int min, int max) {
      EXPECT_EQ(min, 0);
      EXPECT_EQ(max, 17);
      if (draws.empty()) return next++ % max;
      int v = draws.front();
      draws.pop_front();
      return v;
    };
    return Redeem(text, r);
  }
};

TEST_F(Redeeming, EachTestRefusesWithItsAnswer) {
  struct Case {
    const char* what;
    std::string text;
    Answer answer;
  };
  // The codes for month 13 and month 0 carry matching check bytes (42 + 26 + 13 + 1 + 37 = 119 for
  // the first), so it is the date that gets them refused.
  const Case cases[] = {
      {"empty", "", Answer::Empty},
      {"not Base64", "KhoDAW1!", Answer::Wrong},
      {"5 bytes", "KhoDAW1", Answer::Wrong},
      {"7 bytes", "KhoDAW1IAA", Answer::Wrong},
      {"blanks inside", "Kho DAW1I", Answer::Wrong},
      {"own code", Make(kOwnId, kNow), Answer::Own},
      {"month 13", "KhoNAXdI", Answer::Wrong},
      {"month 0", "KhoAAWpI", Answer::Wrong},
      {"30 February", "KhoCHgBI", Answer::Wrong},
      {"8 days old", Make(42, {2026, 2, 21}), Answer::Expired},
      {"wrong check byte", "KhoDAQBI", Answer::Wrong},
  };
  for (const Case& c : cases) {
    // Most rows share giver 42, and a giver left over from an earlier row would turn the expected
    // answer into Used.
    giveId.fill(0);
    wingUnlock.fill(0);
    EXPECT_EQ(Try(c.text).answer, c.answer) << c.what;
    for (int v : wingUnlock) EXPECT_EQ(v, 0) << c.what << ": a refusal unlocks nothing";
  }
}

TEST_F(Redeeming, AValidCodeUnlocksTheFirstLockedWingmanDrawn) {
  wingUnlock[3] = 1;
  // Wingman 3 is already unlocked, so both draws of it are passed over and 16 is taken; the 4 is
  // never drawn.
  draws = {3, 3, 16, 4};
  Outcome o = Try(Make(42, kNow));
  EXPECT_EQ(o.answer, Answer::Unlocked);
  EXPECT_EQ(o.wingman, 16);
  EXPECT_EQ(wingUnlock[16], 1);
  EXPECT_EQ(wingUnlock[4], 0) << "drawing stops at the first locked wingman";
  EXPECT_EQ(giveId[0], 42);
  EXPECT_TRUE(o.giverRecorded);
}

TEST_F(Redeeming, ExpiryIsSevenDaysFromTheCodesMidnight) {
  const std::string code = Make(42, {2026, 2, 22});
  // The code's day counts from 0:00 on 22 February, and seven days later is 0:00 on 1 March. The
  // limit itself is still valid.
  EXPECT_EQ(Try(code, {2026, 3, 1, 0, 0, 0}).answer, Answer::Unlocked) << "exactly 7 days on";
  giveId.fill(0);
  EXPECT_EQ(Try(code, {2026, 3, 1, 0, 0, 1}).answer, Answer::Expired) << "a second past";
  giveId.fill(0);
  EXPECT_EQ(Try(Make(42, {2025, 12, 31}), {2026, 1, 7, 0, 0, 0}).answer, Answer::Unlocked) << "over new year";
}

TEST_F(Redeeming, TheGiverIsRememberedNotTheCode) {
  EXPECT_EQ(Try(Make(42, kNow)).answer, Answer::Unlocked);
  EXPECT_EQ(Try(Make(42, kNow)).answer, Answer::Used) << "the same code twice";
  EXPECT_EQ(Try(Make(42, {2026, 2, 28})).answer, Answer::Used) << "another day's code of the same giver";
  EXPECT_EQ(Try(Make(43, kNow)).answer, Answer::Unlocked) << "another giver";
  EXPECT_EQ(giveId[1], 43);
}

TEST_F(Redeeming, AGiverIsRecordedEvenWhenLaterTestsFail) {
  EXPECT_EQ(Try(Make(42, {2026, 1, 1})).answer, Answer::Expired);
  // This code also has a wrong check byte, yet the answer is Used, so the giver test comes before
  // the check byte test.
  EXPECT_EQ(Try("KhoDAQBI").answer, Answer::Used) << "recorded before the expiry test";
  EXPECT_EQ(Try(Make(42, kNow)).answer, Answer::Used);
  EXPECT_EQ(giveId[0], 42);
  EXPECT_EQ(giveId[1], 0);
}

TEST_F(Redeeming, WithEveryGiveIdSlotTakenCodesWorkUnrecorded) {
  // The ids run from 100 to 149, so giver 42 is not among them and finds no free slot, while 149
  // sits in the very last one.
  for (int i = 0; i < 50; ++i) giveId[i] = 100 + i;
  Outcome o = Try(Make(42, kNow));
  EXPECT_EQ(o.answer, Answer::Unlocked);
  EXPECT_FALSE(o.giverRecorded);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(giveId[i], 100 + i);
  EXPECT_EQ(Try(Make(149, kNow)).answer, Answer::Used) << "the last slot is still read";
}

TEST_F(Redeeming, AUsedSlotAfterAFreeOneIsNotReached) {
  // The scan for a used giver ends at the first 0. Givers are written to the first free slot,
  // which keeps the list without gaps as long as entries are not cleared singly.
  giveId[1] = 42;  // slot 0 free: the scan stops there
  EXPECT_EQ(Try(Make(42, kNow)).answer, Answer::Unlocked);
  EXPECT_EQ(giveId[0], 42);
}

TEST_F(Redeeming, AllUnlockedAndMissedDraws) {
  wingUnlock.fill(1);
  Outcome o = Try(Make(42, kNow));
  EXPECT_EQ(o.answer, Answer::AllUnlocked);
  EXPECT_EQ(giveId[0], 42) << "the giver is still recorded";
  wingUnlock[9] = 0;
  // Redeem gives up after 200 draws, so wingman 9 stays locked although it could be unlocked.
  // Giver 43 is needed here because 42 is already recorded.
  draws.assign(200, 1);
  draws.push_back(9);  // a 201st draw would find it
  EXPECT_EQ(Try(Make(43, kNow)).answer, Answer::NoDraw);
  EXPECT_EQ(wingUnlock[9], 0);
}

TEST_F(Redeeming, SlotsWithoutAnAircraftAreNoWingmen) {
  exists = [](int i) { return i < 3; };
  wingUnlock[0] = wingUnlock[1] = 1;
  // Slot 10 is locked but has no aircraft, so the draw passes over it and takes 2. After that the
  // three real aircraft are unlocked, and the other 47 locked slots do not prevent AllUnlocked.
  draws = {10, 2};
  Outcome o = Try(Make(42, kNow));
  EXPECT_EQ(o.wingman, 2);
  EXPECT_EQ(wingUnlock[10], 0);
  EXPECT_EQ(Try(Make(43, kNow)).answer, Answer::AllUnlocked) << "only slots with aircraft count";
}

TEST_F(Redeeming, TheMasterCodeSkipsDateAndCheckOnly) {
  const std::string code = "KhoDAQBI";  // giver 42, check byte 0
  EXPECT_EQ(Try(code).answer, Answer::Wrong) << "no master code by default";
  // Clears giver 42, so that the next try cannot be answered with Used.
  giveId.fill(0);
  master = code;
  // The day is years past the seven-day limit and the check byte is wrong, yet the code unlocks.
  // The giver tests still apply, as the Used and Own answers below show.
  EXPECT_EQ(Try(code, {2030, 1, 1, 0, 0, 0}).answer, Answer::Unlocked);
  EXPECT_EQ(Try(code).answer, Answer::Used);
  master = Make(kOwnId, {2020, 1, 1});
  EXPECT_EQ(Try(master).answer, Answer::Own);
}

TEST(DesignCodeMessages, EveryAnswerInBothLanguages) {
  struct Case {
    Answer answer;
    const char* jp;
    const char* en;
  };
  const Case cases[] = {
      {Answer::Empty, "設計コードを入力かペーストして下さい", "PLEASE INPUT OR PASTE THE DESIGN CODE"},
      {Answer::Wrong, "設計コードが正しくありません", "DESIGN CODE IS ERROR"},
      {Answer::Own, "自分の設計コードは使用できません", "YOU CAN NOT USE MY DESIGN CODE"},
      {Answer::Used, "既に使用済みの設計コードです", "IT IS ALREADY USED IN THE DESIGN CODE"},
      {Answer::Expired, "設計コードの有効期限が過ぎています",
       "EXPIRATION DATE OF THE DESIGN CODE HAS PASSED"},
      {Answer::AllUnlocked, "既に全ての僚機が使用可能です", "ALL WINGMAN HAS BEEN UNLOCKED"},
      {Answer::Unlocked, "僚機[ハル]が使用可能になりました", "UNLOCK WINGMAN [ハル]"},
  };
  // The name is passed for every answer but appears only in the Unlocked text.
  for (const Case& c : cases) {
    EXPECT_EQ(Message({c.answer}, true, "ハル"), c.jp);
    EXPECT_EQ(Message({c.answer}, false, "ハル"), c.en);
  }
}

}  // namespace
}  // namespace halvion::DesignCode
