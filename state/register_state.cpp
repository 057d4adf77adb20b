/*
 * Binds type names used in content to the component classes, setting commonData's plain fields
 * through member pointers but turning its "tables" text into a LoadTables call while the component
 * is being read.
 */
#include "state/register_state.h"

#include "platform/content/registry.h"
#include "state/common_data.h"
#include "state/resources_data.h"

namespace halvion {

void RegisterStateComponents(ComponentRegistry& registry) {
  registry.Register<commonData>("commonData")
      .Custom("tables",
              [](commonData& data, const nlohmann::json& value, FieldContext& ctx) {
                // Tested first because get<std::string> on another type throws the JSON library's
                // own error, which the catch below does not take.
                if (!value.is_string()) throw ContentError(ctx.where + ": expected a folder name");
                try {
                  data.LoadTables(value.get<std::string>());
                } catch (const ContentError& e) {
                  // Name both the scene that asked and the table file that is broken.
                  throw ContentError(ctx.where + ": " + e.what());
                }
              })
      .Field("catapult", &commonData::catapult)
      .Field("amy", &commonData::amy)
      .Field("mon", &commonData::mon);
  registry.Register<resourcesData>("resourcesData");
}

}  // namespace halvion
