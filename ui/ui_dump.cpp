/*
 * Gathers the toolkit's live state into one JSON object. Buttons, message boxes and language texts
 * are each collected into an array first, and the final object joins these with the fade state and
 * the shared ClassTool flags.
 */
#include "ui/ui_dump.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "ui/button_state.h"
#include "ui/class_tool_buttons.h"
#include "ui/fade_camera.h"
#include "ui/language_text.h"
#include "ui/message_box.h"
#include "ui/s_button.h"
#include "ui/ui_camera.h"

namespace halvion {

nlohmann::json UiDump(World& world) {
  using nlohmann::json;
  json buttons = json::array();
  for (const ClassTool::LiveButton& entry : ClassTool::buttonList()) {
    const SButton* b = entry.button.get();
    // An entry whose button reference is empty is left out of the dump.
    if (!b) continue;
    Vector3 at = b->transform().position();
    // The touch area in frame pixels, as the player finds it: the picture's box grown by addSize.
    json rect = nullptr;
    const SpriteRenderer* r = b->sr.get();
    // Without a camera, renderer or sprite there is no area to measure, and rect stays null.
    if (const Camera* view = CameraDrawing(b->gameObject().layer()); view && r && r->sprite) {
      const Bounds box = r->bounds();
      // addSize is the total growth per axis, so half goes on each side: 0.4 adds 0.2 left and 0.2
      // right.
      const Vector3 grow{b->addSize / 2, b->addSize / 2, 0};
      const Vector3 a = view->WorldToTopLeftPoint(box.min - grow),
                    c = view->WorldToTopLeftPoint(box.max + grow);
      // World y points up and frame y down, so the box's minimum corner can come out with the
      // larger y; min and fabs turn the two corners into left, top, width and height.
      rect = {std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
    }
    buttons.push_back({{"picture", entry.texture ? entry.texture->name : ""},
                       {"position", {at.x, at.y}},
                       {"rect", rect},
                       {"locked", !b->unlock},
                       {"dialog", b->dialogFlag},
                       {"caption", b->tm ? json(b->tm->text) : json(nullptr)}});
  }
  json boxes = json::array();
  for (const messageBox* box : world.FindObjectsOfType<messageBox>())
    boxes.push_back({{"page", box->count},
                     {"pages", box->MessageList.size()},
                     {"text", box->shownText()},
                     {"question", box->Mode}});
  // Texts that follow the player's language, as they read now.
  json texts = json::array();
  for (LanguageText* l : world.FindObjectsOfType<LanguageText>()) {
    const TextMesh* t = l->gameObject().GetComponent<TextMesh>();
    // Texts on an inactive object or under an inactive parent are not being read by the player, so
    // they are skipped.
    if (!t || !l->gameObject().activeInHierarchy()) continue;
    texts.push_back({{"object", l->gameObject().name}, {"text", t->text}});
  }
  const FadeCamera* fader = FadeCamera::Kept(world);
  // The JSON library turns a brace list made only of pairs that start with a string into an
  // object, and other lists into arrays, so "frame" stays an array of two numbers.
  return {{"frame", {Screen::width(), Screen::height()}},
          {"fadeFlag", ClassTool::FadeFlag},
          {"fading", fader && fader->fading()},
          {"covered", fader && fader->covered()},
          {"messageFlag", ClassTool::MessageFlag},
          {"buttonVisible", ClassTool::ButtonVisible},
          {"padMode", ClassTool::padMode},
          {"ok", KeyCodeName(ClassTool::Ok)},
          {"cancel", KeyCodeName(ClassTool::Cancel)},
          {"buttons", buttons},
          {"messageBoxes", boxes},
          {"texts", texts}};
}

}  // namespace halvion
