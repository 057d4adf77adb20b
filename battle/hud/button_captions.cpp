/*
 * Builds a plate and a text for each listed button found in the scene, then keeps them matched to
 * the button and to the craft the bars show. Each late update finds the host, builds the captions
 * if that is not done yet, settles which device is in use and only then refreshes the texts, since
 * the wording depends on the device as well as on price and key.
 */
#include "battle/hud/button_captions.h"

#include <cctype>

#include "battle/hud/hud_pieces.h"
#include "battle/hud/hud_rules.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "state/option_data.h"
#include "ui/class_tool_sprites.h"
#include "ui/s_button.h"

namespace halvion {

namespace {
constexpr const char* kButtons[] = {"pr", "sub", "def1", "def2", "trunEnd", "option", "autoSw"};
constexpr int kStanceAp = 300;
// The plate: the plain "bar" strip (64 x 16 texture pixels at 500 a unit, pivot at its left).
constexpr float kPlateWidth = 1.1f, kPlateHeight = 0.24f;  // world units: a button's width
constexpr float kPlateY = -0.42f;                          // from the button's centre
constexpr int kFontSize = 16;

// A name without a price here, such as "trunEnd" or "autoSw", gives 0, as does "option" when the
// craft has no option data.
int Price(const std::string& name, const ball& craft) {
  if (name == "pr") return craft.prAp;
  if (name == "sub") return craft.subAp;
  if (name == "def1" || name == "def2") return kStanceAp;
  if (name == "option") return craft.optionData ? craft.optionData->useAp : 0;
  return 0;
}

std::string KeyLetter(KeyCode k) {
  std::string s = KeyName(k);
  // std::toupper is undefined for negative values other than EOF, hence the cast through unsigned
  // char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void buttonCaptions::Make() {
  made_ = true;
  World& w = world();
  for (const char* name : kButtons) {
    GameObject* o = w.Find(name);
    SButton* b = o ? o->GetComponent<SButton>() : nullptr;
    if (!b) continue;
    Caption c{name, b, nullptr, nullptr};
    if (GameObject* plate = w.CreateGameObject("captionPlate", &o->transform())) {
      plate->SetLayer(o->layer());
      // The sprite's pivot is at its left, so starting half a width to the left, at -0.55, centres
      // the plate on the button.
      plate->transform().localPosition = {-kPlateWidth / 2, kPlateY, 0};
      auto* sr = plate->AddComponent<SpriteRenderer>();
      sr->SetSprite("battleui/bar");
      if (sr->sprite) {
        Vector2 size = sr->sprite->size();
        // Scale is the wanted size over the sprite's size: a sprite of 0.128 by 0.032 units needs
        // about 8.6 by 7.5.
        plate->transform().localScale = {kPlateWidth / size.x, kPlateHeight / size.y, 1};
      }
      sr->color = kPlate;
      sr->sortingLayerName = "GUI";
      sr->sortingOrder = 12;
      c.plate = sr;
    }
    c.text = hud::AddText(*o, "caption", {0, kPlateY, 0}, kFontSize, kText);
    captions_.push_back(std::move(c));
  }
}

void buttonCaptions::TrackDevice() {
  // A touch or a click hands the screen to the pointer; a key (not a mouse or pad button)
  // hands it back to the keyboard.
  if (Input::touchCount() > 0 || Input::GetMouseButtonDown(0)) {
    keyboard = false;
  } else if (Input::anyKeyDown() && !Input::GetMouseButtonDown(1) && !Input::GetMouseButtonDown(2)) {
    keyboard = true;
    // A pad button going down in this frame overrides the key, so the captions stop naming keys.
    for (int i = 0; i < kJoystickButtons; ++i)
      if (Input::GetKeyDown(JoystickButton(i))) keyboard = false;
  }
}

void buttonCaptions::LateUpdate() {
  BattleHost* host = FindBattleHost(world());
  if (!host) return;
  if (!made_) Make();
  TrackDevice();
  ball* craft = hud::BarCraft(*host);
  for (Caption& c : captions_) {
    SButton* b = c.source.get();
    TextMesh* t = c.text.get();
    SpriteRenderer* plate = c.plate.get();
    bool shown = b && craft && b->sr && b->sr->enabled();
    std::string s;
    if (shown) {
      Caption::Made& m = c.made;
      const int price = Price(c.button, *craft), key = static_cast<int>(b->key);
      // A price going from 300 to 250, for example, rebuilds the text; with nothing changed the
      // stored one is reused. `known` forces the first build.
      if (!m.known || m.key != key || m.price != price || m.keyboard != keyboard)
        m = {true, price, key, keyboard, hud::ButtonCaption(price, KeyLetter(b->key), keyboard)};
      s = m.text;
    }
    // An empty caption hides its plate too, or a bare dark strip would stay on the button.
    if (s.empty()) shown = false;
    if (t) {
      if (t->text != s) t->text = s;
      t->SetEnabled(shown);
      t->color = b && b->Enable() ? kText : kDimmedText;
    }
    if (plate) plate->SetEnabled(shown);
  }
}

}  // namespace halvion
