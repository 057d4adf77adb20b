// The screens as a player meets them on windows of many shapes, read from outside through the
// dump: every button's touch area lies inside the frame, is large enough for a fingertip and
// keeps apart from the others, on the title, the laboratory and the hangar.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/game_process.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

struct Rect {
  double x, y, w, h;
  // The comparisons are strict, so buttons that only share an edge do not overlap: one from x 0
  // with width 10 and one starting at x 10 are apart.
  bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

struct Window {
  int w, h;
};

class WindowLayout : public ::testing::TestWithParam<Window> {};

TEST_P(WindowLayout, EveryButtonIsOnTheFrameApartAndLargeEnough) {
  const Window win = GetParam();
  TempDir dir;
  const fs::path script = dir.path() / "walk.txt";
  struct Stop {
    int frame;
    const char* scene;
  };
  // Each scene name is used twice, as the name of the dump file and as the scene the dump must
  // report. The frames leave time after each key or button press for the next screen to come up:
  // start is pressed at 42 and the laboratory is read at 100.
  const Stop stops[] = {{40, "titol"}, {100, "Laboratory"}, {160, "menu"}};
  {
    // The inner block closes the stream, which flushes the script to disk before the game is run
    // on it.
    std::ofstream out(script);
    out << "frame 42 key down space\nframe 43 key up space\n"           // start
        << "frame 102 pad button down 0\nframe 103 pad button up 0\n";  // to the hangar
    for (const Stop& s : stops)
      out << "frame " << s.frame << " dump " << (dir.path() / s.scene).string() << ".json\n";
    // Quitting comes one frame after the last dump at 160, so that the dump is taken first.
    out << "frame 161 quit\n";
  }
  const std::string size = std::to_string(win.w) + "x" + std::to_string(win.h);
  RunResult r = RunGame("--headless --seed 1 --lang en --size " + size + " --data-dir " +
                        dir.path().string() + " --script " + script.string());
  ASSERT_EQ(r.status, 0) << r.output;
  for (const Stop& s : stops) {
    const std::string what = size + " " + s.scene;
    nlohmann::json d = nlohmann::json::parse(ReadText(dir.path() / (std::string(s.scene) + ".json")));
    ASSERT_EQ(d["scene"], s.scene) << what;
    // The frame must be exactly the window's size, since the button limits below are worked out
    // from win.
    ASSERT_EQ(d["ui"]["frame"], nlohmann::json::array({win.w, win.h})) << what;
    std::vector<std::pair<std::string, Rect>> seen;
    for (const auto& b : d["ui"]["buttons"]) {
      ASSERT_TRUE(b["rect"].is_array()) << what;
      const Rect rect{b["rect"][0], b["rect"][1], b["rect"][2], b["rect"][3]};
      const std::string name = what + " " + b["picture"].get<std::string>();
      // Half a unit of slack on each side forgives rounding at the edges.
      EXPECT_GE(rect.x, -0.5) << name;
      EXPECT_GE(rect.y, -0.5) << name;
      EXPECT_LE(rect.x + rect.w, win.w + 0.5) << name;
      EXPECT_LE(rect.y + rect.h, win.h + 0.5) << name;
      // The shorter side decides, so a button 200 wide and 30 high fails.
      EXPECT_GE(std::min(rect.w, rect.h), 35.5) << name << " is too small to press";
      seen.push_back({name, rect});
    }
    // Without this, an empty button list would pass the checks above and below without testing
    // anything.
    EXPECT_GE(seen.size(), 3u) << what;
    // Starting j after i compares each pair once and never a button with itself.
    for (size_t i = 0; i < seen.size(); ++i)
      for (size_t j = i + 1; j < seen.size(); ++j)
        EXPECT_FALSE(seen[i].second.Overlaps(seen[j].second)) << seen[i].first << " and " << seen[j].first;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowLayout,
                         ::testing::Values(Window{800, 600}, Window{1280, 720}, Window{1920, 1080},
                                           Window{1024, 768}, Window{390, 844}, Window{844, 390}),
                         [](const auto& info) {
                           // A name such as 800x600 holds only letters and digits, as test names
                           // must, and differs for each window.
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace halvion::testing
