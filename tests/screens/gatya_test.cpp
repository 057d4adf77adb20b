// Aircraft development through the frame loop: the funds and their price, the draw's odds,
// the stock and gold after a development, the refusals, the first-visit messages with their
// finger guides, and the way in from the laboratory and back.
#include "screens/gatya.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "screens/gatya_rules.h"
#include "screens/menu.h"
#include "screens/screen_dump.h"
#include "state/common_data.h"
#include "tests/screens/screen_flow.h"
#include "ui/message_box.h"
#include "ui/yubi.h"

namespace halvion::testing {
namespace {

// Checks aircraft development from its arithmetic up to the running screen. The first tests call
// the price, weight and pick functions directly; the fixture tests then open the Gatya scene,
// press the fund buttons and compare the texts, the markers, the record in memory and the stored
// copy. Funds change a preview until a development takes the price, draws an aircraft by weight,
// raises its stock and saves. A message box holds back further fund presses, so tests close it
// before going on.
TEST(GatyaRules, PriceOfTheFunds) {
  struct Case {
    gatya::Bets bet;
    int64_t price;
  };
  // A fund at level n costs ten to the power n, so an untouched one still costs 1: {1, 0, 0} is 10
  // + 1 + 1 = 12 and {1, 2, 1} is 10 + 100 + 10 = 120.
  for (Case c : {Case{{0, 0, 0}, 3}, Case{{1, 0, 0}, 12}, Case{{1, 2, 1}, 120}, Case{{4, 4, 4}, 30'000}})
    EXPECT_EQ(gatya::Price(c.bet), c.price) << c.bet[0] << c.bet[1] << c.bet[2];
  // The price as it would be with the given fund one level higher: {3, 0, 1} with fund 0 raised is
  // 10,000 + 1 + 10.
  EXPECT_EQ(gatya::PriceRaised({0, 0, 0}, 2), 12);
  EXPECT_EQ(gatya::PriceRaised({3, 0, 1}, 0), 10'011);
}

TEST(GatyaRules, WeightsByRarityAndRecipe) {
  struct Case {
    int Rare;
    gatya::Bets recipe, bet;
    int captured;
    int64_t weight;
  };
  // Rarity 0 weighs 243, and each step up divides by three down to 1 at rarity 5; rarity 6 weighs
  // nothing. Funds equal to the recipe add 1000, and each captured craft then adds 100: 81 + 1000
  // + 4 × 100 = 1481. Without the match captures do not count, as the 81 with nine captured shows.
  const Case cases[] = {
      {0, {1, 0, 0}, {0, 1, 0}, 0, 243},  {1, {1, 0, 0}, {0, 1, 0}, 9, 81},
      {5, {1, 0, 0}, {0, 0, 0}, 0, 1},    {6, {1, 0, 0}, {0, 0, 0}, 0, 0},
      {-3, {1, 0, 0}, {0, 0, 0}, 0, 243},  // a slip in authoring counts as 0
      {1, {1, 2, 1}, {1, 2, 1}, 0, 1081}, {1, {1, 2, 1}, {1, 2, 1}, 4, 1481},
      {6, {1, 2, 1}, {1, 2, 1}, 0, 1000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gatya::Weight(c.Rare, c.recipe, c.bet, c.captured), c.weight) << "rare " << c.Rare;
}

// Pick returns the first index whose running sum is at least r. With sums 243, 324 and 351, r from
// 0 to 243 gives index 0 (244 values), 244 to 324 gives 1 (81 values) and 325 to 350 gives 2 (26
// values). An empty list gives -1.
TEST(GatyaRules, TheWalkGivesTheFirstAircraftOneChanceMoreAndTheLastOneLess) {
  const std::vector<int64_t> w{243, 81, 27};
  std::vector<int> count(3);
  for (int64_t r = 0; r < 351; ++r) ++count[static_cast<size_t>(gatya::Pick(w, r))];
  EXPECT_EQ(count, (std::vector<int>{244, 81, 26}));
  EXPECT_EQ(gatya::Pick({}, 0), -1);
}

class GatyaFlow : public ::testing::Test, public ScreenFlow {
 protected:
  // The argument limits the roster to its first aircraft. The default 0 does not empty it: the
  // recipe test below runs with it and asserts at least three.
  explicit GatyaFlow(size_t aircraft = 0) : ScreenFlow("en", aircraft) {}
  Gatya* gatya() { return Controller<Gatya>(); }
  // Null when another scene is up or no box has been made. After a box closes this can still
  // return it, so a pointer here does not mean that a box is showing.
  messageBox* LastBox() { return gatya() ? gatya()->mb.get() : nullptr; }
  std::string BoxText() { return LastBox() ? LastBox()->shownText() : "<none>"; }
  // A player past the tutorial with `gold`.
  void Player(int gold) {
    NewPlayer();
    record().score = gold;
    record().maxScore = 1'000'000'000;
    // Marks the first-visit explanation as seen; otherwise its boxes would come up first and hold
    // back the fund presses.
    record().infoCount = 1;
  }
  int Markers(int i) {
    int n = 0;
    for (GameObject* o : w->FindGameObjectsWithTag("bet"))
      if (o->name == "bet" + std::to_string(i)) ++n;
    return n;
  }
  // The buttons do not follow the fund numbers: funds 0, 1 and 2 sit on buttons 2, 3 and 1.
  void Fund(int i) {
    static constexpr KeyCode keys[3] = {KeyCode::JoystickButton2, KeyCode::JoystickButton3,
                                        KeyCode::JoystickButton1};
    Press(keys[i]);
  }
  // Closes the box on screen once its hold-off has passed.
  void CloseBox() {
    Seconds(1.1f);
    Press(ClassTool::Cancel);
    Frames(1);  // the screen sees the box gone
  }
  // Looks at the box's direct children, not deeper, and gives an empty list for a null box.
  std::vector<yubi*> Fingers(messageBox* box) {
    std::vector<yubi*> out;
    if (box)
      for (Transform* c : box->transform().children())
        if (auto* y = c->gameObject().GetComponent<yubi>()) out.push_back(y);
    return out;
  }
};

TEST_F(GatyaFlow, FundsRaiseThePreviewAndStackMarkers) {
  Player(20'000);
  Open("Gatya");
  // Before the first investment the full gold is shown, without the 3 that untouched funds would
  // cost and without a thousands separator.
  EXPECT_EQ(Text("info2"), "TOTAL:20000GOLD");
  EXPECT_EQ(LastBox(), nullptr) << "no tutorial once it was shown";
  Fund(0);
  EXPECT_EQ(gatya()->bet, (gatya::Bets{1, 0, 0}));
  EXPECT_EQ(Text("bet0"), "10GOLD");
  EXPECT_EQ(Text("info2"), "TOTAL:19,988GOLD") << "the preview counts the 1 of each untouched fund";
  // Funds {2, 0, 1} cost 100 + 1 + 10 = 111, which leaves 19,889 of the 20,000.
  Fund(0);
  Fund(2);
  EXPECT_EQ(Text("bet0"), "100GOLD");
  EXPECT_EQ(Text("bet2"), "10GOLD");
  EXPECT_EQ(Text("info2"), "TOTAL:19,889GOLD");
  ASSERT_EQ(Markers(0), 2);
  ASSERT_EQ(Markers(2), 1);
  std::vector<float> ys;
  // The difference below relies on the markers being found in the order they were laid, lower one
  // first.
  for (GameObject* o : w->FindGameObjectsWithTag("bet"))
    if (o->name == "bet0") ys.push_back(o->transform().position().y);
  EXPECT_NEAR(ys[1] - ys[0], 0.5f, 0.02f) << "50 pixels a step, upward";
  EXPECT_FLOAT_EQ(w->FindGameObjectsWithTag("bet")[0]->transform().position().z, -0.1f);
  EXPECT_EQ(record().score, 20'000) << "nothing is paid before the development";
}

TEST_F(GatyaFlow, RefusalsLeaveTheFundsAsTheyWere) {
  Player(10'100);
  Open("Gatya");
  for (int i = 0; i < 4; ++i) Fund(1);  // 10,000 in fund 1: 10,002 in all
  EXPECT_EQ(gatya()->bet, (gatya::Bets{0, 4, 0}));
  // Level 4 is the ceiling. A fifth step would also cost more than the gold, so this message shows
  // that the ceiling is tested before the price.
  Fund(1);
  EXPECT_EQ(BoxText(), "The maximum amount");
  EXPECT_EQ(gatya()->bet, (gatya::Bets{0, 4, 0}));
  CloseBox();
  // The first press brings the price to 10 + 10,000 + 1 = 10,011 and leaves 89. The second would
  // need 100 + 10,000 + 1, one more than the player has.
  Fund(0);
  Fund(0);  // 10,101 would be needed
  EXPECT_EQ(BoxText(), "Do not have enough money");
  EXPECT_EQ(gatya()->bet, (gatya::Bets{1, 4, 0}));
  EXPECT_EQ(Text("info2"), "TOTAL:89GOLD");
  Fund(2);
  EXPECT_EQ(gatya()->bet, (gatya::Bets{1, 4, 0})) << "a fund press waits while the box is up";
  CloseBox();
  // Leaving after investing costs nothing.
  Press(KeyCode::JoystickButton6);
  EXPECT_EQ(UntilSceneChanges(), "Laboratory");
  EXPECT_EQ(record().score, 10'100) << "the laboratory reads the gold as it was";
}

TEST_F(GatyaFlow, DevelopingWithNothingInvestedIsRefused) {
  Player(100);
  Open("Gatya");
  // The 100 gold would cover the price of 3 for untouched funds, so the refusal comes from nothing
  // being invested and not from a lack of gold.
  Press(KeyCode::Space);
  EXPECT_EQ(BoxText(), "Please take the money");
  EXPECT_EQ(record().score, 100);
  EXPECT_EQ(gatya()->developed, 0);
}

// The first three aircraft only: the odds and names below are theirs.
class GatyaFlowOfThree : public GatyaFlow {
 protected:
  GatyaFlowOfThree() : GatyaFlow(3) {}
};

TEST_F(GatyaFlowOfThree, ADevelopmentPaysAddsAMachineAndIsKeptAtOnce) {
  Player(1000);
  record().unlock[1] = 0;
  Open("Gatya");
  Fund(0);
  Fund(1);
  Fund(1);
  Fund(2);  // Garuda's recipe: 10 + 100 + 10
  // The seed makes the draw repeatable, but the test does not presume which aircraft it gives: it
  // reads the result and derives the expected values from it.
  Random::InitState(5);
  Press(ClassTool::Ok);
  const int k = gatya()->getBall;
  ASSERT_GE(k, 0);
  EXPECT_EQ(record().score, 880);
  EXPECT_EQ(Markers(0) + Markers(1) + Markers(2), 0) << "the markers go with the payment";
  EXPECT_EQ(gatya()->bet, (gatya::Bets{0, 0, 0}));
  EXPECT_EQ(Text("bet1"), "");
  // The app killed right after the press: the next start has the machine and the price paid.
  std::unique_ptr<GlobalParam> kept = Stored();
  EXPECT_EQ(kept->score, 880);
  EXPECT_EQ(kept->unlock[static_cast<size_t>(k)], record().unlock[static_cast<size_t>(k)]);
  // Aircraft 0 starts with one machine, so a draw of it makes two; the others start with none.
  EXPECT_EQ(kept->unlock[static_cast<size_t>(k)], k == 0 ? 2 : 1);
  EXPECT_EQ(kept->infoCount, 1);
  GameObject* picture = gatya()->sp.get();
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->activeSelf()) << "the picture waits for the flash";
  Seconds(1.2f);
  EXPECT_TRUE(picture->activeSelf());
  const char* names[] = {"Halvion", "Garuda", "Seraph"};
  // The screen shows the rarity one higher than it is stored: rarities 0, 1 and 2 read as 1, 2 and
  // 3.
  EXPECT_EQ(Text("info"), std::string(names[k]) + "　rare:" + std::to_string(k + 1));
  EXPECT_EQ(Text("info2"), "Machine addition：" + std::to_string(kept->unlock[static_cast<size_t>(k)]));
  ASSERT_NE(picture->GetComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_EQ(picture->GetComponent<SpriteRenderer>()->sprite->name,
            "f" + std::to_string(k) + "/f" + std::to_string(k));
  nlohmann::json dump = ScreenDump(*w);
  EXPECT_EQ(dump["controller"], "Gatya");
  EXPECT_EQ(dump["getBall"], k);
  EXPECT_EQ(dump["developed"], 1);
  EXPECT_EQ(dump["bet"], nlohmann::json::array({0, 0, 0}));
}

TEST_F(GatyaFlowOfThree, TheDrawFavoursTheRecipeAndOtherwiseFollowsRarity) {
  // Rarities 0, 1, 2 weigh 243, 81, 27. 20,000 draws over the scene's roster and record: a
  // share's standard error is at most 0.0036, so 0.012 is more than three of them. A whole
  // development per draw is the test above (each one saves the record).
  struct Case {
    gatya::Bets bet;
    int capturedGaruda;
    double share[3];
  };
  // The plain weights add up to 351, and the walk moves one chance from the last aircraft to the
  // first: 244, 81 and 26. A matched recipe adds 1000 to its aircraft and to the total, and five
  // captures add 500 more, which makes 1581 of 1851 for Garuda.
  const Case cases[] = {
      {{4, 4, 4}, 0, {244.0 / 351, 81.0 / 351, 26.0 / 351}},       // no recipe matches
      {{1, 2, 1}, 0, {244.0 / 1351, 1081.0 / 1351, 26.0 / 1351}},  // Garuda's recipe
      {{1, 2, 1}, 5, {244.0 / 1851, 1581.0 / 1851, 26.0 / 1851}},  // and five of its type captured
      {{2, 3, 2}, 0, {244.0 / 1351, 81.0 / 1351, 1026.0 / 1351}},  // Seraph's
  };
  constexpr int kDraws = 20'000;
  for (const Case& c : cases) {
    Player(1'000'000'000);
    record().capture[1] = c.capturedGaruda;
    Open("Gatya");
    Random::InitState(11);
    // The funds are set directly and Draw is called by itself, so no gold is paid and the same
    // funds hold for all draws of the case.
    gatya()->bet = c.bet;
    int drawn[3] = {};
    for (int i = 0; i < kDraws; ++i) ++drawn[gatya()->Draw()];
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(drawn[k] / double(kDraws), c.share[k], 0.012)
          << "aircraft " << k << " with funds " << c.bet[0] << c.bet[1] << c.bet[2];
  }
}

TEST_F(GatyaFlow, EveryAircraftCanBeAimedAtByItsRecipeAndTheHangarShowsItsCost) {
  Player(1000);
  Open("Gatya");
  const std::vector<gatya::Bets> recipes = [&] {
    std::vector<gatya::Bets> out;
    for (const TemplateRef& t : commonData::GetInstance()->plBalls)
      out.push_back(ReadAircraft(*w->resources(), t.name).gatya);
    return out;
  }();
  ASSERT_GE(recipes.size(), 3u);
  for (size_t k = 0; k < recipes.size(); ++k) {
    EXPECT_GE(gatya::Price(recipes[k]), gatya::kLeastPrice)
        << "aircraft " << k << " can be developed on purpose";
    // Weights reads the funds from the screen, so they must be set first.
    gatya()->bet = recipes[k];
    const std::vector<int64_t> weights = gatya()->Weights();
    int64_t sum = 0;
    for (int64_t x : weights) sum += x;
    // Two aircraft with the same recipe would both gain the 1000, and without captures neither
    // could pass this bound: at best 1243 of 2243.
    EXPECT_GT(weights[k] / double(sum), 0.7) << "aircraft " << k << ": its recipe dominates";
    for (size_t j = 0; j < k; ++j) EXPECT_NE(recipes[j], recipes[k]) << "aircraft " << j << " and " << k;
  }
  // The hangar opens on aircraft 0 and shows the price of its recipe.
  Open("menu");
  Frames(2);
  EXPECT_NE(Text("info2").find("DEVELOPMENT COSTS:" + std::to_string(gatya::Price(recipes[0])) + " GOLD"),
            std::string::npos)
      << Text("info2");
}

TEST_F(GatyaFlow, FirstVisitsExplainWithFingersOverTheButtons) {
  NewPlayer();
  Open("Gatya");
  const int W = 960, H = 544;
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(BoxText(), "When investment");
  std::vector<yubi*> fingers = Fingers(LastBox());
  ASSERT_EQ(fingers.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The button centres are worked out from the screen size, with left edges at 192, 352 and 512,
    // and turned into scene positions. Only x is compared.
    const Vector3 at = ClassTool::ButtonPos(W / 5 + i * (W / 6), 3 * H / 4, 64, 64);
    EXPECT_NEAR(fingers[static_cast<size_t>(i)]->transform().position().x, at.x, 0.2f) << i;
  }
  // The count goes up in memory as the explanation opens, while the stored record keeps 0.
  EXPECT_EQ(record().infoCount, 1);
  EXPECT_EQ(Stored()->infoCount, 0) << "kept only by a development";
  std::vector<std::string> seen{BoxText()};
  std::vector<size_t> fingerCounts{fingers.size()};
  for (int page = 0; page < 3; ++page) {
    messageBox* before = LastBox();
    CloseBox();
    EXPECT_FALSE(before->gameObject().activeSelf()) << "the fingers go with their box";
    // Closing the third box brings no new one, so the pointer stays the same and the loop ends
    // with three pages collected.
    if (LastBox() == before) break;
    seen.push_back(BoxText());
    fingerCounts.push_back(Fingers(LastBox()).size());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"When investment", "To match the funds will be developed",
                                            "After the investment, to determine"}));
  // Three fingers for the fund buttons, none for the page about the outcome, one for the page
  // about deciding.
  EXPECT_EQ(fingerCounts, (std::vector<size_t>{3, 0, 1}));
  EXPECT_EQ(gatya()->infoCount, 0);
  // Leaving without a development: the next visit explains again.
  Seconds(1);
  Press(KeyCode::JoystickButton6);
  EXPECT_EQ(UntilSceneChanges(), "Laboratory");
  Seconds(1);
  Press(KeyCode::JoystickButton3);
  EXPECT_EQ(UntilSceneChanges(), "Gatya");
  Frames(1);
  EXPECT_EQ(BoxText(), "When investment");
}

TEST_F(GatyaFlow, JapaneseTextsOfTheFirstVisit) {
  // Set before the scene opens, since the fixture starts in English and the first box is already
  // up once Open returns.
  System::SetLanguageOverride("ja");
  NewPlayer();
  record().score = 500;
  Open("Gatya");
  EXPECT_EQ(BoxText(), "資金をかけると");
  EXPECT_EQ(Text("info2"), "総資産：500億円");
  CloseBox();
  EXPECT_EQ(BoxText(), "資金に応じた機体が開発されます\n（失敗することもあります）");
}

TEST_F(GatyaFlow, TheLaboratoryLeadsHereAndBack) {
  Player(100);
  Clock::SetNowOverride(kNow);
  Open("Laboratory");
  Press(KeyCode::JoystickButton3);
  EXPECT_EQ(UntilSceneChanges(), "Gatya");
  Seconds(1);  // the fade in
  Press(KeyCode::JoystickButton6);
  EXPECT_EQ(UntilSceneChanges(), "Laboratory");
}

}  // namespace
}  // namespace halvion::testing
