// The text field's editing: typing, backspace over multi-byte characters, pastes and the limit.
#include "ui/text_field.h"

#include <gtest/gtest.h>

namespace halvion {
namespace {

// Each row makes one Edit call with all its inputs together and compares the whole result. The
// limit counts characters, not bytes.
TEST(TextFieldEdit, TypingDeletingPastingAndTheLimit) {
  struct Case {
    const char* what;
    std::string text, typed;
    int backspaces;
    std::string paste;
    size_t limit;
    std::string out;
  };
  // In the broken UTF-8 row, \xe3 announces a three-byte character but z comes after two bytes, so
  // those two go and z stays.
  const Case cases[] = {
      {"typing", "Kho", "DAW", 0, "", 20, "KhoDAW"},
      {"backspace", "Kho", "", 1, "", 20, "Kh"},
      {"backspace on empty", "", "", 3, "", 20, ""},
      {"backspace removes a whole character", "コード", "", 1, "", 20, "コー"},
      {"limit in characters", "", "設計コード設計コード", 0, "", 8, "設計コード設計コ"},
      {"typing at the limit", "12345678", "9", 0, "", 8, "12345678"},
      {"control characters dropped", "", "a\tb\nc\x7f", 0, "", 20, "abc"},
      {"broken UTF-8 dropped", "", "a\xe3\x82z", 0, "", 20, "az"},
      {"paste trimmed", "", "", 0, " \r\n KhoDAW1I \n", 20, "KhoDAW1I"},
      {"paste line break inside dropped", "", "", 0, "Kho\nDAW1I", 20, "KhoDAW1I"},
      {"paste cut at the limit", "", "", 0, std::string(5000, 'A'), 20, std::string(20, 'A')},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextField::Edit(c.text, c.typed, c.backspaces, c.paste, c.limit), c.out) << c.what;
}

TEST(TextFieldEdit, LengthCountsCharacters) {
  EXPECT_EQ(TextField::Length("KhoDAW1I"), 8u);
  // Five characters of three bytes each: counting bytes would give 15.
  EXPECT_EQ(TextField::Length("設計コード"), 5u);
  // The cut falls between characters, after six bytes, so neither kept character is damaged.
  EXPECT_EQ(TextField::Cut("設計コード", 2), "設計");
}

}  // namespace
}  // namespace halvion
