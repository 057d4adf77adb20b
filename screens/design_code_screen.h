#pragma once
// The design-code states of the hangar's wingman mode (menu::IsCode): 1 the menu (receive or
// give), 2 receive (type or paste a friend's code, OK redeems it), 3 give (today's code, copy
// or share it). The hangar calls Update while IsCode is not 0 and EndFrame every frame.
#include <string>

#include "platform/scene/ref.h"
#include "ui/text_field.h"

namespace halvion {
class menu;
class GameObject;

class DesignCodeScreen {
 public:
  static constexpr size_t kFieldLength = 20;  // characters the field holds
  std::string text;                           // the code typed or pasted
  Ref<GameObject> reviewObj;                  // the last message box shown
  std::string shownCode;                      // today's code, in state 3
  std::string lastMessage;                    // the last message box's text, as shown
  std::string TakeTexture = "sharing/take";
  std::string GiveTexture = "sharing/give";
  std::string PasteTexture = "sharing/paste";
  std::string TwTexture = "sharing/share";
  std::string CopyTexture = "sharing/copy";

  void Update(menu& m);
  void EndFrame() { field_.EndFrame(); }
  const TextField& field() const { return field_; }

  // OK in state 2: redeems `text` and shows the answer.
  void Redeem(menu& m);
  // The text the share button sends.
  static std::string ShareText(const std::string& code);

 private:
  void Box(menu& m, const std::string& jp, const std::string& en);
  bool BoxUp() const;

  TextField field_;
};

}  // namespace halvion
