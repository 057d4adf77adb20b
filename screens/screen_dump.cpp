/*
 * Describes the running screen as one JSON object by probing the world for each controller type in
 * turn. The first type found decides the keys and ends the search, so the order of the tests
 * matters if two controllers are ever present together. Values are read straight from the
 * controllers' members and accessors.
 */
#include "screens/screen_dump.h"

#include <nlohmann/json.hpp>

#include "platform/scene/world.h"
#include "screens/clear.h"
#include "screens/gameover.h"
#include "screens/gatya.h"
#include "screens/laboratory.h"
#include "screens/menu.h"
#include "screens/option_select.h"
#include "screens/settings_panel.h"
#include "screens/titol.h"

namespace halvion {

nlohmann::json ScreenDump(World& world) {
  using nlohmann::json;
  json s;
  if (auto* t = world.FindObjectOfType<titol>()) {
    // The assignment replaces the whole value, so the optional "settings" entry has to be added
    // after it. Without a panel in the scene that key is absent rather than null.
    s = {{"controller", "titol"}, {"uiFlag", t->uiFlag}};
    if (auto* p = world.FindObjectOfType<settingsPanel>(true))
      s["settings"] = {{"open", p->open()},
                       {"music", p->settings().music},
                       {"effects", p->settings().effects},
                       {"language", p->settings().LanguageCode()}};
  } else if (auto* l = world.FindObjectOfType<Laboratory>()) {
    s = {{"controller", "Laboratory"},
         {"goldNow", l->goldNow},
         {"upFlag", l->upFlag},
         {"reviewOpen", l->reviewOpen()},
         {"price", l->price()}};
  } else if (auto* d = world.FindObjectOfType<Gatya>()) {
    s = {{"controller", "Gatya"},     {"bet", d->bet},         {"price", d->price()},
         {"infoCount", d->infoCount}, {"getBall", d->getBall}, {"developed", d->developed}};
  } else if (auto* m = world.FindObjectOfType<menu>()) {
    // "field" is always present: it holds the shown text while the code field is up and JSON null
    // otherwise. "choosable" is true when the middle stage has at least one slot.
    s = {{"controller", "menu"},
         {"stage", m->stage},
         {"Scroll", m->wheel.Scroll},
         {"AddScroll", m->wheel.AddScroll},
         {"IsWingman", m->IsWingman},
         {"IsCode", m->IsCode},
         {"code",
          {{"shownCode", m->codes.shownCode},
           {"text", m->codes.text},
           {"field",
            m->codes.field().shown() ? nlohmann::json(m->codes.field().shownText()) : nlohmann::json()},
           {"lastMessage", m->codes.lastMessage}}},
         {"choosable", m->SlotCount(m->stage) > 0}};
  } else if (auto* o = world.FindObjectOfType<optionSelect>()) {
    s = {{"controller", "optionSelect"}, {"stage", o->stage}, {"Scroll", o->wheel.Scroll}};
  } else if (auto* c = world.FindObjectOfType<clear>()) {
    s = {{"controller", "clear"}, {"chageFlag2", c->chageFlag2}, {"ticks", c->ticks}};
  } else if (auto* g = world.FindObjectOfType<gameover>()) {
    s = {{"controller", "gameover"}, {"uiFlag", g->uiFlag}, {"hint", g->hint}};
  } else {
    // Converts to a JSON null, which tells a caller that no screen controller was found.
    return nullptr;
  }
  // The open message boxes and the fade are the toolkit's, in the "ui" section.
  return s;
}

}  // namespace halvion
