// The content fields of a stage's settings and its enemy-call entries.
#include "battle/stage/stage_lr.h"
#include "platform/content/registry.h"

namespace halvion {

// The quoted names are the keys stage content uses. A member can be renamed freely, but a changed
// string no longer matches data written with the old one.
void stageLR::Bind(ComponentRegistry& registry) {
  registry.Register<stageLR>("stageLR")
      .Field("bgm", &stageLR::bgm)
      .Field("wingman", &stageLR::wingman)
      .Field("encount", &stageLR::encount);
}

// useFlag and x have no key here, so this binding leaves them at their defaults.
void Encount::Bind(ComponentRegistry& registry) {
  registry.Register<Encount>("Encount")
      .Field("obj", &Encount::obj)
      .Field("count", &Encount::count)
      .Field("time", &Encount::time)
      .Field("bure", &Encount::bure)
      .Field("sitei", &Encount::sitei)
      .Field("interval", &Encount::interval)
      .Field("lastOne", &Encount::lastOne)
      .Field("Message", &Encount::Message)
      .Field("file", &Encount::file);
}

}  // namespace halvion
