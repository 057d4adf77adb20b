/*
 * Digit grouping by threes is checked with no comma up to 999, one from 1000, a sign kept outside
 * the groups, and the lowest 64-bit value.
 */
#include "ui/class_tool_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace halvion {
namespace {

TEST(ClassToolGrouped, GroupsThousandsAsGoldIsShown) {
  struct Case {
    long long value;
    const char* text;
  };
  for (Case c :
       {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12345, "12,345"},
        Case{1234567, "1,234,567"}, Case{-45678, "-45,678"}, Case{LLONG_MIN, "-9,223,372,036,854,775,808"}})
    EXPECT_EQ(ClassTool::Grouped(c.value), c.text);
}

}  // namespace
}  // namespace halvion
