/*
 * A set bit means that a pair of layers collides, and ignoring the pair clears it. Load turns
 * pairs of layer names into numbers and hands them to SetIgnore, which changes the masks of both
 * layers together, so asking about a pair in either order gives the same answer. A bad pair costs
 * only itself.
 */
#include "platform/physics/layer_matrix.h"

#include "platform/log.h"
#include "platform/quote.h"
#include "platform/scene/layers.h"

namespace halvion::physics {

void LayerMatrix::SetIgnore(int a, int b, bool ignore) {
  if (!Valid(a) || !Valid(b)) return;
  if (ignore) {
    // For layers 3 and 5, bit 5 of mask 3 and bit 3 of mask 5 are cleared; for a layer paired with
    // itself both lines clear the same bit.
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  } else {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  }
}

bool LayerMatrix::Ignores(int a, int b) const {
  // An invalid layer counts as not ignored, and returning here keeps the shift below within 32
  // bits.
  if (!Valid(a) || !Valid(b)) return false;
  return (masks_[a] & (1u << b)) == 0;
}

void LayerMatrix::Load(const nlohmann::json& settings, const std::string& file,
                       std::vector<std::string>* problems) {
  auto report = [&](LogLevel level, const std::string& line) {
    if (problems)
      problems->push_back(line);
    else
      Log::Write(level, line);
  };
  if (!settings.is_object()) {
    report(LogLevel::Error, file + ": expected an object with an \"ignore\" list");
    return;
  }
  // "about" holds notes for the people who edit the file.
  for (auto it = settings.begin(); it != settings.end(); ++it)
    if (it.key() != "ignore" && it.key() != "about")
      report(LogLevel::Warning, file + ": unknown field " + QuoteInput(it.key()));
  if (!settings.contains("ignore")) return;
  const auto& list = settings["ignore"];
  if (!list.is_array()) {
    report(LogLevel::Error, file + ": \"ignore\" must be a list of [layer, layer] pairs");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& pair = list[i];
    std::string where = file + ": \"ignore\"[" + std::to_string(i) + "]";
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      report(LogLevel::Error, where + " must be a pair of layer names, got " + QuoteInput(pair.dump()));
      continue;
    }
    std::string nameA = pair[0].get<std::string>();
    std::string nameB = pair[1].get<std::string>();
    int a = Layers::NameToLayer(nameA);
    int b = Layers::NameToLayer(nameB);
    if (a < 0 || b < 0) {
      report(LogLevel::Warning,
             where + ": unknown layer " + QuoteInput(a < 0 ? nameA : nameB) + "; pair skipped");
      continue;
    }
    // Load only clears bits, so pairs ignored earlier stay ignored and a repeated pair changes
    // nothing.
    SetIgnore(a, b, true);
  }
}

}  // namespace halvion::physics
