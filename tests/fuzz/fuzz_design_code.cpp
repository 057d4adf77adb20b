// Redeeming a typed or pasted code: any text, through the field's editing and the redemption.
#include <array>
#include <cstdlib>
#include <string>

#include "sharing/design_code.h"
#include "ui/text_field.h"

using namespace halvion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // What the field would hold after a paste of this text.
  const std::string typed = TextField::Edit("", "", 0, text, 20);
  if (TextField::Length(typed) > 20) std::abort();

  // A decoded text encodes back to itself (with its fill), so two texts never read as one code.
  const std::vector<uint8_t> bytes = DesignCode::DecodeBase64(text);
  if (!bytes.empty()) {
    std::string again = DesignCode::EncodeBase64(bytes);
    std::string plain = text;
    while (!plain.empty() && plain.back() == '=') plain.pop_back();
    while (!again.empty() && again.back() == '=') again.pop_back();
    if (again != plain) std::abort();
  }

  std::array<int, 50> giveId{};
  std::array<int, 50> wingUnlock{};
  for (size_t i = 0; i < giveId.size() && i < size; ++i) giveId[i] = data[i] % 4 == 0 ? 0 : data[i];
  DesignCode::Redemption r;
  r.ownId = 7;
  r.giveId = giveId;
  r.wingUnlock = wingUnlock;
  r.now = {2026, 3, 1, 12, 0, 0};
  r.masterCode = "AAAAAAAA";
  unsigned n = 0;
  r.draw = [&](int min, int max) { return min + static_cast<int>(n++ % static_cast<unsigned>(max - min)); };
  for (const std::string& t : {text, DesignCode::Tidy(text), typed}) {
    DesignCode::Outcome o = DesignCode::Redeem(t, r);
    int unlocked = 0;
    for (int v : wingUnlock) unlocked += v;
    if (unlocked > 3 || (o.answer == DesignCode::Answer::Unlocked) != (o.wingman >= 0)) std::abort();
    (void)DesignCode::Message(o, true, "x");
  }
  return 0;
}
