#pragma once
// The laboratory, the hub between the title and the hangar: the player's gold growing over real
// time at the productivity rate (up to the cap), the productivity purchase, the way on to the
// hangar, to development and back to the title, and every tenth visit a request for a review.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {
class messageBox;

class Laboratory : public Component {
 public:
  int goldNow = 0;            // committed gold plus what has accrued since the record's date
  bool upFlag = false;        // the productivity question is open
  Ref<messageBox> reviewObj;  // the open question's box
  std::string StartTexture = "screens/labStart";
  std::string PushTexture = "screens/labUp";
  std::string PushTexture2 = "screens/labUpOff";
  std::string OkTexture = "screens/ok";
  std::string CancelTexture = "screens/cancel";
  std::string GatyaTexture = "screens/gatya";
  std::string BackTexture = "screens/back";
  float selfPlayTime = 0;

  // Commits the accrued gold, restarts the accrual and saves the record.
  void Calculation();
  // The price of the next productivity level now.
  int64_t price() const;
  // The review question is open (not the productivity one).
  bool reviewOpen() const;

  void Start() override;
  void Update() override;

 private:
  messageBox* OpenBox(const std::string& jp, const std::string& en, bool question);
  void CloseDialog();
  void AskProductivity();
  void RaiseProductivity();
  void AddCoin(const std::string& kind);
  void MainButtons(int W, int H);
  void DialogButtons(int W, int H);
};

}  // namespace halvion
