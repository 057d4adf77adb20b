// The player record read from a save file of any bytes, then written and read again: the
// second reading gives the record the first one made.
#include <cstdlib>

#include "platform/prefs/preference_store.h"
#include "state/global_param.h"
#include "tests/fuzz/fuzz_files.h"

using namespace halvion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::remove_all(fuzz::Scratch() / "record");
  const auto file = fuzz::Write("record/prefs.json", data, size);
  PreferenceStore store(file);
  GlobalParam first;
  first.Load(store);
  PreferenceStore written(fuzz::Scratch() / "record" / "again.json");
  first.WriteTo(written);
  GlobalParam second;
  second.Load(written);
  PreferenceStore a, b;
  first.WriteTo(a);
  second.WriteTo(b);
  for (const char* key : {"score", "maxScore", "kasan", "id", "date", "cha", "wingman", "stage"})
    if (a.KindOf(key) != b.KindOf(key) || a.GetInt(key) != b.GetInt(key) ||
        a.GetString(key) != b.GetString(key))
      std::abort();
  return 0;
}
