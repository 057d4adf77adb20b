/*
 * Ties the names that scene content uses to the members of the presentation components.
 * RegisterUiComponents makes one registry entry per component type: Field binds a name straight to
 * a member, and Custom runs a small function where the JSON value needs converting or a setter
 * must run. ReadKey and ReadRange do the converting for SButton and throw ContentError, with the
 * place in the content, when a value does not fit.
 */
#include "ui/register_ui.h"

#include <string>

#include "platform/content/content_error.h"
#include "platform/content/registry.h"
#include "platform/render/effects/masked_fade_effect.h"
#include "ui/fade_camea_called.h"
#include "ui/fade_camera.h"
#include "ui/fade_switch.h"
#include "ui/info_message.h"
#include "ui/language_text.h"
#include "ui/letterbox.h"
#include "ui/message_box.h"
#include "ui/message_in.h"
#include "ui/onegai.h"
#include "ui/s_button.h"
#include "ui/screen_scale.h"
#include "ui/select_buttons.h"
#include "ui/text_pop.h"
#include "ui/titol_message.h"
#include "ui/yubi.h"

namespace halvion {
namespace {
using nlohmann::json;

// A key by its code name ("Z", "JoystickButton0") or its input name ("z"); null or "" for none.
KeyCode ReadKey(const json& value, const FieldContext& ctx) {
  // These are settled before the parse, so the throw below is left for strings ParseKeyCode does
  // not know and for values that are not strings.
  if (value.is_null() || value == "" || value == "None") return KeyCode::None;
  if (value.is_string())
    if (auto key = ParseKeyCode(value.get<std::string>())) return *key;
  throw ContentError(ctx.where + ": expected a key name (got " + value.dump() + ")");
}

ButtonRange ReadRange(const json& value, const FieldContext& ctx) {
  // The position in this list is the enum's value, so the order must match ButtonRange: "Left" and
  // 1 are both met at i = 1 and give ButtonRange::Left, while 3 ends in the throw.
  static const char* const kNames[] = {"All", "Left", "Right"};
  for (int i = 0; i < 3; ++i)
    if (value == kNames[i] || value == i) return static_cast<ButtonRange>(i);
  throw ContentError(ctx.where + ": expected All, Left or Right (got " + value.dump() + ")");
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
  // size goes through the Size setter because the object's scale must change with the member; a
  // plain Field would leave the scale as it was.
  registry.Register<SButton>("SButton")
      .Field("addSize", &SButton::addSize)
      .Field("squash", &SButton::squash)
      .Field("onButton", &SButton::onButton)
      .Field("offButton", &SButton::offButton)
      .Field("enButton", &SButton::enButton)
      .Field("dialogFlag", &SButton::dialogFlag)
      .Field("OneStop", &SButton::OneStop)
      .Custom("size", [](SButton& b, const json& v, FieldContext&) { b.Size(v.get<float>()); })
      .Custom("key", [](SButton& b, const json& v, FieldContext& ctx) { b.key = ReadKey(v, ctx); })
      .Custom("key2", [](SButton& b, const json& v, FieldContext& ctx) { b.key2 = ReadKey(v, ctx); })
      .Custom("Range", [](SButton& b, const json& v, FieldContext& ctx) { b.Range = ReadRange(v, ctx); });
  // The button list is not offered to content, so code has to fill it; nowButton may be any
  // number, since Update wraps it into the list.
  registry.Register<SelectButtons>("SelectButtons").Field("nowButton", &SelectButtons::nowButton);

  registry.Register<messageBox>("messageBox")
      .Field("Mode", &messageBox::Mode)
      .Field("MessageList", &messageBox::MessageList)
      .Field("EnMessageList", &messageBox::EnMessageList)
      .Field("ObjList", &messageBox::ObjList)
      .Field("XList", &messageBox::XList)
      .Field("YList", &messageBox::YList);
  registry.Register<TextPop>("TextPop");
  registry.Register<LanguageText>("LanguageText")
      .Field("ja", &LanguageText::ja)
      .Field("en", &LanguageText::en);
  registry.Register<InfoMessage>("InfoMessage").Field("no", &InfoMessage::no);
  registry.Register<Onegai>("Onegai")
      .Field("startTime", &Onegai::startTime)
      .Field("keyClaer", &Onegai::keyClaer)
      .Field("enMsg", &Onegai::enMsg)
      .Field("m", &Onegai::m);
  registry.Register<TitolMessage>("TitolMessage")
      .Field("daly", &TitolMessage::daly)
      .Field("shake", &TitolMessage::shake);
  registry.Register<MessageIn>("MessageIn");
  registry.Register<yubi>("yubi")
      .Field("pattern", &yubi::pattern)
      .Field("goPos", &yubi::goPos)
      .Field("delay", &yubi::delay);

  registry.Register<FadeCamera>("FadeCamera").Field("targetRender", &FadeCamera::targetRender);
  registry.Register<FadeCameaCalled>("FadeCameaCalled")
      .Field("fadeoutTime", &FadeCameaCalled::fadeoutTime)
      .Field("texture", &FadeCameaCalled::texture)
      .Field("maskTexture", &FadeCameaCalled::maskTexture);
  registry.Register<FadeSwitch>("FadeSwitch").Field("time", &FadeSwitch::time);
  registry.Register<fullscreen>("fullscreen");
  // With the default 1024, a 2732 by 2048 screen gives a factor of 0.5 and a request for 1366 by
  // 1024; a screen 1024 high or lower keeps its size.
  registry.Register<ScreenScale>("ScreenScale").Field("maxHeight", &ScreenScale::maxHeight);
}

}  // namespace halvion
