#pragma once
// The paged message box: a panel (the template "messageBox", whose first child carries the
// text) that shows one page at a time in the player's language. The player turns pages by a
// tap or the Ok / Cancel key once the box has been up for a second; the last page closes it.
// While it is up the ordinary screen buttons stay locked (ClassTool::MessageFlag).
//   GameObject* box = world.Instantiate("messageBox", {0, 0, 0});
//   auto* mb = box->GetComponent<messageBox>();
//   mb->MessageList = {"一枚目", "二枚目"};
//   mb->EnMessageList = {"First page", "Second page"};
// "[r]" in a text is a line break. In question mode (`Mode`) taps do nothing: the screen draws
// its dialog buttons and calls NextMessage itself.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class messageBox : public Component {
 public:
  bool ViewFlag = false;                   // a text was given and the box has not closed
  bool Mode = false;                       // question mode: the screen closes the box
  bool push = false;                       // a press seen and not yet turned into a page turn
  bool pushLock = false;                   // ignore the next release
  std::vector<std::string> MessageList;    // Japanese pages; their count is the page count
  std::vector<std::string> EnMessageList;  // English pages, may be fewer
  std::vector<std::string> ObjList;        // per page, a pointer object's template ("" none)
  std::vector<int> XList, YList;           // its position on an 853 × 480 reference screen
  Ref<GameObject> oldObj;                  // the current page's pointer object
  Ref<GameObject> m;                       // the battle director, when the scene has one
  int count = 0;                           // current page
  float keyLock = 0;                       // seconds up; presses count after 1 s

  // Japanese text; ignored on a non-Japanese system.
  void SetMessage(const std::string& text);
  // English text; ignored on a Japanese system.
  void SetEnMessage(const std::string& text);
  // The next page, or close after the last.
  void NextMessage();
  // Shows the pointer object `obj` at a reference-screen point.
  void SetObj(const std::string& obj, int x, int y);
  // The text shown now.
  std::string shownText() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Show(const std::string& text);
  void SetRenderers(bool enabled);
  void PageObject(size_t page);
};

}  // namespace halvion
