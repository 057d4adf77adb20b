/*
 * Draws a one-line text field as a sprite panel with a child text mesh and turns each frame's key
 * input into a new string. The caller keeps the text: Show takes it in, runs it through Edit and
 * returns the result, which has to be passed in again on the next frame or the typing is lost.
 * Show also marks the frame as asked for, and EndFrame hides the field when that mark is missing,
 * so EndFrame has to run after Show.
 */
#include "ui/text_field.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "ui/button_state.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_sprites.h"

namespace halvion {
namespace {
// Text height in field pixels and the caret's blink, seconds a phase.
constexpr int kFontSize = 30;
constexpr double kBlink = 0.5;
// The most typed bytes taken in one frame; an IME hands over a few characters at a time.
constexpr size_t kMaxTypedBytes = 256;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Bytes after the first in a UTF-8 character have the form 10xxxxxx; skipping them leaves one byte
// per character to count.
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Drops control characters (line breaks included) and broken UTF-8 sequences.
std::string Printable(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Sequence length from the lead byte: 0x41 gives 1, 0xC3 gives 2, 0xE3 gives 3, 0xF0 gives 4.
    // A stray continuation byte gives 0 and is skipped alone.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k < n; ++k) ok = ok && Continuation(static_cast<unsigned char>(s[i + k]));
    if (ok && !(n == 1 && (c < 0x20 || c == 0x7f))) out.append(s.substr(i, n));
    // After a broken sequence only its first byte is skipped, so a valid character right behind it
    // is still kept.
    i += ok ? n : 1;
  }
  return out;
}
}  // namespace

size_t TextField::Length(std::string_view text) {
  size_t n = 0;
  for (char c : text) n += Continuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return n;
}

std::string TextField::Cut(std::string_view text, size_t maxLength) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (Continuation(static_cast<unsigned char>(text[i]))) continue;
    // Cutting at the lead byte of the first character too many keeps the one before it whole:
    // "aéb" with a limit of 2 is cut at byte 3.
    if (chars == maxLength) return std::string(text.substr(0, i));
    ++chars;
  }
  return std::string(text);
}

// Backspaces act on the old text before typed and pasted text is added, so they never delete this
// frame's input. The limit comes last and drops what does not fit from the end.
std::string TextField::Edit(std::string text, std::string_view typed, int backspaces, std::string_view paste,
                            size_t maxLength) {
  for (int i = 0; i < backspaces && !text.empty(); ++i) {
    while (!text.empty() && Continuation(static_cast<unsigned char>(text.back()))) text.pop_back();
    // The loop above took off the continuation bytes; this removes the lead byte, so one backspace
    // deletes one whole character.
    if (!text.empty()) text.pop_back();
  }
  text += Printable(typed.substr(0, kMaxTypedBytes));
  if (!paste.empty()) {
    while (!paste.empty() && Blank(paste.front())) paste.remove_prefix(1);
    while (!paste.empty() && Blank(paste.back())) paste.remove_suffix(1);
    // Only as much as can fit is looked at.
    text += Printable(paste.substr(0, maxLength * 4));
  }
  return Cut(text, maxLength);
}

std::string TextField::Show(World& world, int x, int y, int width, int height, const std::string& text,
                            size_t maxLength, bool editable) {
  askedThisFrame_ = true;
  GameObject* o = object_.get();
  if (!o) {
    o = world.CreateGameObject("textField");
    if (int ui = Layers::NameToLayer("UI"); ui >= 0) o->SetLayer(ui);
    auto* back = o->AddComponent<SpriteRenderer>();
    back->sortingLayerName = "GUI";
    back->sortingOrder = 20;
    if (auto panel = ClassTool::Load("sharing", "field")) {
      // The pivot is changed on a copy, so the sprite that Load returned keeps its own.
      auto centred = std::make_shared<Sprite>(*panel);
      centred->pivot = {0.5f, 0.5f};
      back->sprite = std::move(centred);
    }
    GameObject* label = world.CreateGameObject("textFieldText");
    if (int ui = Layers::NameToLayer("UI"); ui >= 0) label->SetLayer(ui);
    label->transform().SetParent(&o->transform(), false);
    auto* t = label->AddComponent<TextMesh>();
    t->sortingLayerName = "GUI";
    t->sortingOrder = 21;
    t->anchor = TextAnchor::MiddleCenter;
    t->alignment = TextAlignment::Center;
    t->fontSize = kFontSize;
    t->characterSize = 0.1f;
    object_ = o;
  }
  o->SetActive(true);
  const float aspX = ClassTool::AspX > 0 ? ClassTool::AspX : 100;
  const float aspY = ClassTool::AspY > 0 ? ClassTool::AspY : 100;
  o->transform().SetPosition(ClassTool::ButtonPos(static_cast<float>(x), static_cast<float>(y),
                                                  static_cast<float>(width), static_cast<float>(height)));
  o->transform().localScale = {width / 4.0f / aspX, height / 0.5f / aspY, 1};
  // Text input is requested only when the field goes from hidden to shown, with the rectangle and
  // `editable` of that call.
  if (!shown_) System::SetTextInput(editable, x, y, width, height);
  shown_ = true;

  std::string out = text;
  if (editable) {
    int backspaces = Input::GetKeyDown("backspace") ? 1 : 0;
    const bool command = Input::GetKey("left ctrl") || Input::GetKey("right ctrl") ||
                         Input::GetKey("left cmd") || Input::GetKey("right cmd");
    std::string paste = command && Input::GetKeyDown("v") ? System::GetClipboardText() : std::string();
    // With the command key held the letter typed is the shortcut's, not text.
    std::string typed = command ? std::string() : Input::inputString();
    out = Edit(text, typed, backspaces, paste, maxLength);
  } else {
    out = Cut(text, maxLength);
  }
  last_ = out;
  if (auto* label = o->GetComponentInChildren<TextMesh>(true)) {
    // The cycle lasts one second: at 3.2 s the remainder 0.2 shows the caret, at 3.7 s the
    // remainder 0.7 puts a space there.
    const bool caret = editable && std::fmod(Time::realtimeSinceStartup(), 2 * kBlink) < kBlink;
    label->text = out + (caret ? "|" : " ");
    // The label keeps its size when the panel stretches.
    label->transform().localScale = {4.0f * aspX / width * (100 / aspX), 0.5f * aspY / height * (100 / aspY),
                                     1};
  }
  return out;
}

void TextField::EndFrame() {
  if (!askedThisFrame_) Hide();
  askedThisFrame_ = false;
}

void TextField::Hide() {
  if (GameObject* o = object_.get()) o->SetActive(false);
  // EndFrame calls Hide on each frame without a request; without this check it would keep
  // switching text input off, even if another field had switched it on.
  if (shown_) System::SetTextInput(false);
  shown_ = false;
}

}  // namespace halvion
