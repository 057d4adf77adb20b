#pragma once
// Aircraft development: the player raises three funds (1 to 10,000 gold each), then develops;
// one aircraft of the roster is drawn, weighted by rarity and strongly favoured when the funds
// match its recipe, and gains a machine in stock. First visits explain it with paged messages
// and finger guides over the buttons. Back goes to the laboratory and costs nothing.
#include <array>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "screens/aircraft_stats.h"
#include "screens/gatya_rules.h"

namespace halvion {
class messageBox;
class SpriteRenderer;

class Gatya : public Component {
 public:
  gatya::Bets bet{};  // each fund's exponent: the fund holds 10^bet[i] gold
  std::array<std::string, 3> GatyaTexture{"gatya/fund0", "gatya/fund1", "gatya/fund2"};
  std::string PushTexture = "gatya/develop";      // something invested
  std::string PushTexture2 = "gatya/developOff";  // nothing invested
  std::string BackTexture = "screens/back";
  Ref<GameObject> sp;  // "sprite0": the developed aircraft's picture
  Ref<SpriteRenderer> sr;
  Ref<GameObject> mystical;  // the glow shown with a result
  Ref<messageBox> mb;        // the last box this screen opened
  int infoCount = 0;         // tutorial pages still to come on this visit
  int getBall = -1;          // the aircraft just developed (-1: none yet this visit)
  int developed = 0;         // developments on this visit
  float selfPlayTime = 0;    // seconds a self-playing run has waited on this screen

  // What the funds cost together now.
  int64_t price() const { return gatya::Price(bet); }
  // The draw's weight of every aircraft of the roster for the funds as they are.
  std::vector<int64_t> Weights() const;

  // One seeded draw over the roster for the funds as they are: the aircraft developed, or -1
  // when no aircraft has any weight.
  int Draw() const;
  // The develop press: pay, draw, add the machine, save.
  void Develop();

  void Start() override;
  void Update() override;

 private:
  std::vector<AircraftStats> roster_;  // the aircraft templates, read once
  messageBox* OpenBox(const std::string& jp, const std::string& en);
  void Finger(messageBox* box, float x, float y);
  void Tutorial(int W, int H);
  void RaiseFund(int i, int W, int H);
  Routine Result();
  void ShowTotal(int64_t gold, bool grouped);
  bool BoxUp() const;
  bool SelfPlay(int W, int H);
};

}  // namespace halvion
