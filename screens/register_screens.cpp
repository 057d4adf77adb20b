/*
 * Binds the type and field names that scene content uses to the screen controllers' C++ types and
 * member pointers. Each Register call names one component, and the Field or Custom calls chained
 * to it apply to that component alone. A member left out of its chain is not settable through this
 * table and starts with whatever its own class gives it.
 */
#include "screens/register_screens.h"

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/registry.h"
#include "screens/clear.h"
#include "screens/gameover.h"
#include "screens/gatya.h"
#include "screens/laboratory.h"
#include "screens/menu.h"
#include "screens/option_select.h"
#include "screens/screen_fit.h"
#include "screens/settings_panel.h"
#include "screens/titol.h"

namespace halvion {
void RegisterScreenComponents(ComponentRegistry& registry) {
  // The quoted names are independent of the C++ identifiers: a member can be renamed freely as
  // long as its string stays the same, because content refers to the string.
  registry.Register<titol>("titol")
      .Field("onegai", &titol::onegai)
      .Field("PushTexture", &titol::PushTexture)
      .Field("ChatTexture", &titol::ChatTexture)
      .Field("WebTexture", &titol::WebTexture)
      .Field("GearTexture", &titol::GearTexture);
  // Registered without fields, so this table lets a scene place these two but not configure them.
  registry.Register<settingsPanel>("settingsPanel");
  registry.Register<screenFit>("screenFit");
  registry.Register<Laboratory>("Laboratory")
      .Field("StartTexture", &Laboratory::StartTexture)
      .Field("PushTexture", &Laboratory::PushTexture)
      .Field("PushTexture2", &Laboratory::PushTexture2)
      .Field("OkTexture", &Laboratory::OkTexture)
      .Field("CancelTexture", &Laboratory::CancelTexture)
      .Field("GatyaTexture", &Laboratory::GatyaTexture)
      .Field("BackTexture", &Laboratory::BackTexture);
  registry.Register<Gatya>("Gatya")
      .Custom("GatyaTexture",
              [](Gatya& g, const nlohmann::json& v, FieldContext& ctx) {
                // The array test is needed beside the size test, since a JSON object with three
                // keys also has size 3. Two or four entries are refused before anything is
                // written, so the loop can index 0 to 2 unchecked.
                if (!v.is_array() || v.size() != 3)
                  throw ContentError(ctx.where + ": expected the three fund pictures");
                for (size_t i = 0; i < 3; ++i) g.GatyaTexture[i] = v[i].get<std::string>();
              })
      .Field("PushTexture", &Gatya::PushTexture)
      .Field("PushTexture2", &Gatya::PushTexture2)
      .Field("BackTexture", &Gatya::BackTexture);
  registry.Register<menu>("menu")
      .Field("bteen", &menu::bteen)
      .Field("rowY", &menu::rowY)
      .Field("rowX", &menu::rowX)
      .Field("slotGap", &menu::slotGap)
      .Field("saveCode", &menu::saveCode)
      .Field("ultima", &menu::ultima)
      .Field("mystical", &menu::mystical)
      .Field("backImage", &menu::backImage)
      .Field("StartTexture", &menu::StartTexture)
      .Field("OkTexture", &menu::OkTexture)
      .Field("WingmanTexture", &menu::WingmanTexture)
      .Field("OptionTexture", &menu::OptionTexture)
      .Field("CodeTexture", &menu::CodeTexture)
      .Field("BackTexture", &menu::BackTexture);
  // Only the start offset, the row height and the pictures are bound; stage, wheel and selectAnm
  // change while the screen runs.
  registry.Register<optionSelect>("optionSelect")
      .Field("bteen", &optionSelect::bteen)
      .Field("rowY", &optionSelect::rowY)
      .Field("StartTexture", &optionSelect::StartTexture)
      .Field("BackTexture", &optionSelect::BackTexture);
  registry.Register<clear>("clear")
      .Field("PushTexture", &clear::PushTexture)
      .Field("BackTexture", &clear::BackTexture)
      .Field("StgTexture", &clear::StgTexture);
  registry.Register<gameover>("gameover")
      .Field("PushTexture", &gameover::PushTexture)
      .Field("WebTexture", &gameover::WebTexture);
}
}  // namespace halvion
