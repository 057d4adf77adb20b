// The preference store's file of any bytes: read, every kind asked, saved and read back.
#include <cstdlib>

#include "platform/prefs/preference_store.h"
#include "tests/fuzz/fuzz_files.h"

using namespace halvion;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::remove_all(fuzz::Scratch() / "prefs");
  const auto file = fuzz::Write("prefs/prefs.json", data, size);
  PreferenceStore store(file);
  for (const char* key : {"score", "date", "unlock", "", "id"}) {
    (void)store.KindOf(key);
    (void)store.GetInt(key, 3);
    (void)store.GetString(key, "x");
  }
  store.SetInt("fuzz", 1);
  if (!store.Save()) return 0;
  PreferenceStore again(file);
  if (again.GetInt("fuzz") != 1 || again.size() != store.size()) std::abort();
  return 0;
}
