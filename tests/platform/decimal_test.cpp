/*
 * Feeds ReadDecimal a table of texts and checks both results: the returned count of characters
 * read from the start, and the value written to the second argument.
 */
#include "platform/decimal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace halvion {
namespace {

TEST(ReadDecimal, ReadsPlainDecimalsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    size_t read;  // 0: not a number
    double value;
  };
  // An exponent mark without digits stays unread, so "5e+" reads 1 character, while "1e400" reads
  // all 5 and overflows to HUGE_VAL.
  const Case cases[] = {
      {"12", 2, 12},        {"-3.5", 4, -3.5}, {".25", 3, 0.25}, {"7.", 2, 7},      {"1e3", 3, 1000},
      {"2.5E-2", 6, 0.025}, {"4e", 1, 4},      {"5e+", 1, 5},    {"100px", 3, 100}, {"3 4", 1, 3},
      {"+1", 0, 0},         {" 1", 0, 0},      {"0x1A", 1, 0},   {"inf", 0, 0},     {"nan", 0, 0},
      {"-", 0, 0},          {".", 0, 0},       {"", 0, 0},       {"-.5e1", 5, -5},  {"1e400", 5, HUGE_VAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double v = -1;
    EXPECT_EQ(ReadDecimal(c.text, v), c.read);
    if (c.read) EXPECT_DOUBLE_EQ(v, c.value);
  }
}

}  // namespace
}  // namespace halvion
