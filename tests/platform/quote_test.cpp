// Outside input quoted in messages: escaped and cut short.
#include "platform/quote.h"

#include <gtest/gtest.h>

#include <string>

namespace halvion {
namespace {

TEST(QuoteInput, EscapesControlBytesAndCutsLongInput) {
  const std::string longAscii(1000, 'x');
  // 150 three-byte characters: the cut at 200 bytes falls inside the 67th.
  std::string longUtf8;
  for (int i = 0; i < 150; ++i) longUtf8 += "\xe3\x81\x82";  // "あ"
  struct Case {
    std::string input;
    std::string quoted;
  };
  const Case cases[] = {
      {"spacebar", "\"spacebar\""},
      {"", "\"\""},
      {"say \"hi\" \\ now", "\"say \\\"hi\\\" \\\\ now\""},
      {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
      {std::string("\x01\x1b[2J\x7f", 6) + std::string(1, '\0'), "\"\\x01\\x1b[2J\\x7f\\x00\""},
      {"\x1f \x7e", "\"\\x1f ~\""},          // the edges of the printable range
      {"\xe3\x81\x82", "\"\xe3\x81\x82\""},  // text beyond ASCII is kept as it is
      {longAscii, "\"" + std::string(200, 'x') + "\"... (1000 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteInput(c.input), c.quoted);

  std::string cut = QuoteInput(longUtf8);
  std::string kept;
  for (int i = 0; i < 66; ++i) kept += "\xe3\x81\x82";
  EXPECT_EQ(cut, "\"" + kept + "\"... (450 bytes)") << "cut before the character that does not fit";
}

}  // namespace
}  // namespace halvion
