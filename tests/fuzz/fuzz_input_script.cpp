// An input script of any text: parsed, and a parsed script played into a world.
#include "platform/input/input_script.h"
#include "platform/scene/world.h"

using namespace halvion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  InputScript::Parsed parsed = InputScript::Parse(text, "fuzz.txt");
  if (!parsed.script) return 0;
  World world;
  std::vector<InputEvent> events;
  parsed.script->SetCommandHandler([](const std::string&, const std::string&) {});
  for (int frame = 0; frame < 8; ++frame) {
    parsed.script->Poll(world, events);
    parsed.script->EndFrame(world);
  }
  return 0;
}
