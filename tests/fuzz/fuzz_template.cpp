// A content template of any bytes, built into a world as Instantiate builds it.
#include "tests/fuzz/fuzz_content.h"

using namespace halvion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto world = fuzz::ContentWorld("templates/fuzz.json", data, size);
  try {
    world->Instantiate("fuzz", {0, 0, 0});
  } catch (const ContentError&) {
  }
  return 0;
}
