// The command line.
#include "app/options.h"

#include <gtest/gtest.h>

namespace halvion {
namespace {

// Each value is one that a field left unset is unlikely to hold by chance, so a switch that is
// parsed but stored in the wrong field shows up here.
TEST(Options, GoodLinesSetTheirFields) {
  ParseResult r = ParseOptions(
      {"--headless", "--data-dir", "/tmp/x",  "--lang",   "ja",     "--seed", "42",
       "--frames",   "90",         "--scene", "Menu",     "--dump", "d.json", "--screenshot",
       "s.png",      "--size",     "480x272", "--script", "s.txt",  "--now",  "01/02/2026 03:04:05"});
  // An error stops the test here and is printed, because the fields below mean nothing once
  // parsing has failed.
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.language, "ja");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.frames, 90u);
  EXPECT_EQ(o.scene, "Menu");
  EXPECT_EQ(o.dump, "d.json");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.width, 480);
  EXPECT_EQ(o.height, 272);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.now, "01/02/2026 03:04:05");
  EXPECT_FALSE(ParseOptions({}).options.headless);
  EXPECT_TRUE(ParseOptions({"--help"}).options.help);
  EXPECT_TRUE(ParseOptions({"--check-content"}).options.checkContent);
  // The long line above has --headless but not --draw-every-frame, so this shows that the first
  // does not switch on the second.
  EXPECT_FALSE(o.drawEveryFrame);
  EXPECT_TRUE(ParseOptions({"--headless", "--draw-every-frame"}).options.drawEveryFrame);
}

TEST(Options, BadLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Each row pairs a line with a piece of the message it must give. The last two check quoting:
  // the escape byte must come back as the four visible characters \x1b, and the long option counts
  // 502 bytes because its two dashes are added to 500 letters.
  const Case cases[] = {
      {{"--warp"}, "unknown option \"--warp\""},
      {{"--lang", "fr"}, "ja or en"},
      {{"--seed", "-3"}, "whole number"},
      {{"--frames", "ten"}, "whole number"},
      {{"--frames"}, "needs a value"},
      {{"--size", "100"}, "WIDTHxHEIGHT"},
      {{"--size", "10x10"}, "WIDTHxHEIGHT"},
      {{"--data-dir", ""}, "needs a value"},
      {{"--stage", "2"}, "--stage needs --autoplay"},
      {{"--autoplay", "--stage", "0"}, "from 1 to 99"},
      {{"--aircraft", "1"}, "--aircraft needs --autoplay"},
      {{"--autoplay", "--aircraft", "50"}, "from 0 to 49"},
      // Bad input is quoted short, its control bytes escaped.
      {{"--lang", "\x1b[2J"}, "not \"\\x1b[2J\""},
      {{std::string("--") + std::string(500, 'w')}, "\"... (502 bytes)"},
  };
  for (const Case& c : cases) {
    std::string error = ParseOptions(c.args).error;
    // Only a part of the message is matched, so the wording around it is free to change. The
    // failure text prints args[0], so a row needs at least one argument.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.args[0] << " gave: " << error;
  }
}

}  // namespace
}  // namespace halvion
