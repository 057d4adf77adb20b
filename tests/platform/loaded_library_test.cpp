// A library's calls opened by name on first use: the table when every call is there, else a
// reason that names what is missing, the same each time it is asked for.
#include "platform/loaded_library.h"

#include <gtest/gtest.h>

#include <string>

namespace halvion {
namespace {

// Two calls of SDL2 itself, which every build of the game links.
struct Clock {
  Uint32 (*GetTicks)();
  const char* (*GetPlatform)();
};

int bindRuns = 0;
const char* secondCall = "SDL_GetPlatform";

void BindClock(LoadedLibrary& library, Clock& calls) {
  ++bindRuns;
  library.Bind("SDL_GetTicks", calls.GetTicks);
  library.Bind(secondCall, calls.GetPlatform);
}

TEST(LoadedLibrary, GivesTheTableOrSaysWhatIsMissing) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the page links its libraries in";
#endif
  struct Case {
    const char* what;
    const char* library;
    const char* second;    // the name the second call is bound by
    const char* expected;  // the reason, "" for a full table
  };
  const Case cases[] = {
      {"every call there", "libSDL2-2.0.so.0", "SDL_GetPlatform", ""},
      {"no such library", "libhalvion-absent.so.0", "SDL_GetPlatform",
       "cannot open libhalvion-absent.so.0 ("},
      {"a call missing", "libSDL2-2.0.so.0", "SDL_NoSuchCall", "libSDL2-2.0.so.0 has no SDL_NoSuchCall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bindRuns = 0;
    secondCall = c.second;
    const OpenedOnce<Clock> opened(c.library, BindClock);
    EXPECT_EQ(bindRuns, 1);
    for (int ask = 0; ask < 2; ++ask) {
      std::string error = "untouched";
      const Clock* calls = opened.Get(error);
      if (*c.expected == '\0') {
        ASSERT_NE(calls, nullptr);
        EXPECT_EQ(error, "untouched");
        EXPECT_STREQ(calls->GetPlatform(), "Linux") << "the bound call is the library's";
        EXPECT_NE(calls->GetTicks, nullptr);
      } else {
        EXPECT_EQ(calls, nullptr);
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
      }
    }
    EXPECT_EQ(bindRuns, 1) << "asking again opens nothing";
  }
}

// Only the first call missing is named, and a table with a gap is never handed out.
TEST(LoadedLibrary, NamesTheFirstMissingCall) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the page links its libraries in";
#endif
  struct Two {
    void (*first)();
    void (*second)();
  };
  const OpenedOnce<Two> opened("libSDL2-2.0.so.0", [](LoadedLibrary& library, Two& calls) {
    library.Bind("SDL_AbsentOne", calls.first);
    library.Bind("SDL_AbsentTwo", calls.second);
  });
  std::string error;
  EXPECT_EQ(opened.Get(error), nullptr);
  EXPECT_EQ(error, "libSDL2-2.0.so.0 has no SDL_AbsentOne");
}

}  // namespace
}  // namespace halvion
