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
TextMesh* Child(GameObject& o, const char* name) {
  Transform* t = o.transform().Find(name);
  return t ? t->gameObject().GetComponent<TextMesh>() : nullptr;
}
std::string Volume(int v) { return std::to_string(v * 10) + "%"; }
}  // namespace

void settingsPanel::Awake() {
  settings_ = ScreenSettings::Read(PlayerPrefs());
  ApplySettings(settings_);  // the sound manager of the title is up by now
  Show(false);
}

void settingsPanel::Show(bool shown) {
  for (Renderable* r : gameObject().GetComponentsInChildren<Renderable>(true)) r->SetEnabled(shown);
}

void settingsPanel::Open() {
  settings_ = ScreenSettings::Read(PlayerPrefs());
  open_ = true;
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
  ApplySettings(settings_);
  ShowTexts();
}

void settingsPanel::ShowTexts() {
  if (TextMesh* t = Child(gameObject(), "Caption"))
    t->text = ClassTool::JpEn("音楽\n効果音\n言語", "MUSIC\nEFFECTS\nLANGUAGE");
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
  const int W = Screen::width();
  const int H = Screen::height();
  // Rows at the panel's three lines; the panel is 640 × 420 pixels at the screen's centre.
  const int right = W / 2 + 180;
  const int rows[3] = {H / 2 - 185, H / 2 - 95, H / 2 - 5};
  auto button = [](const std::string& path, int x, int y, int size, KeyCode key) {
    auto tx = screens::Picture(path);
    return tx &&
           ClassTool::Button(x, y, size, size, tx, key, true, std::nullopt, std::nullopt, KeyCode::None);
  };
  ScreenSettings next = settings_;
  if (button(MusicDownTexture, right - 170, rows[0], 80, KeyCode::None))
    next.music = std::max(0, next.music - 1);
  if (button(MusicUpTexture, right, rows[0], 80, KeyCode::None))
    next.music = std::min(ScreenSettings::kMaxVolume, next.music + 1);
  if (button(EffectDownTexture, right - 170, rows[1], 80, KeyCode::None))
    next.effects = std::max(0, next.effects - 1);
  if (button(EffectUpTexture, right, rows[1], 80, KeyCode::None))
    next.effects = std::min(ScreenSettings::kMaxVolume, next.effects + 1);
  if (button(LanguageTexture, right, rows[2], 80, KeyCode::None))
    next.language = static_cast<ScreenSettings::Language>((static_cast<int>(next.language) + 1) % 3);
  if (!(next == settings_)) {
    ClassTool::ButtonEffect(W / 2, H / 2);
    Change(next);
  }
  auto close = screens::Picture(CloseTexture);
  if (close && ClassTool::Button(W / 2 - 55, H / 2 + 85, 110, 110, close, ClassTool::Cancel, true,
                                 std::nullopt, std::nullopt, KeyCode::None)) {
    ClassTool::ButtonEffect(W / 2, H / 2 + 140);
    Close();
  }
}

}  // namespace halvion
