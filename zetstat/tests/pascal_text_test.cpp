// Texts of at most N characters: assignment keeps the first N, and an empty
// view of no characters at all (a null pointer) is an empty text. The latter
// is checked by the sanitizer build, where copying from a null pointer stops
// the test.
#include <gtest/gtest.h>

#include <string_view>

#include "zetstat/toolkit/pascal_text.h"

namespace zetstat {
namespace {

TEST(PascalText, KeepsTheFirstNCharacters) {
  Text<6> t = std::string_view("1234567890");
  EXPECT_EQ(t.view(), "123456");
  EXPECT_EQ(t.size(), 6u);
}

TEST(PascalText, AnEmptyViewWithoutCharactersIsAnEmptyText) {
  Text<6> t = "abc";
  t = std::string_view();
  EXPECT_TRUE(t.empty());
  EXPECT_EQ(t.view(), "");
  Text<15> u{std::string_view()};
  EXPECT_TRUE(u.empty());
}

}  // namespace
}  // namespace zetstat
