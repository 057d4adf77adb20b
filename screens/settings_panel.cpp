/*
 * Runs the settings panel: Awake applies the stored settings and hides the panel, and Open and
 * Close switch it on and off. While it is open, Update draws the buttons and collects presses into
 * a copy of the settings. A copy that differs goes through Change, which stores, applies and
 * redraws it at once, so closing has nothing left to save.
 */
#include "screens/settings_panel.h"

#include "platform/prefs/preference_store.h"
#include "platform/render/renderable.h"
#include "platform/render/screen.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "screens/screen_kit.h"
#include "ui/button_state.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_text.h"

namespace halvion {
namespace {
// Null when the child or its TextMesh is missing; ShowTexts then skips that text.
TextMesh* Child(GameObject& o, const char* name) {
  Transform* t = o.transform().Find(name);
  return t ? t->gameObject().GetComponent<TextMesh>() : nullptr;
}
// The rows and columns of the panel, world units from its centre (the scene's texts match).
constexpr float kRows[3] = {1.3f, 0.4f, -0.5f};
constexpr float kMinusX = 0.5f, kPlusX = 2.5f, kCloseY = -1.45f;
constexpr const char* kCaptions[3] = {"MusicCaption", "EffectCaption", "LanguageCaption"};
std::string Volume(int v) { return std::to_string(v * 10) + "%"; }
}  // namespace

void settingsPanel::Awake() {
  settings_ = ScreenSettings::Read(PlayerPrefs());
  ApplySettings(settings_);  // the sound manager of the title is up by now
  Show(false);
}

void settingsPanel::Show(bool shown) {
  // Switches the renderers rather than the object itself, so the component stays active and Update
  // relies on open_ to do nothing while hidden.
  for (Renderable* r : gameObject().GetComponentsInChildren<Renderable>(true)) r->SetEnabled(shown);
}

void settingsPanel::Open() {
  settings_ = ScreenSettings::Read(PlayerPrefs());
  open_ = true;
  // A flag shared through ClassTool, so each Open needs its Close to set it back to true.
  ClassTool::ButtonVisible = false;
  ShowTexts();
  Show(true);
}

void settingsPanel::Close() {
  open_ = false;
  ClassTool::ButtonVisible = true;
  Show(false);
}

void settingsPanel::Change(const ScreenSettings& next) {
  settings_ = next;
  settings_.Write(PlayerPrefs());
  PlayerPrefs().Save();
  // Must come before ShowTexts, which picks its captions by language: after a language press they
  // then appear in the new one.
  ApplySettings(settings_);
  ShowTexts();
}

void settingsPanel::ShowTexts() {
  const char* jp[3] = {"音楽", "効果音", "言語"};
  const char* en[3] = {"MUSIC", "EFFECTS", "LANGUAGE"};
  for (int i = 0; i < 3; ++i)
    if (TextMesh* t = Child(gameObject(), kCaptions[i])) t->text = ClassTool::JpEn(jp[i], en[i]);
  if (TextMesh* t = Child(gameObject(), "MusicValue")) t->text = Volume(settings_.music);
  if (TextMesh* t = Child(gameObject(), "EffectValue")) t->text = Volume(settings_.effects);
  if (TextMesh* t = Child(gameObject(), "LanguageValue")) {
    switch (settings_.language) {
      case ScreenSettings::Language::System:
        t->text = ClassTool::JpEn("システム", "SYSTEM");
        break;
      case ScreenSettings::Language::Japanese:
        t->text = "日本語";
        break;
      case ScreenSettings::Language::English:
        t->text = "English";
        break;
    }
  }
}

void settingsPanel::Update() {
  if (!open_) return;
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  // The panel is laid out in world units around its centre, like its texts, so buttons and
  // texts stay together whatever the shape of the screen.
  auto button = [W, H](const std::string& path, float wx, float wy, int size, KeyCode key) {
    auto tx = screens::Picture(path);
    // On a 960 × 544 layout the music minus button (0.5, 1.3, size 80) gets x = 480 + 50 - 40 =
    // 490 and y = 272 - 130 - 40 = 102. World y grows upwards and layout y downwards, hence the
    // minus.
    float x = W / 2 + wx * 100 - size / 2.0f;  // 100 layout pixels per world unit
    float y = H / 2 - wy * 100 - size / 2.0f;
    return tx &&
           ClassTool::Button(x, y, size, size, tx, key, true, std::nullopt, std::nullopt, KeyCode::None);
  };
  // Presses edit a copy, so the comparison below can tell whether anything really changed.
  ScreenSettings next = settings_;
  if (button(MusicDownTexture, kMinusX, kRows[0], 80, KeyCode::None))
    next.music = std::max(0, next.music - 1);
  if (button(MusicUpTexture, kPlusX, kRows[0], 80, KeyCode::None))
    next.music = std::min(ScreenSettings::kMaxVolume, next.music + 1);
  if (button(EffectDownTexture, kMinusX, kRows[1], 80, KeyCode::None))
    next.effects = std::max(0, next.effects - 1);
  if (button(EffectUpTexture, kPlusX, kRows[1], 80, KeyCode::None))
    next.effects = std::min(ScreenSettings::kMaxVolume, next.effects + 1);
  // Cycles System, Japanese, English and back: from English, (2 + 1) % 3 = 0.
  if (button(LanguageTexture, kPlusX, kRows[2], 80, KeyCode::None))
    next.language = static_cast<ScreenSettings::Language>((static_cast<int>(next.language) + 1) % 3);
  // Pressing plus at full volume leaves the copy equal, so there is no effect and no save.
  if (!(next == settings_)) {
    ClassTool::ButtonEffect(W / 2, H / 2);
    Change(next);
  }
  if (button(CloseTexture, 0, kCloseY, 110, ClassTool::Cancel)) {
    ClassTool::ButtonEffect(W / 2, H / 2);
    Close();
  }
}

}  // namespace halvion
