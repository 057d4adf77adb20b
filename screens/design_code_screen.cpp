/*
 * Runs the receive and give pages for design codes as a small state machine on the menu's IsCode.
 * Page 1 moves to 2 or 3, and nothing here moves back. Each Update handles one page, rewrites its
 * texts and tests its buttons. Redeem gathers the player's record, the clock and the random source
 * for the code rules, then shows their answer through Box. Box remembers the message object so
 * that BoxUp can hide the text field while it is on view.
 */
#include "screens/design_code_screen.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/system/links.h"
#include "platform/system/share.h"
#include "platform/system/system.h"
#include "screens/aircraft_stats.h"
#include "screens/menu.h"
#include "screens/screen_kit.h"
#include "sharing/class_tool_share.h"
#include "sharing/design_code.h"
#include "sharing/design_code_settings.h"
#include "sharing/twitter.h"
#include "state/global_param.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_text.h"
#include "ui/message_box.h"

namespace halvion {
namespace {
// The texts wrapped to the hangar's statistics panel.
constexpr int kPanelColumns = 27;
std::string Panel(const std::string& text) { return WrapText(text, kPanelColumns); }
}  // namespace

std::string DesignCodeScreen::ShareText(const std::string& code) {
  return "HALVION " + Links::Get(Links::kStorePage) + " 設計コード:" + code;
}

// A missing object, a missing messageBox component and a cleared ViewFlag all count as no box.
bool DesignCodeScreen::BoxUp() const {
  const GameObject* o = reviewObj.get();
  const messageBox* box = o ? o->GetComponent<messageBox>() : nullptr;
  return box && box->ViewFlag;
}

void DesignCodeScreen::Box(menu& m, const std::string& jp, const std::string& en) {
  // Stored before the box is created, so the text is kept even when no box can be made.
  lastMessage = ClassTool::JpEn(jp, en);
  GameObject* o = m.world().Instantiate("messageBox", {0, 0, 0});
  messageBox* box = o ? o->GetComponent<messageBox>() : nullptr;
  if (!box) return;
  box->SetMessage(jp);
  box->SetEnMessage(en);
  reviewObj = o;
}

// The rules get the clock, the random draw and the roster check handed in, so they need no access
// to the menu. The exists callback holds m by reference, so r must not outlive this call.
void DesignCodeScreen::Redeem(menu& m) {
  GlobalParam* rec = GlobalParam::GetInstance();
  DesignCode::Redemption r;
  r.ownId = rec->id;
  r.giveId = rec->giveId;
  r.wingUnlock = rec->wingUnlock;
  r.wingmen = menu::kSlots;
  r.now = Clock::LocalNow();
  r.masterCode = DesignCode::MasterCode();
  r.draw = [](int min, int max) { return Random::Range(min, max); };
  r.exists = [&m](int i) { return m.stats(i).present; };
  const DesignCode::Outcome o = DesignCode::Redeem(DesignCode::Tidy(text), r);
  // NoDraw ends silently, with no box and no save.
  if (o.answer == DesignCode::Answer::NoDraw) return;
  // A negative wingman means the answer names none, and stats must not be indexed with it.
  const std::string name = o.wingman >= 0 ? m.stats(o.wingman).name : std::string();
  Box(m, DesignCode::Message(o, true, name), DesignCode::Message(o, false, name));
  // Only an unlock is saved; the other answers leave the stored record as it is.
  if (o.answer == DesignCode::Answer::Unlocked) rec->Save();
}

void DesignCodeScreen::Update(menu& m) {
  World& world = m.world();
  // Layout pixels, as the buttons and the text field are placed.
  const int W = static_cast<int>(ClassTool::LayoutWidth());
  const int H = static_cast<int>(ClassTool::LayoutHeight());
  const bool boxUp = BoxUp();
  if (m.IsCode == 1) {
    // Cleared on pages 1 and 2, so shownCode holds a code only on the give page.
    shownCode.clear();
    screens::SetText(world, "info", "");
    screens::SetText(world, "info2",
                     Panel(ClassTool::JpEn("友達に設計コードを教えて僚機をプレゼント！\n"
                                           "友達の持っている設計コードを入力すると僚機が使用可能になります",
                                           "IT WILL PRESENT THE WINGMAN TO FRIENDS")));
    auto take = screens::Picture(TakeTexture);
    if (screens::SideButton(W / 4, 3 * H / 4, 50, take, KeyCode::JoystickButton3, std::string("受取る"),
                            std::string("RECEIVE"))) {
      m.IsCode = 2;
      ClassTool::ButtonEffect(W / 4, 3 * H / 4);
      // Leaves before the give button is tested, so one frame cannot overwrite the 2 just set with
      // 3.
      return;
    }
    auto give = screens::Picture(GiveTexture);
    if (screens::SideButton(3 * (W / 4), 3 * H / 4, 50, give, KeyCode::JoystickButton2, std::string("贈る"),
                            std::string("GIVE"))) {
      m.IsCode = 3;
      ClassTool::ButtonEffect(3 * (W / 4), 3 * H / 4);
    }
    return;
  }
  if (m.IsCode == 2) {
    shownCode.clear();
    screens::SetText(world, "info", ClassTool::JpEn("僚機を受取る", "RECEIVE A WINGMAN"));
    screens::SetText(
        world, "info2",
        Panel(ClassTool::JpEn("友達のくれた設計コードを入力すると僚機が使用可能になります",
                              "TO ENTER A DESIGN CODE THAT GAVE ME FRIENDS. WINGMAN WILL BE AVAILABLE")));
    // While a box is up the field is not shown and text keeps its last value.
    if (!boxUp) text = field_.Show(world, W / 2 - 200, H / 2 - 20, 400, 50, text, kFieldLength);
    auto paste = screens::Picture(PasteTexture);
    if (screens::SideButton(3 * (W / 4), 3 * H / 4, 50, paste, KeyCode::JoystickButton3,
                            std::string("貼付け"), std::string("PASTE"))) {
      // Editing starts from an empty string, so a paste replaces what was typed instead of adding
      // to it, under the same length limit as typing.
      text = TextField::Edit("", "", 0, ClassTool::ImportString(), kFieldLength);
      ClassTool::ButtonEffect(3 * (W / 4), 3 * H / 4);
    }
    auto ok = screens::Picture(m.OkTexture);
    if (screens::MainButton(W / 2, 3 * H / 4, ok, ClassTool::Ok, std::string("決定"), std::string("OK"))) {
      ClassTool::ButtonEffect(W / 2, 3 * H / 4);
      Redeem(m);
    }
    return;
  }
  if (m.IsCode == 3) {
    // Made anew every frame from the player's id and the local time, so no other step has to
    // refresh it.
    shownCode = DesignCode::Make(GlobalParam::GetInstance()->id, Clock::LocalNow());
    screens::SetText(world, "info", ClassTool::JpEn("僚機を贈る", "GIVE THE WINGMAN"));
    screens::SetText(
        world, "info2",
        Panel(ClassTool::JpEn("友達へ設計コードをおしえよう", "TELL THE DESIGN CODE TO FRIENDS")));
    // The returned text is dropped, unlike on the receive page, so the field cannot change the
    // code.
    if (!boxUp) field_.Show(world, W / 2 - 200, H / 2 - 20, 400, 50, shownCode, kFieldLength, false);
    auto share = screens::Picture(TwTexture);
    if (share && ClassTool::Button(2 * (W / 3) - 50, 3 * H / 4 - 50, 70, 70, share)) {
      // The button is placed by its corner and the effect by its centre: −50 plus half of 70 gives
      // −15.
      ClassTool::ButtonEffect(2 * (W / 3) - 15, 3 * H / 4 - 15);
      Twitter::Tweet(ShareText(shownCode));
      // No send function here: the text waits on the clipboard, and the player is told so.
      if (System::lastShare().how == "text")
        Box(m, "共有する文章をコピーしました", "THE TEXT TO SHARE IS ON THE CLIPBOARD");
    }
    auto copy = screens::Picture(CopyTexture);
    if (screens::SideButton(W / 2, 3 * H / 4, 50, copy, KeyCode::JoystickButton3, std::string("コピー"),
                            std::string("COPY"))) {
      Box(m, "設計コードをコピーしました[r]メールなどに貼って友達に教えよう",
          "I'VE COPIED THE DESIGN CODE[r]TELL A FRIEND BY E-MAIL");
      ClassTool::ExportString(shownCode);
      ClassTool::ButtonEffect(W / 2, 3 * H / 4);
    }
  }
}

}  // namespace halvion
