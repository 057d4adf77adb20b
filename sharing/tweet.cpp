/*
 * Runs a share from the button press to the gift. Update or share() sets the subject and starts
 * the Share routine, which takes the picture, hands it over with the texts, and then asks
 * ShareGift for the first-share wingman. The routine spreads over several frames and keeps its
 * progress in public members, which ShareDump reads.
 */
#include "sharing/tweet.h"

#include <SDL.h>

#include <string_view>

#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/effects/blur_effect.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/links.h"
#include "platform/system/share.h"
#include "sharing/aircraft_name.h"
#include "sharing/class_tool_share.h"
#include "sharing/share_gift.h"
#include "state/global_param.h"
#include "ui/class_tool_sound.h"
#include "ui/class_tool_text.h"
#include "ui/message_box.h"
#include "ui/s_button.h"

namespace halvion {
namespace {
bool OnPhone() {
  const std::string_view p = SDL_GetPlatform();
  return p == "Android" || p == "iOS";
}

void Box(World& world, const std::string& jp, const std::string& en) {
  // Without the "messageBox" object or its component no message appears, and the routine simply
  // goes on.
  GameObject* o = world.Instantiate("messageBox", {0, 0, 0});
  if (messageBox* box = o ? o->GetComponent<messageBox>() : nullptr) {
    box->SetMessage(jp);
    box->SetEnMessage(en);
  }
}
}  // namespace

void Tweet::Start() {
  // A button set by the scene is kept; otherwise the one on the same object is used.
  if (!sb) sb = gameObject().GetComponent<SButton>();
}

void Tweet::Update() {
  SButton* b = sb.get();
  if (b && b->OnePush()) {
    // Share() takes no argument and reads `text` only when it hands over the picture, so the
    // subject must be in the member before the routine starts.
    text = Message;
    StartCoroutine(Share());
    ClassTool::Se(26);
  }
}

void Tweet::share(const std::string& s) {
  text = s;
  StartCoroutine(Share());
}

Routine Tweet::Share() {
  step = 1;
  Time::SetTimeScale(1);
  Time::SetFixedDeltaTime(0.02f);
  if (Camera* cam = Camera::main())
    if (auto* blur = cam->gameObject().GetComponent<BlurEffect>()) blur->SetEnabled(false);
  // The blur is switched off before this wait, and the screen is read after it.
  co_await EndOfFrame{};
  picture = ClassTool::CaptureScreenshot(world(), "image.png");
  step = 2;
  co_await EndOfFrame{};
  if (OnPhone()) URL = " " + Links::Get(Links::kMakerHomePage);
  step = 3;
  co_await Wait{1.0f};
  const System::ShareReport report = System::SharePicture(picture, text, URL);
  // Only the "desktop" way with a saved picture needs this box, which tells the player where the
  // file is.
  if (report.how == "desktop" && !report.picture.empty())
    Box(world(),
        "画像を保存しました"
        "[r]" +
            report.picture + "[r]文章はクリップボードにあります",
        "PICTURE SAVED TO[r]" + report.picture + "[r]THE TEXT IS ON THE CLIPBOARD");
  step = 4;
  co_await Wait{0.1f};
  GlobalParam* record = GlobalParam::GetInstance();
  // Gives -1 on each later share, because oneFlag is already set then.
  gift = ShareGift::Give(
      *record, [](int min, int max) { return Random::Range(min, max); },
      [this](int a) { return AircraftExists(world(), a); });
  if (gift >= 0) {
    const std::string name = AircraftName(world(), gift);
    Box(world(), "僚機[" + name + "]が使用可能になりました", "UNLOCK WINGMAN [" + name + "]");
    record->Save();
  }
  // Needed without a gift too: Give sets oneFlag even when its draws find nothing, and that must
  // be stored.
  record->Save();
  step = 5;
  ++shares;
}

}  // namespace halvion
