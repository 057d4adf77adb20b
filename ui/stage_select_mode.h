#pragma once
// What the toolkit asks of the battle director without knowing it: whether the battle scene is
// showing its stage select. Message boxes, hint bubbles and tutorial lines wait while it is.
// The director (the object "main") implements it.
namespace halvion {

class GameObject;

class StageSelectMode {
 public:
  virtual ~StageSelectMode() = default;
  virtual bool isMenu() const = 0;
};

// The scene's object "main", or null.
GameObject* FindDirector();
// True while `director` (may be null) is in its stage select.
bool InStageSelect(const GameObject* director);

}  // namespace halvion
