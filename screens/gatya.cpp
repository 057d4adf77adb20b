/*
 * Lets the player stake gold on three funds and draws one aircraft by weight. Fund presses only
 * raise bet and preview the cost; Develop takes the gold, draws, records the aircraft and saves,
 * and the Result coroutine reveals it later. One index, the position in roster_, also serves the
 * record's capture and unlock lists and the picture name, so their order must agree. Self-play
 * goes through the same Develop with funds of its own choice. Message boxes hold back presses
 * through BoxUp, which looks at the last box opened.
 */
#include "screens/gatya.h"

#include <climits>

#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "screens/screen_kit.h"
#include "screens/self_play.h"
#include "state/common_data.h"
#include "state/global_param.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_scene.h"
#include "ui/class_tool_sound.h"
#include "ui/class_tool_sprites.h"
#include "ui/class_tool_text.h"
#include "ui/message_box.h"

namespace halvion {
namespace {
// The boxes stand above the buttons.
constexpr Vector3 kBoxAt{0, 0.6f, 0};
// The finger guides point at a 64 × 64 pixel patch at a button's corner.
constexpr float kFingerPatch = 64;
// Seconds the draw's flash and sparkle stay before they go.
constexpr float kEffectLife = 4;
// Seconds from the develop press to the result.
constexpr float kResultDelay = 1.1f;
// Game-pad buttons of the three funds.
constexpr KeyCode kFundKeys[3] = {KeyCode::JoystickButton2, KeyCode::JoystickButton3,
                                  KeyCode::JoystickButton1};

std::string Gold(int64_t amount) {
  return ClassTool::JpEn(std::to_string(amount) + "億円", std::to_string(amount) + "GOLD");
}
}  // namespace

// Gives one weight per roster entry at the same index, so a picked position is also the aircraft's
// number. An aircraft beyond the end of the capture list counts as never captured.
std::vector<int64_t> Gatya::Weights() const {
  const GlobalParam* r = GlobalParam::GetInstance();
  std::vector<int64_t> w;
  for (size_t k = 0; k < roster_.size(); ++k) {
    const int captured = k < r->capture.size() ? r->capture[k] : 0;
    w.push_back(gatya::Weight(roster_[k].Rare, roster_[k].gatya, bet, captured));
  }
  return w;
}

int Gatya::Draw() const {
  const std::vector<int64_t> weights = Weights();
  int64_t h = 0;
  for (int64_t w : weights) h += w;
  // With no positive total there is nothing to pick from; Develop takes −1 as a refusal and
  // charges nothing.
  if (h <= 0) return -1;
  // Range works on ints, so a total above INT_MAX takes the remainder of raw random bits instead,
  // which gives 0 to h − 1.
  const int64_t r = h <= INT_MAX ? Random::Range(0, static_cast<int>(h))
                                 : static_cast<int64_t>(Random::NextBits() % static_cast<uint64_t>(h));
  return gatya::Pick(weights, r);
}

void Gatya::Start() {
  GlobalParam* r = GlobalParam::GetInstance();
  r->Load();
  if (commonData* tables = commonData::GetInstance(); tables && world().resources())
    for (const TemplateRef& t : tables->plBalls) {
      if (roster_.size() >= GlobalParam::kSlots) break;  // the record keeps stock for this many
      roster_.push_back(ReadAircraft(*world().resources(), t.name));
    }
  if (GameObject* o = world().Find("sprite0")) {
    // The references are kept because both objects stay hidden until Result shows them, and
    // RaiseFund hides them again.
    sp = o;
    sr = o->GetComponent<SpriteRenderer>();
    o->SetActive(false);
  }
  if (GameObject* o = world().Find("mystical")) {
    mystical = o;
    o->SetActive(false);
  }
  screens::SetText(world(), "info", "");
  ShowTotal(r->score, false);
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  if (r->infoCount == 0) {
    if (messageBox* box = OpenBox("資金をかけると", "When investment"))
      for (int i = 0; i < 3; ++i) Finger(box, W / 5 + i * (W / 6), 3 * H / 4);
    // The member counts the tutorial boxes still to come after this one; the record's field of the
    // same name only marks that the tutorial has begun.
    infoCount = 2;
    r->infoCount = 1;  // stored with the first development
  }
  for (int i = 0; i < 3; ++i) screens::SetText(world(), "bet" + std::to_string(i), "");
}

messageBox* Gatya::OpenBox(const std::string& jp, const std::string& en) {
  GameObject* o = world().Instantiate("messageBox", kBoxAt);
  messageBox* box = o ? o->GetComponent<messageBox>() : nullptr;
  if (!box) return nullptr;
  box->SetMessage(jp);
  box->SetEnMessage(en);
  // Only the latest box is remembered. When none can be created, mb keeps its former value and the
  // caller gets null.
  mb = box;
  return box;
}

void Gatya::Finger(messageBox* box, float x, float y) {
  GameObject* finger = world().Instantiate("yubi", ClassTool::ButtonPos(x, y, kFingerPatch, kFingerPatch), 0);
  // A child of the box: the guide goes when the box closes.
  if (finger) finger->transform().SetParent(&box->transform());
}

bool Gatya::BoxUp() const {
  const messageBox* box = mb.get();
  return box && box->ViewFlag;
}

void Gatya::ShowTotal(int64_t gold, bool grouped) {
  const std::string n = grouped ? ClassTool::Grouped(gold) : std::to_string(gold);
  screens::SetText(world(), "info2", ClassTool::JpEn("総資産：" + n + "億円", "TOTAL:" + n + "GOLD"));
}

void Gatya::Tutorial(int W, int H) {
  // Each box waits for the one before it to close. If a box cannot be created, the loop goes
  // straight on, and the countdown still ends it.
  while (infoCount > 0 && !BoxUp()) {
    if (infoCount == 2) {
      OpenBox("資金に応じた機体が開発されます[r]（失敗することもあります）",
              "To match the funds will be developed");
    } else if (messageBox* box =
                   OpenBox("資金をかけた後、決定して下さい", "After the investment, to determine")) {
      Finger(box, 3 * W / 4, 3 * H / 4);
    }
    --infoCount;
  }
}

// Takes at most one action a frame: self-play first, then the funds, the develop button and the
// way back. The tutorial runs before the fade check, so it can still open a box during a fade.
void Gatya::Update() {
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  Tutorial(W, H);
  ClassTool::UpdateButton();
  if (ClassTool::FadeFlag) return;
  if (SelfPlay(W, H)) return;
  for (int i = 0; i < 3; ++i) {
    auto fund = screens::Picture(GatyaTexture[static_cast<size_t>(i)]);
    if (fund &&
        screens::SideButton(W / 5 + (W / 6) * i, 3 * H / 4, 50, fund, kFundKeys[i], std::nullopt,
                            std::nullopt) &&
        !BoxUp()) {
      RaiseFund(i, W, H);
      return;
    }
  }
  // The picture alone depends on the price. A press below the least price still reaches Develop,
  // which answers with a box.
  auto push = screens::Picture(price() >= gatya::kLeastPrice ? PushTexture : PushTexture2);
  bool develop = screens::MainButton(3 * W / 4, 3 * H / 4, push, ClassTool::Ok, std::string("開発"),
                                     std::string("DEVELOP"));
  develop = develop || (Input::GetKeyDown("space") && ClassTool::MessageFlag <= 0);
  if (develop && !BoxUp()) {
    Develop();
    return;
  }
  if (screens::BackButton(BackTexture, KeyCode::JoystickButton6)) {
    ClassTool::LoadLevel("Laboratory");
    ClassTool::ButtonEffect(W, H);
  }
}

// Returns true when it has used up the frame, so Update skips the buttons. The delay counts only
// while no box or message is up, and starts over after each action.
bool Gatya::SelfPlay(int W, int H) {
  if (!screens::selfPlay() || BoxUp() || ClassTool::MessageFlag > 0) return false;
  selfPlayTime += Time::deltaTime();
  if (selfPlayTime <= screens::kSelfPlayDelay) return false;
  selfPlayTime = 0;
  const GlobalParam* r = GlobalParam::GetInstance();
  if (screens::SelfPlayDevelopDue(r->score)) {
    // One development a visit, with the funds self-play invests for its gold.
    bet = screens::SelfPlayFunds(r->score);
    // Read before Develop, which sets bet back to zero when it succeeds.
    const int64_t paid = price();
    const int before = developed;
    Develop();
    // Develop returns nothing, so a raised developed count is the sign of success; a refusal is
    // reported as −1.
    screens::SelfPlayDeveloped(developed > before ? getBall : -1, paid);
    // Also clears the funds after a refused development, which leaves them in place.
    bet = {0, 0, 0};
    return true;
  }
  ClassTool::LoadLevel("Laboratory");
  ClassTool::ButtonEffect(W, H);
  return true;
}

// Both refusals return before bet changes, so a rejected press leaves the stake and its markers as
// they were. The earlier result is hidden even then.
void Gatya::RaiseFund(int i, int W, int H) {
  if (GameObject* o = sp.get()) o->SetActive(false);
  if (GameObject* o = mystical.get()) o->SetActive(false);
  const size_t f = static_cast<size_t>(i);
  const float cx = static_cast<float>(W / 5 + i * (W / 6));
  const float cy = static_cast<float>(3 * H / 4);
  if (bet[f] >= gatya::kMaxBet) {
    OpenBox("最大金額です", "The maximum amount");
    ClassTool::ButtonEffect(cx, cy, 16);
    return;
  }
  const GlobalParam* r = GlobalParam::GetInstance();
  // The price of all three funds with this one raised a step, not the cost of the step alone.
  const int64_t c = gatya::PriceRaised(bet, i);
  if (r->score < c) {
    OpenBox("総資産がたりません", "Do not have enough money");
    ClassTool::ButtonEffect(cx, cy, 16);
    return;
  }
  bet[f] += 1;
  screens::SetText(world(), "bet" + std::to_string(i), Gold(gatya::Amount(bet[f])));
  // Nothing is paid yet: the total previews what the development would leave.
  ShowTotal(r->score - c, true);
  screens::SetText(world(), "info", "");
  // One marker per step, stacking upward over the fund.
  if (Camera* view = Camera::main()) {
    // Each step moves the marker 50 pixels up and 5 to the right. On a 960 × 640 layout, fund 0
    // gets its first marker at (187, 310) and its second at (192, 360).
    const Vector3 screen{static_cast<float>(W / 5 + i * (W / 6) + 5 * bet[f] - 10),
                         static_cast<float>(50 * bet[f] + H / 4 + 100), 10};
    Vector3 at = view->ScreenToWorldPoint(screen);
    at.z = -0.1f;
    // The tag is how Develop finds the markers to remove them, so a marker without it would stay
    // on screen.
    if (GameObject* marker = world().Instantiate("bet" + std::to_string(i), at, 0)) marker->tag = "bet";
  }
  ClassTool::ButtonEffect(cx, cy, 4);
}

// Every check, and the draw itself, comes before the payment, so each early return leaves gold,
// stock and funds untouched. Payment, stock and save then happen within the press; only the reveal
// is delayed, so the outcome does not depend on Result running to its end.
void Gatya::Develop() {
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  GlobalParam* r = GlobalParam::GetInstance();
  const int64_t g = price();
  if (g < gatya::kLeastPrice) {
    OpenBox("資金をかけてください", "Please take the money");
    return;
  }
  // The fund presses checked the price; a record changed since must still not go below 0.
  if (r->score < g) {
    OpenBox("総資産がたりません", "Do not have enough money");
    return;
  }
  const int k = Draw();
  if (k < 0) {
    Log::Warning("development: no aircraft can be drawn");
    return;
  }
  // g is at most r->score here, so the narrowing loses nothing and the total cannot fall below 0.
  r->score -= static_cast<int>(g);
  for (GameObject* marker : world().FindGameObjectsWithTag("bet")) world().Destroy(marker);
  getBall = k;
  for (const char* fx : {"pika", "Flare Combo"})
    if (GameObject* o = world().Instantiate(fx, {0, 0, 0}, 0)) world().Destroy(o, kEffectLife);
  StartCoroutine(Result());
  // Raised before Result wakes from its wait, so the stock it reads already includes this
  // aircraft.
  r->unlock[static_cast<size_t>(getBall)] += 1;
  r->Save();
  ++developed;
  bet = {0, 0, 0};
  for (int i = 0; i < 3; ++i) screens::SetText(world(), "bet" + std::to_string(i), "");
  ClassTool::ButtonEffect(static_cast<float>(3 * W / 4), static_cast<float>(3 * H / 4), 38);
}

Routine Gatya::Result() {
  // Taken before the wait, so another development within that time does not change which aircraft
  // is shown.
  const int k = getBall;
  co_await Wait{kResultDelay};
  const std::string picture = "f" + std::to_string(k);
  if (SpriteRenderer* r = sr.get()) r->sprite = ClassTool::Load(picture, picture);
  if (GameObject* o = sp.get()) o->SetActive(true);
  if (GameObject* o = mystical.get()) o->SetActive(true);
  const AircraftStats& a = roster_[static_cast<size_t>(k)];
  // Rare counts from 0 and is shown from 1: a stored 2 reads as 3.
  const std::string rare = std::to_string(a.Rare + 1);
  screens::SetText(world(), "info",
                   ClassTool::JpEn(a.name + "　レア度：" + rare, a.nameEn + "　rare:" + rare));
  // Develop has already added 1, so a stock of 0 means the slot stood at −1 and the aircraft has
  // just become available. From 0 to 1 the text gives the new count instead.
  const int stock = GlobalParam::GetInstance()->unlock[static_cast<size_t>(k)];
  screens::SetText(world(), "info2",
                   stock > 0 ? ClassTool::JpEn("機数が1増えました：" + std::to_string(stock) + "機",
                                               "Machine addition：" + std::to_string(stock))
                             : ClassTool::JpEn("機体が使用可能になりました", "Machine available"));
  ClassTool::Se(29);
}

}  // namespace halvion
