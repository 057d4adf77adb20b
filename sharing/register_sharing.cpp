/*
 * Connects the sharing code to the content system: it registers the share button's component with
 * the fields a scene may set, and loads the master code from the settings into DesignCode. A
 * faulty settings file is reported by exception, while an absent one is accepted.
 */
#include "sharing/register_sharing.h"

#include <filesystem>

#include "platform/content/content_error.h"
#include "platform/content/registry.h"
#include "platform/content/resources.h"
#include "platform/quote.h"
#include "sharing/design_code.h"
#include "sharing/design_code_settings.h"
#include "sharing/tweet.h"
#include "ui/s_button.h"

namespace halvion {
void RegisterSharingComponents(ComponentRegistry& registry) {
  registry.Register<Tweet>("Tweet")
      .Field("sb", &Tweet::sb)
      .Field("Message", &Tweet::Message)
      .Field("URL", &Tweet::URL);
}

void LoadCodeSettings(Resources& resources) {
  const std::string file = "settings/codes.json";
  // Cleared first, so a missing file or an exception below does not leave the code of an earlier
  // load in force.
  DesignCode::SetMasterCode("");
  std::error_code ec;
  // With the error code passed in, a file system error counts as "no file" instead of throwing.
  if (!std::filesystem::is_regular_file(resources.PathOf(file), ec)) return;
  const auto& j = resources.Settings("codes");
  if (!j.is_object()) throw ContentError(file + ": expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "masterCode") throw ContentError(file + ": unknown field " + QuoteInput(it.key()));
    if (!it.value().is_string()) throw ContentError(file + ": masterCode: expected a text");
    const std::string code = it.value().get<std::string>();
    // Length alone is not enough: "AAAAAAA=" has 8 characters but decodes to 5 bytes, and Redeem
    // would turn it down.
    if (!code.empty() &&
        (code.size() != DesignCode::kLetters || DesignCode::DecodeBase64(code).size() != DesignCode::kBytes))
      throw ContentError(file + ": masterCode: expected 8 Base64 characters of 6 bytes, or \"\" for none");
    DesignCode::SetMasterCode(code);
  }
}
}  // namespace halvion
