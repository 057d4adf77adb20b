// A scene file of any bytes, loaded as a scene change loads it.
#include "tests/fuzz/fuzz_content.h"

using namespace halvion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto world = fuzz::ContentWorld("scenes/fuzz.json", data, size);
  try {
    world->LoadSceneNow("fuzz");
  } catch (const ContentError&) {
  }
  return 0;
}
