#pragma once
// A world over a content folder holding one fuzzed file: the real loader and every component
// of the game, so fields are bound as the game binds them.
#include <memory>

#include "app/wiring.h"
#include "platform/content/content_error.h"
#include "platform/content/content_loader.h"
#include "platform/content/resources.h"
#include "platform/scene/world.h"
#include "tests/fuzz/fuzz_files.h"

namespace halvion::fuzz {
inline std::unique_ptr<World> ContentWorld(const char* relative, const uint8_t* data, size_t size) {
  static const bool registered = (RegisterAllComponents(), true);
  (void)registered;
  std::filesystem::remove_all(Scratch() / "content");
  Write(std::filesystem::path("content") / relative, data, size);
  auto resources = std::make_shared<Resources>(Scratch() / "content");
  return std::make_unique<World>(std::make_unique<ContentLoader>(resources));
}
}  // namespace halvion::fuzz
