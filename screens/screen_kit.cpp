#include "screens/screen_kit.h"

#include "platform/render/screen.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "ui/class_tool_sprites.h"

namespace halvion::screens {
namespace {
bool selfPlayOn = false;
}

ClassTool::ButtonTexture Picture(const std::string& path) {
  auto slash = path.find('/');
  if (slash == std::string::npos) return nullptr;
  return ClassTool::Load(path.substr(0, slash), path.substr(slash + 1));
}

TextMesh* FindText(World& world, std::string_view name) {
  GameObject* o = world.Find(name);
  return o ? o->GetComponent<TextMesh>() : nullptr;
}

void SetText(World& world, std::string_view name, const std::string& text) {
  if (TextMesh* t = FindText(world, name)) t->text = text;
}

void SetActive(World& world, std::string_view name, bool active) {
  if (GameObject* o = world.Find(name)) o->SetActive(active);
}

bool BackButton(const std::string& picture, KeyCode key) {
  ClassTool::ButtonTexture back = Picture(picture);
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  return back && ClassTool::Button(W - 110, H - 130, 110, 110, back, key, std::nullopt, std::nullopt);
}

void SetSelfPlay(bool on) { selfPlayOn = on; }
bool selfPlay() { return selfPlayOn; }

}  // namespace halvion::screens
